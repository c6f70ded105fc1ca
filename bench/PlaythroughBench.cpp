// The demo as the headless run plays it: the default level, the autopilot (-autoplay) and a fixed seed, one engine
// frame per iteration.
//
//  - BM_DemoFrame/scene:0 is a frame in the middle of the spider wave (from the 4th kill to the 16th), scene:1 a frame
//    of the boss fight (from 1 s after it begins, for at most 30 s, while the player lives). When the window is
//    over the run is started again and played back to the window's start with the timer paused, so every timed frame
//    belongs to the same stretch of the same run.
//  - BM_DemoPlaythrough times one whole play-through per iteration: from the first frame to the victory card, frames
//    only, level loading and shut-down left out.
//
// As a player's wall clock does at 60 frames per second, the platform clock moves by the frame step each frame (the
// victory card comes up after real seconds). The demo's timeline goes to /dev/null while a benchmark runs, and the
// layer's records are off as in the executable, so nothing grows while frames are timed. The process is pinned to
// one core. After the timings it prints the time per frame and the play-through's ratio to real time beside the goals.

#include "CoreMinimal.h"
#include "Headless/GameViewportWidgets.h"
#include "Blueprint/UserWidget.h"
#include "DemoTimeline.h"
#include "Headless/EngineLoop.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "PlayerHealthComponent.h"
#include "TKVDemoDirector.h"
#include "TKVDemoVictoryWidget.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int32 Seed = 1;
	constexpr float FrameSeconds = 1.f / 60.f;
	/// At least this many times faster than real time on one core: 1 / (200 * 60) s, about 83 us, per frame.
	constexpr double GoalRatio = 200.0;
	constexpr double GoalMicrosPerFrame = 1e6 / (GoalRatio * 60.0);

	/// The standard output goes to /dev/null while it lives (the demo prints its timeline there).
	class FQuietStdout
	{
	public:
		FQuietStdout()
		{
			std::fflush(stdout);
			Saved = dup(STDOUT_FILENO);
			const int Null = open("/dev/null", O_WRONLY);
			if (Null >= 0)
			{
				dup2(Null, STDOUT_FILENO);
				close(Null);
			}
		}
		~FQuietStdout()
		{
			std::fflush(stdout);
			if (Saved >= 0)
			{
				dup2(Saved, STDOUT_FILENO);
				close(Saved);
			}
		}
		FQuietStdout(const FQuietStdout&) = delete;
		FQuietStdout& operator=(const FQuietStdout&) = delete;

	private:
		int Saved = -1;
	};

	/// The default level run as `Duskvale -autoplay -seed=1` runs it, with the platform clock moving by the frame step.
	class FDemoRun
	{
	public:
		~FDemoRun() { Loop.Exit(); }

		bool Start(FString& Error)
		{
			FCommandLine::Set(*FString::Printf(TEXT("-autoplay -seed=%d"), Seed));
			FMath::RandInit(Seed);
			FEngineLoopParams Params;
			Params.StartupMap = TEXT("/Game/Maps/DuskvaleDemo");
			Params.FixedDeltaSeconds = FrameSeconds;
			CachedWorld = nullptr;
			return Loop.Init(Params, &Error);
		}

		void Frame()
		{
			Loop.Tick();
			FPlatformTime::AdvanceManualClock(FrameSeconds);
		}

		void Stop() { Loop.Exit(); }

		/// Fixed-step frames until Done answers true or MaxSeconds of frames have run; true when it answered true.
		template <class PredicateType>
		bool PlayUntil(PredicateType Done, float MaxSeconds)
		{
			for (int32 Index = 0; Index < int32(MaxSeconds / FrameSeconds); ++Index)
			{
				if (Done())
				{
					return true;
				}
				Frame();
			}
			return Done();
		}

		UWorld* World() const { return Loop.GetWorld(); }

		/// The current level's director and timeline, looked up once per level load.
		ATKVDemoDirector* Director()
		{
			Refresh();
			return CachedDirector.Get();
		}
		ETKVDemoPhase Phase()
		{
			const ATKVDemoDirector* Found = Director();
			return Found ? Found->GetPhase() : ETKVDemoPhase::Waiting;
		}
		int32 Kills()
		{
			Refresh();
			return CachedTimeline.IsValid() ? CachedTimeline->GetKills() : 0;
		}
		bool PlayerAlive() const
		{
			const APlayerController* PC = World() ? World()->GetFirstPlayerController() : nullptr;
			const APawn* Pawn = PC ? PC->GetPawn() : nullptr;
			const UPlayerHealthComponent* Health = Pawn ? Pawn->FindComponentByClass<UPlayerHealthComponent>() : nullptr;
			return Health != nullptr && !Health->IsDead();
		}
		bool VictoryCardShown() const
		{
			for (const UUserWidget* Widget : UE::UMG::FViewport::Get().GetWidgets())
			{
				if (Cast<UTKVDemoVictoryWidget>(Widget) != nullptr)
				{
					return true;
				}
			}
			return false;
		}
		bool ExitRequested() const { return Loop.IsExitRequested(); }
		uint64 FrameCount() const { return Loop.GetFrameCount(); }

	private:
		void Refresh()
		{
			if (World() == CachedWorld)
			{
				return;
			}
			CachedWorld = World();
			CachedDirector = nullptr;
			CachedTimeline = nullptr;
			if (CachedWorld == nullptr)
			{
				return;
			}
			for (TActorIterator<ATKVDemoDirector> It(CachedWorld); It; ++It)
			{
				CachedDirector = *It;
				break;
			}
			for (TActorIterator<ADemoTimeline> It(CachedWorld); It; ++It)
			{
				CachedTimeline = *It;
				break;
			}
		}

		FEngineLoop Loop;
		const UWorld* CachedWorld = nullptr;
		TWeakObjectPtr<ATKVDemoDirector> CachedDirector;
		TWeakObjectPtr<ADemoTimeline> CachedTimeline;
	};

	enum class EScene : int64
	{
		SpiderWave = 0,
		BossFight = 1,
	};

	/// Starts the run and plays it to the start of the scene's window; false with Error when it does not get there.
	bool PlayToWindow(FDemoRun& Run, EScene Scene, FString& Error, double& OutWindowStart)
	{
		Run.Stop();
		if (!Run.Start(Error))
		{
			return false;
		}
		bool bThere = false;
		if (Scene == EScene::SpiderWave)
		{
			bThere = Run.PlayUntil([&] { return Run.Phase() == ETKVDemoPhase::SpiderWave && Run.Kills() >= 4; }, 60.f);
		}
		else
		{
			bThere = Run.PlayUntil([&] { return Run.Phase() == ETKVDemoPhase::Boss; }, 120.f);
			for (int32 Index = 0; bThere && Index < 60; ++Index)
			{
				Run.Frame();
			}
			bThere = bThere && Run.Phase() == ETKVDemoPhase::Boss;
		}
		if (!bThere)
		{
			Error = FString::Printf(TEXT("the autopilot did not reach the window (phase %s)"),
									*StaticEnum<ETKVDemoPhase>()->GetNameStringByValue(int64(Run.Phase())));
			return false;
		}
		OutWindowStart = Run.World()->GetTimeSeconds();
		return true;
	}

	void BM_DemoFrame(benchmark::State& State)
	{
		const EScene Scene = EScene(State.range(0));
		FQuietStdout Quiet;
		FDemoRun Run;
		FString Error;
		double WindowStart = 0.0;
		const UWorld* WindowWorld = nullptr;
		int64 Windows = 0;
		auto Restart = [&]
		{
			if (!PlayToWindow(Run, Scene, Error, WindowStart))
			{
				return false;
			}
			WindowWorld = Run.World();
			++Windows;
			return true;
		};
		if (!Restart())
		{
			State.SkipWithError(*Error);
			return;
		}
		for (auto _ : State)
		{
			Run.Frame();
			benchmark::DoNotOptimize(Run.World());
			const bool bInWindow =
				Run.World() == WindowWorld &&
				(Scene == EScene::SpiderWave
					 ? Run.Phase() == ETKVDemoPhase::SpiderWave && Run.Kills() < 16
					 : Run.Phase() == ETKVDemoPhase::Boss && Run.PlayerAlive() &&
						   Run.World()->GetTimeSeconds() - WindowStart < 30.0);
			if (!bInWindow)
			{
				State.PauseTiming();
				const bool bRestarted = Restart();
				State.ResumeTiming();
				if (!bRestarted)
				{
					State.SkipWithError(*Error);
					break;
				}
			}
		}
		State.counters["windows"] = double(Windows);
		State.SetLabel(Scene == EScene::SpiderWave ? "spider wave, kills 4 to 16" : "boss fight");
		Run.Stop();
	}

	/// What the last whole play-through did, for the closing lines.
	struct FPlaythroughResult
	{
		bool bValid = false;
		uint64 Frames = 0;
		double GameSeconds = 0.0;
		/// Wall seconds of every timed run (one per repetition), for the median.
		std::vector<double> WallSeconds;
		bool bVictory = false;
		std::string StoppedIn;
	};
	FPlaythroughResult GPlaythrough;

	void BM_DemoPlaythrough(benchmark::State& State)
	{
		FQuietStdout Quiet;
		FDemoRun Run;
		for (auto _ : State)
		{
			FString Error;
			Run.Stop();
			if (!Run.Start(Error))
			{
				State.SkipWithError(*Error);
				break;
			}
			const auto Start = std::chrono::steady_clock::now();
			// At most 20 minutes of play: a run that gets stuck ends with where it stopped.
			for (int32 Frame = 0; Frame < 20 * 60 * 60; ++Frame)
			{
				Run.Frame();
				if (Run.VictoryCardShown() || Run.ExitRequested())
				{
					break;
				}
			}
			const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
			State.SetIterationTime(Wall);
			GPlaythrough.bValid = true;
			GPlaythrough.Frames = Run.FrameCount();
			GPlaythrough.GameSeconds = Run.World() ? Run.World()->GetTimeSeconds() : 0.0;
			GPlaythrough.WallSeconds.push_back(Wall);
			GPlaythrough.bVictory = Run.VictoryCardShown();
			GPlaythrough.StoppedIn = *StaticEnum<ETKVDemoPhase>()->GetNameStringByValue(int64(Run.Phase()));
			State.counters["frames"] = double(GPlaythrough.Frames);
			State.counters["ratio_to_real_time"] = Wall > 0.0 ? GPlaythrough.Frames * FrameSeconds / Wall : 0.0;
			State.SetLabel(GPlaythrough.bVictory ? "to the victory card" : "stopped in phase " + GPlaythrough.StoppedIn);
			Run.Stop();
		}
	}
} // namespace

BENCHMARK(BM_DemoFrame)->ArgName("scene")->Arg(int64(EScene::SpiderWave))->Arg(int64(EScene::BossFight))
	->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoPlaythrough)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// One core, as the goal is stated: the engine's other threads share it with the game thread.
	cpu_set_t OneCore;
	CPU_ZERO(&OneCore);
	const int Core = sched_getcpu();
	CPU_SET(Core >= 0 ? Core : 0, &OneCore);
	const bool bPinned = sched_setaffinity(0, sizeof(OneCore), &OneCore) == 0;

	// Content from the source tree; what the game saves (its user settings) in the build tree, never the user's.
	FPaths::SetProjectDir(TEXT(DUSKVALE_SOURCE_DIR "/"));
	FPaths::SetProjectContentDir(TEXT(DUSKVALE_SOURCE_DIR "/content/"));
	FPaths::SetEngineDir(TEXT(DUSKVALE_SOURCE_DIR "/engine/"));
	std::error_code Ignored;
	std::filesystem::create_directories(DUSKVALE_BENCH_SCRATCH_DIR, Ignored);
	FPaths::SetProjectSavedDir(TEXT(DUSKVALE_BENCH_SCRATCH_DIR "/Saved/"));
	FConfigCacheIni::InitializeConfigSystem();
	SetGameThreadToCurrent();
	FPlatformTime::InstallManualClock(0.0);

	DuskvaleBench::FRecordingReporter Reporter;
	if (!DuskvaleBench::RunBenchmarks(argc, argv, Reporter))
	{
		return 1;
	}

	std::printf("\n%s\n", bPinned ? "pinned to one core" : "could not pin to one core: the figures may use several");
	const char* Scenes[] = {"spider wave", "boss fight"};
	for (int32 Scene = 0; Scene < 2; ++Scene)
	{
		if (const std::optional<double> Micros =
				Reporter.Find("BM_DemoFrame/scene:" + std::to_string(Scene), benchmark::kMicrosecond))
		{
			std::printf("demo frame, %-12s %8.1f us/frame%s\n", Scenes[Scene], *Micros,
						DuskvaleBench::AgainstGoal(*Micros, GoalMicrosPerFrame).c_str());
		}
	}
	if (GPlaythrough.bValid && !GPlaythrough.WallSeconds.empty())
	{
		std::vector<double> Walls = GPlaythrough.WallSeconds;
		std::sort(Walls.begin(), Walls.end());
		const double Wall = Walls[Walls.size() / 2];
		const double Ratio = Wall > 0.0 ? GPlaythrough.Frames * FrameSeconds / Wall : 0.0;
		const double Micros = Wall * 1e6 / double(FMath::Max<uint64>(GPlaythrough.Frames, 1));
		std::printf("play-through %s: %llu frames, %.1f s of game time, %.3f s of wall time (median of %zu)\n",
					GPlaythrough.bVictory ? "to the victory card"
										  : ("stopped in phase " + GPlaythrough.StoppedIn).c_str(),
					static_cast<unsigned long long>(GPlaythrough.Frames), GPlaythrough.GameSeconds, Wall,
					Walls.size());
		std::printf("play-through: %.1f times faster than real time%s, %.1f us/frame on average%s\n", Ratio,
					DuskvaleBench::AgainstGoal(Ratio, GoalRatio, DuskvaleBench::EGoal::AtLeast).c_str(), Micros,
					DuskvaleBench::AgainstGoal(Micros, GoalMicrosPerFrame).c_str());
	}
	return 0;
}
