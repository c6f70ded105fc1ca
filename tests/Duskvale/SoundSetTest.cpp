/*
 * Checks how a sound set is filled from numbered assets and how one of its members is then played.
 * Load hands a base name and count to a UCrawlTestSoundOwner, whose construction fills the array
 * the tests inspect, while Register creates assets for names the tests make up. The playback tests
 * script the random draws, call PlayRandomSound and read the outcome from the audio record log.
 * That log and the registered assets outlive a single test, so SetUp and TearDown clear them.
 */
#include "CrawlTestFixture.h"

#include "Headless/RandomSource.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundWave.h"
#include "TKVSoundSet.h"
#include "Headless/AssetFiles.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	FString AudioPath(const FString& Name)
	{
		// An object path names the package and then the object in it, which is why the name goes
		// in twice: SFX_A gives /Game/TKVDemo/Audio/SFX_A.SFX_A.
		return FString::Printf(TEXT("/Game/TKVDemo/Audio/%s.%s"), *Name, *Name);
	}

	TArray<FString> NamesOf(const TArray<TObjectPtr<USoundBase>>& Set)
	{
		TArray<FString> Names;
		for (USoundBase* Sound : Set)
		{
			Names.Add(Sound ? Sound->GetName() : FString(TEXT("null")));
		}
		return Names;
	}
} // namespace

class FSoundSetTest : public FCrawlWorldTest
{
protected:
	void SetUp() override
	{
		FCrawlWorldTest::SetUp();
		GetAudioRecordLog().Reset();
		Context = SpawnPawn(FVector(0.0, 0.0, 5000.0));
	}

	void TearDown() override
	{
		for (const FString& Path : Registered)
		{
			FAssetFiles::RemoveAsset(Path);
		}
		GetAudioRecordLog().Reset();
		FCrawlWorldTest::TearDown();
	}

	USoundWave* Register(const FString& Name)
	{
		// Noted so that TearDown removes the asset again; otherwise later tests could still find
		// it.
		Registered.Add(AudioPath(Name));
		return FAssetFiles::CreateAsset<USoundWave>(AudioPath(Name));
	}

	TArray<TObjectPtr<USoundBase>> Load(const FString& BaseName, int32 Count,
										const TArray<USoundBase*>& Prefill = TArray<USoundBase*>())
	{
		// The settings travel through static state because NewObject has no parameter for them, so
		// they must be in place before the owner is constructed.
		UCrawlTestSoundOwner::SetNextSoundSet(BaseName, Count, Prefill);
		UCrawlTestSoundOwner* Owner = NewObject<UCrawlTestSoundOwner>(GetTransientPackage());
		// Cleared right away so that an owner created elsewhere does not inherit this request.
		UCrawlTestSoundOwner::SetNextSoundSet(FString(), 0);
		return Owner->Sounds;
	}

	AActor* Context = nullptr;
	TArray<FString> Registered;
};

TEST_F(FSoundSetTest, LoadsTheNumberedMembersInOrder)
{
	const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_SpiderSkitter"), 3);
	EXPECT_EQ(NamesOf(Set), (TArray<FString>{TEXT("SFX_SpiderSkitter_01"), TEXT("SFX_SpiderSkitter_02"),
											 TEXT("SFX_SpiderSkitter_03")}));
	ASSERT_EQ(Set.Num(), 3);
	EXPECT_FLOAT_EQ(Set[0]->GetDuration(), 0.4f);

	// A later owner finds the same loaded assets.
	const TArray<TObjectPtr<USoundBase>> Again = Load(TEXT("SFX_SpiderSkitter"), 3);
	ASSERT_EQ(Again.Num(), 3);
	// Comparing pointers rather than names shows that the second load reuses the object.
	EXPECT_EQ(Again[2].Get(), Set[2].Get());
}

TEST_F(FSoundSetTest, TheSpiderSetsAreInTheContent)
{
	EXPECT_EQ(Load(TEXT("SFX_HitChitin"), 2).Num(), 2);
	EXPECT_EQ(Load(TEXT("SFX_SpiderSkitter"), 3).Num(), 3);
	EXPECT_EQ(Load(TEXT("SFX_Explosion"), 2).Num(), 2);
}

TEST_F(FSoundSetTest, ACountBelowOneLoadsTheBaseNameItselfOnce)
{
	USoundWave* Single = Register(TEXT("SFX_CrawlTestSingle"));
	// A decoy: if a count below one were treated as a single numbered member, this asset would be
	// loaded instead of the bare name.
	Register(TEXT("SFX_CrawlTestSingle_01"));
	for (int32 Count : {0, -3})
	{
		SCOPED_TRACE(Count);
		const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_CrawlTestSingle"), Count);
		ASSERT_EQ(Set.Num(), 1);
		EXPECT_EQ(Set[0].Get(), Single);
	}
}

TEST_F(FSoundSetTest, MissingMembersAreSkippedAndLaterOnesMoveUp)
{
	Register(TEXT("SFX_CrawlTestGap_01"));
	EXPECT_EQ(NamesOf(Load(TEXT("SFX_CrawlTestGap"), 3)), (TArray<FString>{TEXT("SFX_CrawlTestGap_01")}));
	// Index and suffix part ways here: with 02 absent, 03 lands at index 1.
	Register(TEXT("SFX_CrawlTestGap_03"));
	EXPECT_EQ(NamesOf(Load(TEXT("SFX_CrawlTestGap"), 3)),
			  (TArray<FString>{TEXT("SFX_CrawlTestGap_01"), TEXT("SFX_CrawlTestGap_03")}));
	EXPECT_EQ(Load(TEXT("SFX_CrawlTestNowhere"), 4).Num(), 0);
}

TEST_F(FSoundSetTest, LoadingAppendsBehindWhatTheSetHolds)
{
	USoundWave* First = Register(TEXT("SFX_CrawlTestFirst"));
	const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_Explosion"), 2, {First});
	EXPECT_EQ(NamesOf(Set),
			  (TArray<FString>{TEXT("SFX_CrawlTestFirst"), TEXT("SFX_Explosion_01"), TEXT("SFX_Explosion_02")}));
}

struct FPickCase
{
	int32 RawPick;
	int32 RawPitch;
	float PitchMin;
	float PitchMax;
	int32 ExpectedIndex;
};

TEST_F(FSoundSetTest, PicksWithTheFirstDrawAndPitchesWithTheSecond)
{
	const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_SpiderSkitter"), 3);
	ASSERT_EQ(Set.Num(), 3);
	// The expected index is draw / 32767 * 3, rounded down: 10922 gives 0.99997 and picks 0, 10923
	// gives 1.00006 and picks 1, 21845 gives 2.00003 and picks 2. A draw of 32767 gives exactly 3,
	// one past the end, hence the limit.
	const FPickCase Cases[] = {
		{0, 0, 0.85f, 1.35f, 0},
		{10922, 32767, 0.85f, 1.35f, 0},
		{10923, 16384, 0.85f, 1.35f, 1},
		{21844, 100, 0.9f, 1.1f, 1},
		{21845, 100, 0.9f, 1.1f, 2},
		// Both ends of the range occur, and the top draw is limited to the last member.
		{32767, 32767, 0.85f, 1.35f, 2},
		// Only the low 15 bits count.
		{0x40000 + 10923, 0x10000, 0.9f, 1.2f, 1},
		{5000, 12345, 1.f, 1.f, 0},
		{30000, 20000, 1.2f, 0.8f, 2},
	};
	const FVector Location(10.0, 20.0, 30.0);
	for (const FPickCase& Case : Cases)
	{
		SCOPED_TRACE(Case.RawPick);
		GetAudioRecordLog().Reset();
		UE::Random::FScriptedRandom Script({Case.RawPick, Case.RawPitch});
		PlayRandomSound(Context, Set, Location, 0.55f, Case.PitchMin, Case.PitchMax);
		EXPECT_EQ(Script.GetDrawCount(), 2);
		ASSERT_EQ(GetAudioRecordLog().Num(), 1);
		const FAudioRecord& Record = GetAudioRecordLog()[0];
		EXPECT_EQ(Record.Kind, EAudioRecordKind::PlayAtLocation);
		EXPECT_EQ(Record.Sound.Get(), Set[Case.ExpectedIndex].Get());
		EXPECT_EQ(Record.Location, Location);
		EXPECT_EQ(Record.Rotation, FRotator::ZeroRotator);
		EXPECT_FLOAT_EQ(Record.Volume, 0.55f);
		EXPECT_EQ(Record.StartTime, 0.f);
		// The mask turns 0x10000 into 0, which gives the minimum pitch of 0.9. Reversed bounds
		// work too: from 1.2 to 0.8, a draw of 20000 gives 1.2 - 0.4 * 0.61037 = 0.95585.
		const double Fraction = double(Case.RawPitch & 0x7FFF) / 32767.0;
		EXPECT_NEAR(Record.Pitch, Case.PitchMin + Fraction * (Case.PitchMax - Case.PitchMin), 1e-6);
		EXPECT_GE(Record.Pitch, FMath::Min(Case.PitchMin, Case.PitchMax) - 1e-6f);
		EXPECT_LE(Record.Pitch, FMath::Max(Case.PitchMin, Case.PitchMax) + 1e-6f);
	}
}

TEST_F(FSoundSetTest, ASetOfOneAlwaysPlaysItsMember)
{
	Register(TEXT("SFX_CrawlTestOnly"));
	const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_CrawlTestOnly"), 0);
	ASSERT_EQ(Set.Num(), 1);
	// Three plays take two draws each, pick then pitch, so the picks are 0, 16000 and 32767 and
	// the pitch rises from 0.9 to 1.2.
	UE::Random::FScriptedRandom Script({0, 0, 16000, 16000, 32767, 32767});
	for (int32 Play = 0; Play < 3; ++Play)
	{
		PlayRandomSound(Context, Set, FVector::ZeroVector, 1.f, 0.9f, 1.2f);
	}
	ASSERT_EQ(GetAudioRecordLog().Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(GetAudioRecordLog()[Index].Sound.Get(), Set[0].Get());
	}
	EXPECT_NEAR(GetAudioRecordLog()[0].Pitch, 0.9f, 1e-6);
	EXPECT_NEAR(GetAudioRecordLog()[2].Pitch, 1.2f, 1e-6);
}

TEST_F(FSoundSetTest, NothingPlaysWithoutASoundAContextOrAVolume)
{
	const TArray<TObjectPtr<USoundBase>> Set = Load(TEXT("SFX_SpiderSkitter"), 3);
	TArray<TObjectPtr<USoundBase>> WithNull = Set;
	WithNull[1] = nullptr;
	const TArray<TObjectPtr<USoundBase>> Empty;

	struct FSilentCase
	{
		const char* Name;
		const UObject* Context;
		const TArray<TObjectPtr<USoundBase>>* Sounds;
		float Volume;
		// A count of 1 means that the pick was drawn but the call ended before drawing a pitch.
		int64 ExpectedDraws;
	};
	const FSilentCase Cases[] = {
		{"empty set draws nothing", Context, &Empty, 1.f, 0},
		{"null member after the pick", Context, &WithNull, 1.f, 1},
		{"no world context", nullptr, &Set, 1.f, 1},
		{"zero volume", Context, &Set, 0.f, 1},
		{"negative volume", Context, &Set, -1.f, 1},
	};
	for (const FSilentCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// 16384 / 32767 * 3 is 1.50005, so the pick is index 1, the member that WithNull has set
		// to null.
		UE::Random::FScriptedRandom Script({16384, 16384});
		PlayRandomSound(Case.Context, *Case.Sounds, FVector::ZeroVector, Case.Volume, 0.9f, 1.1f);
		EXPECT_EQ(Script.GetDrawCount(), Case.ExpectedDraws);
		EXPECT_EQ(GetAudioRecordLog().Num(), 0);
	}
}
