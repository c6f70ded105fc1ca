#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "TKVBaseActorTestAccess.h"
#include "NiagaraComponent.h"
#include "Camera/CameraTypes.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"

namespace
{
	FTKVChunkSplit Split(const FVector3f& Normal, float Distance, int32 Back, int32 Front)
	{
		FTKVChunkSplit Node;
		Node.PlaneNormal = Normal;
		Node.PlaneDistance = Distance;
		Node.Back = Back;
		Node.Front = Front;
		return Node;
	}

	/// Leaf value for a draw slot.
	constexpr int32 Leaf(int32 Slot)
	{
		return ~Slot;
	}

	/// The sort offset of a slot's splat and point-cloud components (they must agree).
	float SlotOffset(const ATKVBaseActor* Actor, int32 Slot)
	{
		const UNiagaraComponent* Splat =
			Slot == 0 ? Actor->GSNiagaraComponent.Get() : Actor->ChunkGSComponents[Slot - 1].Get();
		const UNiagaraComponent* Cloud =
			Slot == 0 ? Actor->PCNiagaraComponent.Get() : Actor->ChunkPCComponents[Slot - 1].Get();
		EXPECT_FLOAT_EQ(Splat->TranslucencySortDistanceOffset, Cloud->TranslucencySortDistanceOffset) << Slot;
		return Splat->TranslucencySortDistanceOffset;
	}

	/// The draw slots far to near as their sort offsets order them (the offsets must differ).
	TArray<int32> DrawOrder(const ATKVBaseActor* Actor)
	{
		TArray<int32> Slots;
		for (int32 Slot = 0; Slot <= Actor->ChunkGSComponents.Num(); ++Slot)
		{
			Slots.Add(Slot);
		}
		Slots.Sort([Actor](int32 A, int32 B) { return SlotOffset(Actor, A) > SlotOffset(Actor, B); });
		return Slots;
	}
} // namespace

class FChunkOrderTest : public FSplatWorldTest
{
protected:
	/// A splat actor with Chunks plain chunks (sort offset 0) and the partition, camera ordering on.
	ATKVBaseActor* SpawnOrdered(int32 Chunks, const TArray<FTKVChunkSplit>& Splits, float Gap = 100.f)
	{
		return SpawnSplat(
			[=](ATKVBaseActor& A)
			{
				A.AdditionalChunks.SetNum(Chunks);
				A.ChunkSplits = Splits;
				A.ChunkSortGap = Gap;
				A.bReorderChunksForCamera = true;
			});
	}

	void PlaceCamera(const FVector& Location)
	{
		FMinimalViewInfo View;
		View.Location = Location;
		PC()->PlayerCameraManager->LockCameraPOVForTesting(View);
	}
};

TEST_F(FChunkOrderTest, OneSplitOrdersTheFarSlotFirstAndFlipsOnlyPastTheBand)
{
	ATKVBaseActor* Actor = SpawnOrdered(1, {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(0), Leaf(1))});
	struct FRow
	{
		double CameraX;
		TArray<int32> Order;
	};
	const FRow Rows[] = {
		{10.0, {0, 1}}, {-30.0, {0, 1}}, {-50.0, {0, 1}}, {-51.0, {1, 0}},
		{30.0, {1, 0}}, {50.0, {1, 0}},	 {51.0, {0, 1}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.CameraX);
		PlaceCamera(FVector(Row.CameraX, 0.0, 0.0));
		Frame();
		EXPECT_EQ(DrawOrder(Actor), Row.Order);
		// The farthest slot gets the gap, the nearest 0.
		EXPECT_FLOAT_EQ(SlotOffset(Actor, Row.Order[0]), 100.f);
		EXPECT_FLOAT_EQ(SlotOffset(Actor, Row.Order[1]), 0.f);
	}
}

TEST_F(FChunkOrderTest, SmallPartitionsWalkFarSideFirst)
{
	// Node 0 splits on x; its back holds node 1 (split on y) and its front node 2 (split on z).
	const TArray<FTKVChunkSplit> Tree = {
		Split(FVector3f(1.f, 0.f, 0.f), 0.f, 1, 2),
		Split(FVector3f(0.f, 1.f, 0.f), 0.f, Leaf(0), Leaf(1)),
		Split(FVector3f(0.f, 0.f, 1.f), 100.f, Leaf(2), Leaf(3)),
	};
	struct FRow
	{
		const char* What;
		FVector Camera;
		TArray<int32> Order;
	};
	const FRow Rows[] = {
		{"back, +y", FVector(-500.0, 500.0, 0.0), {3, 2, 0, 1}},
		{"back, -y", FVector(-500.0, -500.0, 0.0), {3, 2, 1, 0}},
		{"front, above", FVector(500.0, 0.0, 500.0), {1, 0, 2, 3}},
		{"front, below", FVector(500.0, 0.0, -500.0), {1, 0, 3, 2}},
		{"exactly on every plane counts as back", FVector(0.0, 0.0, 100.0), {3, 2, 1, 0}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		ATKVBaseActor* Actor = SpawnOrdered(3, Tree);
		PlaceCamera(Row.Camera);
		Frame();
		EXPECT_EQ(DrawOrder(Actor), Row.Order);
		EXPECT_EQ(FTKVBaseActorTestAccess::ChunkSplitSides(*Actor).Num(), 3);
		for (int32 Position = 0; Position < Row.Order.Num(); ++Position)
		{
			EXPECT_FLOAT_EQ(SlotOffset(Actor, Row.Order[Position]), float(3 - Position) * 100.f);
		}
		Actor->Destroy();
	}
}

TEST_F(FChunkOrderTest, BadTreesApplyNothingAndLeaveThePushedOffsets)
{
	struct FRow
	{
		const char* What;
		TArray<FTKVChunkSplit> Splits;
	};
	const FRow Rows[] = {
		{"child index equal to the node count", {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(0), 1)}},
		{"a cycle",
		 {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(0), 1), Split(FVector3f(0.f, 1.f, 0.f), 0.f, 0, Leaf(1))}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				AddTwoChunks(A);
				A.ChunkSplits = Row.Splits;
				A.ChunkSortGap = 100.f;
				A.bReorderChunksForCamera = true;
			});
		PlaceCamera(FVector(100.0, 100.0, 0.0));
		Frames(3);
		EXPECT_EQ(FTKVBaseActorTestAccess::ChunkOrder(*Actor).Num(), 0);
		EXPECT_FLOAT_EQ(SlotOffset(Actor, 2), 5.f);
		EXPECT_FLOAT_EQ(SlotOffset(Actor, 1), 0.f);
		Actor->Destroy();
	}
}

TEST_F(FChunkOrderTest, GapsMissingSlotsLocalSpaceAndSwitchingOff)
{
	// A gap of 0 puts every slot at offset 0.
	ATKVBaseActor* Flat = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			AddTwoChunks(A);
			A.ChunkSplits = {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(2), Leaf(1))};
			A.bReorderChunksForCamera = true;
		});
	PlaceCamera(FVector(100.0, 0.0, 0.0));
	Frame();
	// Every offset is 0, so only the order itself tells the slots apart.
	EXPECT_EQ(FTKVBaseActorTestAccess::ChunkOrder(*Flat), TArray<int32>({2, 1}));
	EXPECT_FLOAT_EQ(SlotOffset(Flat, 2), 0.f);
	Flat->Destroy();

	// A leaf beyond the chunk arrays keeps its place in the order and sets nothing: slot 5 comes first (the gap is
	// spent on it), so slot 1, the nearest, gets 0.
	ATKVBaseActor* Actor = SpawnOrdered(1, {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(5), Leaf(1))});
	Frame();
	EXPECT_FLOAT_EQ(SlotOffset(Actor, 1), 0.f);
	EXPECT_FLOAT_EQ(SlotOffset(Actor, 0), 0.f);

	// The planes live in the splat component's space: moved and scaled with it. A zero scale on x collapses that
	// local coordinate, so a camera anywhere in x is on the plane.
	struct FRow
	{
		const char* What;
		FVector ComponentLocation;
		FVector ComponentScale;
		FVector Camera;
		TArray<int32> Order;
	};
	const FRow Rows[] = {
		{"moved past the camera", FVector(500.0, 0.0, 0.0), FVector(1.0), FVector(100.0, 0.0, 0.0), {1, 5}},
		{"scaled by 4: 40 cm in front is 10 local", FVector(0.0), FVector(4.0), FVector(40.0, 0.0, 0.0), {5, 1}},
		{"zero x scale", FVector(0.0), FVector(0.0, 1.0, 1.0), FVector(1000.0, 0.0, 0.0), {1, 5}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		ATKVBaseActor* Placed = SpawnOrdered(1, {Split(FVector3f(1.f, 0.f, 0.f), 0.f, Leaf(5), Leaf(1))});
		Placed->GSNiagaraComponent->SetRelativeLocation(Row.ComponentLocation);
		Placed->GSNiagaraComponent->SetRelativeScale3D(Row.ComponentScale);
		PlaceCamera(Row.Camera);
		Frame();
		// Slot 1 is the only slot with components: 100 when it is the far one, 0 when the near one.
		EXPECT_FLOAT_EQ(SlotOffset(Placed, 1), Row.Order[0] == 1 ? 100.f : 0.f);
		Placed->Destroy();
	}

	// Switched off, the last offsets stay although the camera crossed the plane (there slot 1 would be the far one).
	PlaceCamera(FVector(100.0, 0.0, 0.0));
	Frame();
	ASSERT_FLOAT_EQ(SlotOffset(Actor, 1), 0.f);
	Actor->bReorderChunksForCamera = false;
	PlaceCamera(FVector(-1000.0, 0.0, 0.0));
	Frames(2);
	EXPECT_FLOAT_EQ(SlotOffset(Actor, 1), 0.f);
}
