/*
 * Issues debug drawing calls and reads back the records they leave, in call order. The records are
 * shared by all drawing code and not tied to one world, so the log is emptied before the calls
 * under test.
 */
#include "DuskvaleTestWorld.h"
#include "WorldCollisionTestFixture.h"

#include "DrawDebugHelpers.h"
#include "Headless/DebugDrawRecords.h"

#include <gtest/gtest.h>

// These cases read the layer's records, which the base test world switches on.
namespace
{
	class FDebugDrawTest : public FDuskvaleTestWorld
	{
	};
} // namespace

TEST_F(FDebugDrawTest, CallsWithAWorldAreRecordedWithoutOneNothing)
{
	FCollisionTestWorld Scene;
	// The reset comes after the scene is built, so nothing recorded earlier can shift the indices
	// below.
	FDebugDrawRecords::Reset();
	DrawDebugLine(Scene.World, FVector(1.0, 2.0, 3.0), FVector(4.0, 5.0, 6.0), FColor::Red, false, 0.5f);
	DrawDebugSphere(Scene.World, FVector(0.0, 0.0, 10.0), 300.f, 16, FColor::Orange);
	DrawDebugString(Scene.World, FVector::ZeroVector, TEXT("Crawling 30"), nullptr, FColor::White, 0.f);
	DrawDebugLine(nullptr, FVector::ZeroVector, FVector::OneVector, FColor::Red);
	const TRenderRecordLog<FDebugDrawRecord>& Records = FDebugDrawRecords::Get();
	// Four calls were made, but the one with a null world leaves no record.
	ASSERT_EQ(Records.Num(), 3);
	EXPECT_EQ(Records[0].Kind, EDebugDrawKind::Line);
	EXPECT_EQ(Records[0].B, FVector(4.0, 5.0, 6.0));
	EXPECT_FLOAT_EQ(Records[0].LifeTime, 0.5f);
	EXPECT_EQ(Records[1].Kind, EDebugDrawKind::Sphere);
	EXPECT_FLOAT_EQ(Records[1].Size, 300.f);
	EXPECT_EQ(Records[2].Text, FString(TEXT("Crawling 30")));
}
