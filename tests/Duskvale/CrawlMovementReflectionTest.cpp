/*
 * Pins down what the crawl component exposes to the editor, to Blueprints and to scripts, by
 * reading its reflection data and its class default object. No world or pawn is needed. Property
 * names and default texts, function flags and parameter types, enum values and construction
 * settings are each compared with literal tables or values, so renaming or retyping an exposed
 * member has to be matched here. The checks on functions and on the event first assert that the
 * looked-up object exists, as the lines after them dereference it.
 */
#include "SpiderCrawlMovementComponent.h"

#include "ReflectedPropertyChecks.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <type_traits>

// Levels and content set the crawl tunables by name, and designers bind the hit event: the exposure is the contract.
TEST(CrawlMovementReflection, TunablesAreEditableInDeclarationOrderWithTheirDefaults)
{
	// Defaults are compared as exported text. Floats appear widened to double, so 0.65 reads
	// 0.6499999761581421 and -0.15 reads -0.15000000596046448, while values such as 190 that a
	// float holds exactly stay short. The name carries its quotes.
	const TArray<TPair<FString, FString>> Expected = {
		{TEXT("CrawlSpeed"), TEXT("190.0")},
		{TEXT("TurnRateDeg"), TEXT("150.0")},
		{TEXT("MinTurnSpeedFactor"), TEXT("0.6499999761581421")},
		{TEXT("SurfaceAlignRateDeg"), TEXT("300.0")},
		{TEXT("VisualSmoothingSpeed"), TEXT("10.0")},
		{TEXT("StickProbeDistance"), TEXT("25.0")},
		{TEXT("MinCornerAngleDeg"), TEXT("10.0")},
		{TEXT("bCrawlOnWorldDynamic"), TEXT("False")},
		{TEXT("bSmartEdgeWrap"), TEXT("True")},
		{TEXT("EdgeWrapMinFacing"), TEXT("-0.15000000596046448")},
		{TEXT("bHoldAtDropEdges"), TEXT("True")},
		{TEXT("bCrawlOnBlockingVolumes"), TEXT("True")},
		{TEXT("NoCrawlTag"), TEXT("\"NoCrawl\"")},
		{TEXT("GravityScale"), TEXT("1.0")},
		{TEXT("AirUprightRateDeg"), TEXT("360.0")},
		{TEXT("bFaceVelocityInAir"), TEXT("True")},
	};
	TArray<FPropertyRow> Rows;
	for (const TPair<FString, FString>& Tunable : Expected)
	{
		Rows.Add({Tunable.Key, CPF_Edit, CPF_None, Tunable.Value});
	}
	// The event is bound rather than edited, so its row asks for the assignable flag and gives no
	// default text.
	Rows.Add({TEXT("OnBallisticHit"), CPF_BlueprintAssignable});
	ExpectOwnProperties(USpiderCrawlMovementComponent::StaticClass(), Rows);
}

TEST(CrawlMovementReflection, CommandsAndModesAreReflected)
{
	const UClass* Class = USpiderCrawlMovementComponent::StaticClass();
	EXPECT_TRUE(Class->IsChildOf(UPawnMovementComponent::StaticClass()));
	// This looks at presence by name alone; flags and parameters are compared in the signature
	// test below.
	for (const TCHAR* Name : {TEXT("AttachToNearestSurface"), TEXT("AttachToSurfaceHit"), TEXT("Launch"),
							  TEXT("SetDesiredDirection"), TEXT("SetGoalLocation"), TEXT("SetMoveMode"),
							  TEXT("StartFalling"), TEXT("GetMoveMode"), TEXT("GetSurfaceNormal"), TEXT("IsCrawling")})
	{
		EXPECT_NE(Class->FindFunctionByName(FName(Name)), nullptr) << Name;
	}
	const UEnum* Modes = StaticEnum<ESpiderMoveMode>();
	ASSERT_NE(Modes, nullptr);
	// The numbers matter as well as the names: inserting or reordering modes shifts them and fails
	// here. None is zero, which is also the mode a new component starts in.
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("None"))), 0);
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("Crawl"))), 1);
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("Ballistic"))), 2);
}

struct FSignatureCase
{
	const TCHAR* Name;
	// Stands for two flags at once, pure and const: the getters must have both and the commands
	// neither.
	bool bPure;
	// Parameters in order, with a return value listed last under the name ReturnValue. A function
	// that returns nothing has no such entry.
	TArray<TPair<FString, FString>> Params;
};

// Scripts call these by name with named pins; the getters are pure const nodes.
TEST(CrawlMovementReflection, CallableFunctionsHaveTheirSignatures)
{
	const FSignatureCase Cases[] = {
		{TEXT("AttachToNearestSurface"),
		 false,
		 {{TEXT("PreferredDown"), TEXT("const FVector&")},
		  {TEXT("MaxDistance"), TEXT("float")},
		  {TEXT("ReturnValue"), TEXT("bool")}}},
		{TEXT("AttachToSurfaceHit"), false, {{TEXT("Hit"), TEXT("const FHitResult&")}}},
		{TEXT("Launch"), false, {{TEXT("LaunchVelocity"), TEXT("const FVector&")}}},
		{TEXT("SetDesiredDirection"),
		 false,
		 {{TEXT("WorldDirection"), TEXT("const FVector&")}, {TEXT("SpeedScale"), TEXT("float")}}},
		{TEXT("SetGoalLocation"), false, {{TEXT("InGoal"), TEXT("const FVector&")}}},
		{TEXT("SetMoveMode"), false, {{TEXT("NewMode"), TEXT("ESpiderMoveMode")}}},
		{TEXT("StartFalling"), false, {{TEXT("PushOffSpeed"), TEXT("float")}}},
		{TEXT("GetMoveMode"), true, {{TEXT("ReturnValue"), TEXT("ESpiderMoveMode")}}},
		{TEXT("GetSurfaceNormal"), true, {{TEXT("ReturnValue"), TEXT("FVector")}}},
		{TEXT("IsCrawling"), true, {{TEXT("ReturnValue"), TEXT("bool")}}},
	};
	const UClass* Class = USpiderCrawlMovementComponent::StaticClass();
	for (const FSignatureCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const UFunction* Function = Class->FindFunctionByName(FName(Case.Name));
		// Fatal, because the pointer is used right below; one missing function therefore ends the
		// test before the remaining cases run.
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_Const), Case.bPure);
		const TArray<FFunctionParam>& Params = Function->GetParams();
		// The counts must agree before the loop uses one index for both arrays.
		ASSERT_EQ(Params.Num(), Case.Params.Num());
		for (int32 Index = 0; Index < Params.Num(); ++Index)
		{
			// Names are compared as well as types, since a renamed pin breaks a caller that passes
			// arguments by name.
			EXPECT_EQ(Params[Index].Name.ToString(), Case.Params[Index].Key);
			EXPECT_EQ(Params[Index].CPPType, Case.Params[Index].Value);
		}
	}
}

TEST(CrawlMovementReflection, TunablesAreScriptWritableAndTheHitEventCarriesTheHit)
{
	const UClass* Class = USpiderCrawlMovementComponent::StaticClass();
	// Inherited properties are skipped, but the component's own are all visited, so a newly added
	// one is held to these rules without being listed here.
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		SCOPED_TRACE(*It->GetName());
		if (It->GetName() == TEXT("OnBallisticHit"))
		{
			EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_Edit));
			const FMulticastDelegateProperty* Event = CastField<FMulticastDelegateProperty>(*It);
			ASSERT_NE(Event, nullptr);
			const UFunction* Signature = Event->GetSignatureFunction();
			ASSERT_NE(Signature, nullptr);
			// Guards the access to the first parameter below.
			ASSERT_EQ(Signature->GetParams().Num(), 1);
			EXPECT_EQ(Signature->GetParams()[0].Name.ToString(), FString(TEXT("Hit")));
			EXPECT_EQ(Signature->GetParams()[0].CPPType, FString(TEXT("const FHitResult&")));
			// The event is exempt from the two checks below, which are meant for plain values.
			continue;
		}
		// Visible without the read-only flag means that Blueprints can both read and write the
		// value.
		EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_BlueprintVisible));
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
	}
}

// The component ticks every frame whether or not anything is drawn, and starts active.
static_assert(std::is_same_v<std::underlying_type_t<ESpiderMoveMode>, uint8>, "the mode is a one-byte enum");

TEST(CrawlMovementReflection, ConstructionSettings)
{
	// The class default object holds the values a new component starts from, so nothing has to be
	// spawned.
	const USpiderCrawlMovementComponent* Defaults = GetDefault<USpiderCrawlMovementComponent>();
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	EXPECT_FALSE(Defaults->bUpdateOnlyIfRendered);
	EXPECT_TRUE(Defaults->bAutoActivate);
	EXPECT_EQ(Defaults->MoveMode, ESpiderMoveMode::None);
	// The maximum speed reported to the engine's movement interface matches the default crawl
	// speed.
	EXPECT_EQ(Defaults->GetMaxSpeed(), 190.f);
}
