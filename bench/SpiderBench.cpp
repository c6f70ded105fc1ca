// One frame of a spider wave: 16, 64 or 256 spiders (the argument), spread over a level of 500 static boxes (a floor
// and 499 blocks of random size), hunting a moving target. A frame is the world tick with every spider's behaviour
// (state machine, crawl steering, line-of-sight tests) and its crawl movement. The spiders' attack ranges are set to
// zero so that the wave keeps hunting instead of exploding, and the target circles so that they keep steering.
// After the timings it prints the time per frame beside its goal and the cost per spider.

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/BlockingVolume.h"
#include "Headless/EngineLoop.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "Physics/PhysScene.h"
#include "SpiderCrawlMovementComponent.h"
#include "SpiderEnemy.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace
{
	constexpr int32 GoalSpiders = 64;
	constexpr double GoalMicros = 500.0;
	constexpr float FrameSeconds = 1.f / 60.f;
	constexpr int32 NumBoxes = 500;
	constexpr double LevelHalfSize = 3000.0;

	void AddBox(UWorld* World, const FVector& Center, const FVector& Extent, const FRotator& Rotation)
	{
		ABlockingVolume* Volume = World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), Center, Rotation);
		Volume->GetBrushComponent()->SetBoxExtent(Extent);
	}

	/// The floor and 499 blocks from a fixed seed, so every run times the same level.
	void BuildLevel(UWorld* World)
	{
		AddBox(World, FVector(0.0, 0.0, -50.0), FVector(LevelHalfSize, LevelHalfSize, 50.0), FRotator::ZeroRotator);
		std::mt19937 Random(12345);
		std::uniform_real_distribution<double> Place(-LevelHalfSize + 200.0, LevelHalfSize - 200.0);
		std::uniform_real_distribution<double> Size(30.0, 150.0);
		std::uniform_real_distribution<double> Height(20.0, 250.0);
		std::uniform_real_distribution<double> Yaw(0.0, 90.0);
		for (int32 Index = 1; Index < NumBoxes; ++Index)
		{
			const double H = Height(Random);
			AddBox(World, FVector(Place(Random), Place(Random), H), FVector(Size(Random), Size(Random), H),
				   FRotator(0.0, Yaw(Random), 0.0));
		}
	}

	AActor* SpawnTarget(UWorld* World)
	{
		AActor* Target = World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
		USceneComponent* Root = NewObject<USceneComponent>(Target, TEXT("Root"));
		Target->SetRootComponent(Root);
		Root->RegisterComponent();
		return Target;
	}

	ASpiderEnemy* SpawnSpider(UWorld* World, const FVector& Location, double Yaw, AActor* Target)
	{
		const FTransform At(FRotator(0.0, Yaw, 0.0), Location);
		ASpiderEnemy* Spider = World->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), At);
		Spider->TargetOverride = Target;
		Spider->AttackRange = 0.f;
		Spider->WallCeilingAttackRange = 0.f;
		Spider->LeapFromEdgeRange = 0.f;
		Spider->FinishSpawning(At);
		return Spider;
	}

	void BM_SpiderWave(benchmark::State& State)
	{
		const int32 NumSpiders = int32(State.range(0));
		FEngineLoop Loop;
		FEngineLoopParams Params;
		FString Error;
		if (!Loop.Init(Params, &Error))
		{
			State.SkipWithError(*Error);
			return;
		}
		UWorld* World = Loop.GetWorld();
		BuildLevel(World);
		// A level's boxes are loaded before play, when the world rebuilds its collision tree; these came after.
		if (FPhysScene* Scene = World->GetPhysicsScene())
		{
			Scene->OptimizeForPlay();
		}
		AActor* Target = SpawnTarget(World);
		FMath::RandInit(7);

		// A grid of spiders over the whole level, all hunting the target: the count grows, the level stays, so the
		// timings show how the cost grows with the number of spiders rather than with a crowd around one spot.
		int32 Columns = 1;
		while (Columns * Columns < NumSpiders)
		{
			++Columns;
		}
		const double Spacing = 2.0 * (LevelHalfSize - 300.0) / Columns;
		TArray<TWeakObjectPtr<ASpiderEnemy>> Spiders;
		for (int32 Index = 0; Index < NumSpiders; ++Index)
		{
			const double X = -LevelHalfSize + 300.0 + Spacing * (0.5 + Index % Columns);
			const double Y = -LevelHalfSize + 300.0 + Spacing * (0.5 + Index / Columns);
			Spiders.Add(SpawnSpider(World, FVector(X, Y, 400.0), 37.0 * Index, Target));
		}
		double TargetAngle = 0.0;
		auto StepFrame = [&]
		{
			TargetAngle += 0.3 * FrameSeconds;
			Target->GetRootComponent()->SetWorldLocation(
				FVector(1500.0 * FMath::Cos(TargetAngle), 1500.0 * FMath::Sin(TargetAngle), 90.0));
			Loop.Tick(FrameSeconds);
		};
		// Let them land and spread out before timing.
		for (int32 Frame = 0; Frame < 120; ++Frame)
		{
			StepFrame();
		}
		for (auto _ : State)
		{
			StepFrame();
		}
		int32 NumAlive = 0;
		int32 NumCrawling = 0;
		for (const TWeakObjectPtr<ASpiderEnemy>& Spider : Spiders)
		{
			if (!Spider.IsValid())
			{
				continue;
			}
			++NumAlive;
			NumCrawling += Spider->CrawlMovement->IsCrawling() ? 1 : 0;
		}
		State.counters["spiders"] = NumSpiders;
		State.counters["alive"] = NumAlive;
		State.counters["crawling"] = NumCrawling;
		Loop.Exit();
	}
} // namespace

BENCHMARK(BM_SpiderWave)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
	// The spiders bind their sounds and effects from the content under the source tree.
	FPaths::SetProjectDir(TEXT(DUSKVALE_SOURCE_DIR));
	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}
	std::printf("\n");
	for (const int32 Count : {16, 64, 256})
	{
		const std::optional<double> Micros =
			Reporter.Find("BM_SpiderWave/" + std::to_string(Count), benchmark::kMicrosecond);
		if (!Micros)
		{
			continue;
		}
		std::printf("spider wave %4d spiders: %8.1f us/frame, %5.2f us/spider%s\n", Count, *Micros, *Micros / Count,
					Count == GoalSpiders ? DuskvaleBench::AgainstGoal(*Micros, GoalMicros).c_str() : "");
	}
	return 0;
}
