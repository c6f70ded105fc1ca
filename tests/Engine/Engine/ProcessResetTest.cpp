// One call resets the layer: every process-wide record, cache and test seam registers its reset from its own source,
// and a test world starts with none of an earlier test's traces.
#include "EngineTestFixture.h"

#include "DrawDebugHelpers.h"
#include "Engine/Engine.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Headless/AIMoveRequestLog.h"
#include "Headless/AnimationRecords.h"
#include "Headless/AssetFiles.h"
#include "Headless/AudioRecordLog.h"
#include "Headless/BlueprintEvents.h"
#include "Headless/CollisionQueryLog.h"
#include "Headless/DebugDrawRecords.h"
#include "Headless/GameViewportWidgets.h"
#include "Headless/HeadlessGPU.h"
#include "Headless/HeadlessRenderer.h"
#include "Headless/ProcessCaches.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "RHI.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"

namespace
{
	// The default of 3 is what the ConsoleVariables row below takes as fresh; change both
	// together.
	TAutoConsoleVariable<int32> CVarProcessResetTest(TEXT("test.ProcessReset"), 3,
													 TEXT("A variable that the reset test changes."));

	// Adds nothing to its base; it gives the SceneViewExtensions row something to register. The
	// FAutoRegister argument is supplied by NewExtension, which is how instances are made.
	class FResetTestExtension : public FSceneViewExtensionBase
	{
	public:
		explicit FResetTestExtension(const FAutoRegister& AutoRegister) : FSceneViewExtensionBase(AutoRegister) {}
	};

	/// One process-wide piece: the name its reset registers under, how a test leaves a trace in it, and whether it is
	/// back to a fresh start.
	struct FResetRow
	{
		// Has to equal the name of the reset hook, which the test looks up. It also becomes part
		// of the test's name, where GoogleTest accepts only letters, digits and underscores and
		// wants no duplicates.
		const char* Name;
		// A plain function pointer, so the lambdas in the table cannot capture; whatever must
		// outlive the call has to be static or global.
		void (*Leave)(UWorld& World);
		// Asked three times per test: before the trace, after it and after the reset. It should
		// therefore only look and change nothing.
		bool (*IsFresh)();
	};

	// To cover another piece, add a row whose Leave makes IsFresh false. Most log rows ask
	// GetTotalAdded, which counts what was ever added and not just what the log still holds.
	const FResetRow ResetRows[] = {
		{"LaunchedURLs", [](UWorld&) { FPlatformProcess::LaunchURL(TEXT("https://example.com"), nullptr, nullptr); },
		 [] { return FPlatformProcess::GetLaunchedURLs().Num() == 0; }},
		{"PlatformClock", [](UWorld&) { FPlatformTime::InstallManualClock(5.0); },
		 [] { return !FPlatformTime::IsManualClock(); }},
		{"ConsoleVariables", [](UWorld&) { CVarProcessResetTest->Set(9); },
		 [] { return CVarProcessResetTest.GetValueOnGameThread() == 3; }},
		{"AssetFiles",
		 [](UWorld&) { FAssetFiles::CreateAsset<UParticleSystem>(TEXT("/Game/ResetTest/P_Made.P_Made")); },
		 [] { return FAssetFiles::FindLoadedAsset(TEXT("/Game/ResetTest/P_Made.P_Made")) == nullptr; }},
		{"BlueprintEvents", [](UWorld&) { FBlueprintEvents::Record(GetTransientPackage(), TEXT("ResetTestEvent")); },
		 [] { return FBlueprintEvents::GetCallCount(GetTransientPackage(), TEXT("ResetTestEvent")) == 0; }},
		{"AudioRecords", [](UWorld&) { GetAudioRecordLog().Add(FAudioRecord()); },
		 [] { return GetAudioRecordLog().GetTotalAdded() == 0; }},
		{"AIMoveRequests", [](UWorld&) { GetAIMoveRequestLog().Add(FAIMoveRequestRecord()); },
		 [] { return GetAIMoveRequestLog().GetTotalAdded() == 0; }},
		{"CollisionQueryRecords",
		 [](UWorld&)
		 {
			 // This piece has two parts, the recording switch and the log, and it is fresh only
			 // when both are back. The record is added directly, so no real query is needed.
			 SetCollisionQueryRecording(true);
			 GetCollisionQueryLog().Add(FCollisionQueryRecord());
		 },
		 [] { return !IsCollisionQueryRecording() && GetCollisionQueryLog().GetTotalAdded() == 0; }},
		{"ParticleSpawnRecords",
		 [](UWorld& World)
		 {
			 // A bare particle system without content is enough, since only the record of the
			 // spawn matters here.
			 UGameplayStatics::SpawnEmitterAtLocation(&World, NewObject<UParticleSystem>(GetTransientPackage()),
													  FVector::ZeroVector);
		 },
		 [] { return UParticleSystemComponent::GetSpawnRecords().GetTotalAdded() == 0; }},
		{"NiagaraSpawnRecords",
		 [](UWorld& World)
		 {
			 UNiagaraFunctionLibrary::SpawnSystemAtLocation(&World, NewObject<UNiagaraSystem>(GetTransientPackage()),
															FVector::ZeroVector);
		 },
		 [] { return UNiagaraFunctionLibrary::GetSpawnRecords().GetTotalAdded() == 0; }},
		{"MaterialCollectionCallRecords",
		 [](UWorld& World)
		 {
			 // The new collection has no parameters, so the write applies to nothing, but the call
			 // is still recorded.
			 UKismetMaterialLibrary::SetScalarParameterValue(
				 &World, NewObject<UMaterialParameterCollection>(GetTransientPackage()), TEXT("Any"), 1.f);
		 },
		 [] { return UKismetMaterialLibrary::GetCallRecords().GetTotalAdded() == 0; }},
		{"OnScreenMessages",
		 [](UWorld&) { GEngine->AddOnScreenDebugMessage(-1, 1.f, FColor::White, TEXT("left behind")); },
		 [] { return GEngine == nullptr || GEngine->GetOnScreenMessageLog().Num() == 0; }},
		{"HeadlessGPU", [](UWorld&) { FHeadlessGPU::SetClockMicroseconds(1234); },
		 [] { return FHeadlessGPU::GetClockMicroseconds() == 0; }},
		{"HeadlessRenderer",
		 [](UWorld&)
		 {
			 // Starts from default settings and changes a single field, the one that IsFresh reads
			 // back as 0.
			 FHeadlessRenderSettings Settings;
			 Settings.CaptureFamilies = 2;
			 FHeadlessRenderer::SetSettings(Settings);
		 },
		 [] { return FHeadlessRenderer::GetSettings().CaptureFamilies == 0; }},
		{"SceneViewExtensions",
		 [](UWorld&)
		 {
			 // Kept alive past the reset, as a subsystem would hold it.
			 static TSharedPtr<FResetTestExtension, ESPMode::ThreadSafe> Kept;
			 // Without the static holder the new extension would lose its last owner at the end of
			 // this statement, and the count could drop to zero without any reset. Holding it
			 // makes the hook itself responsible for emptying the registry.
			 Kept = FSceneViewExtensions::NewExtension<FResetTestExtension>();
		 },
		 [] { return FSceneViewExtensions::GetNumRegistered() == 0; }},
		{"GameUserSettings", [](UWorld&) { UGameUserSettings::SetGameUserSettingsAvailableForTesting(false); },
		 [] { return UGameUserSettings::GetGameUserSettings() != nullptr; }},
		{"AnimationRecords", [](UWorld&) { FAnimationRecords::Add(FAnimationRequestRecord()); },
		 [] { return FAnimationRecords::Get().GetTotalAdded() == 0; }},
		{"DebugDrawRecords",
		 [](UWorld& World) { DrawDebugLine(&World, FVector::ZeroVector, FVector::OneVector, FColor::Red); },
		 [] { return FDebugDrawRecords::Get().GetTotalAdded() == 0; }},
		{"Viewport", [](UWorld&) { UE::UMG::FViewport::Get().SetViewportSize(FVector2D(640.0, 480.0)); },
		 [] { return UE::UMG::FViewport::Get().GetViewportSize() == FVector2D(1920.0, 1080.0); }},
	};

	// GoogleTest finds this by argument lookup, so it must stay in the namespace of FResetRow.
	// Failures then show the row's name instead of the bytes of its pointers.
	void PrintTo(const FResetRow& Row, std::ostream* Out)
	{
		*Out << Row.Name;
	}

	// Takes StartEngine and World from the engine fixture and adds the row as a parameter;
	// WithParamInterface is the GoogleTest way to do this for a fixture that is already a test
	// class.
	class FProcessResetTest : public FEngineWorldTest, public testing::WithParamInterface<FResetRow>
	{
	};
} // namespace

// Follows each row through fresh, traced and fresh again. The two ASSERT checks in front of the
// reset matter: without them a row whose Leave does nothing would pass, because the piece would
// look fresh at the end in any case.
TEST_P(FProcessResetTest, OneCallPutsThePieceBackToAFreshStart)
{
	const FResetRow& Row = GetParam();
	EXPECT_TRUE(FProcessCaches::GetResetHookNames().Contains(FString(Row.Name)));
	// Must come before World() is used, as Leave receives a reference to that world.
	ASSERT_TRUE(StartEngine());
	ASSERT_TRUE(Row.IsFresh()) << "a test world starts fresh";
	Row.Leave(*World());
	ASSERT_FALSE(Row.IsFresh()) << "the trace was not left";
	// Runs while the engine and its world are still up, so the hooks have to cope with a live
	// world. The OnScreenMessages row accepts a null GEngine afterwards as fresh.
	FProcessCaches::ResetAll();
	EXPECT_TRUE(Row.IsFresh());
}

// Names each case after its row, so a failure reads as the piece that did not reset.
INSTANTIATE_TEST_SUITE_P(Layer, FProcessResetTest, testing::ValuesIn(ResetRows),
						 [](const testing::TestParamInfo<FResetRow>& Info) { return std::string(Info.param.Name); });

TEST(ProcessCaches, HooksRunInRegistrationOrderAndALaterOneUnderTheSameNameReplacesIt)
{
	TArray<FString> Calls;
	FProcessCaches::RegisterResetHook(TEXT("ResetTestA"), [&Calls] { Calls.Add(TEXT("A")); });
	FProcessCaches::RegisterResetHook(TEXT("ResetTestB"), [&Calls] { Calls.Add(TEXT("B")); });
	// Replaces the first hook but keeps its place: the run gives A2 then B, not B then A2, and the
	// old A is not called.
	FProcessCaches::RegisterResetHook(TEXT("ResetTestA"), [&Calls] { Calls.Add(TEXT("A2")); });
	// Read just before the reset, because earlier tests have raised it too; one ResetAll adds
	// exactly 1.
	const int32 Generation = FProcessCaches::GetResetGeneration();
	FProcessCaches::ResetAll();
	// The hooks hold a reference to the local Calls array, so they must be gone before the test
	// returns. Otherwise the next ResetAll in the process would write to an array that no longer
	// exists.
	FProcessCaches::UnregisterResetHook(TEXT("ResetTestA"));
	FProcessCaches::UnregisterResetHook(TEXT("ResetTestB"));
	EXPECT_EQ(Calls, (TArray<FString>{TEXT("A2"), TEXT("B")}));
	EXPECT_EQ(FProcessCaches::GetResetGeneration(), Generation + 1);
	EXPECT_FALSE(FProcessCaches::GetResetHookNames().Contains(FString(TEXT("ResetTestA"))));
}
