#include "DuskvaleTestWorld.h"

#include "Headless/RenderRecordLog.h"
#include "NiagaraComponent.h"
#include "UObject/Package.h"

// The layer's records cost no memory in a normal run and stay bounded in tests: what a long run writes never grows
// them.

namespace
{
	class FRenderRecordLogTest : public FDuskvaleTestWorld
	{
	protected:
		void TearDown() override
		{
			// Back on for the next case, as the base world leaves it.
			UE::Headless::SetRecordsEnabled(true);
			FDuskvaleTestWorld::TearDown();
		}
	};
} // namespace

TEST_F(FRenderRecordLogTest, TheBaseWorldSwitchesRecordsOn)
{
	EXPECT_TRUE(UE::Headless::AreRecordsEnabled());
}

TEST_F(FRenderRecordLogTest, OffARecordOnlyCountsOnItKeepsTheNewestUpToItsCapacity)
{
	TRenderRecordLog<int32> Log(8);
	UE::Headless::SetRecordsEnabled(false);
	for (int32 Index = 0; Index < 100000; ++Index)
	{
		Log.Add(Index);
	}
	EXPECT_EQ(Log.Num(), 0);
	EXPECT_EQ(Log.GetTotalAdded(), 100000);

	UE::Headless::SetRecordsEnabled(true);
	for (int32 Index = 0; Index < 100; ++Index)
	{
		Log.Add(Index);
	}
	ASSERT_EQ(Log.Num(), 8);
	EXPECT_EQ(Log[0], 92);
	EXPECT_EQ(*Log.Last(), 99);
	EXPECT_EQ(Log.GetTotalAdded(), 100100);
}

// A splat tick's worth of parameter writes for ten minutes of frames: with records off the component keeps its
// parameter values and nothing else; the values are what the system reads, so they stay exact.
TEST_F(FRenderRecordLogTest, ParameterWritesWithRecordsOffKeepOnlyTheValues)
{
	UNiagaraComponent* Component = NewObject<UNiagaraComponent>(GetTransientPackage());
	static const FName PlayerLocationName(TEXT("PlayerLocation"));
	UE::Headless::SetRecordsEnabled(false);
	for (int32 Frame = 0; Frame < 36000; ++Frame)
	{
		Component->SetVariableVec3(PlayerLocationName, FVector(Frame, 0.0, 0.0));
	}
	EXPECT_EQ(Component->GetVariableWriteLog().Num(), 0);
	EXPECT_EQ(Component->GetVariableWriteLog().GetTotalAdded(), 36000);
	EXPECT_EQ(Component->GetVariableWriteCount(PlayerLocationName), 0);
	FVector Value;
	ASSERT_TRUE(Component->GetVariableVec3(PlayerLocationName, Value));
	EXPECT_EQ(Value, FVector(35999.0, 0.0, 0.0));

	UE::Headless::SetRecordsEnabled(true);
	for (int32 Frame = 0; Frame < 10000; ++Frame)
	{
		Component->SetVariableVec3(PlayerLocationName, FVector(Frame, 0.0, 0.0));
	}
	EXPECT_EQ(Component->GetVariableWriteLog().Num(), 4096);
	EXPECT_EQ(Component->GetVariableWriteCount(PlayerLocationName), 10000);
}
