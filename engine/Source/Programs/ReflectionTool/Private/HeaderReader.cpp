#include "HeaderReader.h"

#include "HeaderLexer.h"
#include "HeaderParser.h"

#include <cctype>
#include <filesystem>

namespace
{
	std::string TrimLeft(const std::string& S, size_t From)
	{
		while (From < S.size() && std::isspace(static_cast<unsigned char>(S[From])))
		{
			++From;
		}
		return S.substr(From);
	}

	// A preprocessor token's text is the line after '#': `include "X.generated.h"`, spaces allowed around both.
	bool IncludesOwnGeneratedHeader(const FToken& Tok, const std::string& BaseName)
	{
		const std::string Text = TrimLeft(Tok.Text, 0);
		if (Text.rfind("include", 0) != 0)
		{
			return false;
		}
		std::string Rest = TrimLeft(Text, 7);
		while (!Rest.empty() && std::isspace(static_cast<unsigned char>(Rest.back())))
		{
			Rest.pop_back();
		}
		return Rest == "\"" + BaseName + ".generated.h\"";
	}

	bool IsReflectionMacro(const FToken& Tok)
	{
		if (Tok.Kind != ETokenKind::Identifier)
		{
			return false;
		}
		const std::string& W = Tok.Text;
		return W == "UCLASS" || W == "USTRUCT" || W == "UENUM" || W == "UINTERFACE" || W == "GENERATED_BODY" ||
			   W == "GENERATED_UCLASS_BODY" || W == "GENERATED_USTRUCT_BODY" || W.rfind("DECLARE_DYNAMIC_", 0) == 0;
	}
} // namespace

FHeaderReadResult ReadHeader(const std::string& Path, const std::string& Source)
{
	FHeaderReadResult Result;
	const std::string BaseName = std::filesystem::path(Path).stem().string();

	FHeaderLexer Lexer;
	std::vector<FToken> Tokens;
	std::string Error;
	int ErrorLine = 0;
	if (!Lexer.Tokenize(Source, Tokens, Error, ErrorLine))
	{
		Result.Error = Path + ":" + std::to_string(ErrorLine) + ": " + Error;
		return Result;
	}

	const FToken* FirstMacro = nullptr;
	for (const FToken& Tok : Tokens)
	{
		if (Tok.Kind == ETokenKind::Preprocessor && IncludesOwnGeneratedHeader(Tok, BaseName))
		{
			Result.bReflected = true;
			break;
		}
		if (!FirstMacro && IsReflectionMacro(Tok))
		{
			FirstMacro = &Tok;
		}
	}
	if (!Result.bReflected)
	{
		if (FirstMacro)
		{
			Result.Error = Path + ":" + std::to_string(FirstMacro->Line) + ": " + FirstMacro->Text +
						   " in a header that does not include \"" + BaseName + ".generated.h\"";
			return Result;
		}
		Result.bOk = true;
		return Result;
	}

	FHeaderParser Parser(Path, std::move(Tokens));
	if (!Parser.Parse(Result.Info, Error))
	{
		Result.Error = Error;
		return Result;
	}
	Result.Info.BaseName = BaseName;
	Result.bOk = true;
	return Result;
}
