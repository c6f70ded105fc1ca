// One frame of 16, 64 or 256 crawling pawns (the argument) over a small course of static boxes (a floor, walls, a
// ceiling, a slab, a ramp and a few blocks): the world tick with every pawn's crawl step, its sweeps, stick probes and
// edge traces. After the timings it prints the time per frame (the median of the repetitions when there are several)
// beside its goal.

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/BlockingVolume.h"
#include "Headless/EngineLoop.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Misc/Paths.h"
#include "SpiderCrawlMovementComponent.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

namespace
{
	constexpr int32 GoalPawns = 256;
	constexpr double GoalMicros = 500.0;
	constexpr float FrameSeconds = 1.f / 60.f;

	void AddBox(UWorld* World, const FVector& Center, const FVector& Extent,
				const FRotator& Rotation = FRotator::ZeroRotator)
	{
		ABlockingVolume* Volume = World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), Center, Rotation);
		Volume->GetBrushComponent()->SetBoxExtent(Extent);
	}

	void BuildCourse(UWorld* World)
	{
		AddBox(World, FVector(0.0, 0.0, -50.0), FVector(1500.0, 1500.0, 50.0));
		AddBox(World, FVector(1050.0, 0.0, 275.0), FVector(50.0, 1500.0, 375.0));
		AddBox(World, FVector(-1050.0, 0.0, 275.0), FVector(50.0, 1500.0, 375.0));
		AddBox(World, FVector(0.0, 1050.0, 275.0), FVector(1000.0, 50.0, 375.0));
		AddBox(World, FVector(800.0, 0.0, 625.0), FVector(200.0, 1500.0, 25.0));
		AddBox(World, FVector(-500.0, 0.0, 50.0), FVector(200.0, 200.0, 50.0));
		AddBox(World, FVector(0.0, -600.0, 40.0), FVector(300.0, 200.0, 50.0), FRotator(20.0, 0.0, 0.0));
		for (int32 Index = 0; Index < 8; ++Index)
		{
			AddBox(World, FVector(-800.0 + 200.0 * Index, 400.0, 40.0), FVector(40.0, 40.0, 40.0 + 10.0 * Index));
		}
	}

	APawn* SpawnCrawler(UWorld* World, const FVector& Location, double Yaw)
	{
		APawn* Pawn = World->SpawnActor<APawn>(APawn::StaticClass(), Location, FRotator(0.0, Yaw, 0.0));
		USphereComponent* Sphere = NewObject<USphereComponent>(Pawn, TEXT("Collision"));
		Sphere->InitSphereRadius(30.f);
		Sphere->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Sphere->SetCollisionObjectType(ECC_Pawn);
		Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
		Sphere->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
		Sphere->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
		Pawn->SetRootComponent(Sphere);
		Sphere->SetWorldLocationAndRotation(Location, FRotator(0.0, Yaw, 0.0));
		Sphere->RegisterComponent();

		USpiderCrawlMovementComponent* Move = NewObject<USpiderCrawlMovementComponent>(Pawn, TEXT("CrawlMovement"));
		Move->SetUpdatedComponent(Sphere);
		Move->RegisterComponent();
		Move->CrawlForward = Sphere->GetForwardVector();
		Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 300.f);
		Move->SetDesiredDirection(FVector::ZeroVector, 1.f);
		return Pawn;
	}

	void BM_CrawlStep(benchmark::State& State)
	{
		const int32 NumPawns = int32(State.range(0));
		// A square grid over the floor, 2.4 m apart (closer for the largest count, so it stays on the course).
		int32 Columns = 1;
		while (Columns * Columns < NumPawns)
		{
			++Columns;
		}
		const double Spacing = FMath::Min(240.0, 1920.0 / Columns);
		FEngineLoop Loop;
		FEngineLoopParams Params;
		FString Error;
		if (!Loop.Init(Params, &Error))
		{
			State.SkipWithError(*Error);
			return;
		}
		UWorld* World = Loop.GetWorld();
		BuildCourse(World);
		TArray<USpiderCrawlMovementComponent*> Crawlers;
		for (int32 Index = 0; Index < NumPawns; ++Index)
		{
			const double X = -900.0 + Spacing * (Index % Columns);
			const double Y = -900.0 + Spacing * (Index / Columns);
			APawn* Pawn = SpawnCrawler(World, FVector(X, Y, 35.0), 37.0 * Index);
			Crawlers.Add(Pawn->FindComponentByClass<USpiderCrawlMovementComponent>());
		}
		// Spread the pawns over the course before timing.
		for (int32 Frame = 0; Frame < 120; ++Frame)
		{
			Loop.Tick(FrameSeconds);
		}
		for (auto _ : State)
		{
			Loop.Tick(FrameSeconds);
		}
		// The pawns must really be crawling for the time to mean anything.
		int32 NumCrawling = 0;
		for (const USpiderCrawlMovementComponent* Move : Crawlers)
		{
			NumCrawling += (Move && Move->IsCrawling()) ? 1 : 0;
		}
		State.counters["pawns"] = NumPawns;
		State.counters["crawling"] = NumCrawling;
		Loop.Exit();
	}
} // namespace

BENCHMARK(BM_CrawlStep)->ArgName("pawns")->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	// The course needs no content, but the world's subsystems look theirs up under the source tree.
	FPaths::SetProjectDir(TEXT(DUSKVALE_SOURCE_DIR));
	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}
	std::printf("\n");
	for (const int32 Pawns : {16, 64, 256})
	{
		const std::optional<double> Micros =
			Reporter.Find("BM_CrawlStep/pawns:" + std::to_string(Pawns), benchmark::kMicrosecond);
		if (!Micros)
		{
			continue;
		}
		std::printf("crawl frame %4d pawns: %8.1f us/frame%s\n", Pawns, *Micros,
					Pawns == GoalPawns ? DuskvaleBench::AgainstGoal(*Micros, GoalMicros).c_str() : "");
	}
	return 0;
}
