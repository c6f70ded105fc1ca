// What the header tool reads from a header: each row is a snippet and the model written out as text, one line per
// declaration, so that a row shows the whole result at a glance.

#include "HeaderReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	// Plain specifiers come first, then the meta entries with a "meta:" prefix, so the same key in
	// both places stays distinguishable. An empty value prints the key alone, and an empty list
	// gives "()". For example, Category = "Shadows" with ClampMin = "0" in meta gives
	// "(Category=Shadows, meta:ClampMin=0)".
	std::string Specs(const FSpecifierList& List)
	{
		std::string Out;
		for (const FSpecifier& S : List.Specifiers)
		{
			Out += (Out.empty() ? "" : ", ") + S.Key + (S.Value.empty() ? "" : "=" + S.Value);
		}
		for (const auto& [Key, Value] : List.Meta)
		{
			// The explicit std::string is needed here: the separator and "meta:" are both
			// character pointers, which cannot be added to each other.
			Out += (Out.empty() ? "" : ", ") + std::string("meta:") + Key + (Value.empty() ? "" : "=" + Value);
		}
		return "(" + Out + ")";
	}

	// Yields nothing for an unconditional declaration, so most rows stay short. The parentheses in
	// the output belong to the condition text: the #else branch of WITH_EDITORONLY_DATA prints as
	// " if (!(WITH_EDITORONLY_DATA))".
	std::string Cond(const FCondition& Condition)
	{
		return Condition.empty() ? "" : " if " + Condition;
	}

	std::string Params(const std::vector<FParamDecl>& Params)
	{
		std::string Out;
		for (const FParamDecl& P : Params)
		{
			Out += (Out.empty() ? "" : ", ") + P.TypeText + " " + P.Name +
				   (P.DefaultValue.empty() ? "" : " = " + P.DefaultValue);
			// Specifiers are shown only when there are some, unlike on classes and members, where
			// "()" is printed as well. UPARAM(ref) int32& Count becomes "int32& Count (ref)", and
			// an ordinary parameter ends after its name or default.
			if (!P.Specs.Specifiers.empty() || !P.Specs.Meta.empty())
			{
				Out += " " + Specs(P.Specs);
			}
		}
		return "(" + Out + ")";
	}

	const char* KindName(EDeclKind Kind)
	{
		// With no default case, a compiler's switch warning can point at a kind added later; until
		// it has its own case, it prints as "?".
		switch (Kind)
		{
			case EDeclKind::Class:
				return "class";
			case EDeclKind::Struct:
				return "struct";
			case EDeclKind::Interface:
				return "interface";
			case EDeclKind::NativeInterface:
				return "native-interface";
		}
		return "?";
	}

	// Turns the whole read result into text by way of the helpers above. Output is grouped by
	// kind, not by source position: classes with their members, then enums, then delegates. An
	// enum nested in a class thus appears after that class, under its qualified name.
	std::string Describe(const FHeaderReadResult& R)
	{
		if (!R.bOk)
		{
			return "error: " + R.Error;
		}
		// A header without its own generated include is a successful read with nothing to report,
		// so it gets a text different from an error.
		if (!R.bReflected)
		{
			return "not reflected";
		}
		std::string Out = "base " + R.Info.BaseName + "\n";
		for (const FClassDecl& C : R.Info.Classes)
		{
			// A type without a parent prints "-". For the native half of an interface the parent
			// shown is its reflected partner, as in "IThingUser : UThingUser". The number after
			// body@ is the line of GENERATED_BODY: with the include on 1, USTRUCT on 2, the struct
			// on 3 and its brace on 4, it is 5.
			Out += std::string(KindName(C.Kind)) + " " + C.QualifiedName + " : " +
				   (C.SuperName.empty() ? "-" : C.SuperName) + " " + Specs(C.Specs) + " body@" +
				   std::to_string(C.BodyLine) + Cond(C.Condition) + "\n";
			for (const FPropertyDecl& P : C.Properties)
			{
				// A bit-field is marked but its width is not shown: "uint8 bEnabled : 1" becomes
				// "uint8 bEnabled :bit". Initial values are left out as well, so "float Bias =
				// 0.5f" prints without the 0.5f.
				Out += "  property " + P.Access + " " + P.TypeText + " " + P.Name + (P.bBitfield ? " :bit" : "") + " " +
					   Specs(P.Specs) + Cond(P.Condition) + "\n";
			}
			for (const FFunctionDecl& F : C.Functions)
			{
				// The " {}" marks a function whose body is in the header, such as GetCount, as
				// opposed to one that is only declared.
				Out += "  function " + F.Access + " " + (F.bStatic ? "static " : "") + (F.bVirtual ? "virtual " : "") +
					   F.ReturnType + " " + F.Name + Params(F.Params) + (F.bConst ? " const" : "") +
					   (F.bHasBody ? " {}" : "") + " " + Specs(F.Specs) + Cond(F.Condition) + "\n";
			}
			// These come after all functions of the class, wherever they stand in the source:
			// OnHit_Implementation is declared before Shown but is listed after it. It carries no
			// UFUNCTION, so it does not appear as a function.
			for (const std::string& I : C.DeclaredImplementations)
			{
				Out += "  implements " + I + "\n";
			}
		}
		for (const FEnumDecl& E : R.Info.Enums)
		{
			Out += std::string("enum ") + E.QualifiedType + (E.bScoped ? " scoped" : "") +
				   (E.bNamespaced ? " namespaced" : "") + (E.bNestedInClass ? " nested" : "") +
				   (E.UnderlyingType.empty() ? "" : " : " + E.UnderlyingType) + " " + Specs(E.Specs) +
				   Cond(E.Condition) + "\n";
			// Assigned numbers are not printed: "Run = 3" gives "value Run".
			for (const FEnumValueDecl& V : E.Values)
			{
				Out += "  value " + V.Name;
				for (const auto& [Key, Value] : V.Meta)
				{
					// Unlike in Specs, the "=" is written even for an empty value, so
					// UMETA(Hidden) on an enumerator named Hidden gives "value Hidden Hidden=".
					Out += " " + Key + "=" + Value;
				}
				Out += Cond(V.Condition) + "\n";
			}
		}
		for (const FDelegateDecl& D : R.Info.Delegates)
		{
			// The macro's separate type and name arguments are paired up before they get here, so
			// "AActor*, Other, float, Damage" prints as "(AActor* Other, float Damage)".
			Out += std::string("delegate ") + (D.bMulticast ? "multicast " : "") + D.Name + Params(D.Params) +
				   Cond(D.Condition) + "\n";
		}
		return Out;
	}

	struct FReadCase
	{
		const char* Name;
		const char* Source;
		const char* Expected;
	};

	// Shows the row's name in failure messages instead of the bytes of the struct.
	void PrintTo(const FReadCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	class FHeaderReaderTest : public ::testing::TestWithParam<FReadCase>
	{
	};

	TEST_P(FHeaderReaderTest, ReadsTheModel)
	{
		const FReadCase& Case = GetParam();
		// The full text is compared, so a declaration read by mistake fails a row just as one that
		// was not read.
		EXPECT_EQ(Describe(ReadHeader("Source/Thing.h", Case.Source)), Case.Expected);
	}

	// Types are printed in normalized form, so "TMap<FName, TArray<int32>>" loses the space after
	// its comma. Members before any access label are private in a class and public in a struct. An
	// include guard adds no condition, while members under #if 0 vanish altogether. In the last
	// row the text "a;b}" holds a semicolon and a brace that must not end the member or the
	// struct.
	const FReadCase ReadCases[] = {
		{"HeaderWithoutTheIncludeIsNotReflected",
		 "#pragma once\n#include \"CoreMinimal.h\"\n// UCLASS() in a comment is no declaration\nstruct FPlain { int X; "
		 "};\n",
		 "not reflected"},
		{"IncludeOfAnotherHeadersGeneratedHeaderDoesNotCount", "#pragma once\n#include \"Other.generated.h\"\n",
		 "not reflected"},
		{"IncludeAloneMakesAnEmptyReflectedHeader", "#pragma once\n#include \"Thing.generated.h\"\n", "base Thing\n"},
		{"StructMembersArePublicByDefault",
		 "#include \"Thing.generated.h\"\n"
		 "USTRUCT(BlueprintType)\n"
		 "struct FThing\n{\n\tGENERATED_BODY()\n\n"
		 "\tUPROPERTY(EditAnywhere, Category = \"Shadows\", meta = (ClampMin = \"0\", ToolTip = \"Bias\"))\n"
		 "\tfloat Bias = 0.5f;\n};\n",
		 "base Thing\n"
		 "struct FThing : - (BlueprintType) body@5\n"
		 "  property public float Bias (EditAnywhere, Category=Shadows, meta:ClampMin=0, meta:ToolTip=Bias)\n"},
		{"ClassWithParentConfigAccessSectionsAndBitfield",
		 "#include \"Thing.generated.h\"\n"
		 "UCLASS(config = Game, Blueprintable)\n"
		 "class DUSKVALE_API AThing final : public AActor, public IOther\n{\n\tGENERATED_BODY()\n"
		 "\tUPROPERTY(Transient)\n\tTObjectPtr<UMaterialInterface> Hidden;\n"
		 "public:\n"
		 "\tUPROPERTY(EditAnywhere, Config)\n\tuint8 bEnabled : 1;\n"
		 "\tUPROPERTY(VisibleAnywhere)\n\tTMap<FName, TArray<int32>> Table;\n"
		 "};\n",
		 "base Thing\n"
		 "class AThing : AActor (config=Game, Blueprintable) body@5\n"
		 "  property private TObjectPtr<UMaterialInterface> Hidden (Transient)\n"
		 "  property public uint8 bEnabled :bit (EditAnywhere, Config)\n"
		 "  property public TMap<FName,TArray<int32>> Table (VisibleAnywhere)\n"},
		{"FunctionsWithParametersDefaultsAndEvents",
		 "#include \"Thing.generated.h\"\n"
		 "UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\npublic:\n"
		 "\tUFUNCTION(BlueprintCallable, Category = \"Thing\")\n"
		 "\tstatic bool Find(const FString& Name, UPARAM(ref) int32& Count, float Scale = 1.f);\n"
		 "\tUFUNCTION(BlueprintPure)\n\tint32 GetCount() const { return 0; }\n"
		 "\tUFUNCTION(BlueprintNativeEvent)\n\tvoid OnHit(AActor* Other);\n"
		 "\tvirtual void OnHit_Implementation(AActor* Other);\n"
		 "\tUFUNCTION(BlueprintImplementableEvent)\n\tvoid Shown();\n"
		 "};\n",
		 "base Thing\n"
		 "class UThing : UObject () body@5\n"
		 "  function public static bool Find(const FString& Name, int32& Count (ref), float Scale = 1.f) "
		 "(BlueprintCallable, Category=Thing)\n"
		 "  function public int32 GetCount() const {} (BlueprintPure)\n"
		 "  function public void OnHit(AActor* Other) (BlueprintNativeEvent)\n"
		 "  function public void Shown() (BlueprintImplementableEvent)\n"
		 "  implements OnHit_Implementation\n"},
		{"ScopedEnumWithUnderlyingTypeAndDisplayNames",
		 "#include \"Thing.generated.h\"\n"
		 "UENUM(BlueprintType)\nenum class EThingMode : uint8\n{\n"
		 "\tIdle UMETA(DisplayName = \"Standing still\"),\n\tRun = 3,\n\tHidden UMETA(Hidden)\n};\n",
		 "base Thing\n"
		 "enum EThingMode scoped : uint8 (BlueprintType)\n"
		 "  value Idle DisplayName=Standing still\n"
		 "  value Run\n"
		 "  value Hidden Hidden=\n"},
		{"NamespacedEnumOfTheOlderForm",
		 "#include \"Thing.generated.h\"\n"
		 "UENUM()\nnamespace EThingKind\n{\n\tenum Type\n\t{\n\t\tSmall,\n\t\tLarge\n\t};\n}\n",
		 "base Thing\n"
		 "enum EThingKind::Type namespaced ()\n"
		 "  value Small\n"
		 "  value Large\n"},
		{"EnumNestedInAReflectedClass",
		 "#include \"Thing.generated.h\"\n"
		 "UCLASS()\nclass UThing : public UObject\n{\n\tGENERATED_BODY()\n"
		 "\tUENUM()\n\tenum class EState : uint8 { Off, On };\n};\n",
		 "base Thing\n"
		 "class UThing : UObject () body@5\n"
		 "enum UThing::EState scoped nested : uint8 ()\n"
		 "  value Off\n"
		 "  value On\n"},
		{"DynamicDelegatesWithAndWithoutParameters",
		 "#include \"Thing.generated.h\"\n"
		 "DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnThingHit, AActor*, Other, float, Damage);\n"
		 "DECLARE_DYNAMIC_DELEGATE(FOnThingDone);\n",
		 "base Thing\n"
		 "delegate multicast FOnThingHit(AActor* Other, float Damage)\n"
		 "delegate FOnThingDone()\n"},
		{"ConditionalMembersKeepTheirConditionAndDeadBlocksAreSkipped",
		 "#ifndef THING_H\n#define THING_H\n"
		 "#include \"Thing.generated.h\"\n"
		 "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n"
		 "#if WITH_EDITORONLY_DATA\n\tUPROPERTY()\n\tint32 EditorOnly = 0;\n#else\n\tUPROPERTY()\n\tint32 Game = "
		 "0;\n#endif\n"
		 "#if 0\n\tUPROPERTY()\n\tint32 Never;\n#endif\n"
		 "};\n#endif\n",
		 "base Thing\n"
		 "struct FThing : - () body@7\n"
		 "  property public int32 EditorOnly () if (WITH_EDITORONLY_DATA)\n"
		 "  property public int32 Game () if (!(WITH_EDITORONLY_DATA))\n"},
		{"InterfaceAndItsNativeHalf",
		 "#include \"Thing.generated.h\"\n"
		 "UINTERFACE(MinimalAPI)\nclass UThingUser : public UInterface\n{\n\tGENERATED_BODY()\n};\n"
		 "class IThingUser\n{\n\tGENERATED_BODY()\npublic:\n"
		 "\tUFUNCTION(BlueprintNativeEvent)\n\tvoid Use();\n};\n",
		 "base Thing\n"
		 "interface UThingUser : UInterface (MinimalAPI) body@5\n"
		 "native-interface IThingUser : UThingUser () body@9\n"
		 "  function public void Use() (BlueprintNativeEvent)\n"},
		{"TypesInsideNamespacesAreQualified",
		 "#include \"Thing.generated.h\"\n"
		 "namespace Duskvale::Detail\n{\n\tUSTRUCT()\n\tstruct FInner\n\t{\n\t\tGENERATED_BODY()\n\t};\n}\n",
		 "base Thing\n"
		 "struct Duskvale::Detail::FInner : - () body@7\n"},
		{"PlainCodeAroundReflectedTypesIsFollowedNotRead",
		 "#include \"Thing.generated.h\"\n"
		 "struct FHelper { int Value[4]; void Run() { if (Value[0]) { } } };\n"
		 "template <typename T> class TBox { T Item; };\n"
		 "USTRUCT()\nstruct FThing\n{\n\tGENERATED_BODY()\n"
		 "\tstruct FNested { int A; };\n\tint NotAProperty = 2;\n\tUPROPERTY()\n\tFString Label = "
		 "TEXT(\"a;b}\");\n};\n",
		 "base Thing\n"
		 "struct FThing : - () body@7\n"
		 "  property public FString Label ()\n"},
	};

	// Each row runs as its own test under its own name, which must be unique and free of spaces
	// and punctuation.
	INSTANTIATE_TEST_SUITE_P(Snippets, FHeaderReaderTest, ::testing::ValuesIn(ReadCases),
							 [](const ::testing::TestParamInfo<FReadCase>& Info) { return Info.param.Name; });
} // namespace
