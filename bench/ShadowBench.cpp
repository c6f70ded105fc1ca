// The splat actor's tick with 64, 256 or 1,024 draw slots (the main pair and the chunk pairs) ordered through a
// balanced partition, the camera and the player moving, shadows on: in normal mode (near and far captures every
// tick) and in performance mode (cached near map, dynamic map of a few moving casters). One iteration is one world
// frame, which is the actor's tick plus the little else the world holds (controller, pawn, light, casters). After
// the timings it prints the time per tick (the median of the repetitions when there are several) beside its goal.

#include "CoreMinimal.h"
#include "TKVBaseActor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Camera/CameraTypes.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Headless/EngineLoop.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Package.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

namespace
{
	constexpr double SlotSpacing = 400.0;
	constexpr float FrameSeconds = 1.f / 60.f;

	/// A balanced partition of slots [First, Last) laid out along x, SlotSpacing apart; returns the node or leaf.
	int32 BuildSplits(TArray<FTKVChunkSplit>& Splits, int32 First, int32 Last)
	{
		if (Last - First == 1)
		{
			return ~First;
		}
		const int32 Middle = (First + Last) / 2;
		const int32 Node = Splits.Num();
		Splits.AddDefaulted();
		const int32 Back = BuildSplits(Splits, First, Middle);
		const int32 Front = BuildSplits(Splits, Middle, Last);
		FTKVChunkSplit& Split = Splits[Node];
		Split.PlaneNormal = FVector3f(1.f, 0.f, 0.f);
		Split.PlaneDistance = float((Middle - 0.5) * SlotSpacing);
		Split.Back = Back;
		Split.Front = Front;
		return Node;
	}

	void BM_SplatActorTick(benchmark::State& State)
	{
		const bool bPerformanceMode = State.range(0) != 0;
		const int32 NumSlots = int32(State.range(1));
		FEngineLoop Loop;
		FEngineLoopParams Params;
		FString Error;
		if (!Loop.Init(Params, &Error))
		{
			State.SkipWithError(*Error);
			return;
		}
		UWorld* World = Loop.GetWorld();
		APlayerController* Controller = World->GetFirstPlayerController();
		APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
		if (!Pawn || !Controller->PlayerCameraManager)
		{
			State.SkipWithError("no player pawn or camera manager");
			return;
		}
		World->SpawnActor<ADirectionalLight>(FVector::ZeroVector, FRotator(-50.0, 30.0, 0.0));
		// A few moving casters around the player for the dynamic map.
		TArray<UStaticMeshComponent*> Casters;
		for (int32 Index = 0; Index < 8; ++Index)
		{
			AStaticMeshActor* Caster = World->SpawnActor<AStaticMeshActor>(FVector(200.0 * Index - 800.0, 300.0, 100.0),
																		   FRotator::ZeroRotator);
			Caster->GetStaticMeshComponent()->SetMobility(EComponentMobility::Movable);
			Casters.Add(Caster->GetStaticMeshComponent());
		}

		UNiagaraSystem* SplatSystem = NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_BenchSplats"));
		UNiagaraSystem* PointSystem = NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_PC_BenchPoints"));
		FActorSpawnParameters SpawnParams;
		SpawnParams.bDeferConstruction = true;
		const FTransform Transform;
		ATKVBaseActor* Actor =
			Cast<ATKVBaseActor>(World->SpawnActor(ATKVBaseActor::StaticClass(), &Transform, SpawnParams));
		Actor->GSNiagaraComponent->SetAsset(SplatSystem);
		Actor->PCNiagaraComponent->SetAsset(PointSystem);
		Actor->bPerformanceMode = bPerformanceMode;
		Actor->bReorderChunksForCamera = true;
		Actor->ChunkSortGap = 10.f;
		Actor->AdditionalChunks.SetNum(NumSlots - 1);
		for (int32 Index = 0; Index < NumSlots - 1; ++Index)
		{
			FTKVSplatChunk& Chunk = Actor->AdditionalChunks[Index];
			Chunk.TextureWidth = 256;
			Chunk.TextureHeight = 256;
			const FVector Center((Index + 1) * SlotSpacing, 0.0, 0.0);
			Chunk.LocalBounds = FBox(Center - FVector(200.0), Center + FVector(200.0));
		}
		BuildSplits(Actor->ChunkSplits, 0, NumSlots);
		Actor->FinishSpawning(Transform);

		int64 Frame = 0;
		auto Step = [&]
		{
			// The camera sweeps along the slots, so the order changes every few frames; the player walks with it.
			const double X = (double(Frame % 600) / 600.0) * NumSlots * SlotSpacing;
			FMinimalViewInfo View;
			View.Location = FVector(X, 500.0, 300.0);
			Controller->PlayerCameraManager->LockCameraPOVForTesting(View);
			Pawn->SetActorLocation(FVector(X * 0.01, 0.0, 0.0));
			// One caster moves a frame; each bobs up and down in turn, so the dynamic map has work every frame
			// however long the run.
			const int64 Round = Frame / Casters.Num();
			Casters[Frame % Casters.Num()]->AddWorldOffset(FVector(0.0, 0.0, (Round % 2) ? 5.0 : -5.0));
			Loop.Tick(FrameSeconds);
			++Frame;
		};
		for (int32 Warm = 0; Warm < 60; ++Warm)
		{
			Step();
		}
		const int32 NearBefore = Actor->SceneCaptureComponentNear->GetDeferredCaptureCount();
		const int32 FarBefore = Actor->SceneCaptureComponentFar->GetDeferredCaptureCount();
		const int32 DynamicBefore = Actor->SceneCaptureComponentDynamic->GetDeferredCaptureCount();
		for (auto _ : State)
		{
			Step();
		}
		const double Frames = double(FMath::Max<int64>(State.iterations(), 1));
		State.counters["near_per_tick"] =
			(Actor->SceneCaptureComponentNear->GetDeferredCaptureCount() - NearBefore) / Frames;
		State.counters["far_per_tick"] =
			(Actor->SceneCaptureComponentFar->GetDeferredCaptureCount() - FarBefore) / Frames;
		State.counters["dynamic_per_tick"] =
			(Actor->SceneCaptureComponentDynamic->GetDeferredCaptureCount() - DynamicBefore) / Frames;
		// The draw slots: the actor's own components and one pair per chunk.
		State.counters["slots"] = double(Actor->ChunkGSComponents.Num() + 1);
		State.SetLabel(bPerformanceMode ? "performance mode" : "normal mode");
		Loop.Exit();
	}
} // namespace

BENCHMARK(BM_SplatActorTick)
	->ArgNames({"performance", "slots"})
	->ArgsProduct({{0, 1}, {64, 256, 1024}})
	->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}

	// Goals for performance mode; normal mode captures both maps every tick and has none.
	struct FGoal
	{
		int32 Slots;
		double Micros;
	};
	const FGoal Goals[] = {{64, 0.0}, {256, 50.0}, {1024, 200.0}};
	std::printf("\n");
	for (int32 Mode = 0; Mode < 2; ++Mode)
	{
		for (const FGoal& Goal : Goals)
		{
			const std::string Name =
				"BM_SplatActorTick/performance:" + std::to_string(Mode) + "/slots:" + std::to_string(Goal.Slots);
			const std::optional<double> Micros = Reporter.Find(Name, benchmark::kMicrosecond);
			if (!Micros)
			{
				continue;
			}
			std::printf("%-18s %5d slots: %8.1f us/tick%s\n", Mode == 1 ? "performance mode" : "normal mode",
						Goal.Slots, *Micros,
						Mode == 1 && Goal.Micros > 0.0 ? DuskvaleBench::AgainstGoal(*Micros, Goal.Micros).c_str() : "");
		}
	}
	return 0;
}
