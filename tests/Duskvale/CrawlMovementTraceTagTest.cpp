#include "CrawlTestFixture.h"

#include "Engine/World.h"
#include "Headless/CollisionQueryLog.h"
#include "SpiderCrawlMovementComponent.h"

namespace
{
	constexpr double Clear = CrawlTestRadius + 0.5;
}

/// Records the world's queries while a test runs.
class FCrawlTraceTagTest : public FCrawlWorldTest
{
protected:
	void SetUp() override
	{
		FCrawlWorldTest::SetUp();
		SetCollisionQueryRecording(true);
		GetCollisionQueryLog().Reset();
	}

	void TearDown() override
	{
		SetCollisionQueryRecording(false);
		GetCollisionQueryLog().Reset();
		FCrawlWorldTest::TearDown();
	}

	/// The queries recorded since the last call, each checked to be a surface trace.
	TArray<FCollisionQueryRecord> TakeSurfaceTraces()
	{
		TArray<FCollisionQueryRecord> Records = GetCollisionQueryLog().ToArray();
		GetCollisionQueryLog().Reset();
		for (const FCollisionQueryRecord& Record : Records)
		{
			EXPECT_EQ(Record.Kind, ECollisionQueryKind::LineTrace);
			EXPECT_EQ(Record.TraceTag, FName(TEXT("SpiderSurface")));
			EXPECT_EQ(Record.World.Get(), World());
		}
		return Records;
	}
};

TEST_F(FCrawlTraceTagTest, EveryQueryOfTheMovementIsATaggedSurfaceTrace)
{
	AddBox(FVector(0.0, 0.0, -50.0), FVector(300.0, 300.0, 50.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(250.0, 0.0, 100.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	GetCollisionQueryLog().Reset();

	// A preferred direction that hits is the only trace.
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -2.0), 300.f));
	TArray<FCollisionQueryRecord> Traces = TakeSurfaceTraces();
	ASSERT_EQ(Traces.Num(), 1);
	EXPECT_EQ(Traces[0].Start, FVector(250.0, 0.0, 100.0));
	EXPECT_EQ(Traces[0].End, FVector(250.0, 0.0, -200.0));

	// On the floor: one stick probe per step, straight down by the radius and the probe distance.
	Move->SetDesiredDirection(FVector::ZeroVector, 1.f);
	Frame(0.05f);
	Traces = TakeSurfaceTraces();
	ASSERT_EQ(Traces.Num(), 1);
	EXPECT_NEAR(Traces[0].Start.Z - Traces[0].End.Z, CrawlTestRadius + 25.0, 1e-6);

	// At the edge: the probe, then the back trace below the old surface toward where the pawn came from.
	int32 FrameCount = 0;
	while (Move->SurfaceNormal.Z > 0.5 && FrameCount++ < 20)
	{
		GetCollisionQueryLog().Reset();
		Frame(0.05f);
	}
	Traces = TakeSurfaceTraces();
	ASSERT_EQ(Traces.Num(), 2);
	EXPECT_NEAR(Traces[1].Start.Z, Clear - (CrawlTestRadius + 25.0), 0.6);
	EXPECT_NEAR(Traces[1].Start.X - Traces[1].End.X, 3.0 * CrawlTestRadius + 25.0, 1e-6);

	// In flight the only query is the swept move, which is not a trace of the movement's own.
	Move->Launch(FVector(0.0, 0.0, 300.0));
	Frames(3, 0.05f);
	EXPECT_EQ(TakeSurfaceTraces().Num(), 0);
}

TEST_F(FCrawlTraceTagTest, AttachWithNothingInReachTracesTheSixAxes)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 100.0));
	GetCollisionQueryLog().Reset();
	EXPECT_FALSE(Pawn->CrawlMovement->AttachToNearestSurface(FVector::ZeroVector, 50.f));
	const TArray<FCollisionQueryRecord> Traces = TakeSurfaceTraces();
	const FVector Axes[] = {FVector(0.0, 0.0, -1.0), FVector(0.0, 0.0, 1.0), FVector(1.0, 0.0, 0.0),
							FVector(-1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0), FVector(0.0, -1.0, 0.0)};
	ASSERT_EQ(Traces.Num(), 6);
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_EQ(Traces[Index].End - Traces[Index].Start, Axes[Index] * 50.0) << Index;
	}
}
