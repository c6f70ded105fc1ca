#pragma once

#include "HeaderLexer.h"
#include "ReflectionModel.h"

#include <string>
#include <vector>

// Reads the reflection macros of one header: UCLASS / USTRUCT / UINTERFACE / UENUM declarations with their
// UPROPERTY and UFUNCTION members, UMETA on enumerators, UPARAM on parameters and the dynamic delegate declarations.
// The rest of the C++ is only followed far enough to keep track of scopes, access sections and conditional blocks.

class FHeaderParser
{
public:
	/// Path is used in error messages; Tokens come from FHeaderLexer.
	FHeaderParser(std::string InPath, std::vector<FToken> InTokens);

	/// Fills Out. On failure returns false with OutError as "file:line: message".
	bool Parse(FHeaderInfo& Out, std::string& OutError);

private:
	enum class EScopeKind
	{
		Namespace,
		Class,
		Other
	};

	struct FScope
	{
		EScopeKind Kind = EScopeKind::Other;
		std::string Name;
		int ReflectedIndex = -1;
		std::string Access;
	};

	struct FConditionFrame
	{
		std::string Current;
		std::vector<std::string> Previous;
		bool bSkipped = false;
		bool bGuard = false;
	};

	const FToken& Peek(size_t Ahead = 0) const;
	const FToken& Next();
	void Expect(const char* Text);
	[[noreturn]] void Fail(int Line, const std::string& Message) const;

	void HandlePreprocessor(const FToken& Tok);
	void SkipInactiveBlock();
	std::string CurrentCondition() const;
	void SkipPreprocessor();

	FSpecifierList ParseSpecifiers(const char* MacroName);
	void ParseReflectedType(EDeclKind Kind, int Line);
	void ParseEnum(int Line);
	void ParseProperty(int Line);
	void ParseFunction(int Line);
	void ParseDelegate(const FToken& MacroTok);
	void DetectTypeHead(const FToken& Keyword);

	std::vector<FToken> CollectDeclaration(bool bAllowBody, bool& bOutHasBody);
	std::vector<FParamDecl> ParseParams(const std::vector<FToken>& Tokens, size_t Begin, size_t End, int Line);
	std::string QualifiedPrefix() const;
	FScope* InnermostClass();

	std::string Path;
	std::vector<FToken> Tokens;
	size_t Pos = 0;
	std::vector<FScope> Scopes;
	std::vector<FConditionFrame> Conditions;
	bool bHavePendingScope = false;
	FScope PendingScope;
	FHeaderInfo* Info = nullptr;
	size_t LastGuardCandidate = static_cast<size_t>(-1);
	std::string GuardName;
};

/// Joins tokens into C++ text, with a space only between two words.
std::string JoinTokens(const std::vector<FToken>& Tokens, size_t Begin, size_t End);
