/*
 * Spawns a ball into or near box collision and checks, for each handling method, whether the actor
 * is created and where it ends up. The parameterised test uses one box that leaves room above it,
 * so an adjusting method can succeed. The last test uses a gap narrower than the ball, where
 * adjusting cannot succeed and the two adjusting methods part ways.
 */
#include "AnimationTestTypes.h"
#include "WorldCollisionTestFixture.h"

#include <gtest/gtest.h>

namespace
{
	struct FSpawnCollisionCase
	{
		const char* Name;
		ESpawnActorCollisionHandlingMethod Method;
		/// Where the ball is asked to spawn (a 100 cm box sits at the origin).
		FVector Location;
		bool bSpawns;
		/// Whether it ends out of the box (only checked when it spawns).
		bool bMovedOut;
	};

	class FSpawnCollisionTest : public testing::TestWithParam<FSpawnCollisionCase>
	{
	protected:
		FCollisionTestWorld Scene;
	};

	using EMethod = ESpawnActorCollisionHandlingMethod;
	// The ball has radius 50, so its lowest point is at 120 - 50 = 70, below the top face at 100.
	const FVector Inside(0.0, 0.0, 120.0); // 30 cm into the top of the box
	// The lowest point is at 250, well above the box.
	const FVector Clear(0.0, 0.0, 300.0);
} // namespace

TEST_P(FSpawnCollisionTest, DecidesAgainstTheCollisionLayer)
{
	const FSpawnCollisionCase& Case = GetParam();
	// These are half extents: the faces lie 100 units from the centre.
	Scene.AddBox(FVector::ZeroVector, FVector(100.0, 100.0, 100.0));
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = Case.Method;
	ASpawnCollisionTestBall* Ball = Scene.World->SpawnActor<ASpawnCollisionTestBall>(
		ASpawnCollisionTestBall::StaticClass(), Case.Location, FRotator::ZeroRotator, Params);
	// A refused spawn is reported as a null actor, so the position is checked only when a ball
	// exists.
	EXPECT_EQ(Ball != nullptr, Case.bSpawns);
	if (!Ball)
	{
		return;
	}
	const double Z = Ball->GetActorLocation().Z;
	if (Case.bMovedOut)
	{
		// Resting on the top face puts the centre at 100 + 50 = 150. The range up to 151 leaves
		// room for a small gap and still rejects a longer move than needed.
		EXPECT_GE(Z, 150.0);
		EXPECT_LT(Z, 151.0);
	}
	else
	{
		EXPECT_DOUBLE_EQ(Z, Case.Location.Z);
	}
}

// Undefined is expected to act like AlwaysSpawn and leave the ball inside the box. Both adjusting
// methods give the same result here, since a short push upwards frees the ball.
INSTANTIATE_TEST_SUITE_P(
	Methods, FSpawnCollisionTest,
	testing::Values(FSpawnCollisionCase{"Always", EMethod::AlwaysSpawn, Inside, true, false},
					FSpawnCollisionCase{"Undefined", EMethod::Undefined, Inside, true, false},
					FSpawnCollisionCase{"DontSpawn", EMethod::DontSpawnIfColliding, Inside, false, false},
					FSpawnCollisionCase{"DontSpawnClear", EMethod::DontSpawnIfColliding, Clear, true, false},
					FSpawnCollisionCase{"AdjustAlways", EMethod::AdjustIfPossibleButAlwaysSpawn, Inside, true, true},
					FSpawnCollisionCase{"AdjustOrRefuse", EMethod::AdjustIfPossibleButDontSpawnIfColliding, Inside,
										true, true}),
	[](const testing::TestParamInfo<FSpawnCollisionCase>& Info) { return std::string(Info.param.Name); });

TEST(FSpawnCollisionRefusal, ACreviceTooNarrowToStandInRefusesOrSpawnsInPlace)
{
	FCollisionTestWorld Scene;
	// Two walls 60 cm apart: a ball of radius 50 pushed out of one is pushed into the other.
	Scene.AddBox(FVector(-5030.0, 0.0, 0.0), FVector(5000.0, 5000.0, 5000.0));
	// The inner faces are at -5030 + 5000 = -30 and 5030 - 5000 = 30, while the ball is 100 wide.
	// The walls reach 5000 units in Y and Z, so no short move along the gap leads out either.
	Scene.AddBox(FVector(5030.0, 0.0, 0.0), FVector(5000.0, 5000.0, 5000.0));
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = EMethod::AdjustIfPossibleButDontSpawnIfColliding;
	EXPECT_EQ(Scene.World->SpawnActor<ASpawnCollisionTestBall>(ASpawnCollisionTestBall::StaticClass(),
															   FVector::ZeroVector, FRotator::ZeroRotator, Params),
			  nullptr);
	// Same place and same failed adjustment, but this method still has to return an actor.
	Params.SpawnCollisionHandlingOverride = EMethod::AdjustIfPossibleButAlwaysSpawn;
	EXPECT_NE(Scene.World->SpawnActor<ASpawnCollisionTestBall>(ASpawnCollisionTestBall::StaticClass(),
															   FVector::ZeroVector, FRotator::ZeroRotator, Params),
			  nullptr);
}
