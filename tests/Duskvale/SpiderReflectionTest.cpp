/*
 * Compares the reflection data of the spider enemy, its spawn volume and its animation instance
 * with tables written out by hand. A table row gives a property name, the flags it needs and,
 * where filled in, the flags it must lack and its default value as text. The tables go to
 * ExpectOwnProperties or ExpectProperties, while functions are looked up by name through
 * ExpectFunction. The checks read class and enum data only, so no world is started and no actor is
 * spawned.
 */
#include "SpiderAnimInstance.h"
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"

#include "ReflectedPropertyChecks.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

// Levels, Blueprints and the director set these by name: the exposure is the contract.

namespace
{
	constexpr EPropertyFlags Tunable = CPF_Edit | CPF_BlueprintVisible;
	// CPF_EditConst together with CPF_Edit shows a component in the details panel without letting
	// it be replaced, and CPF_BlueprintReadOnly bars Blueprints from assigning it.
	constexpr EPropertyFlags Component = CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly;

	TArray<FPropertyRow> Tunables(std::initializer_list<const TCHAR*> Names)
	{
		TArray<FPropertyRow> Rows;
		for (const TCHAR* Name : Names)
		{
			// A tunable that became read-only for Blueprints would still carry both Tunable flags,
			// so the forbidden set is what catches it. CPF_Transient is barred because a transient
			// value is not saved.
			Rows.Add({Name, Tunable, CPF_BlueprintReadOnly | CPF_Transient});
		}
		return Rows;
	}

	void ExpectFunction(const UClass* Class, const TCHAR* Name, EFunctionFlags Required)
	{
		// The false leaves inherited functions out, so a function that moved up to a base class
		// counts as missing.
		const UFunction* Function = Class->FindFunctionByName(FName(Name), false);
		// This assertion ends the helper alone, before the null pointer is read below; the calling
		// test goes on to its next function.
		ASSERT_NE(Function, nullptr) << Name;
		// The mask asks for all required bits and ignores extra ones: FUNC_BlueprintPure |
		// FUNC_Const fails if either is unset, while FUNC_None passes for any function that was
		// found.
		EXPECT_TRUE((Function->FunctionFlags & Required) == Required) << Name;
	}
} // namespace

TEST(SpiderReflection, EveryPropertyInDeclarationOrder)
{
	TArray<FPropertyRow> Rows = {{TEXT("Collision"), Component},
								 {TEXT("Mesh"), Component},
								 {TEXT("Hitbox"), Component},
								 {TEXT("CrawlMovement"), Component}};
	// Append keeps the order of the names, so the list runs from components through tunables to
	// the two rows below. A property added to the class belongs at its declared position here.
	Rows.Append(Tunables({TEXT("MaxHealth"),
						  TEXT("SpeedVariance"),
						  TEXT("TargetSpreadRadius"),
						  TEXT("SpawnIdleTime"),
						  TEXT("StuckProgressFraction"),
						  TEXT("StuckCheckInterval"),
						  TEXT("WanderAngleDeg"),
						  TEXT("WanderFrequency"),
						  TEXT("SpeedNoise"),
						  TEXT("PauseInterval"),
						  TEXT("PauseDuration"),
						  TEXT("SpinThresholdDeg"),
						  TEXT("SpinWindow"),
						  TEXT("WallDescendBias"),
						  TEXT("AttackRange"),
						  TEXT("MaxAttackHeight"),
						  TEXT("MaxDropAttackHeight"),
						  TEXT("bCeilingAttackNeedsSight"),
						  TEXT("WallCeilingAttackRange"),
						  TEXT("LeapFromEdgeRange"),
						  TEXT("WindUpTime"),
						  TEXT("WallCeilingWindUpTime"),
						  TEXT("EdgeCommitTime"),
						  TEXT("HitSounds"),
						  TEXT("SkitterSounds"),
						  TEXT("SkitterInterval"),
						  TEXT("SkitterRange"),
						  TEXT("SkitterVolume"),
						  TEXT("ExplosionSounds"),
						  TEXT("LeapArc"),
						  TEXT("LeapLeadFactor"),
						  TEXT("ContactDistance"),
						  TEXT("LeapSafeRadius"),
						  TEXT("MaxLeapTime"),
						  TEXT("ExplosionDamage"),
						  TEXT("ExplosionRadius"),
						  TEXT("ExplosionMinDamageFraction"),
						  TEXT("DeathExplodeDelay"),
						  TEXT("bDeathExplosionDamagesPlayer"),
						  TEXT("ExplosionFX"),
						  TEXT("ExplosionFXScale"),
						  TEXT("ExplosionSound"),
						  TEXT("HitFlashColor"),
						  TEXT("HitFlashDuration"),
						  TEXT("DeathGlowColor"),
						  TEXT("DyingSwell"),
						  TEXT("DyingFX"),
						  TEXT("BloodFX"),
						  TEXT("BloodColor"),
						  TEXT("BloodScale"),
						  TEXT("JumpStartAnim"),
						  TEXT("JumpAirAnim"),
						  TEXT("DeathAnim"),
						  TEXT("AnimSlot"),
						  TEXT("TargetOverride")}));
	Rows.Add({TEXT("OnStateChanged"), CPF_BlueprintAssignable});
	// Runtime state: it must be transient and stay hidden from both the editor and Blueprints.
	Rows.Add({TEXT("BodyMIDs"), CPF_Transient, CPF_Edit | CPF_BlueprintVisible});
	ExpectOwnProperties(ASpiderEnemy::StaticClass(), Rows);

	// The full list above carries no default values, so a few are pinned here. The text is the
	// exported form: a float is widened to double, which turns 0.15 into 0.15000000596046448, and
	// a name comes with its own quotes.
	ExpectProperties(ASpiderEnemy::StaticClass(),
					 {{TEXT("MaxHealth"), Tunable, CPF_None, FString(TEXT("30.0"))},
					  {TEXT("SpeedVariance"), Tunable, CPF_None, FString(TEXT("0.15000000596046448"))},
					  {TEXT("bCeilingAttackNeedsSight"), Tunable, CPF_None, FString(TEXT("False"))},
					  {TEXT("bDeathExplosionDamagesPlayer"), Tunable, CPF_None, FString(TEXT("True"))},
					  {TEXT("AnimSlot"), Tunable, CPF_None, FString(TEXT("\"DefaultSlot\""))}});
}

TEST(SpiderReflection, FunctionsEventsAndTheStateEnum)
{
	const UClass* Class = ASpiderEnemy::StaticClass();
	EXPECT_TRUE(Class->IsChildOf(APawn::StaticClass()));
	ExpectFunction(Class, TEXT("Die"), FUNC_BlueprintCallable);
	ExpectFunction(Class, TEXT("Explode"), FUNC_BlueprintCallable);
	ExpectFunction(Class, TEXT("GetHealth"), FUNC_BlueprintPure | FUNC_Const);
	ExpectFunction(Class, TEXT("GetSpiderState"), FUNC_BlueprintPure | FUNC_Const);
	ExpectFunction(Class, TEXT("IsAlive"), FUNC_BlueprintPure | FUNC_Const);
	ExpectFunction(Class, TEXT("OnDamaged"), FUNC_BlueprintEvent);
	ExpectFunction(Class, TEXT("OnExploded"), FUNC_BlueprintEvent);
	// No flag is required, so the check comes down to this class declaring the handler to
	// reflection.
	ExpectFunction(Class, TEXT("HandleBallisticHit"), FUNC_None);
	const UEnum* States = StaticEnum<ESpiderState>();
	ASSERT_NE(States, nullptr);
	const TCHAR* Names[] = {TEXT("Spawning"), TEXT("Crawling"), TEXT("WindUp"),
							TEXT("Leaping"),  TEXT("Dying"),	TEXT("Exploded")};
	// The index of a name is its expected value, so "Leaping" must be 3, and swapping two
	// enumerators fails even though both names survive. A new state needs an entry in Names and a
	// higher bound.
	for (int32 Value = 0; Value < 6; ++Value)
	{
		EXPECT_EQ(States->GetValueByName(FName(Names[Value])), Value) << Names[Value];
	}
	// Blueprint enums are stored in a single byte; a wider underlying type stops the build here.
	static_assert(sizeof(ESpiderState) == 1);
}

TEST(SpiderReflection, SpawnVolumeProperties)
{
	TArray<FPropertyRow> Rows = {{TEXT("Box"), Component}};
	Rows.Append(Tunables({TEXT("SpiderClass"), TEXT("MaxAlive"), TEXT("TotalToSpawn"), TEXT("SpawnInterval"),
						  TEXT("SpawnBatch"), TEXT("bAutoStart"), TEXT("StartDelay"), TEXT("MinDistanceFromPlayer"),
						  TEXT("ActivationDistance"), TEXT("bOnlyFacesTowardCenter"), TEXT("bRequireVisibleFromCenter"),
						  TEXT("FloorWeight"), TEXT("WallWeight"), TEXT("CeilingWeight")}));
	ExpectOwnProperties(ASpiderSpawnVolume::StaticClass(), Rows);
	const UClass* Class = ASpiderSpawnVolume::StaticClass();
	ExpectFunction(Class, TEXT("StartSpawning"), FUNC_BlueprintCallable);
	ExpectFunction(Class, TEXT("StopSpawning"), FUNC_BlueprintCallable);
	ExpectFunction(Class, TEXT("SpawnOne"), FUNC_BlueprintCallable);
	ExpectFunction(Class, TEXT("GetAliveCount"), FUNC_BlueprintPure | FUNC_Const);
	ExpectFunction(Class, TEXT("GetSpawnedCount"), FUNC_BlueprintPure | FUNC_Const);
	ExpectFunction(Class, TEXT("HandleSpiderDestroyed"), FUNC_None);
}

TEST(SpiderReflection, AnimationInstanceTunablesAreDefaultsOnly)
{
	// Editable in the class defaults but not on a placed instance, and readable but not writable
	// from Blueprints.
	constexpr EPropertyFlags DefaultsOnly =
		CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	constexpr EPropertyFlags Output = CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient;
	// Flags and defaults share one table here. Rows that end with CPF_Edit state no default;
	// WalkPlayRate adds one, as it must start at 1.0 and not at zero.
	ExpectOwnProperties(USpiderAnimInstance::StaticClass(),
						{{TEXT("WalkAnimSpeed"), DefaultsOnly, CPF_None, FString(TEXT("192.0"))},
						 {TEXT("FullWalkSpeed"), DefaultsOnly, CPF_None, FString(TEXT("40.0"))},
						 {TEXT("MinWalkPlayRate"), DefaultsOnly, CPF_None, FString(TEXT("0.6000000238418579"))},
						 {TEXT("MaxWalkPlayRate"), DefaultsOnly, CPF_None, FString(TEXT("2.5"))},
						 {TEXT("Speed"), Output, CPF_Edit},
						 {TEXT("WalkAlpha"), Output, CPF_Edit},
						 {TEXT("WalkPlayRate"), Output, CPF_Edit, FString(TEXT("1.0"))},
						 {TEXT("bIsCrawling"), Output, CPF_Edit},
						 {TEXT("SpiderState"), Output, CPF_Edit}});
	EXPECT_TRUE(USpiderAnimInstance::StaticClass()->IsChildOf(UAnimInstance::StaticClass()));
}
