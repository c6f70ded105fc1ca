#include "DirectorTestFixture.h"

#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Headless/AudioRecordLog.h"
#include "RampageEnemy.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	constexpr float Dt = 1.f / 60.f;
} // namespace

/// The music and one-shot sounds of a whole run, read from the audio record.
class FDirectorMusicTest : public FDirectorWorldTest
{
protected:
	/// The volume records (fades out, volume adjustments) of Component made since record index From.
	TArray<FAudioRecord> VolumeRecords(const UAudioComponent* Component, int32 From = 0) const
	{
		TArray<FAudioRecord> Out;
		const TArray<FAudioRecord> All = GetAudioRecordLog().ToArray();
		for (int32 Index = From; Index < All.Num(); ++Index)
		{
			if (All[Index].Kind == EAudioRecordKind::ComponentVolume && All[Index].Component.Get() == Component)
			{
				Out.Add(All[Index]);
			}
		}
		return Out;
	}

	int32 RecordCount() const { return GetAudioRecordLog().ToArray().Num(); }
};

TEST_F(FDirectorMusicTest, EachPhaseFadesItsTrackOverItsOwnTime)
{
	ASSERT_TRUE(StartWorld());
	ARampageEnemy* Boss = World()->SpawnActorDeferred<ARampageEnemy>(ARampageEnemy::StaticClass(),
																	 FTransform(FVector(-3400.0, 0.0, 1700.0)));
	ASSERT_NE(Boss, nullptr);
	Boss->bWaitForActivation = true;
	Boss->FinishSpawning(FTransform(FVector(-3400.0, 0.0, 1700.0)));
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });

	// The full intro: the riser at 0.9, then at the end the reveal at 1.0 and the exploration music over 3 s.
	ASSERT_TRUE(RunUntil([this] { return Director->GetPhase() == ETKVDemoPhase::SpiderWave; }, 10.f, Dt));
	float Volume = 0.f;
	EXPECT_EQ(OneShots(TEXT("SFX_IntroRiser"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, 0.9f);
	EXPECT_EQ(OneShots(TEXT("SFX_RevealBoom"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, 1.f);
	UAudioComponent* Ambient = FAccess::AmbientComp(*Director);
	ASSERT_NE(Ambient, nullptr);
	EXPECT_TRUE(Ambient->IsPlaying());
	EXPECT_FLOAT_EQ(Ambient->VolumeMultiplier, 0.5f);
	TArray<FAudioRecord> Fades = VolumeRecords(Ambient);
	ASSERT_EQ(Fades.Num(), 1);
	EXPECT_FLOAT_EQ(Fades[0].Volume, 0.5f);
	EXPECT_FLOAT_EQ(Fades[0].FadeDuration, 3.f);

	// Taking the relic: the chime at 0.9 and the music out over 1.2 s.
	for (int32 Kill = 0; Kill < Director->SpiderKillGoal; ++Kill)
	{
		FAccess::SpiderDied(*Director);
	}
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Explore);
	int32 Mark = RecordCount();
	Player()->SetActorLocation(FVector(-2620.0, 0.0, 1300.0), false, nullptr, ETeleportType::TeleportPhysics);
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Cinematic);
	EXPECT_EQ(OneShots(TEXT("SFX_RelicChime"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, 0.9f);
	Fades = VolumeRecords(Ambient, Mark);
	ASSERT_EQ(Fades.Num(), 1);
	EXPECT_FLOAT_EQ(Fades[0].Volume, 0.f);
	EXPECT_FLOAT_EQ(Fades[0].FadeDuration, 1.2f);

	// The landing brings the boss music in over 0.2 s; the fight brings it to its volume over 0.5 s.
	RunFor(0.85f);
	ASSERT_EQ(FAccess::CineStep(*Director), 1);
	Mark = RecordCount();
	Boss->OnEntranceLanded.Broadcast();
	UAudioComponent* BossTrack = FAccess::BossComp(*Director);
	ASSERT_NE(BossTrack, nullptr);
	Fades = VolumeRecords(BossTrack, Mark);
	ASSERT_EQ(Fades.Num(), 1);
	EXPECT_FLOAT_EQ(Fades[0].FadeDuration, 0.2f);
	Mark = RecordCount();
	ASSERT_TRUE(RunUntil([this] { return Director->GetPhase() == ETKVDemoPhase::Boss; }, 5.f, Dt));
	Fades = VolumeRecords(BossTrack, Mark);
	ASSERT_EQ(Fades.Num(), 1);
	EXPECT_FLOAT_EQ(Fades[0].Volume, 0.5f);
	EXPECT_FLOAT_EQ(Fades[0].FadeDuration, 0.5f);

	// The death: the victory sound at 1.0 and the music out over 2.5 s.
	Mark = RecordCount();
	Boss->Die();
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
	EXPECT_EQ(OneShots(TEXT("SFX_Victory"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, 1.f);
	Fades = VolumeRecords(BossTrack, Mark);
	ASSERT_EQ(Fades.Num(), 1);
	EXPECT_FLOAT_EQ(Fades[0].Volume, 0.f);
	EXPECT_FLOAT_EQ(Fades[0].FadeDuration, 2.5f);

	// The card: the exploration music fades in again on its own component, over 4 s, to the music volume.
	ASSERT_FALSE(Ambient->IsPlaying());
	ASSERT_TRUE(RunUntil([this] { return FAccess::Victory(*Director) != nullptr; }, 4.f, Dt));
	EXPECT_EQ(FAccess::AmbientComp(*Director), Ambient);
	EXPECT_TRUE(Ambient->IsPlaying());
	RunFor(2.f);
	EXPECT_NEAR(Ambient->GetFadeVolume(), 0.25f, 0.02f);
}
