// The navigation system on an arena the size of the default level's floor (40 m square) with 200 boxes on it (a
// seeded scatter of blocks and walls, inside nav bounds): BM_NavMeshBuild times one nav mesh build (gathering the
// collision, Recast, Detour data), BM_FindPath one path query between random reachable points of that mesh. After the
// timings it prints each beside its goal.

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Engine/BlockingVolume.h"
#include "Headless/EngineLoop.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace
{
	constexpr int32 NumBoxes = 200;
	constexpr double GoalBuildMillis = 50.0;
	constexpr double GoalPathMicros = 20.0;
	constexpr int32 NumPairs = 256;

	void AddBox(UWorld* World, const FVector& Center, const FVector& Extent, double Yaw = 0.0)
	{
		ABlockingVolume* Volume =
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), Center, FRotator(0.0, Yaw, 0.0));
		Volume->GetBrushComponent()->SetBoxExtent(Extent);
	}

	/// The floor, NumBoxes boxes scattered over it (a fixed seed: every run builds the same arena) and the bounds.
	void BuildArena(UWorld* World)
	{
		AddBox(World, FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
		std::mt19937 Random(1234);
		std::uniform_real_distribution<double> Position(-1850.0, 1850.0);
		std::uniform_real_distribution<double> Size(30.0, 120.0);
		std::uniform_real_distribution<double> Height(40.0, 300.0);
		std::uniform_real_distribution<double> Yaw(0.0, 90.0);
		for (int32 Index = 1; Index < NumBoxes; ++Index)
		{
			// One box in five is a wall segment.
			const bool bWall = Index % 5 == 0;
			const FVector Extent(bWall ? 300.0 : Size(Random), bWall ? 25.0 : Size(Random), Height(Random));
			AddBox(World, FVector(Position(Random), Position(Random), Extent.Z), Extent, Yaw(Random));
		}
		ANavMeshBoundsVolume* Bounds =
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FVector(0.0, 0.0, 200.0),
													FRotator::ZeroRotator);
		Bounds->GetBrushComponent()->SetBoxExtent(FVector(2000.0, 2000.0, 500.0));
	}

	struct FArena
	{
		FEngineLoop Loop;
		UNavigationSystemV1* NavSys = nullptr;

		bool Start(benchmark::State& State)
		{
			FEngineLoopParams Params;
			FString Error;
			if (!Loop.Init(Params, &Error))
			{
				State.SkipWithError(*Error);
				return false;
			}
			BuildArena(Loop.GetWorld());
			NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(Loop.GetWorld());
			if (NavSys == nullptr)
			{
				State.SkipWithError("no navigation system");
				return false;
			}
			NavSys->Build();
			if (NavSys->GetDefaultNavDataInstance() == nullptr)
			{
				State.SkipWithError("no nav mesh");
				return false;
			}
			return true;
		}
	};

	void BM_NavMeshBuild(benchmark::State& State)
	{
		FArena Arena;
		if (!Arena.Start(State))
		{
			return;
		}
		for (auto _ : State)
		{
			Arena.NavSys->Build();
		}
		const ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(Arena.NavSys->GetDefaultNavDataInstance());
		State.counters["boxes"] = NumBoxes;
		State.counters["polys"] = NavMesh ? NavMesh->GetNumPolys() : 0;
		Arena.Loop.Exit();
	}

	void BM_FindPath(benchmark::State& State)
	{
		FArena Arena;
		if (!Arena.Start(State))
		{
			return;
		}
		ANavigationData* NavData = Arena.NavSys->GetDefaultNavDataInstance();
		// Pairs of points on the mesh, the second reachable from the first within 30 m.
		FMath::RandInit(99);
		TArray<TPair<FVector, FVector>> Pairs;
		for (int32 Try = 0; Try < NumPairs * 4 && Pairs.Num() < NumPairs; ++Try)
		{
			FNavLocation From;
			FNavLocation To;
			if (Arena.NavSys->GetRandomPointInNavigableRadius(FVector::ZeroVector, 1900.f, From) &&
				Arena.NavSys->GetRandomReachablePointInRadius(From.Location, 3000.f, To))
			{
				Pairs.Add(TPair<FVector, FVector>(From.Location, To.Location));
			}
		}
		if (Pairs.IsEmpty())
		{
			State.SkipWithError("no reachable pairs");
			return;
		}
		int32 Next = 0;
		int64 Found = 0;
		double Corners = 0.0;
		for (auto _ : State)
		{
			const TPair<FVector, FVector>& Pair = Pairs[Next];
			Next = (Next + 1) % Pairs.Num();
			const FPathFindingResult Result =
				Arena.NavSys->FindPathSync(FPathFindingQuery(nullptr, *NavData, Pair.Key, Pair.Value));
			benchmark::DoNotOptimize(Result.Path);
			if (Result.IsSuccessful())
			{
				++Found;
				Corners += Result.Path->GetPathPoints().Num();
			}
		}
		State.counters["found"] = benchmark::Counter(double(Found) / double(State.iterations()));
		State.counters["corners"] = Found > 0 ? Corners / double(Found) : 0.0;
		Arena.Loop.Exit();
	}
} // namespace

BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	// The arena needs no content, but the world's subsystems look theirs up under the source tree.
	FPaths::SetProjectDir(TEXT(DUSKVALE_SOURCE_DIR));
	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}
	std::printf("\n");
	if (const std::optional<double> Millis = Reporter.Find("BM_NavMeshBuild", benchmark::kMillisecond))
	{
		std::printf("nav mesh build, %d boxes: %8.2f ms%s\n", NumBoxes, *Millis,
					DuskvaleBench::AgainstGoal(*Millis, GoalBuildMillis).c_str());
	}
	if (const std::optional<double> Micros = Reporter.Find("BM_FindPath", benchmark::kMicrosecond))
	{
		std::printf("path query:               %8.2f us%s\n", *Micros,
					DuskvaleBench::AgainstGoal(*Micros, GoalPathMicros).c_str());
	}
	return 0;
}
