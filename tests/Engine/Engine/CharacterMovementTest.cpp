/*
 * Drives a default character over box floors and checks the movement mode, speed, height and
 * landing count that result. The fixture starts the engine before each test; the movement tests
 * then spawn their boxes, spawn the character and advance the world in fixed frames. Most of that
 * time runs through RunUntil, which adds walking input, ticks the loop and then asks a condition.
 * The expected positions follow from the capsule's size and the box edges, so changing a box means
 * working out the bounds again.
 */
#include "CharacterTestTypes.h"
#include "TableTests.h"
#include "EngineTestFixture.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// One frame length serves every tick, so frame limits read as time: 120 frames are 2 s and 90
	// frames are 1.5 s.
	constexpr float Dt = 1.f / 60.f;
	/// Capsule half height (88) plus the rest gap kept above floors (1.9..2.4 cm).
	constexpr double RestMin = 88.0 + 1.9;
	constexpr double RestMax = 88.0 + 2.4;
} // namespace

class FCharacterMovementTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
	}

	// Extent is a half size, so a floor whose top is at 0 needs its centre one extent lower: -50 +
	// 50 = 0.
	ACharacterTestBox* SpawnBox(const FVector& Center, const FVector& Extent)
	{
		ACharacterTestBox* Box = Spawn<ACharacterTestBox>(Center);
		if (Box != nullptr)
		{
			Box->Box->SetBoxExtent(Extent);
		}
		return Box;
	}

	ACharacter* SpawnCharacter(const FVector& Location) { return Spawn<ACharacter>(Location); }

	/// Runs frames until Done is true (at most MaxFrames); returns the frames run.
	template <class TDone>
	int32 RunUntil(TDone&& Done, int32 MaxFrames, ACharacter* Walker = nullptr,
				   const FVector& Input = FVector::ZeroVector)
	{
		// Input is added again before each tick because the movement update uses up what is
		// pending. Done is asked after the tick, so at least one frame runs even if the condition
		// already holds.
		for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
		{
			if (Walker != nullptr && !Input.IsZero())
			{
				Walker->AddMovementInput(Input);
			}
			Loop.Tick(Dt);
			if (Done())
			{
				return Frame;
			}
		}
		// One more than the limit marks a timeout, which callers catch by comparing with
		// MaxFrames. With a condition that stays false, the call is a plain wait of MaxFrames
		// frames.
		return MaxFrames + 1;
	}
};

TEST_F(FCharacterMovementTest, ComponentsOfACharacter)
{
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 500.0));
	ASSERT_NE(Character, nullptr);
	UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	ASSERT_NE(Capsule, nullptr);
	EXPECT_EQ(Character->GetRootComponent(), Capsule);
	EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 88.f);
	EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleRadius(), 34.f);
	ASSERT_NE(Character->GetMesh(), nullptr);
	EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Capsule);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Character->GetMovementComponent(), Movement);
	EXPECT_EQ(Movement->UpdatedComponent, Capsule);
	EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 600.f);

	Character->SetActorScale3D(FVector(1.0, 1.0, 1.5));
	// The half height follows the Z scale: 88 * 1.5 = 132.
	EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 132.f);
}

TEST_F(FCharacterMovementTest, WalksOffAnEdgeFallsAndLands)
{
	// Upper floor: top at 0, from x -500 to 500. Lower floor: top at -500, from x 1000 to 2000.
	SpawnBox(FVector(0.0, 0.0, -50.0), FVector(500.0, 500.0, 50.0));
	SpawnBox(FVector(1500.0, 0.0, -550.0), FVector(500.0, 500.0, 50.0));
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 200.0));
	ASSERT_NE(Character, nullptr);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();

	// Dropped from above, it falls under gravity and lands at rest on the floor.
	Loop.Tick(Dt);
	EXPECT_TRUE(Movement->IsFalling());
	// From 200 to about 90 is a drop of 110 cm, roughly 0.47 s or 28 frames, so 120 leaves ample
	// room.
	const int32 LandFrames = RunUntil([&] { return Movement->IsMovingOnGround(); }, 120);
	ASSERT_LE(LandFrames, 120);
	EXPECT_EQ(Character->GetLandedCount(), 1);
	EXPECT_EQ(Movement->Velocity.Z, 0.0);
	EXPECT_GE(Character->GetActorLocation().Z, RestMin - 1e-3);
	EXPECT_LE(Character->GetActorLocation().Z, RestMax + 1e-3);

	// Standing: it stays where it is.
	const FVector Standing = Character->GetActorLocation();
	RunUntil([] { return false; }, 60);
	EXPECT_TRUE(Movement->IsMovingOnGround());
	EXPECT_TRUE(Character->GetActorLocation().Equals(Standing, 1e-3));

	// Walking toward +X: it reaches the walk speed, never more, and keeps its height on the floor.
	double FastestOnFloor = 0.0;
	double EdgeX = 0.0;
	const int32 FallFrames = RunUntil(
		[&]
		{
			// The speed is sampled before the mode is checked, so the first frame in the air
			// counts towards the maximum too.
			FastestOnFloor = FMath::Max(FastestOnFloor, Movement->Velocity.Size2D());
			if (Movement->IsMovingOnGround())
			{
				// The middle of the rest band is 90.15 and the band reaches 0.25 to each side;
				// 0.26 leaves a little for rounding.
				EXPECT_NEAR(Character->GetActorLocation().Z, 0.5 * (RestMin + RestMax), 0.26);
				return false;
			}
			EdgeX = Character->GetActorLocation().X;
			return true;
		},
		300, Character, FVector(1.0, 0.0, 0.0));
	ASSERT_LE(FallFrames, 300);
	EXPECT_NEAR(FastestOnFloor, 600.0, 1e-3);
	// The fall starts as the capsule leaves the edge at x = 500.
	EXPECT_GT(EdgeX, 500.0 - 34.0);
	// At 600 cm/s a frame covers 600 / 60 = 10 cm, so the fall may first be seen a step beyond the
	// point where the capsule clears the edge. The extra 15 cm allows for that.
	EXPECT_LT(EdgeX, 500.0 + 34.0 + 15.0);

	// It keeps going in the air and lands on the lower floor.
	const int32 SecondLanding =
		RunUntil([&] { return Movement->IsMovingOnGround(); }, 300, Character, FVector(1.0, 0.0, 0.0));
	ASSERT_LE(SecondLanding, 300);
	EXPECT_EQ(Character->GetLandedCount(), 2);
	// Falling 500 cm takes about 1.01 s, in which 600 cm/s covers some 606 cm. Starting near x =
	// 500, that carries the character over the gap, which ends at 1000.
	EXPECT_GT(Character->GetActorLocation().X, 1000.0);
	EXPECT_GE(Character->GetActorLocation().Z, -500.0 + RestMin - 1e-3);
	EXPECT_LE(Character->GetActorLocation().Z, -500.0 + RestMax + 1e-3);
}

TEST_F(FCharacterMovementTest, BrakesToAStopWithoutInput)
{
	SpawnBox(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	// With a half height of 88, Z 91 puts the capsule bottom 3 cm above the floor, near enough to
	// count as standing and not as a landing. The jump test's landing count relies on the same
	// start height.
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 91.0));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	RunUntil([&] { return Movement->Velocity.Size2D() >= 600.0 - 1e-3; }, 120, Character, FVector(0.0, 1.0, 0.0));
	EXPECT_TRUE(Movement->IsMovingOnGround());
	// IsZero compares exactly, so braking has to end at zero velocity and not merely approach it.
	// The limit of 30 frames is half a second.
	const int32 StopFrames = RunUntil([&] { return Movement->Velocity.IsZero(); }, 120);
	EXPECT_LE(StopFrames, 30);
	const FVector Stopped = Character->GetActorLocation();
	RunUntil([] { return false; }, 10);
	EXPECT_TRUE(Character->GetActorLocation().Equals(Stopped, 1e-6));
}

namespace
{
	// LedgeHeight is the ledge's top above the floor. The box gets half of it as centre and as
	// extent, so 30 becomes a box from 0 to 30.
	struct FLedgeCase
	{
		const char* Name;
		double LedgeHeight;
		bool bClimbs;
	};
	const FLedgeCase LedgeRows[] = {{"ledge lower than the step height", 30.0, true},
									{"ledge higher than the step height", 60.0, false}};

	// The test framework finds this by argument lookup, so it must stay in the same namespace as
	// FLedgeCase for failures to show the row's name.
	void PrintTo(const FLedgeCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FCharacterLedgeTest : public FCharacterMovementTest, public testing::WithParamInterface<FLedgeCase>
{
};

TEST_P(FCharacterLedgeTest, WallsStopAndLowLedgesAreStepped)
{
	const FLedgeCase& Case = GetParam();
	SpawnBox(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	// The ledge starts at x = 300.
	SpawnBox(FVector(800.0, 0.0, Case.LedgeHeight * 0.5), FVector(500.0, 2000.0, Case.LedgeHeight * 0.5));
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 91.0));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// In 1.5 s the character can walk at most 900 cm: far enough to meet the ledge at 300, too
	// short to run off its far end at 1300.
	RunUntil([] { return false; }, 90, Character, FVector(1.0, 0.0, 0.0));
	EXPECT_TRUE(Movement->IsMovingOnGround());
	const FVector Location = Character->GetActorLocation();
	if (Case.bClimbs)
	{
		EXPECT_GT(Location.X, 300.0 + 34.0);
		EXPECT_NEAR(Location.Z, Case.LedgeHeight + 0.5 * (RestMin + RestMax), 0.3);
	}
	else
	{
		// A blocked capsule stops with its centre one radius before the face: 300 - 34 = 266.
		EXPECT_NEAR(Location.X, 300.0 - 34.0, 1.0);
		EXPECT_NEAR(Location.Z, 0.5 * (RestMin + RestMax), 0.3);
	}
}

INSTANTIATE_TEST_SUITE_P(Rows, FCharacterLedgeTest, testing::ValuesIn(LedgeRows), FRowName());

TEST_F(FCharacterMovementTest, JumpAndLaunchStartAFall)
{
	SpawnBox(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 91.0));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	RunUntil([] { return false; }, 5);
	ASSERT_TRUE(Movement->IsMovingOnGround());
	EXPECT_TRUE(Character->CanJump());

	Character->Jump();
	// Jump takes effect in this tick, which also applies one frame of gravity: 420 - 980 / 60 is
	// about 403.67.
	Loop.Tick(Dt);
	EXPECT_TRUE(Movement->IsFalling());
	EXPECT_FALSE(Character->CanJump());
	EXPECT_NEAR(Movement->Velocity.Z, 420.0 - 980.0 * Dt, 1e-3);
	// Up and down again in about 2 * 420 / 980 s.
	const int32 AirFrames = RunUntil([&] { return Movement->IsMovingOnGround(); }, 120);
	EXPECT_NEAR(AirFrames * Dt, 2.0 * 420.0 / 980.0, 3.0 * Dt);
	// Placed on the floor it never landed before: this is its first landing.
	EXPECT_EQ(Character->GetLandedCount(), 1);

	// A launch replaces the velocity where asked and adds to it elsewhere.
	Movement->Velocity = FVector(100.0, 0.0, 0.0);
	// The flags are for the horizontal part and for Z: adding (0, -300) to (100, 0) gives (100,
	// -300), while Z becomes 650 and then loses about 16.33 to gravity.
	Character->LaunchCharacter(FVector(0.0, -300.0, 650.0), false, true);
	Loop.Tick(Dt);
	EXPECT_TRUE(Movement->IsFalling());
	EXPECT_NEAR(Movement->Velocity.Y, -300.0, 1e-6);
	EXPECT_NEAR(Movement->Velocity.Z, 650.0 - 980.0 * Dt, 1e-3);

	Movement->StopMovementImmediately();
	EXPECT_TRUE(Movement->Velocity.IsZero());
}

TEST_F(FCharacterMovementTest, ALedgeCharactersCannotStepOntoStopsThem)
{
	SpawnBox(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	ACharacterTestBox* Ledge = SpawnBox(FVector(800.0, 0.0, 15.0), FVector(500.0, 2000.0, 15.0));
	// This ledge is 30 high, which the ledge test shows can be climbed, so this setting alone is
	// what stops the character. On top it would stand near Z 120, above the limit of 100 below.
	Ledge->Box->CanCharacterStepUpOn = ECB_No;
	ACharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 91.0));
	RunUntil([] { return false; }, 90, Character, FVector(1.0, 0.0, 0.0));
	EXPECT_LT(Character->GetActorLocation().X, 300.0 - 34.0 + 1.0);
	EXPECT_LT(Character->GetActorLocation().Z, 100.0);
}
