// The world's collision queries as game code calls them: UWorld traces and sweeps with query parameters, over a
// level of 2,000 static box components (the kernel benchmark's level size), and a swept component move. Run by hand:
//   build/bin/WorldCollisionBench
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Physics/PhysScene.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
	constexpr int32 NumBoxes = 2000;
	constexpr int32 NumQueries = 1024;

	struct FBenchWorld
	{
		UWorld* World = nullptr;
		AActor* Querier = nullptr;
		USphereComponent* Mover = nullptr;
		std::vector<FVector> Starts;
		std::vector<FVector> Ends;
	};

	// A 100 m square level a few storeys high, half the boxes turned at random, as in the kernel benchmark.
	FBenchWorld& GetWorld()
	{
		static FBenchWorld Bench = []
		{
			FBenchWorld Built;
			Built.World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("WorldCollisionBench"));
			Built.World->InitWorld();
			std::mt19937 Rng(2026u);
			std::uniform_real_distribution<double> Plan(-5000.0, 5000.0);
			std::uniform_real_distribution<double> Height(0.0, 1000.0);
			std::uniform_real_distribution<double> Size(20.0, 200.0);
			std::uniform_real_distribution<double> Angle(-180.0, 180.0);
			std::normal_distribution<double> Normal(0.0, 1.0);
			for (int32 Index = 0; Index < NumBoxes; ++Index)
			{
				const FVector Centre(Plan(Rng), Plan(Rng), Height(Rng));
				const FRotator Rotation =
					Index % 2 ? FRotator(Angle(Rng), Angle(Rng), Angle(Rng)) : FRotator::ZeroRotator;
				AActor* Actor = Built.World->SpawnActor<AActor>(AActor::StaticClass(), Centre, Rotation);
				UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
				Box->SetMobility(EComponentMobility::Static);
				Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
				Box->InitBoxExtent(FVector(Size(Rng), Size(Rng), Size(Rng)));
				Actor->SetRootComponent(Box);
				Box->SetWorldLocationAndRotation(Centre, Rotation);
				Box->RegisterComponent();
			}
			Built.Querier = Built.World->SpawnActor<AActor>(AActor::StaticClass(), FVector(0.0, 0.0, 20000.0),
															FRotator::ZeroRotator);
			Built.Mover = NewObject<USphereComponent>(Built.Querier);
			Built.Mover->InitSphereRadius(30.f);
			Built.Mover->SetCollisionProfileName(FName(TEXT("Pawn")));
			Built.Querier->SetRootComponent(Built.Mover);
			Built.Mover->RegisterComponent();
			// Begin play rebuilds the tree over the level's static shapes.
			Built.World->BeginPlay();
			while (int32(Built.Starts.size()) < NumQueries)
			{
				const FVector Start(Plan(Rng), Plan(Rng), Height(Rng));
				if (Built.World->OverlapAnyTestByChannel(Start, FQuat::Identity, ECC_WorldStatic,
														 FCollisionShape::MakeSphere(30.f)))
				{
					continue;
				}
				FVector Dir(Normal(Rng), Normal(Rng), 0.3 * Normal(Rng));
				Dir = Dir * (3000.0 / Dir.Size());
				Built.Starts.push_back(Start);
				Built.Ends.push_back(Start + Dir);
			}
			return Built;
		}();
		return Bench;
	}

	void BM_WorldLineTraceByChannel(benchmark::State& State)
	{
		FBenchWorld& Bench = GetWorld();
		int32 Index = 0;
		int64 Hits = 0;
		for (auto _ : State)
		{
			// What a spider's sight probe builds every call: a tag and its own actor ignored.
			const FCollisionQueryParams Params(FName(TEXT("SpiderLOS")), false, Bench.Querier);
			FHitResult Hit;
			Hits += Bench.World->LineTraceSingleByChannel(Hit, Bench.Starts[Index], Bench.Ends[Index], ECC_Visibility,
														  Params);
			benchmark::DoNotOptimize(Hit);
			Index = (Index + 1) % NumQueries;
		}
		State.counters["hit%"] = 100.0 * double(Hits) / double(State.iterations());
	}

	void BM_WorldLineTraceByObjectType(benchmark::State& State)
	{
		FBenchWorld& Bench = GetWorld();
		int32 Index = 0;
		const FCollisionObjectQueryParams Objects(ECC_WorldStatic);
		for (auto _ : State)
		{
			const FCollisionQueryParams Params(FName(TEXT("SpiderSurface")), false, Bench.Querier);
			FHitResult Hit;
			benchmark::DoNotOptimize(
				Bench.World->LineTraceSingleByObjectType(Hit, Bench.Starts[Index], Bench.Ends[Index], Objects, Params));
			Index = (Index + 1) % NumQueries;
		}
	}

	void BM_WorldSphereSweepByChannel(benchmark::State& State)
	{
		FBenchWorld& Bench = GetWorld();
		int32 Index = 0;
		const FCollisionShape Sphere = FCollisionShape::MakeSphere(30.f);
		for (auto _ : State)
		{
			const FCollisionQueryParams Params(FName(TEXT("Sweep")), false, Bench.Querier);
			FHitResult Hit;
			benchmark::DoNotOptimize(Bench.World->SweepSingleByChannel(Hit, Bench.Starts[Index], Bench.Ends[Index],
																	   FQuat::Identity, ECC_Pawn, Sphere, Params));
			Index = (Index + 1) % NumQueries;
		}
	}

	// A swept move of a movable sphere component by 30 cm in a random direction (one crawl step's move): the
	// sweep, the transform update and the re-pose of its shape in the tree.
	void BM_WorldComponentSweptMove(benchmark::State& State)
	{
		FBenchWorld& Bench = GetWorld();
		int32 Index = 0;
		for (auto _ : State)
		{
			Bench.Mover->SetWorldLocation(Bench.Starts[Index]);
			const FVector Delta = (Bench.Ends[Index] - Bench.Starts[Index]) * 0.01;
			FHitResult Hit;
			Bench.Mover->MoveComponent(Delta, FQuat::Identity, true, &Hit);
			benchmark::DoNotOptimize(Hit);
			Index = (Index + 1) % NumQueries;
		}
	}
} // namespace

BENCHMARK(BM_WorldLineTraceByChannel);
BENCHMARK(BM_WorldLineTraceByObjectType);
BENCHMARK(BM_WorldSphereSweepByChannel);
BENCHMARK(BM_WorldComponentSweptMove);

BENCHMARK_MAIN();
