/*
 * These tests drive a player at a held velocity through fixed frame steps and read the footstep
 * rhythm, position, volume and pitch back from the recorded audio log. The base fixture starts the
 * engine and turns the log into a list of world times, which the table-driven tests compare with
 * expected intervals or expect to be empty. The log is shared state, so it is cleared just before
 * the frames being measured. Velocity has to be held before those frames run.
 */
#include "HealthTestFixture.h"
#include "TableTests.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	/// A frame step that lands on none of the footstep boundaries below.
	constexpr float Step = 0.033f;
} // namespace

class FPlayerHealthFootstepTest : public FHealthWorldTest
{
protected:
	void SetUp() override
	{
		FHealthWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
		ASSERT_NE(Player(), nullptr);
	}

	/// World times of the footsteps played over Count frames.
	TArray<double> StepTimes(int32 Count)
	{
		// Sounds from earlier frames would otherwise count as steps of this run.
		GetAudioRecordLog().Reset();
		Frames(Count, Step);
		TArray<double> Times;
		for (const FAudioRecord& Record : SoundsPlayed(TEXT("SFX_Footstep")))
		{
			Times.Add(Record.WorldTime);
		}
		return Times;
	}
};

namespace
{
	struct FIntervalCase
	{
		const char* Name;
		double Speed;
		float Interval;
	};
	// The expected intervals fit 200 / speed held between 0.26 and 0.6 s: 500 gives 0.4, 300 would
	// give 0.67 and is cut to 0.6, 1000 would give 0.2 and is raised to 0.26.
	const FIntervalCase IntervalRows[] = {
		{"slow walk", 300.0, 0.6f},
		{"between the limits", 500.0, 0.4f},
		{"run", 1000.0, 0.26f},
		{"just above standing", 121.0, 0.6f},
		{"exactly the walking speed", 120.0, 0.6f},
		{"interval between the limits near the fast end", 700.0, 200.f / 700.f},
	};

	void PrintTo(const FIntervalCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthFootstepIntervalTest : public FPlayerHealthFootstepTest,
										  public testing::WithParamInterface<FIntervalCase>
{
};

TEST_P(FPlayerHealthFootstepIntervalTest, StepIntervalFollowsGroundSpeed)
{
	const FIntervalCase& Case = GetParam();
	// Standing presets the timer, so the first step comes (interval - 0.25) s after walking starts.
	HoldPlayerMovement(MOVE_Walking, FVector::ZeroVector);
	Frame(Step);
	const double Start = World()->GetTimeSeconds();
	// The factors 0.6 and 0.8 keep the horizontal length equal to Speed: 300 becomes (180, 240).
	// The downward 50 is extra and must not change the interval.
	HoldPlayerMovement(MOVE_Walking, FVector(Case.Speed * 0.6, Case.Speed * 0.8, -50.0));
	const TArray<double> Times = StepTimes(int32(3.0f / Step));
	ASSERT_GE(Times.Num(), 3);
	const double First = Times[0] - Start;
	// A step can only sound on a frame, so it may be late by less than one Step but not early: an
	// interval of 0.6 allows 0.35 to 0.383 s.
	EXPECT_GE(First, Case.Interval - 0.25f - 1e-5);
	EXPECT_LT(First, Case.Interval - 0.25f + Step + 1e-5);
	for (int32 Index = 1; Index < Times.Num(); ++Index)
	{
		const double Gap = Times[Index] - Times[Index - 1];
		EXPECT_GE(Gap, Case.Interval - 1e-5);
		EXPECT_LT(Gap, Case.Interval + Step + 1e-5);
	}
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthFootstepIntervalTest, testing::ValuesIn(IntervalRows), FRowName());

namespace
{
	struct FSilentCase
	{
		const char* Name;
		EMovementMode Mode;
		double Speed;
		bool bKill;
	};
	const FSilentCase SilentRows[] = {
		{"standing", MOVE_Walking, 0.0, false},
		{"below the walking speed", MOVE_Walking, 119.0, false},
		{"in the air", MOVE_Falling, 600.0, false},
		{"dead", MOVE_Walking, 600.0, true},
	};

	void PrintTo(const FSilentCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FPlayerHealthFootstepSilenceTest : public FPlayerHealthFootstepTest,
										 public testing::WithParamInterface<FSilentCase>
{
};

TEST_P(FPlayerHealthFootstepSilenceTest, NoStepsWhenStandingAirborneOrDead)
{
	const FSilentCase& Case = GetParam();
	if (Case.bKill)
	{
		PlayerHealth()->RestartDelayOnDeath = 0.f;
		Damage(Player(), 200.f);
	}
	HoldPlayerMovement(Case.Mode, FVector(Case.Speed, 0.0, 0.0));
	EXPECT_EQ(StepTimes(90).Num(), 0);
	// The timer must still hold its preset, which shows that it was not running down silently
	// towards a step.
	EXPECT_FLOAT_EQ(FPlayerHealthComponentTestAccess::FootstepTimer(*PlayerHealth()), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Rows, FPlayerHealthFootstepSilenceTest, testing::ValuesIn(SilentRows), FRowName());

TEST_F(FPlayerHealthFootstepTest, StepSoundsAtTheFeet)
{
	HoldPlayerMovement(MOVE_Walking, FVector(0.0, -500.0, 0.0));
	GetAudioRecordLog().Reset();
	Frames(60, Step);
	const TArray<FAudioRecord> Steps = SoundsPlayed(TEXT("SFX_Footstep"));
	ASSERT_GE(Steps.Num(), 3);
	const float HalfHeight = Player()->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	EXPECT_FLOAT_EQ(HalfHeight, 88.f);
	for (const FAudioRecord& Record : Steps)
	{
		// The player's location is read after the run, so this relies on the held pawn staying
		// where it was when the steps sounded.
		EXPECT_TRUE(Record.Location.Equals(Player()->GetActorLocation() - FVector(0.0, 0.0, HalfHeight), 1e-3));
		EXPECT_FLOAT_EQ(Record.Volume, 0.45f);
		EXPECT_GE(Record.Pitch, 0.9f);
		EXPECT_LE(Record.Pitch, 1.1f);
	}
	EXPECT_EQ(PlayerHealth()->FootstepSounds.Num(), 4);
}

TEST_F(FPlayerHealthFootstepTest, PawnThatIsNotACharacterMakesNoSteps)
{
	AHealthTestPlainPawn* Pawn = World()->SpawnActor<AHealthTestPlainPawn>(
		AHealthTestPlainPawn::StaticClass(), FVector(0.0, 300.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Pawn, nullptr);
	// The log is searched by sound name and not by pawn, so the player has to stand still for a
	// count of zero to speak for the plain pawn.
	HoldPlayerMovement(MOVE_Walking, FVector::ZeroVector);
	Pawn->Root->ComponentVelocity = FVector(600.0, 0.0, 0.0);
	EXPECT_EQ(StepTimes(60).Num(), 0);
}
