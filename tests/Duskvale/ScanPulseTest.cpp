/*
 * Drives the scan pulse subsystem and checks three outputs: the slot state it exposes, the values
 * it writes to the material parameter collection, and the sounds it plays. A typical test
 * registers a small collection before the engine starts, triggers a pulse, advances time with Tick
 * or Frame, then takes the writes or sounds made since the last look. Tick moves the rings alone,
 * while Frame runs the whole world and so moves game time, on which the sound limit depends. Both
 * logs are read as increments, so what one step leaves behind would be counted in the next.
 */
#include "DuskvaleTestFixture.h"

#include "TKVScanPulseSubsystem.h"
#include "WorldTypeRows.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Headless/RandomSource.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundBase.h"
#include "Kismet/GameplayStatics.h"
#include "Headless/AssetFiles.h"
#include "UObject/Package.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
	const TCHAR* const CollectionPath = TEXT("/Game/TKVDemo/MPC_TKVDemo.MPC_TKVDemo");

	// A single shape for both kinds of write: a scalar travels in R with the other channels at 0.
	struct FWrite
	{
		FString Name;
		FLinearColor Value;
	};

	/// The collection's 13 vectors and its scalar, with pulse defaults that are not zero so begin play visibly
	/// clears them, and without "Unlisted" so writes to it are ignored.
	const TCHAR* const TestCollectionJson = TEXT(R"({ "class": "MaterialParameterCollection", "properties": {
		"ScalarParameters": [ { "ParameterName": "BackgroundIntensity", "DefaultValue": 0.5 } ],
		"VectorParameters": [
			{ "ParameterName": "RevealOrigin", "DefaultValue": [1, 2, 3, 4] },
			{ "ParameterName": "RevealParams", "DefaultValue": [5, 6, 0, 7] },
			{ "ParameterName": "RevealColor", "DefaultValue": [1, 1, 1, 0] },
			{ "ParameterName": "CullParams", "DefaultValue": [9000, 1, 0, 0] },
			{ "ParameterName": "PulseSettings", "DefaultValue": [220, 90, 0, 0] },
			{ "ParameterName": "Pulse0", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "Pulse1", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "Pulse2", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "Pulse3", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "PulseColor0", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "PulseColor1", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "PulseColor2", "DefaultValue": [7, 7, 7, 7] },
			{ "ParameterName": "PulseColor3", "DefaultValue": [7, 7, 7, 7] } ] } })");

	// Compares within 1e-4 per channel, for values that build up over several ticks and need not
	// match to the last bit.
	void ExpectColorNear(const FLinearColor& Actual, const FLinearColor& Expected, const FString& What)
	{
		EXPECT_NEAR(Actual.R, Expected.R, 1e-4) << *What;
		EXPECT_NEAR(Actual.G, Expected.G, 1e-4) << *What;
		EXPECT_NEAR(Actual.B, Expected.B, 1e-4) << *What;
		EXPECT_NEAR(Actual.A, Expected.A, 1e-4) << *What;
	}
} // namespace

class FScanPulseTest : public FDuskvaleWorldTest
{
protected:
	void SetUp() override
	{
		FDuskvaleWorldTest::SetUp();
		// The audio log is global, so sounds from before this test must not be counted.
		GetAudioRecordLog().Reset();
	}

	void StartWithTestCollection()
	{
		// Registered before the start because the subsystem takes its collection as the world
		// comes up, and begin play already writes to it.
		FAssetFiles::RegisterAssetText(CollectionPath, TestCollectionJson);
		ASSERT_TRUE(StartEngine());
		ASSERT_NE(Pulses(), nullptr);
		ASSERT_NE(Pulses()->GetCollection(), nullptr);
		// Skips the writes made at begin play, so the first TakeWrites returns what the test
		// itself caused.
		LogStart = Instance()->GetWriteLog().Num();
	}

	UTKVScanPulseSubsystem* Pulses() const { return World()->GetSubsystem<UTKVScanPulseSubsystem>(); }

	UMaterialParameterCollectionInstance* Instance() const
	{
		// Needs a loaded collection; tests that remove it must not come through here, nor through
		// TakeWrites or Value.
		return World()->GetParameterCollectionInstance(Pulses()->GetCollection());
	}

	/// The vector writes made since the last call (or since the start), in order.
	TArray<FWrite> TakeWrites()
	{
		TArray<FWrite> Writes;
		const auto& Log = Instance()->GetWriteLog();
		for (int32 Index = LogStart; Index < Log.Num(); ++Index)
		{
			const FCollectionParameterWrite& Entry = Log[Index];
			Writes.Add({Entry.ParameterName.ToString(),
						Entry.bVector ? Entry.VectorValue : FLinearColor(Entry.ScalarValue, 0.f, 0.f, 0.f)});
		}
		// Moves the mark rather than clearing the log, which the collection instance owns.
		LogStart = Log.Num();
		return Writes;
	}

	FLinearColor Value(const TCHAR* Name) const
	{
		// Starts at -1 so that a name the collection lacks cannot pass for a cleared vector.
		FLinearColor Out(-1.f, -1.f, -1.f, -1.f);
		EXPECT_TRUE(Instance()->GetVectorParameterValue(FName(Name), Out)) << Name;
		return Out;
	}

	/// The pulse sounds played since the last call.
	TArray<FAudioRecord> TakeSounds()
	{
		TArray<FAudioRecord> Sounds;
		TRenderRecordLog<FAudioRecord>& Log = GetAudioRecordLog();
		for (int32 Index = 0; Index < Log.Num(); ++Index)
		{
			// Pulses sound at their origin; the demo level's director plays its own sounds in 2D.
			if (Log[Index].Kind == EAudioRecordKind::PlayAtLocation)
			{
				Sounds.Add(Log[Index]);
			}
		}
		// Clears the 2D sounds along with those returned.
		Log.Reset();
		return Sounds;
	}

	// Index of the first log entry that TakeWrites has not yet returned.
	int32 LogStart = 0;
};

TEST_F(FScanPulseTest, ExistsOnlyInGameAndPlayInEditorWorlds)
{
	ASSERT_TRUE(StartEngine());
	for (const FWorldTypeRow& Case : WorldTypeRows)
	{
		// The type goes into the name so that the worlds do not clash.
		UWorld* Other =
			UWorld::CreateWorld(Case.Type, nullptr, FName(*FString::Printf(TEXT("PulseWorld%d"), (int32)Case.Type)));
		Other->InitWorld();
		EXPECT_EQ(UTKVScanPulseSubsystem::ShouldCreateForWorld(Other), Case.bPlaysGame) << (int32)Case.Type;
		EXPECT_EQ(Other->GetSubsystem<UTKVScanPulseSubsystem>() != nullptr, Case.bPlaysGame) << (int32)Case.Type;
		// Without a subsystem the static entry point does nothing (and does not reach the game world's subsystem).
		UTKVScanPulseSubsystem::PulseAt(Other, FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 500.f);
		Other->EndWorld(EEndPlayReason::Quit);
	}
	EXPECT_FALSE(UTKVScanPulseSubsystem::ShouldCreateForWorld(nullptr));
	EXPECT_FALSE(UTKVScanPulseSubsystem::ShouldCreateForWorld(GetTransientPackage()));
	// Still idle after a PulseAt for each of the other worlds, including those that do have a
	// subsystem of their own.
	EXPECT_FALSE(Pulses()->GetPulse(0).bActive);
}

TEST_F(FScanPulseTest, BeginPlayClearsThePulsesAndKeepsTheOtherDefaults)
{
	FAssetFiles::RegisterAssetText(CollectionPath, TestCollectionJson);
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(Pulses()->GetCollection(), nullptr);
	const auto& Log = Instance()->GetWriteLog();
	// Four slots with two vectors each, and nothing else: the other parameters are not even
	// rewritten with their defaults.
	ASSERT_EQ(Log.Num(), 8);
	for (int32 Slot = 0; Slot < 4; ++Slot)
	{
		// Writes come in pairs, so slot 2 fills entries 4 and 5.
		EXPECT_EQ(Log[2 * Slot].ParameterName, FName(*FString::Printf(TEXT("Pulse%d"), Slot)));
		EXPECT_EQ(Log[2 * Slot + 1].ParameterName, FName(*FString::Printf(TEXT("PulseColor%d"), Slot)));
		EXPECT_EQ(Value(*FString::Printf(TEXT("Pulse%d"), Slot)), FLinearColor(0.f, 0.f, 0.f, 0.f));
		EXPECT_EQ(Value(*FString::Printf(TEXT("PulseColor%d"), Slot)), FLinearColor(0.f, 0.f, 0.f, 0.f));
	}
	EXPECT_EQ(Value(TEXT("RevealOrigin")), FLinearColor(1.f, 2.f, 3.f, 4.f));
	EXPECT_EQ(Value(TEXT("RevealParams")), FLinearColor(5.f, 6.f, 0.f, 7.f));
	EXPECT_EQ(Value(TEXT("CullParams")), FLinearColor(9000.f, 1.f, 0.f, 0.f));
}

TEST_F(FScanPulseTest, ShippedCollectionDeclaresTheWholeContract)
{
	// Reads the shipped asset without starting the engine, so a parameter dropped or renamed there
	// fails here rather than as an ignored write at run time.
	UMaterialParameterCollection* Collection = LoadObject<UMaterialParameterCollection>(nullptr, CollectionPath);
	ASSERT_NE(Collection, nullptr);
	TArray<FName> Vectors;
	Collection->GetParameterNames(Vectors, true);
	EXPECT_EQ(Vectors.Num(), 13);
	for (const TCHAR* Name : {TEXT("RevealOrigin"), TEXT("RevealParams"), TEXT("RevealColor"), TEXT("CullParams"),
							  TEXT("PulseSettings"), TEXT("Pulse0"), TEXT("Pulse1"), TEXT("Pulse2"), TEXT("Pulse3"),
							  TEXT("PulseColor0"), TEXT("PulseColor1"), TEXT("PulseColor2"), TEXT("PulseColor3")})
	{
		EXPECT_NE(Collection->GetVectorParameterByName(FName(Name)), nullptr) << Name;
	}
	TArray<FName> Scalars;
	Collection->GetParameterNames(Scalars, false);
	ASSERT_EQ(Scalars.Num(), 1);
	EXPECT_EQ(Scalars[0], FName(TEXT("BackgroundIntensity")));
}

TEST_F(FScanPulseTest, StartWritesEverySlotPackedAsTheMaterialsReadIt)
{
	StartWithTestCollection();
	// A position far from the origin: the collection holds floats, so each component is rounded on its own.
	const FVector Origin(123456.789, -0.125, 1e7 + 0.3);
	Pulses()->TriggerPulse(Origin, FLinearColor(0.2f, 0.4f, 0.6f, 0.5f), 3.f, 100.f, 1000.f);
	const TArray<FWrite> Writes = TakeWrites();
	ASSERT_EQ(Writes.Num(), 8);
	const TCHAR* ExpectedOrder[] = {TEXT("Pulse0"), TEXT("PulseColor0"), TEXT("Pulse1"), TEXT("PulseColor1"),
									TEXT("Pulse2"), TEXT("PulseColor2"), TEXT("Pulse3"), TEXT("PulseColor3")};
	for (int32 Index = 0; Index < 8; ++Index)
	{
		EXPECT_EQ(Writes[Index].Name, ExpectedOrder[Index]);
	}
	// At this size a float steps by 1 in Z, so 1e7 + 0.3 arrives as 1e7; the test rounds the same
	// way. The fourth component is the radius, 0 at the start.
	EXPECT_EQ(Writes[0].Value, FLinearColor(static_cast<float>(Origin.X), static_cast<float>(Origin.Y),
											static_cast<float>(Origin.Z), 0.f));
	// The colour's alpha is replaced by intensity times fade (1 at radius 0).
	EXPECT_EQ(Writes[1].Value, FLinearColor(0.2f, 0.4f, 0.6f, 3.f));
	// Idle slots are written as well, as zeros.
	EXPECT_EQ(Writes[3].Value, FLinearColor(0.f, 0.f, 0.f, 0.f));
}

TEST_F(FScanPulseTest, IntensityIsStoredAndWrittenUnchanged)
{
	StartWithTestCollection();
	// No clamp: a zero or negative intensity reaches the ring's A as given (the sound volume has its own floor).
	for (const float Intensity : {3.f, 0.25f, 0.f, -2.f})
	{
		Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor(0.1f, 0.2f, 0.3f, 1.f), Intensity, 100.f, 1000.f);
		EXPECT_EQ(Pulses()->GetPulse(0).Intensity, Intensity);
		const TArray<FWrite> Writes = TakeWrites();
		ASSERT_EQ(Writes.Num(), 8);
		EXPECT_EQ(Writes[1].Value, FLinearColor(0.1f, 0.2f, 0.3f, Intensity)) << Intensity;
		// At speed 100 this takes the ring far past 1000 and ends it, freeing slot 0 for the next
		// round.
		Pulses()->Tick(1e6f);
		TakeWrites();
	}
}

TEST_F(FScanPulseTest, SlotsFillInOrderThenRotateOnlyWhenAllAreBusy)
{
	StartWithTestCollection();
	// With an end radius of 1e6 these rings outlast the single one-second tick below and keep
	// their slots busy.
	auto Start = [this](float X)
	{ Pulses()->TriggerPulse(FVector(X, 0.0, 0.0), FLinearColor::White, 1.f, 10.f, 1e6f); };
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Start(static_cast<float>(Index));
	}
	struct FStep
	{
		float X;
		int32 ExpectedSlot;
		int32 ExpectedNext;
	};
	// Fifth and sixth starts take over slots 0 and 1 in rotation.
	for (const FStep& Step : {FStep{10.f, 0, 1}, FStep{11.f, 1, 2}})
	{
		Start(Step.X);
		EXPECT_EQ(Pulses()->GetPulse(Step.ExpectedSlot).Origin.X, Step.X);
		EXPECT_EQ(Pulses()->GetNextPulseIndex(), Step.ExpectedNext);
	}
	// Slot 2 ends on its own: a short ring restarted in it by a takeover, then grown past its end.
	Pulses()->TriggerPulse(FVector(20.0, 0.0, 0.0), FLinearColor::White, 1.f, 10.f, 5.f);
	ASSERT_EQ(Pulses()->GetPulse(2).Origin.X, 20.0);
	ASSERT_EQ(Pulses()->GetNextPulseIndex(), 3);
	// The short ring reaches 10 and passes its end of 5; the others are at 10 of 1e6 and stay
	// active.
	Pulses()->Tick(1.f);
	ASSERT_FALSE(Pulses()->GetPulse(2).bActive);
	Start(30.f);
	EXPECT_EQ(Pulses()->GetPulse(2).Origin.X, 30.0) << "a free slot is taken before any takeover";
	EXPECT_EQ(Pulses()->GetNextPulseIndex(), 3) << "filling a free slot does not advance the rotation";
	Start(31.f);
	// All four slots are busy again, so the rotation resumes at 3 and wraps to 0.
	EXPECT_EQ(Pulses()->GetPulse(3).Origin.X, 31.0);
	EXPECT_EQ(Pulses()->GetNextPulseIndex(), 0);
}

TEST_F(FScanPulseTest, SpeedAndEndRadiusAreAtLeastOne)
{
	StartWithTestCollection();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		float Speed;
		float MaxRadius;
		float ExpectedSpeed;
		float ExpectedMaxRadius;
	};
	// NaN has to fall to 1 like zero and negatives do, which depends on how the subsystem orders
	// its comparison: an ordered comparison with NaN is false either way round.
	const FCase Cases[] = {{0.f, 100.f, 1.f, 100.f}, {-5.f, 100.f, 1.f, 100.f}, {NaN, 100.f, 1.f, 100.f},
						   {50.f, 0.f, 50.f, 1.f},	 {50.f, -20.f, 50.f, 1.f},	{50.f, NaN, 50.f, 1.f},
						   {50.f, 0.5f, 50.f, 1.f}};
	for (const FCase& Case : Cases)
	{
		Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, Case.Speed, Case.MaxRadius);
		// A reference to the live slot, so the check after Tick sees the change.
		const FScanPulseSlot& Slot = Pulses()->GetPulse(0);
		EXPECT_EQ(Slot.Speed, Case.ExpectedSpeed) << Case.Speed;
		EXPECT_EQ(Slot.MaxRadius, Case.ExpectedMaxRadius) << Case.MaxRadius;
		// End every ring so the next case takes slot 0 again.
		Pulses()->Tick(1e6f);
		ASSERT_FALSE(Slot.bActive);
	}
	// A ring that asked for an end radius of 0.5 runs until its radius reaches 1.
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 1.f, 0.5f);
	// 0.75 and 0.25 are exact in binary, so the radius lands on exactly 1, and reaching the end is
	// enough to finish.
	Pulses()->Tick(0.75f);
	EXPECT_TRUE(Pulses()->GetPulse(0).bActive);
	Pulses()->Tick(0.25f);
	EXPECT_FALSE(Pulses()->GetPulse(0).bActive);
}

TEST_F(FScanPulseTest, RingsGrowFadeAndEndWithOneLastWrite)
{
	StartWithTestCollection();
	const FVector Origin(10.0, 20.0, 30.0);
	Pulses()->TriggerPulse(Origin, FLinearColor(1.f, 0.72f, 0.2f, 1.f), 2.f, 1000.f, 3500.f);
	TakeWrites();
	struct FStep
	{
		float Dt;
		float ExpectedRadius;
		float ExpectedA;
		bool bExpectedActive;
	};
	// A = intensity * (1 - radius / end)^2; the last step overshoots the end and writes A = 0 once.
	const FStep Steps[] = {{0.5f, 500.f, 2.f * std::pow(1.f - 500.f / 3500.f, 2.f), true},
						   {1.25f, 1750.f, 2.f * 0.25f, true},
						   {1.5f, 3250.f, 2.f * std::pow(1.f - 3250.f / 3500.f, 2.f), true},
						   {0.5f, 3750.f, 0.f, false}};
	for (const FStep& Step : Steps)
	{
		// Speed 1000 gives radii of 500, 1750, 3250 and 3750. Halfway, at 1750, the fade is 0.5
		// squared, so A is 2 * 0.25 = 0.5.
		Pulses()->Tick(Step.Dt);
		const TArray<FWrite> Writes = TakeWrites();
		ASSERT_EQ(Writes.Num(), 8) << Step.ExpectedRadius;
		// The radius is not clamped to the end: the last write carries 3750.
		ExpectColorNear(Writes[0].Value, FLinearColor(10.f, 20.f, 30.f, Step.ExpectedRadius), TEXT("Pulse0"));
		ExpectColorNear(Writes[1].Value, FLinearColor(1.f, 0.72f, 0.2f, Step.ExpectedA), TEXT("PulseColor0"));
		EXPECT_EQ(Pulses()->GetPulse(0).bActive, Step.bExpectedActive);
	}
	// Idle: nothing more is written.
	Pulses()->Tick(0.5f);
	// Two ticks, since the closing write must happen once and not repeat.
	Pulses()->Tick(0.5f);
	EXPECT_EQ(TakeWrites().Num(), 0);
}

TEST_F(FScanPulseTest, TheWorldTicksThePulsesAfterTheFrameStarted)
{
	StartWithTestCollection();
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 600.f, 3000.f);
	// One frame ticks the pulses once: 600 * 0.25 = 150, and eight writes join the eight from the
	// start.
	Frame(0.25f);
	EXPECT_FLOAT_EQ(Pulses()->GetPulse(0).Radius, 150.f);
	EXPECT_EQ(TakeWrites().Num(), 16) << "the start's write, then the frame's";
}

TEST_F(FScanPulseTest, SettersPackTheirParameters)
{
	StartWithTestCollection();
	struct FCase
	{
		TFunction<void(UTKVScanPulseSubsystem&)> Call;
		TArray<FWrite> Expected;
	};
	// Some arguments are reshaped on the way: on/off flags become 1 or 0 in the third component,
	// the colour loses its alpha to the intensity, and a second culling argument of 0 is written
	// as 1 while a first one of -50 passes unchanged. A background intensity of -2 is written as
	// 0.
	const TArray<FCase> Cases = {
		{[](UTKVScanPulseSubsystem& S) { S.SetReveal(true, FVector(1.5, -2.0, 3.25), 800.f, 900.f, 150.f); },
		 {{TEXT("RevealOrigin"), FLinearColor(1.5f, -2.f, 3.25f, 0.f)},
		  {TEXT("RevealParams"), FLinearColor(800.f, 900.f, 1.f, 150.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetReveal(false, FVector::ZeroVector, 0.f, 0.f, 10.f); },
		 {{TEXT("RevealOrigin"), FLinearColor(0.f, 0.f, 0.f, 0.f)},
		  {TEXT("RevealParams"), FLinearColor(0.f, 0.f, 0.f, 10.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetRevealColor(FLinearColor(0.1f, 0.2f, 0.3f, 0.9f), 4.f); },
		 {{TEXT("RevealColor"), FLinearColor(0.1f, 0.2f, 0.3f, 4.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetCameraCulling(true, 6000.f, 0.f); },
		 {{TEXT("CullParams"), FLinearColor(6000.f, 1.f, 1.f, 0.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetCameraCulling(false, -50.f, 750.f); },
		 {{TEXT("CullParams"), FLinearColor(-50.f, 750.f, 0.f, 0.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetPulseShape(220.f, 90.f); },
		 {{TEXT("PulseSettings"), FLinearColor(220.f, 90.f, 0.f, 0.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetBackgroundIntensity(-2.f); },
		 {{TEXT("BackgroundIntensity"), FLinearColor(0.f, 0.f, 0.f, 0.f)}}},
		{[](UTKVScanPulseSubsystem& S) { S.SetBackgroundIntensity(2.5f); },
		 {{TEXT("BackgroundIntensity"), FLinearColor(2.5f, 0.f, 0.f, 0.f)}}},
	};
	for (int32 Index = 0; Index < Cases.Num(); ++Index)
	{
		Cases[Index].Call(*Pulses());
		const TArray<FWrite> Writes = TakeWrites();
		// An exact count, so a setter that touches further parameters fails too.
		ASSERT_EQ(Writes.Num(), Cases[Index].Expected.Num()) << Index;
		for (int32 Write = 0; Write < Writes.Num(); ++Write)
		{
			EXPECT_EQ(Writes[Write].Name, Cases[Index].Expected[Write].Name) << Index;
			EXPECT_EQ(Writes[Write].Value, Cases[Index].Expected[Write].Value) << Index << " " << *Writes[Write].Name;
		}
	}
}

TEST_F(FScanPulseTest, AParameterTheCollectionLacksIsIgnoredAndTheOthersLand)
{
	FAssetFiles::RegisterAssetText(CollectionPath, TEXT(R"({ "class": "MaterialParameterCollection", "properties": {
		"VectorParameters": [ { "ParameterName": "RevealParams", "DefaultValue": [0, 0, 0, 0] } ] } })"));
	ASSERT_TRUE(StartEngine());
	UMaterialParameterCollectionInstance* Values = Instance();
	ASSERT_NE(Values, nullptr);
	// Begin play has already tried to clear pulse vectors that this collection does not have, so
	// the count is compared with its value before the call.
	const int32 IgnoredBefore = Values->GetIgnoredWriteCount();
	Pulses()->SetReveal(true, FVector(1.0, 2.0, 3.0), 10.f, 20.f, 5.f);
	EXPECT_EQ(Values->GetIgnoredWriteCount(), IgnoredBefore + 1) << "RevealOrigin is not in this collection";
	EXPECT_EQ(Value(TEXT("RevealParams")), FLinearColor(10.f, 20.f, 1.f, 5.f));
}

TEST_F(FScanPulseTest, WithoutTheCollectionWritesAreDroppedAndRingsStillRun)
{
	// Removed before the start so that the subsystem's load finds nothing.
	FAssetFiles::RemoveAsset(CollectionPath);
	ASSERT_TRUE(StartEngine());
	ASSERT_EQ(Pulses()->GetCollection(), nullptr);
	Pulses()->SetReveal(true, FVector::ZeroVector, 1.f, 1.f, 1.f);
	Pulses()->SetRevealColor(FLinearColor::White, 1.f);
	Pulses()->SetCameraCulling(true, 1.f, 1.f);
	Pulses()->SetPulseShape(1.f, 1.f);
	Pulses()->SetBackgroundIntensity(1.f);
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 150.f);
	Pulses()->Tick(1.f);
	EXPECT_EQ(UKismetMaterialLibrary::GetCallRecords().Num(), 0) << "nothing is written, not even a failed call";
	// Rings advance on the subsystem's own slot state: 100 after one second, then 200, past the
	// end of 150.
	EXPECT_FLOAT_EQ(Pulses()->GetPulse(0).Radius, 100.f);
	EXPECT_TRUE(Pulses()->GetPulse(0).bActive);
	Pulses()->Tick(1.f);
	EXPECT_FALSE(Pulses()->GetPulse(0).bActive);
}

TEST_F(FScanPulseTest, PulseAtFindsTheSubsystemOfTheContextsWorld)
{
	StartWithTestCollection();
	// Each call uses its own X, so the origin checked at the end tells which one started the ring.
	UTKVScanPulseSubsystem::PulseAt(nullptr, FVector(1.0, 0.0, 0.0), FLinearColor::White, 1.f, 10.f, 100.f);
	UTKVScanPulseSubsystem::PulseAt(GetTransientPackage(), FVector(2.0, 0.0, 0.0), FLinearColor::White, 1.f, 10.f,
									100.f);
	EXPECT_FALSE(Pulses()->GetPulse(0).bActive) << "no context, or a context outside any world: nothing";
	UTKVScanPulseSubsystem::PulseAt(PC(), FVector(3.0, 0.0, 0.0), FLinearColor::White, 1.f, 10.f, 100.f);
	EXPECT_TRUE(Pulses()->GetPulse(0).bActive);
	EXPECT_EQ(Pulses()->GetPulse(0).Origin.X, 3.0);
}

TEST_F(FScanPulseTest, PulseSoundIsRateLimitedByGameTime)
{
	StartWithTestCollection();
	ASSERT_NE(Pulses()->GetPulseSound(), nullptr);
	EXPECT_EQ(Pulses()->GetLastPulseSoundTime(), -1.0);
	struct FStep
	{
		double Time;
		bool bExpectSound;
	};
	// Game times set exactly, so the gaps to the last sound are exact: from 0 a gap of 0.12 is the literal 0.12.
	const double JustPast = std::nextafter(0.12, 1.0);
	const FStep Steps[] = {
		{0.0, true},			 // the first pulse of a world always sounds (-1 before it)
		{0.1, false},			 // a second ring, no sound
		{0.12, false},			 // exactly 0.12 s after the last sound: not more than 0.12
		{JustPast, true},		 // the smallest gap above it
		{JustPast + 0.1, false}, //
		{JustPast + 0.2, true},	 // 0.1 s after the last ring, but 0.2 s after the last sound
	};
	for (const FStep& Step : Steps)
	{
		// Setting the clock directly moves no ring, so four slots fill and the last two starts
		// take over older ones.
		World()->SetTimeSeconds(Step.Time);
		const double LastBefore = Pulses()->GetLastPulseSoundTime();
		// Supplies one raw random value and counts the draws.
		UE::Random::FScriptedRandom Script({16384});
		Pulses()->TriggerPulse(FVector(Step.Time, 0.0, 0.0), FLinearColor::White, 1.f, 100.f, 1e6f);
		EXPECT_EQ(TakeSounds().Num(), Step.bExpectSound ? 1 : 0) << Step.Time;
		// A silent start must leave the stored time alone, or a steady run of rings could hold the
		// sound off for ever.
		EXPECT_EQ(Pulses()->GetLastPulseSoundTime(), Step.bExpectSound ? Step.Time : LastBefore) << Step.Time;
		EXPECT_EQ(Script.GetDrawCount(), Step.bExpectSound ? 1 : 0) << "the pitch is drawn only for a sound";
	}
	int32 Running = 0;
	for (int32 Index = 0; Index < UTKVScanPulseSubsystem::NumPulseSlots; ++Index)
	{
		Running += Pulses()->GetPulse(Index).bActive ? 1 : 0;
	}
	EXPECT_EQ(Running, 4) << "every start made a ring, sound or not";
}

TEST_F(FScanPulseTest, PulseSoundRateLimitCountsDilatedGameTime)
{
	StartWithTestCollection();
	// Slow motion: 0.2 s of frames are 0.1 s of game time, too little for a second sound.
	UGameplayStatics::SetGlobalTimeDilation(World(), 0.5f);
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 1000.f);
	ASSERT_EQ(TakeSounds().Num(), 1);
	Frame(0.2f);
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 1000.f);
	EXPECT_EQ(TakeSounds().Num(), 0);
	// Adds 0.05 s of game time, which makes 0.15 since the first sound and passes the 0.12 limit.
	Frame(0.1f);
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 1000.f);
	EXPECT_EQ(TakeSounds().Num(), 1);
	EXPECT_EQ(Pulses()->GetLastPulseSoundTime(), World()->GetTimeSeconds());
}

TEST_F(FScanPulseTest, PulseSoundVolumeAndPitchFollowIntensityAndSize)
{
	StartWithTestCollection();
	struct FCase
	{
		float Intensity;
		float MaxRadius;
		// Raw random draw from 0 to 32767, mapped across the random part of the pitch.
		int32 Raw;
		float ExpectedVolume;
		float ExpectedPitch;
	};
	// Volume rises with intensity and is held between 0.2 and 1; 1.2 gives 0.54, or 0.45 per unit,
	// while 0.4 would give 0.18 and is lifted to 0.2. Pitch is a random factor from 0.96 to 1.04
	// times a size factor that falls evenly from 1.15 at a radius of 800 to 0.75 at 4000: at 3500
	// it is 1.15 - 0.4 * 2700 / 3200 = 0.8125. Smaller and larger rings stay at the ends of that
	// range.
	const FCase Cases[] = {
		{0.f, 800.f, 0, 0.2f, 0.96f * 1.15f},
		{0.4f, 100.f, 32767, 0.2f, 1.04f * 1.15f},
		{1.2f, 3500.f, 16384, 0.54f, (0.96f + 0.08f * (16384.f / 32767.f)) * 0.8125f},
		{3.f, 4000.f, 0, 1.f, 0.96f * 0.75f},
		{-1.f, 9000.f, 32767, 0.2f, 1.04f * 0.75f},
	};
	for (const FCase& Case : Cases)
	{
		// A quiet second before each start, so every case sounds.
		Frame(1.f);
		// Fixes the one draw, so the expected pitch can be computed.
		UE::Random::FScriptedRandom Script({Case.Raw});
		const FVector Origin(100.0, -200.0, 300.0);
		Pulses()->TriggerPulse(Origin, FLinearColor::White, Case.Intensity, 100.f, Case.MaxRadius);
		const TArray<FAudioRecord> Sounds = TakeSounds();
		ASSERT_EQ(Sounds.Num(), 1);
		const FAudioRecord& Sound = Sounds[0];
		EXPECT_EQ(Sound.Kind, EAudioRecordKind::PlayAtLocation);
		EXPECT_EQ(Sound.Sound.Get(), Pulses()->GetPulseSound());
		EXPECT_EQ(Sound.Location, Origin);
		EXPECT_EQ(Sound.Rotation, FRotator::ZeroRotator);
		EXPECT_EQ(Sound.StartTime, 0.f);
		EXPECT_NEAR(Sound.Volume, Case.ExpectedVolume, 1e-6) << Case.Intensity;
		EXPECT_NEAR(Sound.Pitch, Case.ExpectedPitch, 1e-5) << Case.MaxRadius;
		Pulses()->Tick(1e6f);
	}
}

TEST_F(FScanPulseTest, WithoutTheCollectionThePulseStillSounds)
{
	FAssetFiles::RemoveAsset(CollectionPath);
	ASSERT_TRUE(StartEngine());
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 150.f);
	EXPECT_EQ(TakeSounds().Num(), 1);
}

TEST_F(FScanPulseTest, WithoutTheSoundRingsRunSilently)
{
	// Has to happen before the engine starts, while the subsystem has not yet looked for its
	// sound.
	FAssetFiles::RemoveAsset(TEXT("/Game/TKVDemo/Audio/SFX_ScanPulse.SFX_ScanPulse"));
	StartWithTestCollection();
	EXPECT_EQ(Pulses()->GetPulseSound(), nullptr);
	UE::Random::FScriptedRandom Script({0});
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 150.f);
	EXPECT_TRUE(Pulses()->GetPulse(0).bActive);
	EXPECT_EQ(TakeSounds().Num(), 0);
	// No draw is used up when there is nothing to play, so other users of the random stream are
	// not shifted.
	EXPECT_EQ(Script.GetDrawCount(), 0);
}

TEST_F(FScanPulseTest, AReopenedLevelHasFreshSlotsAndSoundsAtOnce)
{
	// Opens a real map by name, because the test reopens the same level later.
	ASSERT_TRUE(StartEngine(TEXT("DuskvaleDemo")));
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 1e6f);
	ASSERT_EQ(TakeSounds().Num(), 1);
	// The level change is carried out on a later tick, hence the short frame before the checks.
	UGameplayStatics::OpenLevel(World(), FName(TEXT("DuskvaleDemo")), true, FString());
	Frame(0.01f);
	// Pulses() now looks in the new world; pointers taken from the old one must not be used past
	// this point.
	ASSERT_NE(Pulses(), nullptr);
	EXPECT_FALSE(Pulses()->GetPulse(0).bActive);
	// -1 marks that no sound has played, and lies far enough before time 0 for the first pulse to
	// pass the limit.
	EXPECT_EQ(Pulses()->GetLastPulseSoundTime(), -1.0);
	Pulses()->TriggerPulse(FVector::ZeroVector, FLinearColor::White, 1.f, 100.f, 1000.f);
	EXPECT_EQ(TakeSounds().Num(), 1) << "the first pulse of a new world always sounds";
}
