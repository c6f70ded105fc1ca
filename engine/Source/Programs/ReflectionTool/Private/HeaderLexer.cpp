#include "HeaderLexer.h"

#include <cctype>

namespace
{
	bool IsIdentStart(char C)
	{
		return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
	}

	bool IsIdentChar(char C)
	{
		return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
	}
} // namespace

bool FHeaderLexer::Tokenize(const std::string& Src, std::vector<FToken>& Out, std::string& OutError, int& OutErrorLine)
{
	size_t I = 0;
	int Line = 1;
	bool bLineStart = true;
	const size_t N = Src.size();
	while (I < N)
	{
		const char C = Src[I];
		if (C == '\n')
		{
			++Line;
			++I;
			bLineStart = true;
			continue;
		}
		if (C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v')
		{
			++I;
			continue;
		}
		if (C == '/' && I + 1 < N && Src[I + 1] == '/')
		{
			while (I < N && Src[I] != '\n')
			{
				++I;
			}
			continue;
		}
		if (C == '/' && I + 1 < N && Src[I + 1] == '*')
		{
			const int StartLine = Line;
			I += 2;
			while (I + 1 < N && !(Src[I] == '*' && Src[I + 1] == '/'))
			{
				if (Src[I] == '\n')
				{
					++Line;
				}
				++I;
			}
			if (I + 1 >= N)
			{
				OutError = "unterminated comment";
				OutErrorLine = StartLine;
				return false;
			}
			I += 2;
			continue;
		}
		if (C == '#' && bLineStart)
		{
			// A preprocessor line, with its continuations, is one token; comments inside it are dropped.
			FToken Tok{ETokenKind::Preprocessor, std::string(), Line};
			++I;
			while (I < N && Src[I] != '\n')
			{
				if (Src[I] == '\\' && I + 1 < N && Src[I + 1] == '\n')
				{
					I += 2;
					++Line;
					Tok.Text += ' ';
					continue;
				}
				if (Src[I] == '/' && I + 1 < N && Src[I + 1] == '/')
				{
					while (I < N && Src[I] != '\n')
					{
						++I;
					}
					break;
				}
				if (Src[I] == '/' && I + 1 < N && Src[I + 1] == '*')
				{
					I += 2;
					while (I + 1 < N && !(Src[I] == '*' && Src[I + 1] == '/'))
					{
						if (Src[I] == '\n')
						{
							++Line;
						}
						++I;
					}
					I += 2;
					Tok.Text += ' ';
					continue;
				}
				Tok.Text += Src[I];
				++I;
			}
			Out.push_back(Tok);
			continue;
		}
		bLineStart = false;
		if (IsIdentStart(C))
		{
			const size_t Start = I;
			while (I < N && IsIdentChar(Src[I]))
			{
				++I;
			}
			std::string Word = Src.substr(Start, I - Start);
			// Raw and prefixed string literals: R"x(...)x", u8"...", L"...".
			if (I < N && Src[I] == '"' &&
				(Word == "R" || Word == "u8R" || Word == "LR" || Word == "uR" || Word == "UR"))
			{
				const int StartLine = Line;
				size_t DelimEnd = Src.find('(', I);
				if (DelimEnd == std::string::npos)
				{
					OutError = "malformed raw string literal";
					OutErrorLine = StartLine;
					return false;
				}
				const std::string Delim = ")" + Src.substr(I + 1, DelimEnd - I - 1) + "\"";
				const size_t End = Src.find(Delim, DelimEnd);
				if (End == std::string::npos)
				{
					OutError = "unterminated raw string literal";
					OutErrorLine = StartLine;
					return false;
				}
				for (size_t K = I; K < End; ++K)
				{
					if (Src[K] == '\n')
					{
						++Line;
					}
				}
				Out.push_back({ETokenKind::String, Src.substr(DelimEnd + 1, End - DelimEnd - 1), StartLine});
				I = End + Delim.size();
				continue;
			}
			if (I < N && (Src[I] == '"' || Src[I] == '\'') &&
				(Word == "u8" || Word == "L" || Word == "u" || Word == "U"))
			{
				continue;
			}
			Out.push_back({ETokenKind::Identifier, Word, Line});
			continue;
		}
		if (std::isdigit(static_cast<unsigned char>(C)) ||
			(C == '.' && I + 1 < N && std::isdigit(static_cast<unsigned char>(Src[I + 1]))))
		{
			const size_t Start = I;
			while (I < N && (IsIdentChar(Src[I]) || Src[I] == '.' || Src[I] == '\'' ||
							 ((Src[I] == '+' || Src[I] == '-') &&
							  (Src[I - 1] == 'e' || Src[I - 1] == 'E' || Src[I - 1] == 'p' || Src[I - 1] == 'P'))))
			{
				++I;
			}
			Out.push_back({ETokenKind::Number, Src.substr(Start, I - Start), Line});
			continue;
		}
		if (C == '"' || C == '\'')
		{
			const int StartLine = Line;
			const char Quote = C;
			std::string Text;
			++I;
			while (I < N && Src[I] != Quote)
			{
				if (Src[I] == '\n')
				{
					OutError = Quote == '"' ? "unterminated string literal" : "unterminated character literal";
					OutErrorLine = StartLine;
					return false;
				}
				if (Src[I] == '\\' && I + 1 < N)
				{
					Text += Src[I];
					++I;
				}
				Text += Src[I];
				++I;
			}
			if (I >= N)
			{
				OutError = Quote == '"' ? "unterminated string literal" : "unterminated character literal";
				OutErrorLine = StartLine;
				return false;
			}
			++I;
			Out.push_back({Quote == '"' ? ETokenKind::String : ETokenKind::Char, Text, StartLine});
			continue;
		}
		// "::" and "->" stay whole; every other punctuation character is its own token so that ">>" closes two
		// template argument lists.
		if (C == ':' && I + 1 < N && Src[I + 1] == ':')
		{
			Out.push_back({ETokenKind::Punct, "::", Line});
			I += 2;
			continue;
		}
		if (C == '-' && I + 1 < N && Src[I + 1] == '>')
		{
			Out.push_back({ETokenKind::Punct, "->", Line});
			I += 2;
			continue;
		}
		Out.push_back({ETokenKind::Punct, std::string(1, C), Line});
		++I;
	}
	Out.push_back({ETokenKind::End, std::string(), Line});
	return true;
}
