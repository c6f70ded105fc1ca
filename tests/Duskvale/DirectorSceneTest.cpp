/*
 * Checks what the demo director builds, publishes and changes in a live world, from its
 * constructed components to the engine state it leaves behind. Tests start a world through the
 * fixture, let SpawnDirector's callback change settings before BeginPlay reads them, then look at
 * the results in console variables, the material parameter collection, components or the player
 * controller. Steps that need time are driven by Step, RunFor or Frame, while FAccess calls the
 * director's private methods and reads its private state. Parameterised cases cover the screen
 * percentage, the background factor and the player lock. The reflection tests pin flags and
 * default values, so a change to a director property usually has to be repeated here.
 */
#include "DirectorTestFixture.h"

#include "Components/AudioComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "PlayerHealthComponent.h"
#include "PlayerHealthWidget.h"
#include "ReflectedPropertyChecks.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoVictoryWidget.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	// Gives -1 when no variable has this name. No case expects a negative value, so an
	// unregistered variable fails the comparison instead of crashing.
	float ConsoleFloat(const TCHAR* Name)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		return Variable ? Variable->GetFloat() : -1.f;
	}

	// An unknown name is passed over silently, so a test notices it only when it reads the
	// variable back.
	void SetConsole(const TCHAR* Name, const TCHAR* Value)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
		{
			Variable->Set(Value);
		}
	}
} // namespace

TEST_F(FDirectorWorldTest, ConstructorBuildsTheComponentTreeAndDefaults)
{
	// ASSERT_TRUE leaves the test at once when the world does not start; everything below would
	// otherwise work on null pointers.
	ASSERT_TRUE(StartWorld());
	ATKVDemoDirector* D = SpawnDirector();
	ASSERT_NE(D, nullptr);

	ASSERT_NE(D->GetRootComponent(), nullptr);
	EXPECT_EQ(D->GetRootComponent()->GetName(), TEXT("Root"));
	EXPECT_EQ(D->RelicMesh->GetName(), TEXT("RelicMesh"));
	EXPECT_EQ(D->RelicMesh->GetAttachParent(), D->GetRootComponent());
	EXPECT_EQ(D->RelicLight->GetAttachParent(), D->RelicMesh.Get());
	EXPECT_EQ(D->CineKeyLight->GetAttachParent(), D->GetRootComponent());
	EXPECT_EQ(D->BeaconLight->GetAttachParent(), D->GetRootComponent());
	// The relic is scaled evenly to 0.32 on all three axes; the tolerance of 1e-6 only absorbs
	// rounding.
	EXPECT_TRUE(D->RelicMesh->GetRelativeScale3D().Equals(FVector(0.32), 1e-6));
	EXPECT_EQ(D->RelicMesh->GetCollisionEnabled(), ECollisionEnabled::NoCollision);

	EXPECT_FLOAT_EQ(D->RelicLight->Intensity, 2500.f);
	EXPECT_FLOAT_EQ(D->RelicLight->AttenuationRadius, 650.f);
	EXPECT_FALSE(D->RelicLight->CastShadows);
	EXPECT_FLOAT_EQ(D->BeaconLight->Intensity, 4000.f);
	EXPECT_FLOAT_EQ(D->BeaconLight->AttenuationRadius, 900.f);
	// Key and fill light share one setup and differ in none of these values. A light reaches only
	// meshes that share a lighting channel with it, so with channel 0 off and channel 1 on they
	// leave ordinary level geometry, which sits in channel 0, unlit.
	for (USpotLightComponent* Spot : {D->CineKeyLight.Get(), D->CineFillLight.Get()})
	{
		EXPECT_EQ(Spot->IntensityUnits, ELightUnits::Candelas);
		EXPECT_FLOAT_EQ(Spot->AttenuationRadius, 2500.f);
		EXPECT_FLOAT_EQ(Spot->InnerConeAngle, 18.f);
		EXPECT_FLOAT_EQ(Spot->OuterConeAngle, 38.f);
		EXPECT_FALSE(Spot->LightingChannels.bChannel0);
		EXPECT_TRUE(Spot->LightingChannels.bChannel1);
		EXPECT_FALSE(Spot->IsVisible());
	}
	// The preview mesh exists for the editor alone. It sits in channel 1 so that the two cinematic
	// spots above can light it.
	EXPECT_TRUE(D->PreviewRampageMesh->bIsEditorOnly);
	EXPECT_FALSE(D->PreviewRampageMesh->GetVisibleFlag());
	EXPECT_TRUE(D->PreviewRampageMesh->LightingChannels.bChannel1);
	EXPECT_FALSE(D->PreviewRampageMesh->LightingChannels.bChannel2);

	// One store link for the card and the director.
	EXPECT_EQ(D->FabURL, FString(UTKVDemoVictoryWidget::DefaultFabURL));
	// Spawning alone does not start the show: the phase is still Waiting here and moves on only
	// when the world ticks.
	EXPECT_EQ(D->GetPhase(), ETKVDemoPhase::Waiting);
	EXPECT_EQ(D->SpiderKillGoal, 20);
	EXPECT_TRUE(D->RelicLocation.Equals(FVector(-2620.0, 0.0, 1400.0)));
	EXPECT_TRUE(D->ScreenPercentagePerScalability.Equals(FVector4(50.0, 58.0, 67.0, 80.0)));
}

// Guards the split between what a level designer may set and what the director manages itself
// while running.
TEST_F(FDirectorWorldTest, TunablesAreEditableAndRunTimeReferencesPrivate)
{
	const UClass* Class = ATKVDemoDirector::StaticClass();
	for (const TCHAR* Name :
		 {TEXT("SplatActor"), TEXT("SpiderSpawners"), TEXT("Rampage"), TEXT("bPlayIntro"), TEXT("SpiderKillGoal"),
		  TEXT("FabURL"), TEXT("ScreenPercentagePerScalability"), TEXT("ScatterStrength")})
	{
		const FProperty* Property = Class->FindPropertyByName(FName(Name));
		// Stops the test before a null property is dereferenced; the streamed name tells which
		// entry of the list was not found.
		ASSERT_NE(Property, nullptr) << Name;
		// The two flags are checked one by one because HasAnyPropertyFlags is already true when a
		// single bit of its mask is set.
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit)) << Name;
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_BlueprintVisible)) << Name;
	}
	for (const TCHAR* Name : {TEXT("CineCamera"), TEXT("AmbientComp"), TEXT("BossComp"), TEXT("Hud"), TEXT("Victory"),
							  TEXT("PointCloudComponents")})
	{
		const FProperty* Property = Class->FindPropertyByName(FName(Name));
		ASSERT_NE(Property, nullptr) << Name;
		// Here the combined mask is right: the result is false only when both bits are clear, so
		// either kind of exposure fails the test.
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << Name;
	}
	// Lookup by name finds only functions known to reflection, which is also what dynamic
	// delegates need to bind a handler.
	EXPECT_NE(Class->FindFunctionByName(FName(TEXT("SkipTo"))), nullptr);
	EXPECT_NE(Class->FindFunctionByName(FName(TEXT("HandleRampageLanded"))), nullptr);
	EXPECT_NE(Class->FindFunctionByName(FName(TEXT("HandleRampageDied"))), nullptr);
}

// One row of the table below: the settings to apply before the director spawns and the console
// value expected afterwards.
struct FScreenPercentageCase
{
	const char* Name;
	bool bFromScalability;
	bool bSettingsAvailable;
	// A negative level asks for mixed quality groups; ShadowLevel is used only then.
	int32 OverallLevel;
	int32 ShadowLevel;
	float GameScreenPercentage;
	float Expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const FScreenPercentageCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorScreenPercentageTest : public FDirectorWorldTest,
									  public testing::WithParamInterface<FScreenPercentageCase>
{
};

// Applies one row to the user settings and the director, lets BeginPlay run and reads back the
// console variable.
TEST_P(FDirectorScreenPercentageTest, BeginPlaySetsTheScreenPercentageByConsoleCommand)
{
	const FScreenPercentageCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	ASSERT_NE(Settings, nullptr);
	// For a negative level all groups go to 3 first and then the shadows alone to ShadowLevel.
	// With 3 and 2 side by side there is no common level left, which forces the director to its
	// shadow quality fallback.
	Settings->SetOverallScalabilityLevel(Case.OverallLevel < 0 ? 3 : Case.OverallLevel);
	if (Case.OverallLevel < 0)
	{
		Settings->SetShadowQuality(Case.ShadowLevel);
	}
	// This switch is static and outlives the test, so it is turned back on right after the spawn,
	// before the result is checked.
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(Case.bSettingsAvailable);
	// A known start value of 100 makes the case without a command visible: the variable must still
	// hold 100 afterwards.
	SetConsole(TEXT("r.ScreenPercentage"), TEXT("100"));
	SpawnDirector(
		[&Case](ATKVDemoDirector& D)
		{
			D.bScreenPercentageFromScalability = Case.bFromScalability;
			D.GameScreenPercentage = Case.GameScreenPercentage;
			// Y belongs to level 1, as X does to level 0. Only the Level1 case reads it, and the
			// half in 57.5 shows whether the command is written with decimals.
			D.ScreenPercentagePerScalability.Y = 57.5;
		});
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(true);
	EXPECT_FLOAT_EQ(ConsoleFloat(TEXT("r.ScreenPercentage")), Case.Expected);
}

// Levels 0 to 3 pick X, Y, Z and W: level 0 gives 50 and level 3 gives 80. With the flag off, or
// without settings, GameScreenPercentage counts instead, and a value of 0 there leaves the 100 set
// before the spawn. Test names may hold only letters, digits and underscores, so the case names
// have no spaces.
INSTANTIATE_TEST_SUITE_P(
	Director, FDirectorScreenPercentageTest,
	testing::Values(FScreenPercentageCase{"MixedLevelsUseShadowQuality", true, true, -1, 2, 67.f, 67.f},
					FScreenPercentageCase{"Level0", true, true, 0, 0, 67.f, 50.f},
					// "%.0f" rounds 57.5 to 58.
					FScreenPercentageCase{"Level1RoundsWithoutDecimals", true, true, 1, 0, 67.f, 58.f},
					FScreenPercentageCase{"Level3", true, true, 3, 0, 67.f, 80.f},
					FScreenPercentageCase{"FlagOffUsesGameValue", false, true, 0, 0, 75.f, 75.f},
					FScreenPercentageCase{"FlagOffZeroIssuesNoCommand", false, true, 0, 0, 0.f, 100.f},
					FScreenPercentageCase{"NoSettingsUsesGameValue", true, false, 0, 0, 67.f, 67.f}),
	[](const testing::TestParamInfo<FScreenPercentageCase>& Info) { return std::string(Info.param.Name); });

// Calls the picking function directly, without a world. Level -3 is raised to 0 and gives X, 50;
// level 7 is lowered to 3 and gives W, 80; level 2 is in range and gives Z, 67.
TEST(DirectorScreenPercentage, LevelIsClampedToTheFourComponents)
{
	const FVector4 PerLevel(50.0, 58.0, 67.0, 80.0);
	EXPECT_FLOAT_EQ(TKVDemoDirector::PickScreenPercentage(PerLevel, -3), 50.f);
	EXPECT_FLOAT_EQ(TKVDemoDirector::PickScreenPercentage(PerLevel, 2), 67.f);
	EXPECT_FLOAT_EQ(TKVDemoDirector::PickScreenPercentage(PerLevel, 7), 80.f);
}

TEST_F(FDirectorWorldTest, BeginPlaySetsTheAntiAliasingMethodEitherWay)
{
	ASSERT_TRUE(StartWorld());
	// Starts from a value that neither branch writes, so both the 0 and the 4 below prove that
	// BeginPlay issued a command.
	SetConsole(TEXT("r.AntiAliasingMethod"), TEXT("2"));
	SpawnDirector([](ATKVDemoDirector& D) { D.bUseTSR = false; });
	EXPECT_EQ(ConsoleValue(TEXT("r.AntiAliasingMethod")), TEXT("0"));
	Director->Destroy();
	// The second director keeps the default of bUseTSR, which is true.
	SpawnDirector();
	EXPECT_EQ(ConsoleValue(TEXT("r.AntiAliasingMethod")), TEXT("4"));
}

TEST_F(FDirectorWorldTest, BeginPlayWritesRenderSettingsInOrderAndTheDarkReveal)
{
	ASSERT_TRUE(StartWorld());
	ASSERT_NE(Collection(), nullptr);
	// The splat material's emissive value of 0.32 is the input of the background factor checked
	// further down.
	SpawnSplatActor(0.32f);
	// Remembers the log's length so that writes made before the director spawned are not counted
	// as its own.
	const int32 LogStart = Collection()->GetWriteLog().Num();
	SpawnDirector(
		[](ATKVDemoDirector& D)
		{
			// Culling is off by default; switching it on makes the third component of CullParams
			// 1.
			D.bCameraDistanceCulling = true;
			D.BackgroundIntensityScale = 1.5f;
		});

	TArray<FString> Order;
	const auto& Log = Collection()->GetWriteLog();
	for (int32 Index = LogStart; Index < Log.Num(); ++Index)
	{
		Order.Add(Log[Index].ParameterName.ToString());
	}
	const TArray<FString> Expected = {TEXT("CullParams"),  TEXT("PulseSettings"), TEXT("BackgroundIntensity"),
									  TEXT("RevealColor"), TEXT("RevealOrigin"),  TEXT("RevealParams")};
	// Compares the whole sequence, so an extra, repeated or swapped write fails as well as an
	// absent one.
	EXPECT_EQ(Order, Expected);

	// CullParams carries the default CullDistance, the default CullFadeLength and the on switch,
	// in that order.
	const FLinearColor Cull = CollectionVector(TEXT("CullParams"));
	EXPECT_FLOAT_EQ(Cull.R, 6000.f);
	EXPECT_FLOAT_EQ(Cull.G, 1500.f);
	EXPECT_FLOAT_EQ(Cull.B, 1.f);
	// PulseSettings holds PulseRingWidth in R and ScatterStrength in G.
	const FLinearColor Shape = CollectionVector(TEXT("PulseSettings"));
	EXPECT_FLOAT_EQ(Shape.R, 220.f);
	EXPECT_FLOAT_EQ(Shape.G, 90.f);
	// 0.32 / 0.16 times the extra scale.
	EXPECT_NEAR(CollectionScalar(TEXT("BackgroundIntensity")), 3.f, 1e-5);
	// RevealColor takes its colour from the property of the same name, but its alpha carries
	// RevealGlow, 2.5, rather than the colour's own alpha of 1.
	const FLinearColor Reveal = CollectionVector(TEXT("RevealColor"));
	EXPECT_FLOAT_EQ(Reveal.B, 1.f);
	EXPECT_FLOAT_EQ(Reveal.A, 2.5f);
	// The dark reveal: active, both radii 0, far below the level.
	const FLinearColor Params = CollectionVector(TEXT("RevealParams"));
	// R and G are the two radii, B marks the reveal as active and A is the default RevealEdgeWidth
	// of 260.
	EXPECT_EQ(Params, FLinearColor(0.f, 0.f, 1.f, 260.f));
	// The origin's Z travels in the B channel, since vector parameters are stored as colours.
	EXPECT_FLOAT_EQ(CollectionVector(TEXT("RevealOrigin")).B, -1000000.f);
}

TEST_F(FDirectorWorldTest, WithoutTheIntroBeginPlayLeavesTheRevealAlone)
{
	ASSERT_TRUE(StartWorld());
	// The value from before the spawn is the reference, so the test does not depend on what the
	// collection holds by default.
	const FLinearColor Before = CollectionVector(TEXT("RevealParams"));
	SpawnDirector([](ATKVDemoDirector& D) { D.bPlayIntro = false; });
	EXPECT_EQ(CollectionVector(TEXT("RevealParams")), Before);
}

// One row for the background factor: whether syncing is on, which of its inputs exist and the
// factor expected.
struct FBackgroundCase
{
	const char* Name;
	bool bSync;
	bool bSplat;
	// Has a meaning only together with bSplat, since the material belongs to the splat actor.
	bool bMaterial;
	float Expected;
};

void PrintTo(const FBackgroundCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorBackgroundTest : public FDirectorWorldTest, public testing::WithParamInterface<FBackgroundCase>
{
};

// With every input present the factor is 0.08 / 0.16 = 0.5. Taking away the sync flag, the actor
// or its material must give the neutral factor 1 instead.
TEST_P(FDirectorBackgroundTest, BackgroundFactorFallsBackToOne)
{
	const FBackgroundCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	if (Case.bSplat)
	{
		ATKVBaseActor* Splat = SpawnSplatActor(0.08f);
		if (!Case.bMaterial)
		{
			// The actor was spawned with 0.08, so a director that still found that value would
			// write 0.5 and not the expected 1.
			Splat->MI_SplatBase = nullptr;
		}
	}
	SpawnDirector([&Case](ATKVDemoDirector& D) { D.bSyncBackgroundIntensity = Case.bSync; });
	EXPECT_NEAR(CollectionScalar(TEXT("BackgroundIntensity")), Case.Expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Director, FDirectorBackgroundTest,
						 testing::Values(FBackgroundCase{"Synced", true, true, true, 0.5f},
										 FBackgroundCase{"SyncOff", false, true, true, 1.f},
										 FBackgroundCase{"NoSplatActor", true, false, false, 1.f},
										 FBackgroundCase{"NoMaterial", true, true, false, 1.f}),
						 [](const testing::TestParamInfo<FBackgroundCase>& Info)
						 { return std::string(Info.param.Name); });

// Runs one search after another in the same world, each with a new director, because the search
// happens when the director begins play.
TEST_F(FDirectorWorldTest, TheSplatActorIsFoundByItsClassNameAlone)
{
	ASSERT_TRUE(StartWorld());
	World()->SpawnActor<ATKVBaseActorLookalike>();
	SpawnDirector();
	EXPECT_EQ(Director->SplatActor, nullptr) << "a name that only begins alike is not the splat actor";
	Director->Destroy();

	// This class name differs from the usual one only in upper and lower case, so the comparison
	// has to ignore case.
	ATkvBaseACTOR* OtherCase = World()->SpawnActor<ATkvBaseACTOR>();
	SpawnDirector();
	EXPECT_EQ(Director->SplatActor, OtherCase);
	Director->Destroy();
	// Removed so that the next search cannot succeed through this actor.
	OtherCase->Destroy();

	ADirectorTestScriptedSplat* Scripted = World()->SpawnActor<ADirectorTestScriptedSplat>();
	SpawnDirector();
	EXPECT_EQ(Director->SplatActor, Scripted) << "found through its base class";

	// A splat actor set on the placed director is kept.
	ATKVBaseActor* Chosen = World()->SpawnActor<ATKVBaseActor>();
	// The scripted splat actor is still in the world, so a search would have a candidate; keeping
	// Chosen shows that a reference already set wins over it.
	Director->Destroy();
	SpawnDirector([Chosen](ATKVDemoDirector& D) { D.SplatActor = Chosen; });
	EXPECT_EQ(Director->SplatActor, Chosen);
}

// The match is made on the name of the Niagara system, not on that of the component, and ignores
// case.
TEST_F(FDirectorWorldTest, PointCloudsAreTheNiagaraComponentsWhoseSystemNamesHoldNSPC)
{
	ASSERT_TRUE(StartWorld());
	ATKVBaseActor* Splat = SpawnSplatActor();
	UNiagaraComponent* Lower = NewObject<UNiagaraComponent>(Splat, TEXT("Extra"));
	// Holds the pattern in lower case and in the middle of the name; the component itself is
	// called Extra, which could not match.
	Lower->SetAsset(NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("chunk_ns_pc_2")));
	Lower->RegisterComponent();
	// A component without a system has no system name to test and must be skipped without a null
	// access.
	UNiagaraComponent* NoAsset = NewObject<UNiagaraComponent>(Splat, TEXT("Empty"));
	NoAsset->RegisterComponent();
	SpawnDirector();
	const TArray<UNiagaraComponent*> Clouds = FAccess::PointClouds(*Director);
	// Fatal, because the two lines below index into the array.
	ASSERT_EQ(Clouds.Num(), 2);
	EXPECT_EQ(Clouds[0], Splat->PointCloud.Get());
	EXPECT_EQ(Clouds[1], Lower);
}

TEST_F(FDirectorWorldTest, BeginPlayHidesTheRelicAndLightsAndSwitchesTheBlockersOff)
{
	ASSERT_TRUE(StartWorld());
	AActor* Blocker = SpawnBox(FVector(500.0, 0.0, 0.0), FVector(50.0));
	// The null entry comes first on purpose: it must be passed over without ending the walk, so
	// that the real blocker behind it is still switched off.
	SpawnDirector([Blocker](ATKVDemoDirector& D) { D.GuideBlockers = {nullptr, Blocker}; });
	EXPECT_TRUE(Director->RelicMesh->bHiddenInGame);
	EXPECT_TRUE(Director->RelicLight->bHiddenInGame) << "propagated to the relic's light";
	// The casts give the braced list one common element type, which a loop over mixed component
	// classes needs.
	for (USceneComponent* Light : {static_cast<USceneComponent*>(Director->RelicLight.Get()),
								   static_cast<USceneComponent*>(Director->BeaconLight.Get()),
								   static_cast<USceneComponent*>(Director->CineKeyLight.Get()),
								   static_cast<USceneComponent*>(Director->CineFillLight.Get()),
								   static_cast<USceneComponent*>(Director->PreviewRampageMesh.Get())})
	{
		// Reads the component's own visibility flag. IsVisible would also be false for a component
		// that is only hidden in game, as the relic's light is, and so would not prove that the
		// light was switched off.
		EXPECT_FALSE(Light->GetVisibleFlag()) << *Light->GetName();
	}
	EXPECT_FALSE(Blocker->GetActorEnableCollision());
}

// The first two fields are the arguments of the lock call, the other three the states expected
// after it.
struct FLockCase
{
	bool bEnableInput;
	bool bAllowMove;
	bool bInputEnabled;
	bool bLookIgnored;
	bool bMoveIgnored;
};

void PrintTo(const FLockCase& Case, std::ostream* Out)
{
	*Out << (Case.bEnableInput ? "input" : "no input") << ", " << (Case.bAllowMove ? "move" : "no move");
}

class FDirectorLockTest : public FDirectorWorldTest, public testing::WithParamInterface<FLockCase>
{
};

// Leaves old ignore requests on the controller and checks that the outcome depends on the two
// arguments alone.
TEST_P(FDirectorLockTest, LockPlayerControlSetsTheIgnoreStatesFromAnyStart)
{
	const FLockCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	SpawnDirector();
	// Earlier requests from other code are cleared, not stacked on.
	PC()->SetIgnoreLookInput(true);
	// The controller counts ignore requests, so two calls need two releases. With this head start
	// a lock that merely added or removed one request would end with the wrong count.
	PC()->SetIgnoreLookInput(true);
	PC()->SetIgnoreMoveInput(true);
	FAccess::LockPlayerControl(*Director, Case.bEnableInput, Case.bAllowMove);
	EXPECT_EQ(Player()->InputEnabled(), Case.bInputEnabled);
	EXPECT_EQ(PC()->IsLookInputIgnored(), Case.bLookIgnored);
	EXPECT_EQ(PC()->IsMoveInputIgnored(), Case.bMoveIgnored);
	// A count of at most 1 means that one later release gives control back. Stacking the lock on
	// the two look requests above would give 3.
	EXPECT_LE(PC()->GetIgnoreLookInputCount(), 1);
	EXPECT_LE(PC()->GetIgnoreMoveInputCount(), 1);
	// The director's own flag follows bAllowMove alone, whatever happens to the input as a whole.
	EXPECT_EQ(FAccess::MoveLocked(*Director), !Case.bAllowMove);
}

// The third row is the half lock: input stays enabled and the player may look around, but movement
// is ignored.
INSTANTIATE_TEST_SUITE_P(Director, FDirectorLockTest,
						 testing::Values(FLockCase{true, true, true, false, false},
										 FLockCase{false, false, false, true, true},
										 FLockCase{true, false, true, false, true}),
						 [](const testing::TestParamInfo<FLockCase>& Info) {
							 // Builds names such as InputNoMove; the text from PrintTo has spaces
							 // and a comma, which test names do not allow.
							 return std::string(Info.param.bEnableInput ? "Input" : "NoInput") +
									(Info.param.bAllowMove ? "Move" : "NoMove");
						 });

TEST_F(FDirectorWorldTest, LockPlayerControlDoesNothingWithoutAPlayerController)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector();
	// Fetched while the controller still possesses the pawn, so the check after UnPossess looks at
	// the same pawn.
	APawn* Pawn = Player();
	PC()->UnPossess();
	FAccess::LockPlayerControl(*Director, false, false);
	EXPECT_TRUE(Pawn->InputEnabled());
	// The call must return before it records a lock, or the director would believe in one that was
	// never applied.
	EXPECT_FALSE(FAccess::MoveLocked(*Director));
}

TEST_F(FDirectorWorldTest, MusicSpawnsEachTrackOnceFadesTheOtherAndReusesAFadedTrack)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });

	// The flag chooses the track, false for the exploration music and true for the boss music; the
	// number is the fade time in seconds.
	FAccess::PlayMusic(*Director, false, 3.f);
	UAudioComponent* Ambient = FAccess::AmbientComp(*Director);
	ASSERT_NE(Ambient, nullptr);
	EXPECT_TRUE(Ambient->IsPlaying());
	// An audio component with auto destroy would vanish once it stops, and the later fade-in needs
	// this same one.
	EXPECT_FALSE(Ambient->bAutoDestroy);
	EXPECT_EQ(FAccess::BossComp(*Director), nullptr);

	FAccess::PlayMusic(*Director, true, 0.5f);
	UAudioComponent* Boss = FAccess::BossComp(*Director);
	ASSERT_NE(Boss, nullptr);
	// One second is longer than the 0.5 s fade, so the track going out has reached silence and
	// stopped.
	RunFor(1.f);
	EXPECT_FALSE(Ambient->IsPlaying()) << "the other track faded out";
	EXPECT_TRUE(Boss->IsPlaying());

	// The faded-out component is kept and faded in again.
	FAccess::PlayMusic(*Director, false, 4.f);
	EXPECT_EQ(FAccess::AmbientComp(*Director), Ambient);
	EXPECT_TRUE(Ambient->IsPlaying());
	RunFor(2.f, 0.25f);
	// Two of the four seconds have passed towards a volume of 0.5, which gives 0.25; the tolerance
	// leaves room for the coarse steps of 0.25 s.
	EXPECT_NEAR(Ambient->GetFadeVolume(), 0.25f, 0.02f) << "half way up a fade to 0.5";
	RunFor(5.f);
	// Seven seconds have gone by since the switch, well past the 4 s fade.
	EXPECT_FALSE(Boss->IsPlaying());

	// A track without a sound still fades the other out.
	Director->BossMusic = nullptr;
	FAccess::PlayMusic(*Director, true, 0.1f);
	RunFor(0.5f);
	EXPECT_FALSE(Ambient->IsPlaying());
}

TEST_F(FDirectorWorldTest, MoveHintWaitsForTheHealthWidgetAndArrivesOnItsFirstFrame)
{
	ASSERT_TRUE(StartWorld());
	// Without a widget class the health component cannot make its widget, which holds the test in
	// the state before the hint has a receiver.
	PlayerHealth()->HealthWidgetClass = nullptr;
	SpawnDirector([](ATKVDemoDirector& D) { D.bPlayIntro = false; });
	RunFor(0.25f);
	ASSERT_EQ(PlayerHealth()->GetHealthWidget(), nullptr);
	Director->SkipTo(ETKVDemoPhase::Explore);
	RunFor(0.25f);
	EXPECT_TRUE(FAccess::MoveHintDirty(*Director)) << "no widget yet: the hint waits";

	// The component makes its widget in its own tick, after the director's: the hint arrives the frame after.
	PlayerHealth()->HealthWidgetClass = UPlayerHealthWidget::StaticClass();
	Step(1.f / 60.f);
	UPlayerHealthWidget* Widget = PlayerHealth()->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	// The widget exists now but was made after the director had ticked, so the hint has not
	// reached it in this frame.
	EXPECT_FALSE(FPlayerHealthWidgetTestAccess::IsMoveHintAccented(*Widget));
	Step(1.f / 60.f);
	// The flag is cleared only with the delivery, which is why a widget that appears late still
	// gets the hint.
	EXPECT_FALSE(FAccess::MoveHintDirty(*Director));
	EXPECT_TRUE(FPlayerHealthWidgetTestAccess::IsMoveHintAccented(*Widget));
}

TEST_F(FDirectorWorldTest, EndPlayRestoresTimeDilationAndDropsTheBinding)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector();
	// Calls the death handler directly, so no boss is needed to bring the slow motion on.
	FAccess::RampageDied(*Director);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World()), 0.3f);
	// Time dilation belongs to the world and outlives the actor. Without the reset in EndPlay the
	// world would go on running at 0.3 of its speed.
	Director->Destroy();
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World()), 1.f);
}

TEST_F(FDirectorWorldTest, TheDefaultLevelPlacesADirectorWithItsContent)
{
	// Loads the real level instead of the fixture's test world, so the director comes from the
	// level's own content.
	ASSERT_TRUE(StartEngine(TEXT("DuskvaleDemo")));
	ATKVDemoDirector* Placed = nullptr;
	for (TActorIterator<ATKVDemoDirector> It(World()); It; ++It)
	{
		Placed = *It;
	}
	// Placed stays null when the level has no director, and the test stops here.
	ASSERT_NE(Placed, nullptr);
	EXPECT_NE(Placed->AmbientMusic, nullptr);
	EXPECT_NE(Placed->BossMusic, nullptr);
	EXPECT_NE(Placed->IntroRiserSound, nullptr);
	EXPECT_NE(Placed->RevealSound, nullptr);
	EXPECT_NE(Placed->RelicSound, nullptr);
	EXPECT_NE(Placed->VictorySound, nullptr);
	EXPECT_NE(Placed->Logo, nullptr);
	EXPECT_NE(Placed->RelicMesh->GetStaticMesh(), nullptr);
	EXPECT_NE(Placed->RelicMesh->GetMaterial(0), nullptr);
	EXPECT_TRUE(Placed->bPlayIntro);
	// The first frame takes the placed director from Waiting into the intro, because bPlayIntro is
	// set.
	Frame(1.f / 60.f);
	EXPECT_EQ(Placed->GetPhase(), ETKVDemoPhase::Intro);
}

// Builds one row for each expected property and compares the list with the class, then checks the
// default values and the exposure of two functions. A new, moved or renamed director property
// needs the same change at the same place in the rows.
TEST(DirectorReflection, EveryPropertyInDeclarationOrderWithItsExposure)
{
	constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
	constexpr EPropertyFlags Component =
		CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference;
	// Used as the set of flags that must be absent, where Edit names flags that must be present.
	constexpr EPropertyFlags NotEdit = CPF_Edit | CPF_BlueprintVisible;
	// A row holds a name, the flags required and the flags forbidden. A tunable must be editable
	// on placed instances too and writable from scripts.
	const FPropertyRow EditRow{FString(), Edit, CPF_EditConst | CPF_BlueprintReadOnly | CPF_DisableEditOnInstance};
	TArray<FPropertyRow> Rows;
	// Copies a model row and fills in its name; the order of the calls becomes the order of the
	// expected properties.
	auto Add = [&Rows](const TCHAR* Name, const FPropertyRow& Like)
	{
		FPropertyRow Row = Like;
		Row.Name = Name;
		Rows.Add(Row);
	};
	// Component references are visible but cannot be replaced, though the component behind them
	// can still be edited.
	const FPropertyRow ComponentRow{FString(), Component, CPF_None};
	for (const TCHAR* Name :
		 {TEXT("SplatActor"), TEXT("SpiderSpawner"), TEXT("SpiderSpawners"), TEXT("Rampage"), TEXT("HideDuringIntro"),
		  TEXT("bPlayIntro"), TEXT("IntroDarkTime"), TEXT("PointRevealSpeed"), TEXT("SplatRevealDelay"),
		  TEXT("SplatRevealSpeed"), TEXT("RevealMaxRadius"), TEXT("RevealEdgeWidth"), TEXT("RevealColor"),
		  TEXT("RevealGlow"), TEXT("PointBrightness"), TEXT("SpiderKillGoal"), TEXT("WaveMaxAlive"),
		  TEXT("bOverrideSpawnerSettings"), TEXT("WaveSpawnInterval"), TEXT("RelicLocation"),
		  TEXT("RelicPickupRadius"), TEXT("StairBeaconLocation"), TEXT("StairBeaconRadius"), TEXT("GuideBlockers")})
	{
		Add(Name, EditRow);
	}
	// Components stand between the tunables where the class declares them, which is why the names
	// are split over several loops.
	Add(TEXT("BeaconLight"), ComponentRow);
	Add(TEXT("RelicPulseInterval"), EditRow);
	Add(TEXT("RelicMesh"), ComponentRow);
	Add(TEXT("RelicLight"), ComponentRow);
	for (const TCHAR* Name : {TEXT("RampageAppearLocation"), TEXT("RampageWalkToLocation"), TEXT("LeapLandDistance"),
							  TEXT("CameraOffset"), TEXT("CameraFOV"), TEXT("KnockbackSpeed")})
	{
		Add(Name, EditRow);
	}
	Add(TEXT("CineKeyLight"), ComponentRow);
	Add(TEXT("CineFillLight"), ComponentRow);
	for (const TCHAR* Name : {TEXT("CineKeyIntensity"), TEXT("CineFillIntensity"), TEXT("CineKeyOffset")})
	{
		Add(Name, EditRow);
	}
	// The editor preview's settings: editable but out of scripts' reach; its camera only visible.
	Add(TEXT("bShowCinematicPreview"), {FString(), CPF_Edit, CPF_EditConst | CPF_BlueprintVisible});
	Add(TEXT("PreviewPoseTime"), {FString(), CPF_Edit, CPF_EditConst | CPF_BlueprintVisible});
	Add(TEXT("PreviewCamera"), {FString(), CPF_Edit | CPF_EditConst, CPF_BlueprintVisible});
	Add(TEXT("PreviewRampageMesh"), ComponentRow);
	for (const TCHAR* Name :
		 {TEXT("Logo"), TEXT("FabURL"), TEXT("VictoryDelay"), TEXT("AmbientMusic"), TEXT("BossMusic"),
		  TEXT("MusicVolume"), TEXT("IntroRiserSound"), TEXT("RevealSound"), TEXT("RelicSound"), TEXT("VictorySound"),
		  TEXT("GameScreenPercentage"), TEXT("bScreenPercentageFromScalability"),
		  TEXT("ScreenPercentagePerScalability"), TEXT("bUseTSR"), TEXT("bCameraDistanceCulling"),
		  TEXT("CullDistance"), TEXT("CullFadeLength"), TEXT("PulseRingWidth"), TEXT("bSyncBackgroundIntensity"),
		  TEXT("BackgroundCaptureEmissive"), TEXT("BackgroundIntensityScale"), TEXT("ScatterStrength")})
	{
		Add(Name, EditRow);
	}
	// Differs from the private references that follow: it must not be an instanced reference, and
	// they must be.
	Add(TEXT("CineCamera"), {FString(), CPF_NativeAccessSpecifierPrivate, NotEdit | CPF_InstancedReference});
	for (const TCHAR* Name :
		 {TEXT("AmbientComp"), TEXT("BossComp"), TEXT("Hud"), TEXT("Victory"), TEXT("PointCloudComponents")})
	{
		Add(Name, {FString(), CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate, NotEdit});
	}
	ExpectOwnProperties(ATKVDemoDirector::StaticClass(), Rows);

	// Reads the class default object, so these are the constructor's values, untouched by any
	// spawn callback or BeginPlay.
	const ATKVDemoDirector* Defaults = GetDefault<ATKVDemoDirector>();
	EXPECT_FLOAT_EQ(Defaults->IntroDarkTime, 1.2f);
	EXPECT_FLOAT_EQ(Defaults->PointRevealSpeed, 1800.f);
	EXPECT_FLOAT_EQ(Defaults->SplatRevealDelay, 1.6f);
	EXPECT_FLOAT_EQ(Defaults->SplatRevealSpeed, 2200.f);
	EXPECT_FLOAT_EQ(Defaults->RevealMaxRadius, 9000.f);
	EXPECT_FLOAT_EQ(Defaults->RevealEdgeWidth, 260.f);
	EXPECT_TRUE(Defaults->RevealColor.Equals(FLinearColor(0.25f, 0.7f, 1.f, 1.f)));
	EXPECT_FLOAT_EQ(Defaults->RevealGlow, 2.5f);
	EXPECT_FLOAT_EQ(Defaults->PointBrightness, 4.f);
	EXPECT_EQ(Defaults->WaveMaxAlive, 6);
	EXPECT_FALSE(Defaults->bOverrideSpawnerSettings);
	EXPECT_FLOAT_EQ(Defaults->WaveSpawnInterval, 1.1f);
	EXPECT_FLOAT_EQ(Defaults->RelicPickupRadius, 260.f);
	EXPECT_TRUE(Defaults->StairBeaconLocation.Equals(FVector(-260.0, 820.0, 80.0)));
	EXPECT_FLOAT_EQ(Defaults->StairBeaconRadius, 400.f);
	EXPECT_FLOAT_EQ(Defaults->RelicPulseInterval, 2.2f);
	EXPECT_TRUE(Defaults->RampageAppearLocation.Equals(FVector(-3400.0, 0.0, 1700.0)));
	EXPECT_TRUE(Defaults->RampageWalkToLocation.Equals(FVector(-3100.0, 0.0, 1640.0)));
	EXPECT_FLOAT_EQ(Defaults->LeapLandDistance, 420.f);
	EXPECT_TRUE(Defaults->CameraOffset.Equals(FVector(420.0, 170.0, 110.0)));
	EXPECT_FLOAT_EQ(Defaults->CameraFOV, 62.f);
	EXPECT_FLOAT_EQ(Defaults->KnockbackSpeed, 2600.f);
	EXPECT_FLOAT_EQ(Defaults->CineKeyIntensity, 220.f);
	EXPECT_FLOAT_EQ(Defaults->CineFillIntensity, 70.f);
	EXPECT_TRUE(Defaults->CineKeyOffset.Equals(FVector(450.0, 260.0, 330.0)));
	EXPECT_FALSE(Defaults->bShowCinematicPreview);
	EXPECT_FLOAT_EQ(Defaults->PreviewPoseTime, 1.f);
	EXPECT_EQ(Defaults->PreviewCamera, nullptr);
	EXPECT_FLOAT_EQ(Defaults->VictoryDelay, 3.f);
	EXPECT_FLOAT_EQ(Defaults->MusicVolume, 0.5f);
	EXPECT_FLOAT_EQ(Defaults->GameScreenPercentage, 67.f);
	EXPECT_TRUE(Defaults->bScreenPercentageFromScalability);
	EXPECT_TRUE(Defaults->bUseTSR);
	EXPECT_FALSE(Defaults->bCameraDistanceCulling);
	EXPECT_FLOAT_EQ(Defaults->CullDistance, 6000.f);
	EXPECT_FLOAT_EQ(Defaults->CullFadeLength, 1500.f);
	EXPECT_FLOAT_EQ(Defaults->PulseRingWidth, 220.f);
	EXPECT_TRUE(Defaults->bSyncBackgroundIntensity);
	EXPECT_FLOAT_EQ(Defaults->BackgroundCaptureEmissive, 0.16f);
	EXPECT_FLOAT_EQ(Defaults->BackgroundIntensityScale, 1.f);
	EXPECT_FLOAT_EQ(Defaults->ScatterStrength, 90.f);

	const UClass* Class = ATKVDemoDirector::StaticClass();
	const UFunction* Preview = Class->FindFunctionByName(FName(TEXT("UpdateCinematicPreview")));
	ASSERT_NE(Preview, nullptr);
	// The function is known to reflection but must not be callable from Blueprint graphs.
	EXPECT_FALSE(Preview->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	const UFunction* Landed = Class->FindFunctionByName(FName(TEXT("HandleRampageLanded")));
	ASSERT_NE(Landed, nullptr);
	// The handler stays private in C++ while reflection still finds it by name.
	EXPECT_TRUE(Landed->HasAnyFunctionFlags(FUNC_Private));
}
