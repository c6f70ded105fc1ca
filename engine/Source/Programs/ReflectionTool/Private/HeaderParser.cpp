#include "HeaderParser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace
{
	struct FParseError
	{
		int Line;
		std::string Message;
	};

	bool EqualsNoCase(const std::string& A, const std::string& B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (size_t I = 0; I < A.size(); ++I)
		{
			if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
			{
				return false;
			}
		}
		return true;
	}

	bool IsWordToken(const FToken& T)
	{
		return T.Kind == ETokenKind::Identifier || T.Kind == ETokenKind::Number;
	}

	bool StartsWith(const std::string& S, const char* Prefix)
	{
		return S.rfind(Prefix, 0) == 0;
	}

	bool EndsWith(const std::string& S, const std::string& Suffix)
	{
		return S.size() >= Suffix.size() && S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
	}

	std::string Trim(const std::string& S)
	{
		size_t B = 0;
		size_t E = S.size();
		while (B < E && std::isspace(static_cast<unsigned char>(S[B])))
		{
			++B;
		}
		while (E > B && std::isspace(static_cast<unsigned char>(S[E - 1])))
		{
			--E;
		}
		return S.substr(B, E - B);
	}

	bool IsBuiltinTypeWord(const std::string& W)
	{
		static const char* Words[] = {"int",   "unsigned", "signed", "char", "short",	"long",
									  "float", "double",   "bool",	 "void", "const",	"volatile",
									  "auto",  "class",	   "struct", "enum", "typename"};
		for (const char* Word : Words)
		{
			if (W == Word)
			{
				return true;
			}
		}
		return false;
	}

	// Tokens of a token as it appears in source, for re-emitting specifier values and types.
	std::string TokenSource(const FToken& T)
	{
		if (T.Kind == ETokenKind::String)
		{
			return "\"" + T.Text + "\"";
		}
		if (T.Kind == ETokenKind::Char)
		{
			return "'" + T.Text + "'";
		}
		return T.Text;
	}
} // namespace

std::string JoinTokens(const std::vector<FToken>& Tokens, size_t Begin, size_t End)
{
	std::string Out;
	for (size_t I = Begin; I < End && I < Tokens.size(); ++I)
	{
		if (I > Begin && IsWordToken(Tokens[I]) && IsWordToken(Tokens[I - 1]))
		{
			Out += ' ';
		}
		// Keep "> >" apart where it closes nested templates after a word, harmless either way in C++20.
		Out += TokenSource(Tokens[I]);
	}
	return Out;
}

bool FSpecifierList::Has(const std::string& Key) const
{
	for (const FSpecifier& S : Specifiers)
	{
		if (EqualsNoCase(S.Key, Key))
		{
			return true;
		}
	}
	return false;
}

std::string FSpecifierList::Get(const std::string& Key) const
{
	for (const FSpecifier& S : Specifiers)
	{
		if (EqualsNoCase(S.Key, Key))
		{
			return S.Value;
		}
	}
	return std::string();
}

FHeaderParser::FHeaderParser(std::string InPath, std::vector<FToken> InTokens)
	: Path(std::move(InPath)), Tokens(std::move(InTokens))
{
}

const FToken& FHeaderParser::Peek(size_t Ahead) const
{
	const size_t Index = std::min(Pos + Ahead, Tokens.size() - 1);
	return Tokens[Index];
}

const FToken& FHeaderParser::Next()
{
	const FToken& T = Tokens[std::min(Pos, Tokens.size() - 1)];
	if (Pos < Tokens.size() - 1)
	{
		++Pos;
	}
	return T;
}

void FHeaderParser::Fail(int Line, const std::string& Message) const
{
	throw FParseError{Line, Message};
}

void FHeaderParser::Expect(const char* Text)
{
	SkipPreprocessor();
	const FToken& T = Next();
	if (!T.Is(Text))
	{
		Fail(T.Line, std::string("expected '") + Text + "' but found '" +
						 (T.Kind == ETokenKind::End ? "end of file" : T.Text) + "'");
	}
}

void FHeaderParser::SkipPreprocessor()
{
	while (Peek().Kind == ETokenKind::Preprocessor)
	{
		HandlePreprocessor(Next());
	}
}

std::string FHeaderParser::CurrentCondition() const
{
	std::string Out;
	for (const FConditionFrame& F : Conditions)
	{
		if (F.Current.empty())
		{
			continue;
		}
		if (!Out.empty())
		{
			Out += " && ";
		}
		Out += "(" + F.Current + ")";
	}
	return Out;
}

void FHeaderParser::HandlePreprocessor(const FToken& Tok)
{
	std::string Text = Trim(Tok.Text);
	size_t WordEnd = 0;
	while (WordEnd < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[WordEnd])) || Text[WordEnd] == '_'))
	{
		++WordEnd;
	}
	const std::string Directive = Text.substr(0, WordEnd);
	const std::string Rest = Trim(Text.substr(WordEnd));
	if (Directive == "if" || Directive == "ifdef" || Directive == "ifndef")
	{
		FConditionFrame Frame;
		if (Directive == "if")
		{
			Frame.Current = Rest;
		}
		else if (Directive == "ifdef")
		{
			Frame.Current = "defined(" + Rest + ")";
		}
		else
		{
			Frame.Current = "!defined(" + Rest + ")";
			// An include guard: "#ifndef X" directly followed by "#define X" wraps the whole file, not a block.
			const FToken& After = Peek();
			if (After.Kind == ETokenKind::Preprocessor)
			{
				const std::string Def = Trim(After.Text);
				if (StartsWith(Def, "define") && Trim(Def.substr(6)) == Rest)
				{
					Frame.Current.clear();
					Frame.bGuard = true;
				}
			}
		}
		if (Frame.Current == "1")
		{
			Frame.Current.clear();
		}
		Frame.Previous.push_back(Frame.Current.empty() ? "1" : Frame.Current);
		const bool bSkip = Trim(Rest) == "0" && Directive == "if";
		Conditions.push_back(Frame);
		if (bSkip)
		{
			Conditions.back().bSkipped = true;
			SkipInactiveBlock();
		}
		return;
	}
	if (Directive == "elif" || Directive == "else")
	{
		if (Conditions.empty())
		{
			Fail(Tok.Line, "#" + Directive + " without #if");
		}
		FConditionFrame& Frame = Conditions.back();
		std::string Cond;
		bool bAnyTrue = false;
		for (const std::string& P : Frame.Previous)
		{
			if (P == "1")
			{
				bAnyTrue = true;
			}
			if (P == "0")
			{
				continue;
			}
			if (!Cond.empty())
			{
				Cond += " && ";
			}
			Cond += "!(" + P + ")";
		}
		if (Directive == "elif")
		{
			if (!Cond.empty())
			{
				Cond += " && ";
			}
			Cond += "(" + Rest + ")";
			Frame.Previous.push_back(Rest);
		}
		Frame.Current = Cond;
		if (bAnyTrue || (Directive == "elif" && Rest == "0"))
		{
			// An earlier branch was always taken (or this one never is): this branch is dead text.
			Frame.bSkipped = true;
			SkipInactiveBlock();
		}
		return;
	}
	if (Directive == "endif")
	{
		if (Conditions.empty())
		{
			Fail(Tok.Line, "#endif without #if");
		}
		Conditions.pop_back();
	}
}

void FHeaderParser::SkipInactiveBlock()
{
	// Skips to the #else / #elif / #endif that closes the current frame, leaving that directive to be handled.
	int Depth = 0;
	while (Peek().Kind != ETokenKind::End)
	{
		const FToken& T = Peek();
		if (T.Kind == ETokenKind::Preprocessor)
		{
			const std::string Text = Trim(T.Text);
			if (StartsWith(Text, "if"))
			{
				++Depth;
			}
			else if (StartsWith(Text, "endif"))
			{
				if (Depth == 0)
				{
					return;
				}
				--Depth;
			}
			else if ((StartsWith(Text, "else") || StartsWith(Text, "elif")) && Depth == 0)
			{
				return;
			}
		}
		++Pos;
	}
}

FSpecifierList FHeaderParser::ParseSpecifiers(const char* MacroName)
{
	FSpecifierList List;
	SkipPreprocessor();
	if (!Peek().Is("("))
	{
		Fail(Peek().Line, std::string("expected '(' after ") + MacroName);
	}
	const int StartLine = Peek().Line;
	Next();
	// Collect top-level items.
	std::vector<std::vector<FToken>> Items(1);
	int Depth = 0;
	while (true)
	{
		const FToken& T = Next();
		if (T.Kind == ETokenKind::End)
		{
			Fail(StartLine, std::string("unterminated ") + MacroName + "(...)");
		}
		if (T.Kind == ETokenKind::Preprocessor)
		{
			continue;
		}
		if (T.Is("("))
		{
			++Depth;
		}
		else if (T.Is(")"))
		{
			if (Depth == 0)
			{
				break;
			}
			--Depth;
		}
		if (T.Is(",") && Depth == 0)
		{
			Items.emplace_back();
			continue;
		}
		Items.back().push_back(T);
	}
	for (const std::vector<FToken>& Item : Items)
	{
		if (Item.empty())
		{
			continue;
		}
		size_t Eq = Item.size();
		for (size_t I = 0; I < Item.size(); ++I)
		{
			if (Item[I].Is("="))
			{
				Eq = I;
				break;
			}
		}
		const std::string Key = JoinTokens(Item, 0, Eq);
		if (Eq == Item.size())
		{
			List.Specifiers.push_back({Key, std::string()});
			continue;
		}
		if (EqualsNoCase(Key, "meta") && Eq + 1 < Item.size() && Item[Eq + 1].Is("("))
		{
			// meta=(Key="Value", Flag, ...)
			std::vector<FToken> Pair;
			int D = 0;
			auto FlushPair = [&]()
			{
				if (Pair.empty())
				{
					return;
				}
				size_t PEq = Pair.size();
				for (size_t I = 0; I < Pair.size(); ++I)
				{
					if (Pair[I].Is("="))
					{
						PEq = I;
						break;
					}
				}
				std::string MKey = JoinTokens(Pair, 0, PEq);
				std::string MValue;
				if (PEq + 2 == Pair.size() && Pair[PEq + 1].Kind == ETokenKind::String)
				{
					MValue = Pair[PEq + 1].Text;
				}
				else if (PEq < Pair.size())
				{
					MValue = JoinTokens(Pair, PEq + 1, Pair.size());
				}
				List.Meta.emplace_back(MKey, MValue);
				Pair.clear();
			};
			for (size_t I = Eq + 2; I < Item.size(); ++I)
			{
				const FToken& T = Item[I];
				if (T.Is("("))
				{
					++D;
				}
				if (T.Is(")"))
				{
					if (D == 0)
					{
						break;
					}
					--D;
				}
				if (T.Is(",") && D == 0)
				{
					FlushPair();
					continue;
				}
				Pair.push_back(T);
			}
			FlushPair();
			continue;
		}
		std::string Value;
		if (Eq + 2 == Item.size() && Item[Eq + 1].Kind == ETokenKind::String)
		{
			Value = Item[Eq + 1].Text;
		}
		else
		{
			Value = JoinTokens(Item, Eq + 1, Item.size());
		}
		List.Specifiers.push_back({Key, Value});
	}
	return List;
}

std::string FHeaderParser::QualifiedPrefix() const
{
	std::string Out;
	for (const FScope& S : Scopes)
	{
		if ((S.Kind == EScopeKind::Namespace || S.Kind == EScopeKind::Class) && !S.Name.empty())
		{
			Out += S.Name + "::";
		}
	}
	return Out;
}

FHeaderParser::FScope* FHeaderParser::InnermostClass()
{
	if (Scopes.empty() || Scopes.back().Kind != EScopeKind::Class)
	{
		return nullptr;
	}
	return &Scopes.back();
}

void FHeaderParser::ParseReflectedType(EDeclKind Kind, int Line)
{
	const char* Macro = Kind == EDeclKind::Class ? "UCLASS" : (Kind == EDeclKind::Struct ? "USTRUCT" : "UINTERFACE");
	FClassDecl Decl;
	Decl.Kind = Kind;
	Decl.Specs = ParseSpecifiers(Macro);
	Decl.Line = Line;
	Decl.Condition = CurrentCondition();
	SkipPreprocessor();
	const FToken& KeyTok = Next();
	if (!KeyTok.Is("class") && !KeyTok.Is("struct"))
	{
		Fail(KeyTok.Line, std::string(Macro) + " must be followed by a class or struct declaration");
	}
	Decl.bDeclaredAsStruct = KeyTok.Is("struct");
	std::string Name;
	while (true)
	{
		SkipPreprocessor();
		const FToken& T = Peek();
		if (T.Is(":") || T.Is("{"))
		{
			break;
		}
		if (T.Is(";") || T.Kind == ETokenKind::End)
		{
			Fail(T.Line, std::string(Macro) + " is followed by a declaration without a body");
		}
		Next();
		if (T.Is("alignas") || StartsWith(T.Text, "UE_DEPRECATED"))
		{
			int D = 0;
			do
			{
				const FToken& P = Next();
				if (P.Is("("))
				{
					++D;
				}
				else if (P.Is(")"))
				{
					--D;
				}
			} while (D > 0 && Peek().Kind != ETokenKind::End);
			continue;
		}
		if (T.Is("["))
		{
			while (!Peek().Is("]") && Peek().Kind != ETokenKind::End)
			{
				Next();
			}
			continue;
		}
		if (T.Kind == ETokenKind::Identifier && !EndsWith(T.Text, "_API") && T.Text != "final")
		{
			Name = T.Text;
		}
	}
	if (Name.empty())
	{
		Fail(KeyTok.Line, std::string(Macro) + " declaration has no name");
	}
	Decl.CppName = Name;
	Decl.QualifiedName = QualifiedPrefix() + Name;
	if (Peek().Is(":"))
	{
		Next();
		std::vector<FToken> Base;
		int Angle = 0;
		while (!Peek().Is("{") && Peek().Kind != ETokenKind::End)
		{
			const FToken& T = Next();
			if (T.Kind == ETokenKind::Preprocessor)
			{
				continue;
			}
			if (T.Is("<"))
			{
				++Angle;
			}
			if (T.Is(">"))
			{
				--Angle;
			}
			if (T.Is(",") && Angle == 0)
			{
				// Only the first base is the reflected parent; further bases are interfaces or mix-ins.
				while (!Peek().Is("{") && Peek().Kind != ETokenKind::End)
				{
					Next();
				}
				break;
			}
			if (Base.empty() && (T.Is("public") || T.Is("protected") || T.Is("private") || T.Is("virtual")))
			{
				continue;
			}
			Base.push_back(T);
		}
		Decl.SuperName = JoinTokens(Base, 0, Base.size());
	}
	if (Kind != EDeclKind::Struct && Decl.SuperName.empty())
	{
		Fail(KeyTok.Line, "class '" + Name + "' must derive from a reflected class");
	}
	Expect("{");
	FScope Scope;
	Scope.Kind = EScopeKind::Class;
	Scope.Name = Name;
	Scope.ReflectedIndex = static_cast<int>(Info->Classes.size());
	Scope.Access = Decl.bDeclaredAsStruct ? "public" : "private";
	Info->Classes.push_back(std::move(Decl));
	Scopes.push_back(Scope);
}

void FHeaderParser::ParseEnum(int Line)
{
	FEnumDecl Decl;
	Decl.Specs = ParseSpecifiers("UENUM");
	Decl.Line = Line;
	Decl.Condition = CurrentCondition();
	SkipPreprocessor();
	bool bNamespaceForm = false;
	if (Peek().Is("namespace"))
	{
		// The engine's older form: namespace EName { enum Type { ... }; }
		Next();
		const FToken& NsName = Next();
		if (NsName.Kind != ETokenKind::Identifier)
		{
			Fail(NsName.Line, "expected a namespace name after UENUM()");
		}
		Expect("{");
		FScope Ns;
		Ns.Kind = EScopeKind::Namespace;
		Ns.Name = NsName.Text;
		Scopes.push_back(Ns);
		Decl.CppName = NsName.Text;
		Decl.bNamespaced = true;
		bNamespaceForm = true;
		SkipPreprocessor();
	}
	if (!Peek().Is("enum"))
	{
		Fail(Peek().Line, "UENUM must be followed by an enum declaration");
	}
	Next();
	if (Peek().Is("class") || Peek().Is("struct"))
	{
		Next();
		Decl.bScoped = true;
	}
	const FToken& NameTok = Next();
	if (NameTok.Kind != ETokenKind::Identifier)
	{
		Fail(NameTok.Line, "expected an enum name");
	}
	if (!bNamespaceForm)
	{
		Decl.CppName = NameTok.Text;
	}
	Decl.QualifiedType = QualifiedPrefix() + NameTok.Text;
	for (const FScope& S : Scopes)
	{
		if (S.Kind == EScopeKind::Class)
		{
			Decl.bNestedInClass = true;
		}
	}
	{
		std::string Ns;
		for (const FScope& S : Scopes)
		{
			if (S.Kind == EScopeKind::Namespace && !(bNamespaceForm && &S == &Scopes.back()))
			{
				Ns += (Ns.empty() ? "" : "::") + S.Name;
			}
		}
		Decl.Namespace = Ns;
	}
	if (Peek().Is(":"))
	{
		Next();
		const size_t Begin = Pos;
		while (!Peek().Is("{") && Peek().Kind != ETokenKind::End)
		{
			Next();
		}
		Decl.UnderlyingType = JoinTokens(Tokens, Begin, Pos);
	}
	Expect("{");
	// Enumerators.
	while (true)
	{
		while (Peek().Kind == ETokenKind::Preprocessor)
		{
			HandlePreprocessor(Next());
		}
		const FToken& T = Next();
		if (T.Is("}"))
		{
			break;
		}
		if (T.Kind == ETokenKind::End)
		{
			Fail(Line, "unterminated enum '" + Decl.CppName + "'");
		}
		if (T.Is(","))
		{
			continue;
		}
		if (T.Kind != ETokenKind::Identifier)
		{
			Fail(T.Line, "expected an enumerator name in '" + Decl.CppName + "' but found '" + T.Text + "'");
		}
		FEnumValueDecl Value;
		Value.Name = T.Text;
		Value.Condition = CurrentCondition();
		int D = 0;
		while (true)
		{
			const FToken& V = Peek();
			if (V.Kind == ETokenKind::End)
			{
				Fail(Line, "unterminated enum '" + Decl.CppName + "'");
			}
			if (V.Kind == ETokenKind::Preprocessor)
			{
				HandlePreprocessor(Next());
				continue;
			}
			if (D == 0 && (V.Is(",") || V.Is("}")))
			{
				break;
			}
			if (V.Is("UMETA"))
			{
				Next();
				FSpecifierList Meta = ParseSpecifiers("UMETA");
				for (const FSpecifier& S : Meta.Specifiers)
				{
					Value.Meta.emplace_back(S.Key, S.Value);
				}
				continue;
			}
			if (V.Is("(") || V.Is("{"))
			{
				++D;
			}
			if (V.Is(")") || V.Is("}"))
			{
				--D;
			}
			Next();
		}
		Decl.Values.push_back(std::move(Value));
	}
	SkipPreprocessor();
	if (Peek().Is(";"))
	{
		Next();
	}
	Info->Enums.push_back(std::move(Decl));
}

std::vector<FToken> FHeaderParser::CollectDeclaration(bool bAllowBody, bool& bOutHasBody)
{
	// Tokens up to the ';' that ends the declaration, or up to a function body, which is skipped.
	std::vector<FToken> Out;
	bOutHasBody = false;
	int Depth = 0;
	bool bSawParams = false;
	const int StartLine = Peek().Line;
	while (true)
	{
		const FToken& T = Peek();
		if (T.Kind == ETokenKind::End)
		{
			Fail(StartLine, "unterminated declaration");
		}
		if (T.Kind == ETokenKind::Preprocessor)
		{
			HandlePreprocessor(Next());
			continue;
		}
		if (Depth == 0 && T.Is(";"))
		{
			Next();
			break;
		}
		if (Depth == 0 && T.Is("}"))
		{
			Fail(T.Line, "declaration is missing its ';'");
		}
		if (bAllowBody && Depth == 0 && bSawParams && T.Is("{"))
		{
			bOutHasBody = true;
			int BodyDepth = 0;
			do
			{
				const FToken& B = Next();
				if (B.Kind == ETokenKind::End)
				{
					Fail(StartLine, "unterminated function body");
				}
				if (B.Is("{"))
				{
					++BodyDepth;
				}
				else if (B.Is("}"))
				{
					--BodyDepth;
				}
			} while (BodyDepth > 0);
			if (Peek().Is(";"))
			{
				Next();
			}
			break;
		}
		if (T.Is("(") || T.Is("{") || T.Is("["))
		{
			++Depth;
		}
		else if (T.Is(")") || T.Is("}") || T.Is("]"))
		{
			--Depth;
			if (Depth == 0 && T.Is(")"))
			{
				bSawParams = true;
			}
		}
		Out.push_back(Next());
	}
	return Out;
}

void FHeaderParser::ParseProperty(int Line)
{
	FScope* Scope = InnermostClass();
	if (!Scope || Scope->ReflectedIndex < 0)
	{
		Fail(Line, "UPROPERTY outside a reflected class or struct");
	}
	FPropertyDecl Prop;
	Prop.Specs = ParseSpecifiers("UPROPERTY");
	Prop.Line = Line;
	Prop.Access = Scope->Access;
	Prop.Condition = CurrentCondition();
	bool bBody = false;
	std::vector<FToken> Decl = CollectDeclaration(false, bBody);
	if (Decl.empty())
	{
		Fail(Line, "UPROPERTY is not followed by a member declaration");
	}
	size_t Split = Decl.size();
	int Angle = 0;
	int Paren = 0;
	for (size_t I = 0; I < Decl.size(); ++I)
	{
		const FToken& T = Decl[I];
		if (T.Is("<"))
		{
			++Angle;
		}
		else if (T.Is(">"))
		{
			--Angle;
		}
		else if (T.Is("("))
		{
			++Paren;
		}
		else if (T.Is(")"))
		{
			--Paren;
		}
		if (Angle == 0 && Paren == 0 && (T.Is("=") || T.Is("{") || T.Is("[") || T.Is(":") || T.Is(",")))
		{
			Split = I;
			break;
		}
	}
	if (Split < 2 || Decl[Split - 1].Kind != ETokenKind::Identifier)
	{
		Fail(Decl.front().Line, "cannot read the property declaration '" + JoinTokens(Decl, 0, Decl.size()) + "'");
	}
	Prop.Name = Decl[Split - 1].Text;
	size_t TypeBegin = 0;
	while (TypeBegin < Split - 1 && (Decl[TypeBegin].Is("mutable") || Decl[TypeBegin].Is("inline")))
	{
		++TypeBegin;
	}
	if (Decl[TypeBegin].Is("static"))
	{
		Fail(Decl.front().Line, "static members cannot be UPROPERTYs ('" + Prop.Name + "')");
	}
	Prop.TypeText = JoinTokens(Decl, TypeBegin, Split - 1);
	if (Split < Decl.size())
	{
		const FToken& S = Decl[Split];
		if (S.Is(":"))
		{
			Prop.bBitfield = true;
		}
		if (S.Is("["))
		{
			Fail(S.Line, "fixed-size array properties are not supported ('" + Prop.Name + "')");
		}
		int D = 0;
		for (size_t I = Split; I < Decl.size(); ++I)
		{
			const FToken& T = Decl[I];
			if (T.Is("(") || T.Is("{") || T.Is("[") || T.Is("<"))
			{
				++D;
			}
			else if (T.Is(")") || T.Is("}") || T.Is("]") || T.Is(">"))
			{
				--D;
			}
			else if (T.Is(",") && D == 0 && Decl[Split].Is(",") == false)
			{
				Fail(T.Line, "one UPROPERTY declares one member ('" + Prop.Name + "')");
			}
		}
		if (S.Is(","))
		{
			Fail(S.Line, "one UPROPERTY declares one member ('" + Prop.Name + "')");
		}
	}
	Info->Classes[Scope->ReflectedIndex].Properties.push_back(std::move(Prop));
}

std::vector<FParamDecl> FHeaderParser::ParseParams(const std::vector<FToken>& Decl, size_t Begin, size_t End, int Line)
{
	std::vector<FParamDecl> Params;
	std::vector<std::vector<FToken>> Items(1);
	int D = 0;
	for (size_t I = Begin; I < End; ++I)
	{
		const FToken& T = Decl[I];
		if (T.Is("(") || T.Is("<") || T.Is("{") || T.Is("["))
		{
			++D;
		}
		else if (T.Is(")") || T.Is(">") || T.Is("}") || T.Is("]"))
		{
			--D;
		}
		if (T.Is(",") && D == 0)
		{
			Items.emplace_back();
			continue;
		}
		Items.back().push_back(T);
	}
	int Unnamed = 0;
	for (std::vector<FToken>& Item : Items)
	{
		if (Item.empty())
		{
			continue;
		}
		if (Item.size() == 1 && Item[0].Is("void"))
		{
			continue;
		}
		FParamDecl P;
		if (Item[0].Is("UPARAM"))
		{
			// Parse UPARAM(...) from the item's own tokens.
			size_t Close = 1;
			int PD = 0;
			for (; Close < Item.size(); ++Close)
			{
				if (Item[Close].Is("("))
				{
					++PD;
				}
				else if (Item[Close].Is(")"))
				{
					if (--PD == 0)
					{
						break;
					}
				}
			}
			std::vector<FToken> Sub(Item.begin() + 1, Item.begin() + std::min(Close + 1, Item.size()));
			Sub.push_back({ETokenKind::End, std::string(), Line});
			FHeaderParser SubParser(Path, Sub);
			SubParser.Info = Info;
			P.Specs = SubParser.ParseSpecifiers("UPARAM");
			Item.erase(Item.begin(), Item.begin() + std::min(Close + 1, Item.size()));
		}
		size_t Eq = Item.size();
		int ED = 0;
		for (size_t I = 0; I < Item.size(); ++I)
		{
			if (Item[I].Is("<") || Item[I].Is("("))
			{
				++ED;
			}
			else if (Item[I].Is(">") || Item[I].Is(")"))
			{
				--ED;
			}
			if (Item[I].Is("=") && ED == 0)
			{
				Eq = I;
				break;
			}
		}
		if (Eq < Item.size())
		{
			P.DefaultValue = JoinTokens(Item, Eq + 1, Item.size());
		}
		size_t TypeEnd = Eq;
		if (TypeEnd >= 2 && Item[TypeEnd - 1].Kind == ETokenKind::Identifier &&
			!IsBuiltinTypeWord(Item[TypeEnd - 1].Text) && !Item[TypeEnd - 2].Is("::"))
		{
			P.Name = Item[TypeEnd - 1].Text;
			--TypeEnd;
		}
		else
		{
			P.Name = "Param" + std::to_string(Unnamed);
		}
		++Unnamed;
		P.TypeText = JoinTokens(Item, 0, TypeEnd);
		if (P.TypeText.empty())
		{
			Fail(Line, "cannot read a parameter of the function");
		}
		Params.push_back(std::move(P));
	}
	return Params;
}

void FHeaderParser::ParseFunction(int Line)
{
	FScope* Scope = InnermostClass();
	if (!Scope || Scope->ReflectedIndex < 0)
	{
		Fail(Line, "UFUNCTION outside a reflected class");
	}
	FFunctionDecl Func;
	Func.Specs = ParseSpecifiers("UFUNCTION");
	Func.Line = Line;
	Func.Access = Scope->Access;
	Func.Condition = CurrentCondition();
	std::vector<FToken> Decl = CollectDeclaration(true, Func.bHasBody);
	size_t Open = Decl.size();
	int Angle = 0;
	for (size_t I = 0; I < Decl.size(); ++I)
	{
		if (Decl[I].Is("<"))
		{
			++Angle;
		}
		else if (Decl[I].Is(">"))
		{
			--Angle;
		}
		else if (Decl[I].Is("(") && Angle == 0 && I > 0 && Decl[I - 1].Kind == ETokenKind::Identifier &&
				 !StartsWith(Decl[I - 1].Text, "UE_DEPRECATED"))
		{
			Open = I;
			break;
		}
		else if (Decl[I].Is("(") && I > 0 && StartsWith(Decl[I - 1].Text, "UE_DEPRECATED"))
		{
			int D = 0;
			for (; I < Decl.size(); ++I)
			{
				if (Decl[I].Is("("))
				{
					++D;
				}
				else if (Decl[I].Is(")") && --D == 0)
				{
					break;
				}
			}
		}
	}
	if (Open == Decl.size())
	{
		Fail(Line, "UFUNCTION is not followed by a function declaration");
	}
	Func.Name = Decl[Open - 1].Text;
	std::vector<FToken> Ret;
	for (size_t I = 0; I + 1 < Open; ++I)
	{
		const FToken& T = Decl[I];
		if (T.Is("virtual"))
		{
			Func.bVirtual = true;
			continue;
		}
		if (T.Is("static"))
		{
			Func.bStatic = true;
			continue;
		}
		if (T.Is("inline") || T.Is("FORCEINLINE") || T.Is("FORCENOINLINE") || T.Is("explicit") || T.Is("constexpr") ||
			T.Is("UE_NODISCARD"))
		{
			continue;
		}
		if (StartsWith(T.Text, "UE_DEPRECATED") && T.Kind == ETokenKind::Identifier)
		{
			int D = 0;
			for (++I; I + 1 < Open; ++I)
			{
				if (Decl[I].Is("("))
				{
					++D;
				}
				else if (Decl[I].Is(")") && --D == 0)
				{
					break;
				}
			}
			continue;
		}
		if (T.Is("["))
		{
			while (I + 1 < Open && !Decl[I].Is("]"))
			{
				++I;
			}
			++I;
			continue;
		}
		Ret.push_back(T);
	}
	Func.ReturnType = JoinTokens(Ret, 0, Ret.size());
	if (Func.ReturnType.empty())
	{
		Fail(Line, "function '" + Func.Name + "' has no return type");
	}
	size_t Close = Open;
	int D = 0;
	for (; Close < Decl.size(); ++Close)
	{
		if (Decl[Close].Is("("))
		{
			++D;
		}
		else if (Decl[Close].Is(")") && --D == 0)
		{
			break;
		}
	}
	if (Close >= Decl.size())
	{
		Fail(Line, "unterminated parameter list of '" + Func.Name + "'");
	}
	Func.Params = ParseParams(Decl, Open + 1, Close, Line);
	for (size_t I = Close + 1; I < Decl.size(); ++I)
	{
		if (Decl[I].Is("const"))
		{
			Func.bConst = true;
		}
	}
	Info->Classes[Scope->ReflectedIndex].Functions.push_back(std::move(Func));
}

void FHeaderParser::ParseDelegate(const FToken& MacroTok)
{
	FDelegateDecl Decl;
	Decl.Line = MacroTok.Line;
	Decl.bMulticast = MacroTok.Text.find("MULTICAST") != std::string::npos;
	Decl.Condition = CurrentCondition();
	Expect("(");
	std::vector<FToken> Args;
	int D = 1;
	while (true)
	{
		const FToken& T = Next();
		if (T.Kind == ETokenKind::End)
		{
			Fail(MacroTok.Line, "unterminated " + MacroTok.Text);
		}
		if (T.Kind == ETokenKind::Preprocessor)
		{
			continue;
		}
		if (T.Is("("))
		{
			++D;
		}
		else if (T.Is(")") && --D == 0)
		{
			break;
		}
		Args.push_back(T);
	}
	std::vector<std::vector<FToken>> Items(1);
	int AD = 0;
	for (const FToken& T : Args)
	{
		if (T.Is("<") || T.Is("("))
		{
			++AD;
		}
		else if (T.Is(">") || T.Is(")"))
		{
			--AD;
		}
		if (T.Is(",") && AD == 0)
		{
			Items.emplace_back();
			continue;
		}
		Items.back().push_back(T);
	}
	size_t First = 0;
	if (MacroTok.Text.find("RetVal") != std::string::npos)
	{
		First = 1;
	}
	if (Items.size() <= First || Items[First].empty())
	{
		Fail(MacroTok.Line, MacroTok.Text + " needs a delegate name");
	}
	Decl.Name = JoinTokens(Items[First], 0, Items[First].size());
	size_t ParamStart = First + 1;
	if (MacroTok.Text.find("SPARSE") != std::string::npos)
	{
		ParamStart += 2;
	}
	for (size_t I = ParamStart; I + 1 < Items.size(); I += 2)
	{
		FParamDecl P;
		P.TypeText = JoinTokens(Items[I], 0, Items[I].size());
		P.Name = JoinTokens(Items[I + 1], 0, Items[I + 1].size());
		Decl.Params.push_back(P);
	}
	SkipPreprocessor();
	if (Peek().Is(";"))
	{
		Next();
	}
	Info->Delegates.push_back(std::move(Decl));
}

void FHeaderParser::DetectTypeHead(const FToken& Keyword)
{
	// class/struct/union/enum: a definition when a '{' comes before anything that ends a declaration.
	size_t I = Pos;
	std::string Name;
	bool bAfterColon = false;
	int Angle = 0;
	while (I < Tokens.size())
	{
		const FToken& T = Tokens[I];
		if (T.Kind == ETokenKind::End || T.Kind == ETokenKind::Preprocessor)
		{
			return;
		}
		if (T.Is("{"))
		{
			break;
		}
		if (!bAfterColon)
		{
			if (T.Is(";") || T.Is(")") || T.Is(">") || T.Is(",") || T.Is("=") || T.Is("(") || T.Is("*") || T.Is("&"))
			{
				return;
			}
			if (T.Is(":"))
			{
				bAfterColon = true;
			}
			else if (T.Kind == ETokenKind::Identifier && !EndsWith(T.Text, "_API") && T.Text != "final" &&
					 T.Text != "class" && T.Text != "struct")
			{
				Name = T.Text;
			}
		}
		else
		{
			if (T.Is("<"))
			{
				++Angle;
			}
			else if (T.Is(">"))
			{
				--Angle;
			}
			else if (T.Is(";") && Angle == 0)
			{
				return;
			}
		}
		++I;
	}
	bHavePendingScope = true;
	PendingScope = FScope();
	PendingScope.Kind = Keyword.Is("enum") ? EScopeKind::Other : EScopeKind::Class;
	PendingScope.Name = Name;
	PendingScope.Access = Keyword.Is("class") ? "private" : "public";
}

bool FHeaderParser::Parse(FHeaderInfo& Out, std::string& OutError)
{
	Info = &Out;
	Out.Path = Path;
	try
	{
		while (Peek().Kind != ETokenKind::End)
		{
			const FToken Tok = Next();
			if (Tok.Kind == ETokenKind::Preprocessor)
			{
				HandlePreprocessor(Tok);
				continue;
			}
			if (Tok.Is("{"))
			{
				if (bHavePendingScope)
				{
					Scopes.push_back(PendingScope);
					bHavePendingScope = false;
				}
				else
				{
					Scopes.push_back(FScope());
				}
				continue;
			}
			if (Tok.Is("}"))
			{
				if (Scopes.empty())
				{
					Fail(Tok.Line, "unbalanced '}'");
				}
				const FScope Closed = Scopes.back();
				Scopes.pop_back();
				if (Closed.ReflectedIndex >= 0 && Out.Classes[Closed.ReflectedIndex].BodyLine == 0 &&
					Out.Classes[Closed.ReflectedIndex].Kind != EDeclKind::NativeInterface)
				{
					Fail(Tok.Line, "'" + Closed.Name + "' has no GENERATED_BODY()");
				}
				continue;
			}
			if (Tok.Kind != ETokenKind::Identifier)
			{
				continue;
			}
			const std::string& W = Tok.Text;
			if (W == "UCLASS")
			{
				ParseReflectedType(EDeclKind::Class, Tok.Line);
			}
			else if (W == "USTRUCT")
			{
				ParseReflectedType(EDeclKind::Struct, Tok.Line);
			}
			else if (W == "UINTERFACE")
			{
				ParseReflectedType(EDeclKind::Interface, Tok.Line);
			}
			else if (W == "UENUM")
			{
				ParseEnum(Tok.Line);
			}
			else if (W == "UPROPERTY")
			{
				ParseProperty(Tok.Line);
			}
			else if (W == "UFUNCTION")
			{
				ParseFunction(Tok.Line);
			}
			else if (W == "GENERATED_BODY" || W == "GENERATED_UCLASS_BODY" || W == "GENERATED_USTRUCT_BODY" ||
					 W == "GENERATED_IINTERFACE_BODY" || W == "GENERATED_UINTERFACE_BODY")
			{
				FScope* Scope = InnermostClass();
				if (!Scope)
				{
					Fail(Tok.Line, W + " outside a class");
				}
				if (Scope->ReflectedIndex < 0)
				{
					// The native half of an interface: "class IFoo" after "UINTERFACE() class UFoo".
					int Match = -1;
					for (size_t C = 0; C < Out.Classes.size(); ++C)
					{
						if (Out.Classes[C].Kind == EDeclKind::Interface && Scope->Name.size() > 1 &&
							Out.Classes[C].CppName.substr(1) == Scope->Name.substr(1))
						{
							Match = static_cast<int>(C);
						}
					}
					if (Match < 0)
					{
						Fail(Tok.Line, W + " in '" + Scope->Name + "', which is not a reflected class");
					}
					FClassDecl Native;
					Native.Kind = EDeclKind::NativeInterface;
					Native.CppName = Scope->Name;
					Native.QualifiedName = QualifiedPrefix();
					Native.QualifiedName = Native.QualifiedName.substr(0, Native.QualifiedName.size() - 2);
					Native.SuperName = Out.Classes[Match].CppName;
					Native.Condition = CurrentCondition();
					Native.Line = Tok.Line;
					Scope->ReflectedIndex = static_cast<int>(Out.Classes.size());
					Out.Classes.push_back(Native);
				}
				FClassDecl& Decl = Out.Classes[Scope->ReflectedIndex];
				Decl.BodyLine = Tok.Line;
				Decl.bLegacyBody = W == "GENERATED_UCLASS_BODY";
				Expect("(");
				Expect(")");
				if (W == "GENERATED_UCLASS_BODY")
				{
					Scope->Access = "public";
				}
				else
				{
					Scope->Access = Decl.bDeclaredAsStruct && Decl.Kind == EDeclKind::Struct ? "public" : "private";
				}
			}
			else if (StartsWith(W, "DECLARE_DYNAMIC_"))
			{
				ParseDelegate(Tok);
			}
			else if (W == "namespace")
			{
				std::string Name;
				while (Peek().Kind == ETokenKind::Identifier || Peek().Is("::"))
				{
					Name += Next().Text;
				}
				if (Peek().Is("{"))
				{
					bHavePendingScope = true;
					PendingScope = FScope();
					PendingScope.Kind = EScopeKind::Namespace;
					PendingScope.Name = Name;
				}
			}
			else if (W == "class" || W == "struct" || W == "union" || W == "enum")
			{
				if (W == "enum" && (Peek().Is("class") || Peek().Is("struct")))
				{
					Next();
				}
				DetectTypeHead(Tok);
			}
			else if ((W == "public" || W == "protected" || W == "private") && Peek().Is(":"))
			{
				if (FScope* Scope = InnermostClass())
				{
					Scope->Access = W;
				}
			}
			else if (EndsWith(W, "_Implementation") && Peek().Is("("))
			{
				FScope* Scope = InnermostClass();
				if (Scope && Scope->ReflectedIndex >= 0)
				{
					Out.Classes[Scope->ReflectedIndex].DeclaredImplementations.push_back(W);
				}
			}
		}
		if (!Scopes.empty())
		{
			Fail(Peek().Line, "unbalanced '{': '" +
								  (Scopes.back().Name.empty() ? std::string("block") : Scopes.back().Name) +
								  "' is not closed");
		}
		if (!Conditions.empty())
		{
			Fail(Peek().Line, "unterminated #if");
		}
	}
	catch (const FParseError& Error)
	{
		OutError = Path + ":" + std::to_string(Error.Line) + ": " + Error.Message;
		return false;
	}
	return true;
}
