#include "Engine/Engine.h"

#include "Components/ActorComponent.h"
#include "Headless/EngineLoop.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Misc/Parse.h"
#include "Headless/ProcessCaches.h"

UEngine* GEngine = nullptr;

FHeadlessFrame::FFrameEvent FHeadlessFrame::OnFrameBegin;
FHeadlessFrame::FFrameEvent FHeadlessFrame::OnPostWorldTick;

void FHeadlessFrame::ResetForTests()
{
	OnFrameBegin.Clear();
	OnPostWorldTick.Clear();
}

UEngine::UEngine() = default;

UEngine::~UEngine()
{
	for (FWorldContext* Context : WorldContexts)
	{
		delete Context;
	}
	WorldContexts.Empty();
	if (GEngine == this)
	{
		GEngine = nullptr;
	}
}

// On-screen messages ----------------------------------------------------------------------------------------

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
									  bool bNewerOnTop, const FVector2D& TextScale)
{
	AddOnScreenDebugMessage((uint64)(int64)Key, TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
									  bool bNewerOnTop, const FVector2D& TextScale)
{
	FOnScreenMessageRecord Record;
	Record.Key = Key;
	Record.TimeToDisplay = TimeToDisplay;
	Record.DisplayColor = DisplayColor;
	Record.Message = DebugMessage;
	Record.bNewerOnTop = bNewerOnTop;
	Record.TextScale = TextScale;
	Record.Frame = FrameCounter;
	MessageLog.Add(Record);

	if (Key == (uint64)-1)
	{
		if (bNewerOnTop)
		{
			PriorityMessages.Insert(Record, 0);
		}
		else
		{
			PriorityMessages.Add(Record);
		}
	}
	else
	{
		bool bReplaced = false;
		for (FOnScreenMessageRecord& Existing : KeyedMessages)
		{
			if (Existing.Key == Key)
			{
				Existing = Record;
				bReplaced = true;
				break;
			}
		}
		if (!bReplaced)
		{
			int32 InsertAt = 0;
			while (InsertAt < KeyedMessages.Num() && KeyedMessages[InsertAt].Key < Key)
			{
				++InsertAt;
			}
			KeyedMessages.Insert(Record, InsertAt);
		}
	}
	OnScreenMessageAdded.Broadcast(Record);
}

void UEngine::ClearOnScreenDebugMessages()
{
	PriorityMessages.Empty();
	KeyedMessages.Empty();
}

void UEngine::RemoveOnScreenDebugMessage(uint64 Key)
{
	for (int32 Index = KeyedMessages.Num() - 1; Index >= 0; --Index)
	{
		if (KeyedMessages[Index].Key == Key)
		{
			KeyedMessages.RemoveAt(Index);
		}
	}
}

bool UEngine::OnScreenDebugMessageExists(uint64 Key) const
{
	if (Key == (uint64)-1)
	{
		return PriorityMessages.Num() > 0;
	}
	for (const FOnScreenMessageRecord& Existing : KeyedMessages)
	{
		if (Existing.Key == Key)
		{
			return true;
		}
	}
	return false;
}

TArray<FOnScreenMessageRecord> UEngine::GetActiveOnScreenMessages() const
{
	TArray<FOnScreenMessageRecord> Result = PriorityMessages;
	Result.Append(KeyedMessages);
	return Result;
}

void UEngine::TickOnScreenMessages(float DeltaSeconds)
{
	auto Age = [DeltaSeconds](TArray<FOnScreenMessageRecord>& Messages)
	{
		for (int32 Index = Messages.Num() - 1; Index >= 0; --Index)
		{
			Messages[Index].TimeDisplayed += DeltaSeconds;
			if (Messages[Index].TimeDisplayed >= Messages[Index].TimeToDisplay)
			{
				Messages.RemoveAt(Index);
			}
		}
	};
	Age(PriorityMessages);
	Age(KeyedMessages);
}

// Console ---------------------------------------------------------------------------------------------------

bool UEngine::Exec(UWorld* InWorld, const TCHAR* Cmd)
{
	if (!Cmd)
	{
		return false;
	}
	FString Command(Cmd);
	Command.TrimStartAndEndInline();
	ExecLog.Add(Command);
	if (Command.IsEmpty())
	{
		return false;
	}
	const TCHAR* Cursor = *Command;
	if (FParse::Command(&Cursor, TEXT("exit")) || FParse::Command(&Cursor, TEXT("quit")))
	{
		// As the engine's game loop does: the frame loop stops after the current frame.
		RequestEngineExit(FString::Printf(TEXT("console command '%s'"), *Command));
		return true;
	}
	return IConsoleManager::Get().ProcessUserConsoleInput(*Command, nullptr, InWorld);
}

// Worlds and travel -----------------------------------------------------------------------------------------

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	if (!Object)
	{
		if (ErrorMode != EGetWorldErrorMode::ReturnNull)
		{
			UE_LOG(LogTemp, Warning, TEXT("GetWorldFromContextObject: no context object"));
		}
		return nullptr;
	}
	UWorld* World = Object->GetWorld();
	if (!World && ErrorMode != EGetWorldErrorMode::ReturnNull)
	{
		UE_LOG(LogTemp, Warning, TEXT("GetWorldFromContextObject: %s has no world"), *Object->GetName());
	}
	return World;
}

UWorld* UEngine::GetCurrentPlayWorld() const
{
	for (const FWorldContext* Context : WorldContexts)
	{
		if (Context->World() && (Context->WorldType == EWorldType::Game || Context->WorldType == EWorldType::PIE))
		{
			return Context->World();
		}
	}
	return nullptr;
}

void UEngine::SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType)
{
	FWorldContext* Context = GetWorldContextFromWorld(InWorld);
	if (!Context)
	{
		UE_LOG(LogTemp, Warning, TEXT("SetClientTravel: %s is not a world of this engine"), *GetNameSafe(InWorld));
		return;
	}
	Context->TravelURL = NextURL ? FString(NextURL) : FString();
	Context->TravelType = (uint8)InTravelType;
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (FWorldContext* Context : WorldContexts)
	{
		if (InWorld && Context->World() == InWorld)
		{
			return Context;
		}
	}
	return nullptr;
}

const FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld) const
{
	return const_cast<UEngine*>(this)->GetWorldContextFromWorld(InWorld);
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	FWorldContext* Context = new FWorldContext();
	Context->WorldType = WorldType;
	WorldContexts.Add(Context);
	return *Context;
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldContexts.Num(); ++Index)
	{
		if (WorldContexts[Index]->World() == InWorld)
		{
			delete WorldContexts[Index];
			WorldContexts.RemoveAt(Index);
			return;
		}
	}
}

UGameUserSettings* UEngine::GetGameUserSettings()
{
	return GameUserSettings;
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GOnScreenMessagesReset(TEXT("OnScreenMessages"),
											  []()
											  {
												  if (GEngine != nullptr)
												  {
													  GEngine->ResetOnScreenMessageLog();
												  }
											  });
} // namespace
