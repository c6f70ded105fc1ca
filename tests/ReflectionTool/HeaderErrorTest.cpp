// The header tool's failure paths: each row is a snippet and the exact "file:line: message" the tool gives for it,
// the line the build shows when a header is wrong.

#include "HeaderReader.h"

#include <gtest/gtest.h>

namespace
{
	// One row of the table. The members point at string literals, which live as long as the
	// program, so copying a row is cheap and leaves no pointer dangling.
	struct FErrorCase
	{
		const char* Name;
		const char* Source;
		const char* Expected;
	};

	// GoogleTest finds this overload through the argument's namespace and prints the row's name in
	// a failure message; without it the output would be the raw bytes of the struct.
	void PrintTo(const FErrorCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	// Holds no state, so the rows are independent and can run in any order or alone.
	class FHeaderErrorTest : public ::testing::TestWithParam<FErrorCase>
	{
	};

	TEST_P(FHeaderErrorTest, GivesTheExactError)
	{
		const FErrorCase& Case = GetParam();
		// The path matters as much as the text: it is the prefix of each message, and its base
		// name decides that the header must include "Thing.generated.h".
		const FHeaderReadResult Result = ReadHeader("Source/Thing.h", Case.Source);
		EXPECT_FALSE(Result.bOk);
		// Compares the whole message, so a changed word or a line number off by one fails the row.
		EXPECT_EQ(Result.Error, Case.Expected);
	}

	// Every snippet but the first two includes its generated header, so the parser reads it.
#define GEN "#include \"Thing.generated.h\"\n"

	const FErrorCase ErrorCases[] = {
		{"ReflectedTypeWithoutTheGeneratedInclude",
		 "#pragma once\n\nUSTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n};\n",
		 "Source/Thing.h:3: USTRUCT in a header that does not include \"Thing.generated.h\""},
		{"DynamicDelegateWithoutTheGeneratedInclude", "#pragma once\nDECLARE_DYNAMIC_DELEGATE(FOnThing);\n",
		 "Source/Thing.h:2: DECLARE_DYNAMIC_DELEGATE in a header that does not include \"Thing.generated.h\""},
		{"UnterminatedComment", GEN "/* never closed\nUSTRUCT()\n", "Source/Thing.h:2: unterminated comment"},
		{"UnterminatedString", GEN "const char* S = \"open\n;\n", "Source/Thing.h:2: unterminated string literal"},
		{"UnterminatedRawString", GEN "auto S = R\"x(open\n", "Source/Thing.h:2: unterminated raw string literal"},
		{"MacroWithoutClass", GEN "UCLASS()\nint X;\n",
		 "Source/Thing.h:3: UCLASS must be followed by a class or struct declaration"},
		{"ForwardDeclarationAfterMacro", GEN "USTRUCT()\nstruct FThing;\n",
		 "Source/Thing.h:3: USTRUCT is followed by a declaration without a body"},
		{"ClassWithoutParent", GEN "UCLASS()\nclass UThing\n{\n\tGENERATED_BODY()\n};\n",
		 "Source/Thing.h:3: class 'UThing' must derive from a reflected class"},
		{"MissingGeneratedBody", GEN "USTRUCT()\nstruct FThing\n{\n\tint32 X;\n};\n",
		 "Source/Thing.h:6: 'FThing' has no GENERATED_BODY()"},
		{"GeneratedBodyOutsideAClass", GEN "GENERATED_BODY()\n", "Source/Thing.h:2: GENERATED_BODY outside a class"},
		{"GeneratedBodyInAPlainClass", GEN "class FPlain\n{\n\tGENERATED_BODY()\n};\n",
		 "Source/Thing.h:4: GENERATED_BODY in 'FPlain', which is not a reflected class"},
		{"PropertyOutsideAReflectedType", GEN "struct FPlain\n{\n\tUPROPERTY()\n\tint32 X;\n};\n",
		 "Source/Thing.h:4: UPROPERTY outside a reflected class or struct"},
		{"FunctionOutsideAReflectedClass", GEN "UFUNCTION()\nvoid Free();\n",
		 "Source/Thing.h:2: UFUNCTION outside a reflected class"},
		{"UnterminatedSpecifiers", GEN "USTRUCT(BlueprintType\nstruct FThing {};\n",
		 "Source/Thing.h:2: unterminated USTRUCT(...)"},
		{"MacroWithoutParentheses", GEN "USTRUCT\nstruct FThing {};\n", "Source/Thing.h:3: expected '(' after USTRUCT"},
		{"StaticProperty",
		 GEN "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tstatic int32 Count;\n};\n",
		 "Source/Thing.h:7: static members cannot be UPROPERTYs ('Count')"},
		{"FixedSizeArrayProperty",
		 GEN "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32 Slots[4];\n};\n",
		 "Source/Thing.h:7: fixed-size array properties are not supported ('Slots')"},
		{"TwoMembersInOneProperty",
		 GEN "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32 A, B;\n};\n",
		 "Source/Thing.h:7: one UPROPERTY declares one member ('A')"},
		{"PropertyWithoutAMember", GEN "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\t;\n};\n",
		 "Source/Thing.h:6: UPROPERTY is not followed by a member declaration"},
		{"PropertyWithoutItsSemicolon",
		 GEN "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32 X\n};\n",
		 "Source/Thing.h:8: declaration is missing its ';'"},
		{"FunctionMacroWithoutAFunction",
		 GEN "UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION()\n\tint32 Count;\n};\n",
		 "Source/Thing.h:6: UFUNCTION is not followed by a function declaration"},
		{"FunctionWithoutReturnType",
		 GEN "UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION()\n\tRun();\n};\n",
		 "Source/Thing.h:6: function 'Run' has no return type"},
		{"MacroWithoutEnum", GEN "UENUM()\nstruct FThing {};\n",
		 "Source/Thing.h:3: UENUM must be followed by an enum declaration"},
		{"EnumWithoutName", GEN "UENUM()\nenum class : uint8 { A };\n", "Source/Thing.h:3: expected an enum name"},
		{"BadEnumerator", GEN "UENUM()\nenum class EThing { A, 3 };\n",
		 "Source/Thing.h:3: expected an enumerator name in 'EThing' but found '3'"},
		{"UnterminatedEnum", GEN "UENUM()\nenum class EThing { A,\n", "Source/Thing.h:2: unterminated enum 'EThing'"},
		{"DelegateWithoutName", GEN "DECLARE_DYNAMIC_DELEGATE();\n",
		 "Source/Thing.h:2: DECLARE_DYNAMIC_DELEGATE needs a delegate name"},
		{"UnbalancedClosingBrace", GEN "}\n", "Source/Thing.h:2: unbalanced '}'"},
		{"UnclosedNamespace", GEN "namespace Duskvale\n{\n",
		 "Source/Thing.h:4: unbalanced '{': 'Duskvale' is not closed"},
		{"EndifWithoutIf", GEN "#endif\n", "Source/Thing.h:2: #endif without #if"},
		{"ElseWithoutIf", GEN "#else\n", "Source/Thing.h:2: #else without #if"},
		{"UnterminatedIf", GEN "#if WITH_EDITOR\nstruct FPlain {};\n", "Source/Thing.h:4: unterminated #if"},
	};

#undef GEN

	// The row's name becomes part of the test's name, so it must be unique in the table and hold
	// only letters, digits and underscores. ValuesIn copies the rows when the suite is registered.
	INSTANTIATE_TEST_SUITE_P(Snippets, FHeaderErrorTest, ::testing::ValuesIn(ErrorCases),
							 [](const ::testing::TestParamInfo<FErrorCase>& Info) { return Info.param.Name; });
} // namespace
