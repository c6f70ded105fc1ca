/*
 * Checks suggested launch velocities by flying them: ArrivalAt works out in closed form where the
 * shot is after the horizontal run, and the tests compare that point with the requested end. The
 * fixture starts the engine before each case, and the cases pass its world to the solver.
 */
#include "EngineTestFixture.h"

#include "Kismet/GameplayStatics.h"

namespace
{
	/// Where a projectile launched from Start at Velocity is when it has covered the horizontal run to End.
	FVector ArrivalAt(const FVector& Start, const FVector& Velocity, const FVector& End, double GravityZ)
	{
		// Horizontal speed stays constant, so run over speed gives the flight time. Velocity needs
		// a horizontal part, or this divides by zero.
		const double Time = FVector::Dist2D(Start, End) / Velocity.Size2D();
		return Start + Velocity * Time + FVector(0.0, 0.0, 0.5 * GravityZ * Time * Time);
	}
} // namespace

class FProjectileVelocityTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
	}
};

TEST_F(FProjectileVelocityTest, BothRootsReachTheEndAtTheTossSpeed)
{
	const FVector Start(0.0, 0.0, 100.0);
	const FVector End(1500.0, 800.0, 40.0);
	for (const bool bHighArc : {false, true})
	{
		FVector Velocity;
		ASSERT_TRUE(UGameplayStatics::SuggestProjectileVelocity(World(), Velocity, Start, End, 2000.f, bHighArc, 0.f,
															   -600.f, ESuggestProjVelocityTraceOption::DoNotTrace));
		EXPECT_NEAR(Velocity.Size(), 2000.0, 1e-3);
		const FVector Arrival = ArrivalAt(Start, Velocity, End, -600.0);
		EXPECT_NEAR(FVector::Dist(Arrival, End), 0.0, 0.5) << (bHighArc ? "high" : "low");
		// The run is 1700 and the drop 60, which gives slopes of about 0.09 and 7.75, one on each
		// side of 45 degrees.
		EXPECT_EQ(Velocity.Z > Velocity.Size2D(), bHighArc);
	}
}

TEST_F(FProjectileVelocityTest, AnOverrideOfZeroMeansTheWorldsGravityAndOutOfReachFails)
{
	const FVector Start(0.0, 0.0, 0.0);
	const FVector End(1000.0, 0.0, 0.0);
	FVector Velocity;
	ASSERT_TRUE(UGameplayStatics::SuggestProjectileVelocity(World(), Velocity, Start, End, 1500.f, false, 0.f, 0.f,
														   ESuggestProjVelocityTraceOption::DoNotTrace));
	EXPECT_NEAR(FVector::Dist(ArrivalAt(Start, Velocity, End, World()->GetGravityZ()), End), 0.0, 0.5);
	// The farthest reach at 300 cm/s under 980 cm/s^2 is about 92 cm.
	EXPECT_FALSE(UGameplayStatics::SuggestProjectileVelocity(World(), Velocity, Start, End, 300.f, false, 0.f, 0.f,
															ESuggestProjVelocityTraceOption::DoNotTrace));
	// The failed call must clear the solution that the first call left in Velocity.
	EXPECT_EQ(Velocity, FVector::ZeroVector);
	EXPECT_FALSE(UGameplayStatics::SuggestProjectileVelocity(World(), Velocity, Start, Start, 1500.f));
}
