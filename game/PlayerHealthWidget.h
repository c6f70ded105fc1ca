#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "PlayerHealthWidget.generated.h"

class UCanvasPanel;
class UProgressBar;
class UTextBlock;
class UVerticalBox;
class UWidget;

/**
 * The player's on-screen display, built in code on the first rebuild: a health bar with a trailing ghost bar and a
 * readout at the bottom left, a "YOU DIED" text, a crosshair, and a "HOW TO PLAY" panel at the bottom right whose
 * rows follow the last input device (keyboard and mouse or gamepad) and whose "Move" rows double as the move hint.
 */
UCLASS()
class DUSKVALE_API UPlayerHealthWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	/// Size of the bar stack, slate units.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FVector2D BarSize = FVector2D(380.0, 22.0);

	/// Position of the bar stack from the bottom-left corner (x right, y down).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FVector2D BarOffset = FVector2D(40.0, -40.0);

	/// Fall speed of the ghost bar, fraction of the bar per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float GhostSpeed = 0.6f;

	/// Seconds the ghost bar holds after a loss.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float GhostDelay = 0.4f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	bool bShowCrosshair = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	FLinearColor CrosshairColor = FLinearColor(0.2f, 1.0f, 0.35f, 1.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	float CrosshairArmLength = 12.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	float CrosshairThickness = 3.f;

	/// Free distance from the centre to each arm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	float CrosshairGap = 7.f;

	/// Dark margin on every side of each crosshair piece.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crosshair")
	float CrosshairOutline = 1.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Help")
	bool bShowHelp = true;

	/// Seconds until the help panel hides itself; 0 or less: never.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Help")
	float HelpAutoHideTime = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Help")
	FLinearColor HelpKeyColor = FLinearColor(1.0f, 0.8f, 0.25f, 1.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Help")
	FLinearColor HelpAccentColor = FLinearColor(0.3f, 0.85f, 1.0f, 1.0f);

	/// Bar, colour ramp, readout and ghost hold for Current of Max.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetHealth(float Current, float Max);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void ShowDeath();

	/// Shows or hides the help panel (through the fade) and stops its auto-hide.
	UFUNCTION(BlueprintCallable, Category = "Help")
	void SetHelpVisible(bool bVisible);

	/// Shows or hides the Move rows; an accent reads "Move   NEW", pulses and brings the panel back for a while.
	UFUNCTION(BlueprintCallable, Category = "Help")
	void SetMoveHintVisible(bool bVisible, bool bAccent);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Help")
	bool IsUsingGamepad() const { return bUsingGamepad; }

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	UPROPERTY(Transient)
	TObjectPtr<UProgressBar> Bar;

	UPROPERTY(Transient)
	TObjectPtr<UProgressBar> GhostBar;

	UPROPERTY(Transient)
	TObjectPtr<UTextBlock> HealthText;

	UPROPERTY(Transient)
	TObjectPtr<UTextBlock> DeathText;

	UPROPERTY(Transient)
	TObjectPtr<UWidget> HelpPanel;

	UPROPERTY(Transient)
	TObjectPtr<UWidget> HelpKeyboard;

	UPROPERTY(Transient)
	TObjectPtr<UWidget> HelpGamepad;

	UPROPERTY(Transient)
	TObjectPtr<UTextBlock> HelpFooter;

	UPROPERTY(Transient)
	TArray<TObjectPtr<UWidget>> MoveRows;

	UPROPERTY(Transient)
	TArray<TObjectPtr<UTextBlock>> MoveTexts;

	UProgressBar* MakeHealthBar(FName Name, const FLinearColor& BackgroundColor, const FLinearColor& FillColor);
	void BuildCrosshair(UCanvasPanel* Root);

	// Help panel (PlayerHealthWidgetHelp.cpp)
	void BuildHelpPanel(UCanvasPanel* Root);
	UVerticalBox* BuildHelpRows(const TArray<TPair<FString, FString>>& Rows);
	UTextBlock* MakeHelpText(const FString& Text, int32 Size, const FLinearColor& Color);
	void ApplyInputDeviceRows();
	void UpdateInputDevice();
	void UpdateHelpPanel(float DeltaTime);

	// Help panel and move hint state
	bool bMoveHintAccent = false;
	float MoveHintTime = 0.f;
	bool bUsingGamepad = false;
	bool bHelpVisible = true;
	float HelpAlpha = 1.f;
	/// Seconds since the panel showed itself; -1 while auto-hide is off.
	float HelpTimer = 0.f;

	// Health display state
	float BarFraction = 1.f;
	float GhostFraction = 1.f;
	float GhostHoldTimer = 0.f;
	/// Current of the last SetHealth; -1 before the first.
	float LastHealth = -1.f;

	friend struct FPlayerHealthWidgetTestAccess;
};
