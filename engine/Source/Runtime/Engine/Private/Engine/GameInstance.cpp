#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "TimerManager.h"

UGameInstance::UGameInstance()
{
	TimerManager = new FTimerManager();
}

UGameInstance::~UGameInstance()
{
	delete TimerManager;
	TimerManager = nullptr;
}

void UGameInstance::Init()
{
	if (bInitialized || IsTemplate())
	{
		return;
	}
	bInitialized = true;
	if (LocalPlayers.Num() == 0)
	{
		LocalPlayers.Add(NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass(), FName(TEXT("LocalPlayer"))));
	}
	SubsystemCollection.Initialize(this);
}

void UGameInstance::Shutdown()
{
	if (!bInitialized)
	{
		return;
	}
	SubsystemCollection.Deinitialize();
	TimerManager->ClearAllTimers();
	bInitialized = false;
}

UWorld* UGameInstance::GetWorld() const
{
	return WorldContext ? WorldContext->World() : nullptr;
}

UEngine* UGameInstance::GetEngine() const
{
	return Cast<UEngine>(GetOuter());
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* World) const
{
	const UWorld* TheWorld = World ? World : GetWorld();
	return TheWorld ? TheWorld->GetFirstPlayerController() : nullptr;
}

UGameInstanceSubsystem* UGameInstance::GetSubsystemBase(TSubclassOf<UGameInstanceSubsystem> SubsystemClass) const
{
	return Cast<UGameInstanceSubsystem>(SubsystemCollection.GetSubsystemInternal(SubsystemClass.Get()));
}
