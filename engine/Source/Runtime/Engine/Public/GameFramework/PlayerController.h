#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"
#include "PlayerController.generated.h"

class APlayerCameraManager;
class ULocalPlayer;
class UPlayerInput;

/** How the mouse is held to the viewport. Recorded only. */
enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

/** Which of game and user interface receive input. */
enum class EInputModeKind : uint8
{
	/// Game input only (the default).
	GameOnly,
	/// User interface only.
	UIOnly,
	/// Both.
	GameAndUI,
};

/** Base of the input-mode descriptions passed to SetInputMode. */
struct FInputModeDataBase
{
	virtual ~FInputModeDataBase() = default;
	/// The mode's name as the engine shows it ("GameOnly", "UIOnly", "GameAndUI").
	virtual FString GetDebugDisplayName() const = 0;
	/// The mode's kind.
	virtual EInputModeKind GetKind() const = 0;
	/// True when a widget to focus was given.
	bool HasWidgetToFocus() const { return bWidgetToFocus; }

protected:
	bool bWidgetToFocus = false;
};

/** Input goes to the game only. */
struct FInputModeGameOnly : public FInputModeDataBase
{
	/// Whether a mouse down consumes the capture (recorded only).
	FInputModeGameOnly& SetConsumeCaptureMouseDown(bool bInConsumeCaptureMouseDown)
	{
		bConsumeCaptureMouseDown = bInConsumeCaptureMouseDown;
		return *this;
	}
	FString GetDebugDisplayName() const override { return TEXT("GameOnly"); }
	EInputModeKind GetKind() const override { return EInputModeKind::GameOnly; }
	bool bConsumeCaptureMouseDown = true;
};

/** Input goes to the user interface only. */
struct FInputModeUIOnly : public FInputModeDataBase
{
	/// Records that keyboard focus goes to a widget (any widget handle; the widget itself is not kept).
	template <class TWidget>
	FInputModeUIOnly& SetWidgetToFocus(const TWidget&)
	{
		bWidgetToFocus = true;
		return *this;
	}
	/// Mouse lock behaviour (recorded only).
	FInputModeUIOnly& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	FString GetDebugDisplayName() const override { return TEXT("UIOnly"); }
	EInputModeKind GetKind() const override { return EInputModeKind::UIOnly; }
	EMouseLockMode MouseLockMode = EMouseLockMode::DoNotLock;
};

/** Input goes to the user interface first, then to the game. */
struct FInputModeGameAndUI : public FInputModeDataBase
{
	/// Records that keyboard focus goes to a widget (any widget handle; the widget itself is not kept).
	template <class TWidget>
	FInputModeGameAndUI& SetWidgetToFocus(const TWidget&)
	{
		bWidgetToFocus = true;
		return *this;
	}
	/// Mouse lock behaviour (recorded only).
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	/// Hide the cursor while the mouse is captured (recorded only).
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool bInHideCursorDuringCapture)
	{
		bHideCursorDuringCapture = bInHideCursorDuringCapture;
		return *this;
	}
	FString GetDebugDisplayName() const override { return TEXT("GameAndUI"); }
	EInputModeKind GetKind() const override { return EInputModeKind::GameAndUI; }
	EMouseLockMode MouseLockMode = EMouseLockMode::DoNotLock;
	bool bHideCursorDuringCapture = true;
};

/**
 * The local player's controller. Owns the player's camera manager and per-frame input state.
 *
 * Input, for drivers (tests, the demo's autopilot): call InjectKeyState / SetAnalogState / SetMouseDelta at any
 * time; the world calls TickPlayerInput at the start of each frame, which latches what was injected since the
 * previous frame. Game code then reads a state that is constant for the whole frame: WasInputKeyJustPressed is
 * true only in the frame the key went down, IsInputKeyDown while it is held, GetInputMouseDelta is this frame's
 * movement (zero unless set again), analog values persist. Without a world tick, call TickPlayerInput yourself.
 */
UCLASS()
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();

	// Camera

	/// The player's camera manager, spawned with the controller; may be null only before PostInitializeComponents.
	UPROPERTY(Transient, BlueprintReadOnly, Category = PlayerController)
	TObjectPtr<APlayerCameraManager> PlayerCameraManager;
	/// Class of the camera manager spawned with the controller. Default APlayerCameraManager.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlayerController)
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	/// Views through NewViewTarget (null: the controller) after a blend of BlendTime seconds.
	virtual void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0,
										EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0,
										bool bLockOutgoing = false);
	/// Views through NewViewTarget with the given blend.
	virtual void SetViewTarget(AActor* NewViewTarget,
							   FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	/// The camera manager's current view target; the controller's pawn (or the controller) without one.
	virtual AActor* GetViewTarget() const override;
	/// The camera's location and rotation of the last update; the pawn's eyes without a camera manager.
	virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	/// Runs the camera manager's per-frame update; the world calls it with the undilated frame step.
	virtual void UpdateCameraManager(float DeltaSeconds);

	// Look input (applied at once to the control rotation, within the camera manager's view limits)

	/// Adds yaw degrees unless look input is ignored.
	virtual void AddYawInput(float Val);
	/// Adds pitch degrees unless look input is ignored.
	virtual void AddPitchInput(float Val);
	/// Adds roll degrees unless look input is ignored.
	virtual void AddRollInput(float Val);

	// Input state, constant within a frame

	/// True only in the frame Key went down.
	bool WasInputKeyJustPressed(FKey Key) const;
	/// True only in the frame Key went up.
	bool WasInputKeyJustReleased(FKey Key) const;
	/// True while Key is held this frame.
	bool IsInputKeyDown(FKey Key) const;
	/// Key's analog value this frame (sticks -1..1, triggers 0..1, mouse axes in pixels); 1/0 for held/free digital
	/// keys.
	float GetInputAnalogKeyState(FKey Key) const;
	/// Same as GetInputAnalogKeyState: the axis key's value this frame.
	float GetInputAxisKeyValue(FKey Key) const { return GetInputAnalogKeyState(Key); }
	/// Seconds Key has been held (0 in the frame it went down and while up).
	float GetInputKeyTimeDown(FKey Key) const;
	/// This frame's mouse movement, pixels (0 when the driver set none for this frame).
	void GetInputMouseDelta(float& DeltaX, float& DeltaY) const;
	/// The cursor position in viewport pixels; false when no position is known.
	bool GetMousePosition(float& LocationX, float& LocationY) const;

	// Driver API: what tests and the autopilot use to play

	/// Sets Key down or up; read from the next frame (the next TickPlayerInput).
	void InjectKeyState(const FKey& Key, bool bDown);
	/// Sets an analog key's value (stick, trigger, wheel); read from the next frame, persists (mouse axes and the
	/// wheel excepted: they hold one frame's movement).
	void SetAnalogState(const FKey& Key, float Value);
	/// Sets the mouse movement (pixels) read in the next frame only.
	void SetMouseDelta(float DeltaX, float DeltaY);
	/// Sets the cursor position (viewport pixels).
	void SetMousePosition(float X, float Y);
	/// Releases all held keys and zeroes analog values, from the next frame.
	void FlushPressedKeys();
	/// Starts an input frame: latches injected input. The world calls it first in each frame, paused or not.
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused);
	/// The input state object.
	UPlayerInput* GetPlayerInput() const { return PlayerInput; }

	// Cursor and input mode

	/// Whether the cursor shows. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = MouseInterface)
	uint32 bShowMouseCursor : 1;
	/// Records the input mode.
	virtual void SetInputMode(const FInputModeDataBase& InData);
	/// The last input mode set; GameOnly until one is set.
	EInputModeKind GetCurrentInputMode() const { return CurrentInputMode; }
	/// Whether the last input mode named a widget to focus.
	bool DidInputModeFocusWidget() const { return bInputModeFocusesWidget; }
	/// The last input mode's name ("GameOnly" by default).
	FString CurrentInputModeDebugString;
	/// Number of SetInputMode calls.
	int32 GetInputModeChangeCount() const { return InputModeChangeCount; }

	// Commands and player

	/// Runs a console command through the engine (console variables, engine commands); returns "" .
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);
	/// The local player this controller belongs to (may be null in bare test worlds).
	ULocalPlayer* GetLocalPlayer() const { return Player; }
	/// Ties the controller to a local player.
	virtual void SetPlayer(ULocalPlayer* InPlayer);

	virtual void PostInitializeComponents() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
	virtual void OnPossess(APawn* InPawn) override;
	virtual void OnUnPossess() override;
	/// Spawns PlayerCameraManagerClass (or the base class) and binds it.
	virtual void SpawnPlayerCameraManager();
	/// Applies a look delta to the control rotation through the camera manager's limits.
	void ApplyLookInput(const FRotator& DeltaRot);

	/// The local player.
	UPROPERTY(Transient)
	TObjectPtr<ULocalPlayer> Player;
	/// Per-frame input state.
	UPROPERTY(Transient)
	TObjectPtr<UPlayerInput> PlayerInput;

private:
	EInputModeKind CurrentInputMode = EInputModeKind::GameOnly;
	bool bInputModeFocusesWidget = false;
	int32 InputModeChangeCount = 0;
};
