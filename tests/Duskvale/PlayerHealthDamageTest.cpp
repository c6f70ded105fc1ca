/*
 * Covers what happens to a player's health when damage, healing and gunfire reach the health
 * component, including the sounds, screen effect, camera motion, widget and events that follow.
 * The usual path is to bind a listener, send damage or call the component, and then read its state
 * at once or after a chosen number of frames. Flash, trauma and kick fade with time, so values
 * read before a frame are the raw ones and later ones include decay. Scripted random draws pin
 * down sound choice, pitch and kick, which makes the order of draws part of the tested behaviour.
 */
#include "HealthTestFixture.h"
#include "TableTests.h"

#include "Headless/GameViewportWidgets.h"
#include "Camera/CameraComponent.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Headless/RandomSource.h"
#include "Sound/SoundBase.h"
#include "TimerManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
	using Access = FPlayerHealthComponentTestAccess;

	constexpr float Frame60 = 1.f / 60.f;
	// Feeds the rows that check that a not-a-number amount changes nothing. Such a value fails
	// ordered comparisons, so a plain test for "less than or equal to zero" would let it through.
	const float NaN = std::numeric_limits<float>::quiet_NaN();

	// Amounts are applied in order with no frame between them. The other fields describe the state
	// after the last one, before anything has decayed.
	struct FDamageCase
	{
		const char* Name;
		std::vector<float> Amounts;
		float Health;
		float Flash;
		float Trauma;
		/// Volume of each hurt sound, in order.
		std::vector<float> HurtVolumes;
		std::vector<std::string> Events;
		bool bDead;
	};

	// The two overloads turn the listener's entries and the table's entries into the same
	// space-separated form, so one string comparison covers content, number and order. An empty
	// list gives an empty string.
	std::string Join(const TArray<FString>& Entries)
	{
		std::string Out;
		for (const FString& Entry : Entries)
		{
			Out += (Out.empty() ? "" : " ") + std::string(*Entry);
		}
		return Out;
	}

	std::string Join(const std::vector<std::string>& Entries)
	{
		std::string Out;
		for (const std::string& Entry : Entries)
		{
			Out += (Out.empty() ? "" : " ") + Entry;
		}
		return Out;
	}
} // namespace

class FPlayerHealthDamageTest : public FHealthWorldTest
{
protected:
	void SetUp() override
	{
		FHealthWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
		ASSERT_NE(PlayerHealth(), nullptr);
		// The first frame creates the widget for the local player.
		Frame(Frame60);
		// Sounds from startup and the first frame are dropped, so tests count just what they
		// cause.
		GetAudioRecordLog().Reset();
	}
};

/// The engine started by the test itself.
using FPlayerHealthStartTest = FHealthWorldTest;

namespace
{
	// Hurt volume follows 0.4 + 0.025 per point, capped at 1: 10 points give 0.65, 20 give 0.9 and
	// 75 would give 2.275, so 1. The reported change is the health really lost, so 40 points
	// against the remaining 25 are reported as -25. Ignored amounts leave no sound, no event and
	// no flash, and the same holds for hits after death.
	const FDamageCase DamageRows[] = {
		{"one point still hits hard", {1.f}, 99.f, 0.485f, 0.53f, {0.425f}, {"Changed(99.0,-1.0)"}, false},
		{"zero is ignored", {0.f}, 100.f, 0.f, 0.f, {}, {}, false},
		{"negative is ignored", {-10.f}, 100.f, 0.f, 0.f, {}, {}, false},
		{"not a number is ignored", {NaN}, 100.f, 0.f, 0.f, {}, {}, false},
		{"hits add up and saturate",
		 {10.f, 20.f},
		 70.f,
		 1.f,
		 1.f,
		 {0.65f, 0.9f},
		 {"Changed(90.0,-10.0)", "Changed(70.0,-20.0)"},
		 false},
		{"overkill reports the loss down to zero",
		 {75.f, 40.f},
		 0.f,
		 1.f,
		 1.f,
		 {1.f, 1.f},
		 {"Changed(25.0,-75.0)", "Changed(0.0,-25.0)", "Died"},
		 true},
		{"exact kill", {100.f}, 0.f, 1.f, 1.f, {1.f}, {"Changed(0.0,-100.0)", "Died"}, true},
		{"no damage after death", {100.f, 50.f, 5.f}, 0.f, 1.f, 1.f, {1.f}, {"Changed(0.0,-100.0)", "Died"}, true},
	};

	void PrintTo(const FDamageCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthDamageSequenceTest : public FPlayerHealthDamageTest, public testing::WithParamInterface<FDamageCase>
{
};

TEST_P(FPlayerHealthDamageSequenceTest, DamageSequencesGiveHealthFeedbackSoundsAndEvents)
{
	const FDamageCase& Case = GetParam();
	UPlayerHealthComponent* Health = PlayerHealth();
	ASSERT_NE(Health, nullptr);
	// The listener is bound before the first hit, so its list starts with that hit.
	UHealthTestListener* Listener = Listen(Health);

	// Straight through the owner's any-damage event: the generic damage call never delivers 0.
	for (float Amount : Case.Amounts)
	{
		Player()->OnTakeAnyDamage.Broadcast(Player(), Amount, nullptr, nullptr, nullptr);
	}

	EXPECT_FLOAT_EQ(Health->GetHealth(), Case.Health);
	// No frame has run since the hits, so flash and trauma are compared without decay.
	EXPECT_NEAR(Access::Flash(*Health), Case.Flash, 1e-6f);
	EXPECT_NEAR(Access::Trauma(*Health), Case.Trauma, 1e-6f);
	EXPECT_EQ(Health->IsDead(), Case.bDead);
	EXPECT_EQ(Join(Listener->Events), Join(Case.Events));

	const TArray<FAudioRecord> Hurt = SoundsPlayed(TEXT("SFX_HitFlesh"));
	// The count is asserted first, since the loop indexes the table's volumes by the recorded
	// sounds.
	ASSERT_EQ(Hurt.Num(), int32(Case.HurtVolumes.size()));
	for (int32 Index = 0; Index < Hurt.Num(); ++Index)
	{
		EXPECT_NEAR(Hurt[Index].Volume, Case.HurtVolumes[Index], 1e-6f);
		// The pitch is drawn at random here, so just its range is checked. The exact ends are
		// covered with scripted draws in the sound rows.
		EXPECT_GE(Hurt[Index].Pitch, 0.85f);
		EXPECT_LE(Hurt[Index].Pitch, 1.0f);
		EXPECT_TRUE(Hurt[Index].Location.Equals(Player()->GetActorLocation(), 1e-3));
	}

	// The widget follows every change.
	UPlayerHealthWidget* Widget = Health->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	UTextBlock* Readout = FPlayerHealthWidgetTestAccess::HealthText(*Widget);
	ASSERT_NE(Readout, nullptr);
	// The readout rounds up, so a player with a fraction of a point left is not shown as having
	// zero.
	EXPECT_EQ(Readout->GetText().ToString(), FString::Printf(TEXT("%d / 100"), int32(std::ceil(Case.Health))));
	const UTextBlock* DeathText = FPlayerHealthWidgetTestAccess::DeathText(*Widget);
	ASSERT_NE(DeathText, nullptr);
	EXPECT_EQ(DeathText->GetVisibility(),
			  Case.bDead ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthDamageSequenceTest, testing::ValuesIn(DamageRows), FRowName());

TEST_F(FPlayerHealthDamageTest, ListenersSeeEachStepAlreadyApplied)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UPlayerHealthWidget* Widget = Health->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	UHealthTestListener* Listener = Listen(Health);
	// What a script bound to the events sees: the readout is already updated, and death comes after the last change.
	Listener->Snapshot = [this, Health, Widget](const TCHAR* Event)
	{
		// The text is built inside the callback, so it captures the state at the moment of the
		// event and not after the damage call returns.
		return FString::Printf(
			TEXT("%s: text %s, dead %d, death shown %d, input %d, hurt sounds %d, timer %d"), Event,
			*FPlayerHealthWidgetTestAccess::HealthText(*Widget)->GetText().ToString(), Health->IsDead(),
			FPlayerHealthWidgetTestAccess::DeathText(*Widget)->GetVisibility() == ESlateVisibility::HitTestInvisible,
			Player()->InputEnabled(), SoundsPlayed(TEXT("SFX_HitFlesh")).Num(),
			World()->GetTimerManager().IsTimerActive(FPlayerHealthComponentTestAccess::RestartTimer(*Health)));
	};
	// The first hit leaves 60. The second asks for 80 and takes the remaining 60, so both the
	// change to zero and the death come from one call.
	Damage(Player(), 40.f);
	Damage(Player(), 80.f);
	// The lethal hit reports its change while the player still counts as alive, then marks him
	// dead, shows the death text and sends Died. Input is still on and no timer runs at that
	// point, so both are dealt with after the listeners return; the check below finds input off.
	const TArray<FString> Expected = {
		TEXT("Changed: text 60 / 100, dead 0, death shown 0, input 1, hurt sounds 1, timer 0"),
		TEXT("Changed: text 0 / 100, dead 0, death shown 0, input 1, hurt sounds 2, timer 0"),
		TEXT("Died: text 0 / 100, dead 1, death shown 1, input 1, hurt sounds 2, timer 0"),
	};
	EXPECT_EQ(Listener->Snapshots, Expected);
	EXPECT_FALSE(Player()->InputEnabled());
}

namespace
{
	// Chooses which call triggers the sound: a hit, a shot or a walking frame.
	enum class EEvent
	{
		Hurt,
		Shot,
		Step,
	};
	struct FSoundCase
	{
		const char* Name;
		EEvent Event;
		/// The pick and the pitch draw.
		int32 Pick;
		// A raw draw between 0 and 32767. The lower end gives the lowest pitch of the range and
		// the upper end the highest, just as the pick goes from the first member of the set to the
		// last.
		int32 PitchDraw;
		const TCHAR* Sound;
		float Volume;
		float Pitch;
	};
	// The hurt rows use a hit of 8 points, so their volume is 0.4 + 0.2 = 0.6. Testing both ends
	// of the pick and the pitch shows that the last member and the top pitch can be reached.
	const FSoundCase SoundRows[] = {
		{"hurt, first member, lowest pitch", EEvent::Hurt, 0, 0, TEXT("SFX_HitFlesh_01"), 0.4f + 0.025f * 8.f, 0.85f},
		{"hurt, last member, highest pitch", EEvent::Hurt, 32767, 32767, TEXT("SFX_HitFlesh_03"), 0.4f + 0.025f * 8.f,
		 1.0f},
		{"shot, first member, lowest pitch", EEvent::Shot, 0, 0, TEXT("SFX_GunShot_01"), 0.7f, 0.94f},
		{"shot, last member, highest pitch", EEvent::Shot, 32767, 32767, TEXT("SFX_GunShot_03"), 0.7f, 1.08f},
		{"step, first member, lowest pitch", EEvent::Step, 0, 0, TEXT("SFX_Footstep_01"), 0.45f, 0.9f},
		{"step, last member, highest pitch", EEvent::Step, 32767, 32767, TEXT("SFX_Footstep_04"), 0.45f, 1.1f},
	};

	void PrintTo(const FSoundCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthFeedbackSoundTest : public FPlayerHealthDamageTest, public testing::WithParamInterface<FSoundCase>
{
};

TEST_P(FPlayerHealthFeedbackSoundTest, FeedbackSoundsUseTheirSetsAndPitchRanges)
{
	const FSoundCase& Case = GetParam();
	if (Case.Event == EEvent::Step)
	{
		// Walking at 500 cm/s: the preset 0.25 s plus 0.1 s of walking stays below the 0.4 s interval.
		HoldPlayerMovement(MOVE_Walking, FVector::ZeroVector);
		Frame(0.1f);
		HoldPlayerMovement(MOVE_Walking, FVector(500.0, 0.0, 0.0));
		Frame(0.1f);
		// Whatever the setup frames recorded is dropped, so the one sound expected later is the
		// step itself.
		GetAudioRecordLog().Reset();
	}
	// The script starts after the setup frames, so they cannot use up its draws. The first two
	// values go to the pick and the pitch; the trailing zeros serve the yaw and roll draws that a
	// shot makes after its sound.
	UE::Random::FScriptedRandom Script({Case.Pick, Case.PitchDraw, 0, 0});
	switch (Case.Event)
	{
		case EEvent::Hurt:
			Damage(Player(), 8.f);
			break;
		case EEvent::Shot:
			PlayerHealth()->AddFireShake(1.f);
			break;
		case EEvent::Step:
			// The step time goes from 0.35 s to 0.41 s, which crosses the 0.4 s interval once.
			Frame(0.06f);
			break;
	}
	const TArray<FAudioRecord> Played = SoundsPlayed(TEXT("SFX_"));
	ASSERT_EQ(Played.Num(), 1);
	const USoundBase* Sound = Played[0].Sound.Get();
	ASSERT_NE(Sound, nullptr);
	EXPECT_EQ(Sound->GetName(), FString(Case.Sound));
	EXPECT_NEAR(Played[0].Volume, Case.Volume, 1e-6f);
	EXPECT_NEAR(Played[0].Pitch, Case.Pitch, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthFeedbackSoundTest, testing::ValuesIn(SoundRows), FRowName());

TEST_F(FPlayerHealthDamageTest, DeathDisablesInputAndStartsOneRestartTimer)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UHealthTestListener* Listener = Listen(Health);
	ASSERT_TRUE(Player()->InputEnabled());

	Damage(Player(), 150.f);
	EXPECT_TRUE(Health->IsDead());
	EXPECT_FALSE(Player()->InputEnabled());
	const FTimerHandle Timer = Access::RestartTimer(*Health);
	ASSERT_TRUE(World()->GetTimerManager().IsTimerActive(Timer));
	// No frame has run since the death, so the full 3 s delay is still left.
	EXPECT_NEAR(World()->GetTimerManager().GetTimerRemaining(Timer), 3.f, 1e-4f);

	// A second lethal hit does nothing: no event, no sound, the same timer.
	GetAudioRecordLog().Reset();
	Damage(Player(), 150.f);
	EXPECT_EQ(Listener->NumDied, 1);
	EXPECT_EQ(SoundsPlayed(TEXT("SFX_")).Num(), 0);
	// An equal handle means that the second hit did not replace the timer, which would have put
	// off the restart.
	EXPECT_TRUE(Access::RestartTimer(*Health) == Timer);

	// Dead stays dead: healing does nothing.
	Health->Heal(50.f);
	EXPECT_EQ(Health->GetHealth(), 0.f);
	// The two entries are the change and the death from the first hit. Neither the second hit nor
	// the healing added one.
	EXPECT_EQ(Listener->Events.Num(), 2);
}

TEST_F(FPlayerHealthDamageTest, NoRestartDelayKeepsThePlayerDead)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	Health->RestartDelayOnDeath = 0.f;
	UWorld* StartWorld = World();
	Damage(Player(), 100.f);
	EXPECT_TRUE(Health->IsDead());
	// With a delay of zero the timer is not set at all, as opposed to firing at once.
	EXPECT_FALSE(Access::RestartTimer(*Health).IsValid());
	// This makes 15 s of game time, five times the 3 s delay used otherwise, so a restart would
	// have happened by now. The unchanged world pointer shows that none did.
	Frames(300, 0.05f);
	EXPECT_EQ(World(), StartWorld);
	EXPECT_TRUE(Health->IsDead());
}

namespace
{
	// Amount is healed after DamageFirst has been taken. An empty Event means that no event may be
	// sent.
	struct FHealCase
	{
		const char* Name;
		float DamageFirst;
		float Amount;
		float Health;
		const char* Event;
	};
	// The event carries the health really gained: 100 points on top of 60 are reported as 40.
	// Healing at full health still sends an event with a change of 0.0, whereas zero, negative and
	// not-a-number amounts send none.
	const FHealCase HealRows[] = {
		{"heal part of a loss", 40.f, 15.f, 75.f, "Changed(75.0,15.0)"},
		{"heal stops at the maximum", 40.f, 100.f, 100.f, "Changed(100.0,40.0)"},
		{"heal at full health reports no change", 0.f, 10.f, 100.f, "Changed(100.0,0.0)"},
		{"zero heal is ignored", 40.f, 0.f, 60.f, ""},
		{"negative heal is ignored", 40.f, -5.f, 60.f, ""},
		{"not-a-number heal is ignored", 40.f, NaN, 60.f, ""},
	};

	void PrintTo(const FHealCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthHealTest : public FPlayerHealthDamageTest, public testing::WithParamInterface<FHealCase>
{
};

TEST_P(FPlayerHealthHealTest, HealClampsAndAlwaysReports)
{
	const FHealCase& Case = GetParam();
	UPlayerHealthComponent* Health = PlayerHealth();
	if (Case.DamageFirst > 0.f)
	{
		Damage(Player(), Case.DamageFirst);
	}
	// The listener is bound and the log cleared after the damage, so what they hold comes from the
	// healing alone.
	UHealthTestListener* Listener = Listen(Health);
	GetAudioRecordLog().Reset();
	Health->Heal(Case.Amount);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Case.Health);
	EXPECT_EQ(Join(Listener->Events), std::string(Case.Event));
	EXPECT_EQ(GetAudioRecordLog().Num(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthHealTest, testing::ValuesIn(HealRows), FRowName());

TEST_F(FPlayerHealthDamageTest, PercentIsNotClampedAndZeroWithoutMaximum)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	EXPECT_FLOAT_EQ(Health->GetHealthPercent(), 1.f);
	// Lowering the maximum does not lower the current health, so 100 / 50 gives 2. With a maximum
	// of zero the result is 0, which avoids a division by zero.
	Health->MaxHealth = 50.f;
	EXPECT_FLOAT_EQ(Health->GetHealthPercent(), 2.f);
	Health->MaxHealth = 0.f;
	EXPECT_EQ(Health->GetHealthPercent(), 0.f);
}

TEST_F(FPlayerHealthDamageTest, HitFeedbackRaisesFlashAndTraumaOnly)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UHealthTestListener* Listener = Listen(Health);
	// One point gives the same flash and trauma as one point of real damage in the damage rows,
	// but health, events and sounds stay untouched.
	Health->PlayHitFeedback(1.f);
	EXPECT_NEAR(Access::Flash(*Health), 0.485f, 1e-6f);
	EXPECT_NEAR(Access::Trauma(*Health), 0.53f, 1e-6f);
	Health->PlayHitFeedback(30.f);
	EXPECT_EQ(Access::Flash(*Health), 1.f);
	EXPECT_EQ(Access::Trauma(*Health), 1.f);
	EXPECT_EQ(Health->GetHealth(), 100.f);
	EXPECT_TRUE(Listener->Events.IsEmpty());
	EXPECT_EQ(GetAudioRecordLog().Num(), 0);
}

TEST_F(FPlayerHealthDamageTest, VignetteSettlesOnTheLowHealthTerm)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UMaterialInstanceDynamic* MID = Access::ScreenMID(*Health);
	ASSERT_NE(MID, nullptr);
	UCameraComponent* Camera = Player()->Camera;
	// The component adds its material to the camera as a single blendable of full weight. The
	// effect's strength is then steered by the Intensity parameter, not by that weight.
	ASSERT_EQ(Camera->PostProcessSettings.WeightedBlendables.Array.Num(), 1);
	EXPECT_EQ(Camera->PostProcessSettings.WeightedBlendables.Array[0].Object, MID);
	EXPECT_EQ(Camera->PostProcessSettings.WeightedBlendables.Array[0].Weight, 1.f);
	EXPECT_EQ(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 0.f);

	// 80 damage: the flash saturates, then fades linearly at 1.6 per second onto the low-health term.
	Damage(Player(), 80.f);
	Frame(0.25f);
	// The flash starts at 1 and loses 0.4 in 0.25 s, so 0.6 is left. That is above the low-health
	// term, so it is what shows.
	EXPECT_NEAR(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 1.f - 0.25f * 1.6f, 1e-5f);
	Frames(10, 0.1f);
	// The term rises from 0 at 35 % health to 0.3 at zero health. With 20 of 100 points left it is
	// (1 - 0.571) * 0.3, about 0.129.
	const float LowHealth = (1.f - 0.2f / 0.35f) * 0.3f;
	EXPECT_NEAR(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), LowHealth, 1e-5f);

	// Healing to 35 points lands exactly on the threshold, where the term is zero.
	Health->Heal(15.f);
	Frame(0.1f);
	EXPECT_EQ(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 0.f);

	// Without a maximum the health percentage counts as 0, so the term takes its full 0.3.
	Health->MaxHealth = 0.f;
	Frame(0.1f);
	EXPECT_NEAR(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 0.3f, 1e-6f);

	Health->MaxHealth = 100.f;
	Damage(Player(), 100.f);
	// A full flash fades in 0.625 s, so after 2 s the value of 1 comes from being dead and not
	// from the hit. The time also stays below the 3 s restart delay.
	Frames(20, 0.1f);
	EXPECT_EQ(MID->K2_GetScalarParameterValue(FName(TEXT("Intensity"))), 1.f);
}

TEST_F(FPlayerHealthDamageTest, CameraShakesWithTraumaAndReturnsToItsBase)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UCameraComponent* Camera = Player()->Camera;
	const FRotator Base = Access::BaseCameraRotation(*Health);
	EXPECT_TRUE(Base.Equals(FRotator(-5.0, 10.0, 0.0), 1e-6));
	// A frame without trauma or kick must leave the camera exactly at its base.
	Frame(0.1f);
	EXPECT_TRUE(Camera->GetRelativeRotation().Equals(Base, 1e-9));

	// A hit of 30 points saturates trauma at 1, which gives the decay below a known start.
	Health->PlayHitFeedback(30.f);
	const float TimeBefore = Access::ShakeTime(*Health);
	Frame(0.1f);
	// The noise time runs at ShakeFrequency; each axis reads its own stretch of the noise, scaled by its amplitude and
	// by the square of the trauma left after this frame's decay.
	const float Time = Access::ShakeTime(*Health);
	EXPECT_NEAR(Time - TimeBefore, 0.1f * 18.f, 1e-4f);
	const float Trauma = Access::Trauma(*Health);
	// Trauma has dropped by 0.15 to 0.85, so the square used below is about 0.72.
	EXPECT_NEAR(Trauma, 1.f - 0.1f * 1.5f, 1e-6f);
	const FRotator Shaken = Camera->GetRelativeRotation();
	const double Square = double(Trauma) * Trauma;
	EXPECT_NEAR(Shaken.Pitch, Base.Pitch + Square * 4.0 * FMath::PerlinNoise1D(Time), 1e-6);
	EXPECT_NEAR(Shaken.Yaw, Base.Yaw + Square * 4.0 * FMath::PerlinNoise1D(Time + 37.1f), 1e-6);
	EXPECT_NEAR(Shaken.Roll, Base.Roll + Square * 6.0 * FMath::PerlinNoise1D(Time + 71.7f), 1e-6);
	// Guards against a pass in which the noise happened to be zero on each axis and nothing had
	// moved.
	EXPECT_FALSE(Shaken.Equals(Base, 1e-6));

	// Trauma decays linearly at 1.5 per second; then the camera is back at its base.
	Frames(6, 0.1f);
	EXPECT_EQ(Access::Trauma(*Health), 0.f);
	EXPECT_TRUE(Camera->GetRelativeRotation().Equals(Base, 1e-9));
}

TEST_F(FPlayerHealthStartTest, ShakePhaseIsOneDrawAtBeginPlay)
{
	// The script has to exist before the engine starts, because the draw is made during startup.
	// The highest draw gives a phase of 100, and the count of 1 shows that nothing else drew a
	// number.
	UE::Random::FScriptedRandom Script({32767});
	ASSERT_TRUE(StartEngine());
	EXPECT_EQ(Script.GetDrawCount(), 1);
	EXPECT_NEAR(Access::ShakeTime(*PlayerHealth()), 100.f, 1e-4f);
}

namespace
{
	// Script lists the raw draws in the order they are used, and Draws is how many of them the
	// shot must consume. The angles are the kick right after the shot, before any recovery.
	struct FKickCase
	{
		const char* Name;
		float Strength;
		bool bWithSounds;
		std::vector<int32> Script;
		double Pitch;
		double Yaw;
		double Roll;
		int64 Draws;
		float Volume = 0.7f;
	};
	// Pitch is 0.25 times the strength; yaw and roll are a draw mapped to -1..1, times 0.12 and
	// 0.3, times the strength. At strength 10 these would be 2.5, 1.2 and -3, and they are limited
	// to 1, 1 and -1. At strength -10 the pitch stays at -2.5, as it has an upper limit alone. The
	// middle draw 16384 maps to about 0.00003, so those rows expect a tiny kick and not exact
	// zero.
	const FKickCase KickRows[] = {
		{"one shot, full right yaw and left roll", 1.f, true, {0, 0, 32767, 0}, 0.25, double(0.12f), -double(0.3f), 4},
		{"kick limited per axis", 10.f, true, {0, 0, 32767, 0}, 1.0, 1.0, -1.0, 4},
		{"pitch has no lower limit", -10.f, true, {0, 0, 32767, 32767}, -2.5, -1.0, -1.0, 4},
		{"centred draws give no sideways kick",
		 2.f,
		 true,
		 {0, 0, 16384, 16384},
		 0.5,
		 (16384.f * (2.f / 32767.f) - 1.f) * double(0.12f) * 2.0,
		 (16384.f * (2.f / 32767.f) - 1.f) * double(0.3f) * 2.0,
		 4},
		{"no gunshot sounds: only the two kick draws", 1.f, false, {32767, 0}, 0.25, double(0.12f), -double(0.3f), 2},
		{"silent gunshot: the pick is still drawn, the pitch is not",
		 1.f,
		 true,
		 {0, 32767, 0},
		 0.25,
		 double(0.12f),
		 -double(0.3f),
		 3,
		 0.f},
	};

	void PrintTo(const FKickCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthFireShakeTest : public FPlayerHealthDamageTest, public testing::WithParamInterface<FKickCase>
{
};

TEST_P(FPlayerHealthFireShakeTest, FireShakeDrawsSoundThenYawThenRoll)
{
	const FKickCase& Case = GetParam();
	UPlayerHealthComponent* Health = PlayerHealth();
	// Emptying the set takes away both sound draws, so yaw and roll use the first two numbers of
	// the script.
	if (!Case.bWithSounds)
	{
		Health->FireSounds.Reset();
	}
	Health->FireVolume = Case.Volume;
	UE::Random::FScriptedRandom Script(Case.Script);
	Health->AddFireShake(Case.Strength);
	// Counting the draws catches a skipped or added one that might still lead to the same angles.
	EXPECT_EQ(Script.GetDrawCount(), Case.Draws);
	const FRotator Kick = Access::FireKick(*Health);
	EXPECT_NEAR(Kick.Pitch, Case.Pitch, 1e-9);
	EXPECT_NEAR(Kick.Yaw, Case.Yaw, 1e-7);
	EXPECT_NEAR(Kick.Roll, Case.Roll, 1e-7);
	const TArray<FAudioRecord> Shots = SoundsPlayed(TEXT("SFX_GunShot"));
	// A volume of zero records no sound, although picking the member still costs a draw.
	const bool bHeard = Case.bWithSounds && Case.Volume > 0.f;
	ASSERT_EQ(Shots.Num(), bHeard ? 1 : 0);
	if (bHeard)
	{
		EXPECT_EQ(Shots[0].Volume, 0.7f);
		EXPECT_NEAR(Shots[0].Pitch, 0.94f, 1e-6f);
		EXPECT_TRUE(Shots[0].SoundName.Contains(TEXT("SFX_GunShot_01")));
	}
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthFireShakeTest, testing::ValuesIn(KickRows), FRowName());

TEST_F(FPlayerHealthDamageTest, KickRecoversExponentiallyOnTheCamera)
{
	UPlayerHealthComponent* Health = PlayerHealth();
	UCameraComponent* Camera = Player()->Camera;
	const FRotator Base = Access::BaseCameraRotation(*Health);
	{
		// The inner block ends the script before the frame runs, so it covers the shot alone.
		// Draws next to the middle keep yaw and roll close to zero.
		UE::Random::FScriptedRandom Script({0, 0, 16383, 16383});
		Health->AddFireShake(1.f);
	}
	const FRotator Kick = Access::FireKick(*Health);
	Frame(0.05f);
	// No trauma: the camera shows the decayed kick alone.
	const float Decay = FMath::Exp(-0.05f * 14.f);
	// The kick shrinks by exp(-0.7), about 0.497, in this frame: a pitch of 0.25 leaves roughly
	// 0.124 on top of the base.
	EXPECT_NEAR(Camera->GetRelativeRotation().Pitch, Base.Pitch + Kick.Pitch * Decay, 1e-9);
	EXPECT_NEAR(Camera->GetRelativeRotation().Yaw, Base.Yaw + Kick.Yaw * Decay, 1e-9);
	EXPECT_NEAR(Camera->GetRelativeRotation().Roll, Base.Roll + Kick.Roll * Decay, 1e-9);
}

TEST_F(FPlayerHealthStartTest, WidgetOnlyForALocalPlayerAndRetriedEachTick)
{
	ASSERT_TRUE(StartEngine());
	UPlayerHealthComponent* Health = PlayerHealth();
	EXPECT_EQ(Health->GetHealthWidget(), nullptr);
	// The controller stops being local before the first frame, so the component has tried without
	// success for three frames when the player becomes local again.
	PC()->SetLocalControllerForTesting(false);
	Frames(3, Frame60);
	EXPECT_EQ(Health->GetHealthWidget(), nullptr);

	// This hit arrives while there is no widget. The one created later must show 70 straight away
	// and not wait for the next change.
	Damage(Player(), 30.f);
	PC()->SetLocalControllerForTesting(true);
	Frame(Frame60);
	UPlayerHealthWidget* Widget = Health->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	int32 ZOrder = -1;
	ASSERT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Widget, ZOrder));
	EXPECT_EQ(ZOrder, 10);
	EXPECT_EQ(Widget->GetOwningPlayer(), PC());
	EXPECT_EQ(FPlayerHealthWidgetTestAccess::HealthText(*Widget)->GetText().ToString(), FString(TEXT("70 / 100")));
	Frames(3, Frame60);
	// Retrying has to stop once the widget exists, or the viewport would fill up with copies.
	EXPECT_EQ(UE::UMG::FViewport::Get().Num(), 1);

	// An unpossessed pawn gets none.
	AHealthTestPlainPawn* Other = World()->SpawnActor<AHealthTestPlainPawn>(
		AHealthTestPlainPawn::StaticClass(), FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Other, nullptr);
	Frames(2, Frame60);
	EXPECT_EQ(Other->Health->GetHealthWidget(), nullptr);
}

TEST_F(FPlayerHealthDamageTest, PawnWithoutCameraTakesDamageAndDies)
{
	AHealthTestPlainPawn* Pawn = World()->SpawnActor<AHealthTestPlainPawn>(
		AHealthTestPlainPawn::StaticClass(), FVector(0.0, 300.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Pawn, nullptr);
	UPlayerHealthComponent* Health = Pawn->Health;
	// Without a camera there is also no screen material instance, so hits have to work with both
	// of them null.
	EXPECT_EQ(Access::Camera(*Health), nullptr);
	EXPECT_EQ(Access::ScreenMID(*Health), nullptr);
	const float ShakeTime = Access::ShakeTime(*Health);
	UHealthTestListener* Listener = Listen(Health);
	Damage(Pawn, 60.f);
	// The frame lets trauma decay between the hits, so the value of 1 checked further down comes
	// from the second hit saturating it again.
	Frame(0.1f);
	Damage(Pawn, 60.f);
	EXPECT_TRUE(Health->IsDead());
	EXPECT_EQ(Listener->NumDied, 1);
	// Trauma still decays, but nothing shakes.
	EXPECT_NEAR(Access::Trauma(*Health), 1.f, 1e-6f);
	Frame(0.1f);
	// One frame of 0.1 s takes off 0.15, even though there is no camera to shake.
	EXPECT_NEAR(Access::Trauma(*Health), 0.85f, 1e-6f);
	// The noise time does not advance without a camera, so it is compared for exact equality with
	// its value from before the hits.
	EXPECT_EQ(Access::ShakeTime(*Health), ShakeTime);
	const TArray<FAudioRecord> Hurt = SoundsPlayed(TEXT("SFX_HitFlesh"));
	ASSERT_EQ(Hurt.Num(), 2);
	EXPECT_TRUE(Hurt[0].Location.Equals(FVector(0.0, 300.0, 0.0), 1e-6));
	// Not possessed by a player: no input to turn off, but the restart timer runs.
	EXPECT_TRUE(World()->GetTimerManager().IsTimerActive(Access::RestartTimer(*Health)));
}

TEST_F(FPlayerHealthDamageTest, NoMaterialMeansNoVignette)
{
	AHealthTestCharacter* Second = nullptr;
	{
		FActorSpawnParameters Params;
		// Spawning is held open so that the material can be cleared before the component starts
		// up, which is when it would make its instance. Clearing it after FinishSpawning would
		// come too late.
		Params.bDeferConstruction = true;
		Second = World()->SpawnActor<AHealthTestCharacter>(AHealthTestCharacter::StaticClass(),
														   FVector(0.0, -400.0, 200.0), FRotator::ZeroRotator, Params);
		ASSERT_NE(Second, nullptr);
		Second->Health->DamageScreenMaterial = nullptr;
		Second->FinishSpawning(FTransform(FVector(0.0, -400.0, 200.0)));
	}
	// The camera is found, so the missing instance is due to the material alone. Damage must still
	// work without it.
	EXPECT_NE(Access::Camera(*Second->Health), nullptr);
	EXPECT_EQ(Access::ScreenMID(*Second->Health), nullptr);
	EXPECT_EQ(Second->Camera->PostProcessSettings.WeightedBlendables.Array.Num(), 0);
	Damage(Second, 10.f);
	Frame(0.1f);
	EXPECT_FLOAT_EQ(Second->Health->GetHealth(), 90.f);
}
