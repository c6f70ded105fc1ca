#include "CrawlTestFixture.h"

#include "SpiderCrawlMovementComponent.h"

namespace
{
	constexpr double Clear = CrawlTestRadius + 0.5;

	/// The surface normal rounded to the nearest world axis (the course has only axis-aligned faces on its path).
	FVector AxisOf(const FVector& Normal)
	{
		const FVector Abs = Normal.GetAbs();
		if (Abs.X >= Abs.Y && Abs.X >= Abs.Z)
		{
			return FVector(FMath::Sign(Normal.X), 0.0, 0.0);
		}
		if (Abs.Y >= Abs.Z)
		{
			return FVector(0.0, FMath::Sign(Normal.Y), 0.0);
		}
		return FVector(0.0, 0.0, FMath::Sign(Normal.Z));
	}
} // namespace

using FCrawlCourseTest = FCrawlWorldTest;

TEST_F(FCrawlCourseTest, APawnCrawlsThroughTheCourseAndEndsOnTheFarFloor)
{
	BuildCourse();
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, Clear + 3.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->VisualComponent = Pawn->Mesh;
	Move->VisualBaseOffset = FVector(0.0, 0.0, -30.0);
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 300.f));
	Move->SetDesiredDirection(FVector::ZeroVector, 1.f);

	// Floor east into the wall, up it, onto the ceiling's underside, around its free edge, over its top and the
	// wall's, down the wall's far face and onto the floor beyond.
	TArray<FVector> Surfaces;
	Surfaces.Add(AxisOf(Move->SurfaceNormal));
	for (int32 FrameIndex = 0; FrameIndex < 340; ++FrameIndex)
	{
		Frame(0.05f);
		ASSERT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl) << "frame " << FrameIndex;
		const FVector Axis = AxisOf(Move->SurfaceNormal);
		if (Axis != Surfaces.Last())
		{
			Surfaces.Add(Axis);
		}
	}

	const TArray<FVector> Expected = {
		FVector(0.0, 0.0, 1.0), FVector(-1.0, 0.0, 0.0), FVector(0.0, 0.0, -1.0), FVector(-1.0, 0.0, 0.0),
		FVector(0.0, 0.0, 1.0), FVector(1.0, 0.0, 0.0),	 FVector(0.0, 0.0, 1.0),
	};
	ASSERT_EQ(Surfaces.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Surfaces[Index], Expected[Index]) << "surface " << Index;
	}

	const FVector End = Pawn->GetActorLocation();
	// 17 s at 190 cm/s; the last 25 frames on the far floor from the wall's foot at x 1130.5.
	EXPECT_NEAR(End.X, 1130.5 + 25 * 190.0 * 0.05, 10.0);
	EXPECT_NEAR(End.Y, 0.0, 1e-6);
	EXPECT_NEAR(End.Z, Clear, 0.6);
	EXPECT_NEAR(Move->CrawlForward.X, 1.0, 1e-6);
	EXPECT_NEAR(Move->CurrentUp.Z, 1.0, 1e-9);
	// The mesh has caught up with the collision after the wraps.
	EXPECT_LT(Move->VisualOffset.Size(), 1.0);
}
