#pragma once

#include <string>
#include <vector>

// Splits a header into tokens for the parser: identifiers, numbers, string and character literals, punctuation and
// whole preprocessor lines. Comments disappear; every token keeps the line it starts on.

enum class ETokenKind
{
	Identifier,
	Number,
	String,
	Char,
	Punct,
	Preprocessor,
	End
};

struct FToken
{
	ETokenKind Kind = ETokenKind::End;
	std::string Text;
	int Line = 0;

	bool Is(const char* InText) const
	{
		return Kind != ETokenKind::String && Kind != ETokenKind::Char && Text == InText;
	}
};

class FHeaderLexer
{
public:
	/// Tokenises the whole text. Returns false and sets OutError/OutErrorLine on an unterminated comment or literal.
	bool Tokenize(const std::string& Source, std::vector<FToken>& OutTokens, std::string& OutError, int& OutErrorLine);
};
