#include "DemoPlaythroughFixture.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Misc/CommandLine.h"
#include "PlayerHealthComponent.h"
#include "RampageEnemy.h"
#include "TKVDemoProgressSubsystem.h"
#include "UObject/Class.h"

void FDemoPlaythroughTest::TearDown()
{
	FCommandLine::Set(TEXT(""));
	FDuskvaleTestWorld::TearDown();
}

bool FDemoPlaythroughTest::StartDemo(int32 Seed, const FString& Switches)
{
	FString CommandLine = FString::Printf(TEXT("-autoplay -seed=%d"), Seed);
	if (!Switches.IsEmpty())
	{
		CommandLine += TEXT(" ") + Switches;
	}
	FCommandLine::Set(*CommandLine);
	// As the executable does with -seed=: one seeded generator before anything draws from it.
	FMath::RandInit(Seed);
	// The platform clock moves with the frames from here on (see PlayFrame).
	MovePlatformClock(0.0);
	BeginCapture();
	const bool bStarted = StartEngine(TEXT("/Game/Maps/DuskvaleDemo"));
	EndCapture();
	Record();
	return bStarted;
}

void FDemoPlaythroughTest::PlayFrame()
{
	BeginCapture();
	StepAndRecord();
	EndCapture();
}

void FDemoPlaythroughTest::StepAndRecord()
{
	Frame();
	MovePlatformClock(Loop.GetFixedDeltaSeconds());
	++FramesPlayed;
	Record();
}

bool FDemoPlaythroughTest::PlayUntil(const TFunction<bool()>& Done, float MaxSeconds)
{
	const int64 MaxFrames = int64(MaxSeconds / Loop.GetFixedDeltaSeconds() + 1e-3f) + 1;
	bool bDone = Done();
	BeginCapture();
	for (int64 Index = 0; Index < MaxFrames && !bDone; ++Index)
	{
		StepAndRecord();
		bDone = Done();
	}
	EndCapture();
	return bDone;
}

bool FDemoPlaythroughTest::PlayUntilPhase(ETKVDemoPhase WantedPhase, float MaxSeconds)
{
	return PlayUntil([this, WantedPhase] { return Phase() == WantedPhase; }, MaxSeconds);
}

ATKVDemoDirector* FDemoPlaythroughTest::Director() const
{
	if (World() == nullptr)
	{
		return nullptr;
	}
	for (TActorIterator<ATKVDemoDirector> It(World()); It; ++It)
	{
		return *It;
	}
	return nullptr;
}

ETKVDemoPhase FDemoPlaythroughTest::Phase() const
{
	const ATKVDemoDirector* Found = Director();
	return Found ? Found->GetPhase() : ETKVDemoPhase::Waiting;
}

int32 FDemoPlaythroughTest::Checkpoint() const
{
	const UTKVDemoProgressSubsystem* Progress =
		GameInstance() ? GameInstance()->GetSubsystem<UTKVDemoProgressSubsystem>() : nullptr;
	return Progress ? Progress->Checkpoint : -1;
}

UPlayerHealthComponent* FDemoPlaythroughTest::PlayerHealth() const
{
	return PlayerPawn() ? PlayerPawn()->FindComponentByClass<UPlayerHealthComponent>() : nullptr;
}

bool FDemoPlaythroughTest::LevelHasBoss() const
{
	return World() != nullptr && TActorIterator<ARampageEnemy>(World());
}

bool FDemoPlaythroughTest::VictoryCardShown() const
{
	const uint64 LevelStart = PhasesByLevel.IsEmpty() ? 0 : PhasesByLevel.Last()[0].Frame;
	return FrameShown(TEXT("Play again"), LevelStart, TEXT("TKVDemoVictoryWidget")) >= 0;
}

FVector FDemoPlaythroughTest::RelicWorldLocation() const
{
	const ATKVDemoDirector* Found = Director();
	return Found ? Found->GetActorTransform().TransformPosition(Found->RelicLocation) : FVector::ZeroVector;
}

std::vector<std::string> FDemoPlaythroughTest::PhaseOrder(int32 Index) const
{
	std::vector<std::string> Order;
	if (PhasesByLevel.IsValidIndex(Index))
	{
		for (const FPhaseEntry& Entry : PhasesByLevel[Index])
		{
			Order.push_back(*PhaseName(Entry.Phase));
		}
	}
	return Order;
}

std::vector<std::string> FDemoPlaythroughTest::PhaseNames(std::initializer_list<ETKVDemoPhase> Phases)
{
	std::vector<std::string> Names;
	for (const ETKVDemoPhase Phase : Phases)
	{
		Names.push_back(*PhaseName(Phase));
	}
	return Names;
}

void FDemoPlaythroughTest::Record()
{
	const UWorld* CurrentWorld = World();
	const ATKVDemoDirector* CurrentDirector = Director();
	const FVector PawnLocation = PlayerPawn() ? PlayerPawn()->GetActorLocation() : FVector::ZeroVector;
	if (CurrentWorld != nullptr && CurrentWorld != RecordedWorld)
	{
		// A level load (the start, a restart after death, "Play again"): a fresh director begins a new list.
		RecordedWorld = CurrentWorld;
		PhasesByLevel.AddDefaulted();
		LastPhase = Phase();
		PhasesByLevel.Last().Add({LastPhase, FramesPlayed, PawnLocation});
	}
	else if (CurrentDirector != nullptr && CurrentDirector->GetPhase() != LastPhase && !PhasesByLevel.IsEmpty())
	{
		LastPhase = CurrentDirector->GetPhase();
		PhasesByLevel.Last().Add({LastPhase, FramesPlayed, PawnLocation});
	}

	for (const UE::UMG::FWidgetTextLine& Line : Watcher.Poll())
	{
		if (Line.bRemoved || !Line.bVisible || Line.Text.IsEmpty())
		{
			continue;
		}
		FString WidgetName = Line.Path;
		int32 Slash = INDEX_NONE;
		if (WidgetName.FindChar(TEXT('/'), Slash))
		{
			WidgetName = WidgetName.Left(Slash);
		}
		ScreenTexts.Add({WidgetName, Line.Text, FramesPlayed});
	}
}

int64 FDemoPlaythroughTest::FrameShown(const FString& Text, uint64 From, const TCHAR* WidgetPrefix) const
{
	for (const FScreenText& Shown : ScreenTexts)
	{
		if (Shown.Frame >= From && Shown.Text.Equals(Text, ESearchCase::CaseSensitive) && Shown.Widget.StartsWith(WidgetPrefix))
		{
			return int64(Shown.Frame);
		}
	}
	return -1;
}

void FDemoPlaythroughTest::ExpectShownInOrder(const TArray<FString>& Texts, const TCHAR* WidgetPrefix) const
{
	uint64 From = 0;
	for (const FString& Text : Texts)
	{
		const int64 Shown = FrameShown(Text, From, WidgetPrefix);
		EXPECT_GE(Shown, 0) << "\"" << *Text << "\" did not come up on screen at or after frame " << From;
		if (Shown >= 0)
		{
			From = uint64(Shown);
		}
	}
}

const TArray<FString>& FDemoPlaythroughTest::TimelineLines() const
{
	return Timeline;
}

bool FDemoPlaythroughTest::TimelineHas(const FString& Prefix) const
{
	for (const FString& Line : TimelineLines())
	{
		int32 End = INDEX_NONE;
		if (Line.StartsWith(TEXT("[")) && Line.FindChar(TEXT(']'), End) && Line.Mid(End + 2).StartsWith(Prefix, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

void FDemoPlaythroughTest::BeginCapture()
{
	testing::internal::CaptureStdout();
}

void FDemoPlaythroughTest::EndCapture()
{
	TArray<FString> NewLines;
	FString(testing::internal::GetCapturedStdout().c_str()).ParseIntoArrayLines(NewLines);
	Timeline.Append(NewLines);
}
