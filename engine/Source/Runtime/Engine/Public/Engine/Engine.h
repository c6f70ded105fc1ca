#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineTypes.h"
#include "Engine.generated.h"

class AGameModeBase;
class UEngine;
class UGameInstance;
class UGameUserSettings;
class UGameViewportClient;
class UWorld;

/// What GetWorldFromContextObject does for a context without a world.
enum class EGetWorldErrorMode
{
	/// Returns null silently.
	ReturnNull,
	/// Logs a warning and returns null.
	LogAndReturnNull,
	/// Logs an error (ensure) and returns null.
	Assert,
};

/// A world the engine plays in, with its pending travel.
struct ENGINE_API FWorldContext
{
	/// The world's type.
	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	/// The game instance playing in this context.
	UGameInstance* OwningGameInstance = nullptr;
	/// A pending travel URL ("Map?Options"); empty when none. Carried out at the next frame boundary.
	FString TravelURL;
	/// The pending travel's type.
	uint8 TravelType = 0;
	/// The map name the current world was loaded from.
	FString LastURL;

	/// The current world, or null.
	UWorld* World() const { return ThisCurrentWorld; }
	/// Sets the current world.
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	UWorld* ThisCurrentWorld = nullptr;
};

/// One on-screen debug message as AddOnScreenDebugMessage received it.
struct ENGINE_API FOnScreenMessageRecord
{
	/// The key (-1 = a new line each call; another key replaces the message with that key).
	uint64 Key = (uint64)-1;
	/// Seconds the message stays on screen.
	float TimeToDisplay = 0.f;
	/// The text colour.
	FColor DisplayColor;
	/// The text.
	FString Message;
	/// Whether newer unkeyed messages go on top.
	bool bNewerOnTop = true;
	/// The text scale.
	FVector2D TextScale = FVector2D(1.0, 1.0);
	/// The engine frame of the call.
	uint64 Frame = 0;
	/// Seconds shown so far (active messages only).
	float TimeDisplayed = 0.f;
};

/// The engine: world contexts, on-screen messages, console commands, travel.
UCLASS(Config = Engine, Transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine();
	virtual ~UEngine() override;

	/// Process-wide native notification of every on-screen message call (the executable prints them).
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnScreenMessageAdded, const FOnScreenMessageRecord&);
	/// Fired by AddOnScreenDebugMessage (also for replacements).
	FOnScreenMessageAdded OnScreenMessageAdded;

	/// The game instance class to create. Default UGameInstance.
	UPROPERTY()
	TSubclassOf<UGameInstance> GameInstanceClass;
	/// The game mode class for levels that name none. Default null (AGameModeBase).
	UPROPERTY()
	TSubclassOf<AGameModeBase> DefaultGameModeClass;
	/// The game user settings class (framework). Default null (UGameUserSettings).
	UPROPERTY()
	UClass* GameUserSettingsClass = nullptr;
	/// The client of the game window; the game engine makes it at start-up. Null without a window.
	UPROPERTY()
	TObjectPtr<UGameViewportClient> GameViewport;

	// On-screen messages ---------------------------------------------------------------------------------

	/// Shows a message for TimeToDisplay seconds. Key -1 adds a new line (on top when bNewerOnTop); another
	/// key replaces the message with that key. Every call is recorded (GetOnScreenMessageLog).
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
								 bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0, 1.0));
	/// 64-bit key form.
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
								 bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0, 1.0));
	/// Removes every active message.
	void ClearOnScreenDebugMessages();
	/// Removes the active message with the key.
	void RemoveOnScreenDebugMessage(uint64 Key);
	/// Whether a message with the key is active.
	bool OnScreenDebugMessageExists(uint64 Key) const;
	/// Every AddOnScreenDebugMessage call in order (tests read it; ResetOnScreenMessageLog clears it).
	const TArray<FOnScreenMessageRecord>& GetOnScreenMessageLog() const { return MessageLog; }
	/// Clears the call log.
	void ResetOnScreenMessageLog() { MessageLog.Empty(); }
	/// The messages on screen now, top to bottom: unkeyed lines first (in their order), then keyed ones by key.
	TArray<FOnScreenMessageRecord> GetActiveOnScreenMessages() const;
	/// Ages the active messages by DeltaSeconds (real time) and drops the expired ones.
	void TickOnScreenMessages(float DeltaSeconds);

	// Console --------------------------------------------------------------------------------------------

	/// Runs a console command: "name value" sets a console variable, "name" alone prints it; "exit" or "quit"
	/// requests the engine's exit (RequestEngineExit). Every command is recorded (GetExecLog). Returns whether a
	/// console variable or command handled it.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd);
	/// Every Exec command in order.
	const TArray<FString>& GetExecLog() const { return ExecLog; }

	// Worlds and travel ----------------------------------------------------------------------------------

	/// The world of a context object (itself a world, an actor, a component, a widget...), or null.
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	/// The world of a context object; null with a log line when it has none.
	UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const
	{
		return GetWorldFromContextObject(Object, EGetWorldErrorMode::LogAndReturnNull);
	}
	/// Requests a travel of World's context to URL ("Map" or "Map?Options"); carried out at the next frame
	/// boundary (code after the call still runs in the old world).
	virtual void SetClientTravel(UWorld* InWorld, const TCHAR* NextURL, ETravelType InTravelType);
	/// The world being played (the first game or PIE context's world), or null.
	UWorld* GetCurrentPlayWorld() const;
	/// The context of a world, or null.
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	/// The context of a world, or null.
	const FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) const;
	/// Every world context.
	const TArray<FWorldContext*>& GetWorldContexts() const { return WorldContexts; }
	/// Creates a world context.
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	/// Removes a world context.
	void DestroyWorldContext(UWorld* InWorld);
	/// The engine frame counter (incremented by each engine tick).
	uint64 GetFrameCounter() const { return FrameCounter; }
	/// The game user settings (created from GameUserSettingsClass on first use by the framework code).
	virtual UGameUserSettings* GetGameUserSettings();
	/// Sets the game user settings object.
	void SetGameUserSettings(UGameUserSettings* InSettings) { GameUserSettings = InSettings; }

protected:
	TArray<FWorldContext*> WorldContexts;
	uint64 FrameCounter = 0;

private:
	TArray<FOnScreenMessageRecord> MessageLog;
	/// Unkeyed lines, top to bottom.
	TArray<FOnScreenMessageRecord> PriorityMessages;
	/// Keyed messages in key order.
	TArray<FOnScreenMessageRecord> KeyedMessages;
	TArray<FString> ExecLog;
	UGameUserSettings* GameUserSettings = nullptr;
};

/// The engine while it runs (created by the engine loop or a test fixture), else null.
extern ENGINE_API UEngine* GEngine;

/// Hooks of the headless frame, process-wide.
struct ENGINE_API FHeadlessFrame
{
	DECLARE_MULTICAST_DELEGATE_TwoParams(FFrameEvent, UWorld*, float);

	/// Before the world ticks, after travel (world, undilated step).
	static FFrameEvent OnFrameBegin;
	/// After the world ticked (world, undilated application step): widgets tick here.
	static FFrameEvent OnPostWorldTick;
	/// Removes every binding (tests).
	static void ResetForTests();
};
