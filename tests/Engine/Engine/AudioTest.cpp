/*
 * Plays sounds through UGameplayStatics and audio components in a test world, then checks the
 * entries that the audio record log collected. The log is reached through a global accessor, so
 * each test, and each row of the duration test, resets it before playing anything; the record
 * indices depend on that. Time passes only through explicit world ticks of 0.1 s, which is what
 * ends sounds and fades.
 */
#include "DuskvaleTestWorld.h"
#include "WorldCollisionTestFixture.h"

#include "Components/AudioComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundWave.h"

// These cases read the layer's records, which the base test world switches on.
namespace
{
	class Audio : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	// Duration and looping are all that the playback tests need. A duration of 0 stands for a
	// sound of unknown length, which does not end by itself.
	USoundWave* MakeSound(float Duration, bool bLooping = false)
	{
		USoundWave* Sound = NewObject<USoundWave>(GetTransientPackage());
		Sound->Duration = Duration;
		Sound->bLooping = bLooping;
		return Sound;
	}
} // namespace

TEST_F(Audio, FireAndForgetSoundsAreRecorded)
{
	FCollisionTestWorld W;
	GetAudioRecordLog().Reset();
	USoundWave* Sound = MakeSound(1.f);
	// No tick follows before the sounds are played, so the records must carry exactly this time.
	W.World->SetTimeSeconds(12.5);
	UGameplayStatics::PlaySoundAtLocation(W.World, Sound, FVector(1, 2, 3), FRotator(0, 90, 0), 0.75f, 1.1f);
	UGameplayStatics::PlaySoundAtLocation(W.World, Sound, FVector(4, 5, 6));
	UGameplayStatics::PlaySound2D(W.World, Sound, 0.5f, 0.9f);
	// This call has no sound and the next has no world; neither leaves a record, so five calls
	// give three entries.
	UGameplayStatics::PlaySoundAtLocation(W.World, nullptr, FVector(1, 2, 3), FRotator::ZeroRotator);
	UGameplayStatics::PlaySound2D(nullptr, Sound);
	const TArray<FAudioRecord> Records = GetAudioRecordLog().ToArray();
	ASSERT_EQ(Records.Num(), 3) << "nothing without a sound or a world";
	EXPECT_EQ(Records[0].Kind, EAudioRecordKind::PlayAtLocation);
	EXPECT_EQ(Records[0].Sound.Get(), Sound);
	EXPECT_EQ(Records[0].Location, FVector(1, 2, 3));
	EXPECT_EQ(Records[0].Rotation, FRotator(0, 90, 0));
	EXPECT_FLOAT_EQ(Records[0].Volume, 0.75f);
	EXPECT_FLOAT_EQ(Records[0].Pitch, 1.1f);
	EXPECT_FALSE(Records[0].b2D);
	EXPECT_DOUBLE_EQ(Records[0].WorldTime, 12.5);
	// The second call leaves out volume and pitch, so its record shows the default volume of 1.
	EXPECT_EQ(Records[1].Location, FVector(4, 5, 6));
	EXPECT_FLOAT_EQ(Records[1].Volume, 1.f);
	EXPECT_EQ(Records[2].Kind, EAudioRecordKind::Play2D);
	EXPECT_TRUE(Records[2].b2D);
	EXPECT_FLOAT_EQ(Records[2].Pitch, 0.9f);
}

TEST_F(Audio, SpawnedSoundsPlayForTheirDuration)
{
	struct FRow
	{
		const char* Name;
		float Duration;
		bool bLooping;
		int32 FramesPlaying; // frames of 0.1 s after which it still plays
		bool bFinishes;
	};
	// The 0.5 s sound still plays after 4 frames (0.4 s) and is over after the two extra ticks
	// (0.6 s). The other two rows must still play after 52 frames, or 5.2 s.
	const FRow Rows[] = {{"half a second", 0.5f, false, 4, true},
						 {"looping", 0.5f, true, 50, false},
						 {"unknown length", 0.f, false, 50, false}};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		GetAudioRecordLog().Reset();
		UAudioComponent* Audio = UGameplayStatics::SpawnSoundAtLocation(W.World, MakeSound(Row.Duration, Row.bLooping),
																		FVector(7, 8, 9), FRotator::ZeroRotator, 0.6f);
		ASSERT_NE(Audio, nullptr) << Row.Name;
		EXPECT_TRUE(Audio->IsPlaying()) << Row.Name;
		const FAudioRecord* Played = GetAudioRecordLog().Last();
		ASSERT_NE(Played, nullptr);
		EXPECT_EQ(Played->Kind, EAudioRecordKind::ComponentPlay);
		EXPECT_EQ(Played->Location, FVector(7, 8, 9));
		EXPECT_FLOAT_EQ(Played->Volume, 0.6f);
		for (int32 Frame = 0; Frame < Row.FramesPlaying; ++Frame)
		{
			W.World->Tick(LEVELTICK_All, 0.1f);
		}
		EXPECT_TRUE(Audio->IsPlaying()) << Row.Name;
		W.World->Tick(LEVELTICK_All, 0.1f);
		W.World->Tick(LEVELTICK_All, 0.1f);
		// The negation lets one expectation serve both outcomes: a finished sound must have
		// stopped, an endless one must not.
		EXPECT_EQ(!Audio->IsPlaying(), Row.bFinishes) << Row.Name;
		EXPECT_EQ(!IsValid(Audio), Row.bFinishes) << Row.Name << ": auto-destroyed when done";
	}
}

TEST_F(Audio, ComponentControlsAreRecorded)
{
	FCollisionTestWorld W;
	GetAudioRecordLog().Reset();
	AActor* Owner = nullptr;
	USphereComponent* Root = W.Add<USphereComponent>(FVector(100, 0, 0), FRotator::ZeroRotator, true, &Owner);
	// The offset is relative to the parent: (100, 0, 0) plus (0, 0, 50) gives the world location
	// checked below, as the parent is not rotated.
	UAudioComponent* Audio = UGameplayStatics::SpawnSoundAttached(MakeSound(10.f), Root, NAME_None, FVector(0, 0, 50));
	ASSERT_NE(Audio, nullptr);
	EXPECT_EQ(Audio->GetComponentLocation(), FVector(100, 0, 50));
	Audio->SetVolumeMultiplier(0.3f);
	Audio->SetPitchMultiplier(1.5f);
	// Duration comes first, then the target level; the record holds the target 0.2 and the fade
	// time of 1 s at once, without waiting for the fade.
	Audio->AdjustVolume(1.f, 0.2f);
	Audio->FadeOut(0.5f, 0.f);
	EXPECT_TRUE(Audio->IsPlaying());
	// Six ticks make 0.6 s, past the 0.5 s fade but far from the sound's own 10 s, so the stop can
	// only come from the fade-out.
	for (int32 Frame = 0; Frame < 6; ++Frame)
	{
		W.World->Tick(LEVELTICK_All, 0.1f);
	}
	EXPECT_FALSE(Audio->IsPlaying()) << "the fade-out ended it";
	const TArray<FAudioRecord> Records = GetAudioRecordLog().ToArray();
	TArray<EAudioRecordKind> Kinds;
	for (const FAudioRecord& Record : Records)
	{
		Kinds.Add(Record.Kind);
	}
	// The fade-out accounts for the last two entries: a volume change when it is requested and a
	// stop when it completes.
	const TArray<EAudioRecordKind> Expected = {EAudioRecordKind::ComponentPlay,	  EAudioRecordKind::ComponentVolume,
											   EAudioRecordKind::ComponentPitch,  EAudioRecordKind::ComponentVolume,
											   EAudioRecordKind::ComponentVolume, EAudioRecordKind::ComponentStop};
	// Fatal on a mismatch, because the loop and the checks after it index both arrays by position.
	ASSERT_EQ(Kinds.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Kinds[Index], Expected[Index]) << Index;
	}
	EXPECT_FLOAT_EQ(Records[1].Volume, 0.3f);
	EXPECT_FLOAT_EQ(Records[2].Pitch, 1.5f);
	EXPECT_FLOAT_EQ(Records[3].Volume, 0.2f);
	EXPECT_FLOAT_EQ(Records[3].FadeDuration, 1.f);

	Audio = UGameplayStatics::SpawnSound2D(W.World, MakeSound(1.f));
	ASSERT_NE(Audio, nullptr);
	EXPECT_TRUE(GetAudioRecordLog().Last()->b2D);
	// Stop takes effect at once; no tick is needed before the state and the record show it.
	Audio->Stop();
	EXPECT_FALSE(Audio->IsPlaying());
	EXPECT_EQ(GetAudioRecordLog().Last()->Kind, EAudioRecordKind::ComponentStop);
}
