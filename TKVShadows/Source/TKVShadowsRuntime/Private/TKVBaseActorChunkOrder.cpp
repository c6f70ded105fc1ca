#include "TKVBaseActor.h"

#include "TKVSplatRules.h"
#include "NiagaraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

// Back-to-front ordering of the draw slots from the camera through the saved partition ChunkSplits: translucent
// splats only blend right when the far chunks are drawn first.

namespace
{
	/// The camera must be this far past a plane (cm) before its side flips, so hovering near a plane does not
	/// flicker the order.
	constexpr float SideHysteresis = 50.f;
	/// A scale at or below this counts as zero, and that local axis collapses to 0.
	constexpr double ZeroScale = 1e-8;
	/// Pending entries the walk holds without growing.
	constexpr int32 WalkStackReserve = 64;

	double InverseScale(double Scale)
	{
		return FMath::Abs(Scale) <= ZeroScale ? 0.0 : 1.0 / Scale;
	}

	void SetSortOffset(UNiagaraComponent* Component, float Offset)
	{
		if (TKVSplatRules::IsLive(Component))
		{
			Component->SetTranslucencySortDistanceOffset(Offset);
		}
	}
} // namespace

void ATKVBaseActor::ReorderChunksForCamera()
{
	if (!bReorderChunksForCamera || ChunkSplits.Num() == 0 || !GSNiagaraComponent)
	{
		return;
	}
	const UWorld* World = GetWorld();
	const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
	if (!Controller)
	{
		return;
	}
	FVector Camera(0.0, 0.0, 0.0);
	if (const APlayerCameraManager* CameraManager = Controller->PlayerCameraManager)
	{
		Camera = CameraManager->GetCameraLocation();
	}
	else
	{
		const APawn* Pawn = Controller->GetPawn();
		if (!Pawn)
		{
			return;
		}
		if (const USceneComponent* PawnRoot = Pawn->GetRootComponent())
		{
			Camera = PawnRoot->GetComponentLocation();
		}
	}

	// The planes are in the splat component's space.
	const FTransform& ToWorld = GSNiagaraComponent->GetComponentTransform();
	const FVector Unrotated = ToWorld.GetRotation().UnrotateVector(Camera - ToWorld.GetTranslation());
	const FVector Scale = ToWorld.GetScale3D();
	const FVector3f Local(float(Unrotated.X * InverseScale(Scale.X)), float(Unrotated.Y * InverseScale(Scale.Y)),
						  float(Unrotated.Z * InverseScale(Scale.Z)));

	const int32 NodeCount = ChunkSplits.Num();
	ChunkSplitSides.SetNum(NodeCount);
	for (int32 Index = 0; Index < NodeCount; ++Index)
	{
		const FTKVChunkSplit& Split = ChunkSplits[Index];
		const float D = FVector3f::DotProduct(Split.PlaneNormal, Local) - Split.PlaneDistance;
		int8& Side = ChunkSplitSides[Index];
		if (Side == 0)
		{
			// A camera exactly on the plane counts as behind it.
			Side = D > 0.f ? 1 : -1;
		}
		else if (Side < 0)
		{
			Side = D > SideHysteresis ? 1 : -1;
		}
		else
		{
			Side = D < -SideHysteresis ? -1 : 1;
		}
	}

	TArray<int32> Stack;
	Stack.Reserve(WalkStackReserve);
	Stack.Add(0);
	TArray<int32> Order;
	int32 Expansions = 0;
	while (Stack.Num() > 0)
	{
		const int32 Value = Stack.Pop(EAllowShrinking::No);
		if (Value < 0)
		{
			Order.Add(~Value);
			continue;
		}
		// A bad child index, or a node reached twice (a cycle), spoils the tree: keep the last order this tick.
		if (Value >= NodeCount || ++Expansions > NodeCount)
		{
			return;
		}
		const FTKVChunkSplit& Split = ChunkSplits[Value];
		// The far side is pushed last, so it pops first and its leaves come out before the near side's.
		if (ChunkSplitSides[Value] > 0)
		{
			Stack.Add(Split.Front);
			Stack.Add(Split.Back);
		}
		else
		{
			Stack.Add(Split.Back);
			Stack.Add(Split.Front);
		}
	}
	if (Order != ChunkOrder)
	{
		ApplyChunkOrder(Order);
	}
}

void ATKVBaseActor::ApplyChunkOrder(const TArray<int32>& Order)
{
	ChunkOrder = Order;
	const int32 Count = Order.Num();
	for (int32 Position = 0; Position < Count; ++Position)
	{
		const int32 Slot = Order[Position];
		// The farthest slot gets the largest offset and the nearest 0.
		const float Offset = float(Count - 1 - Position) * ChunkSortGap;
		if (Slot == 0)
		{
			SetSortOffset(GSNiagaraComponent, Offset);
			SetSortOffset(PCNiagaraComponent, Offset);
			continue;
		}
		// A slot without components still keeps its place in the order.
		if (ChunkGSComponents.IsValidIndex(Slot - 1))
		{
			SetSortOffset(ChunkGSComponents[Slot - 1], Offset);
		}
		if (ChunkPCComponents.IsValidIndex(Slot - 1))
		{
			SetSortOffset(ChunkPCComponents[Slot - 1], Offset);
		}
	}
}
