#pragma once

#include <string>
#include <utility>
#include <vector>

// What the header tool learns from one header: the reflected types with their specifiers and members. Types of
// members are kept as text; the generated code lets the compiler work out what they are.

/// One specifier of a reflection macro: `EditAnywhere`, `Category = "Shadows"`, `config = Engine`.
struct FSpecifier
{
	std::string Key;
	std::string Value;
};

/// The parsed arguments of UCLASS(...), UPROPERTY(...) and the like: plain specifiers and meta=(...) pairs.
struct FSpecifierList
{
	std::vector<FSpecifier> Specifiers;
	std::vector<std::pair<std::string, std::string>> Meta;

	bool Has(const std::string& Key) const;
	std::string Get(const std::string& Key) const;
};

/// Where a declaration sits in the header's conditional compilation, as a C++ condition ("" when unconditional).
using FCondition = std::string;

struct FPropertyDecl
{
	std::string Name;
	std::string TypeText;
	FSpecifierList Specs;
	bool bBitfield = false;
	std::string Access;
	int Line = 0;
	FCondition Condition;
};

struct FParamDecl
{
	std::string Name;
	std::string TypeText;
	std::string DefaultValue;
	FSpecifierList Specs;
};

struct FFunctionDecl
{
	std::string Name;
	std::string ReturnType;
	std::vector<FParamDecl> Params;
	FSpecifierList Specs;
	bool bStatic = false;
	bool bVirtual = false;
	bool bConst = false;
	bool bHasBody = false;
	std::string Access;
	int Line = 0;
	FCondition Condition;
};

enum class EDeclKind
{
	Class,
	Struct,
	Interface,
	NativeInterface
};

struct FClassDecl
{
	EDeclKind Kind = EDeclKind::Class;
	std::string CppName;
	std::string QualifiedName;
	std::string SuperName;
	bool bDeclaredAsStruct = false;
	FSpecifierList Specs;
	int Line = 0;
	int BodyLine = 0;
	bool bLegacyBody = false;
	std::vector<FPropertyDecl> Properties;
	std::vector<FFunctionDecl> Functions;
	std::vector<std::string> DeclaredImplementations;
	FCondition Condition;
};

struct FEnumValueDecl
{
	std::string Name;
	std::vector<std::pair<std::string, std::string>> Meta;
	FCondition Condition;
};

struct FEnumDecl
{
	std::string CppName;
	std::string QualifiedType;
	std::string Namespace;
	std::string UnderlyingType;
	bool bScoped = false;
	bool bNamespaced = false;
	bool bNestedInClass = false;
	FSpecifierList Specs;
	std::vector<FEnumValueDecl> Values;
	int Line = 0;
	FCondition Condition;
};

struct FDelegateDecl
{
	std::string Name;
	bool bMulticast = false;
	std::vector<FParamDecl> Params;
	int Line = 0;
	FCondition Condition;
};

struct FHeaderInfo
{
	std::string Path;
	std::string BaseName;
	std::vector<FClassDecl> Classes;
	std::vector<FEnumDecl> Enums;
	std::vector<FDelegateDecl> Delegates;
};
