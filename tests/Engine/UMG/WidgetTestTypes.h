#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Templates/Function.h"
#include "WidgetTestTypes.generated.h"

class UCanvasPanel;
class UProgressBar;
class UTextBlock;

/// The order of widget events the widget tests record ("Name.Event").
TArray<FString>& GetWidgetTestLog();

/**
 * A code-built user widget as the game modules write them: RebuildWidget fills the tree (a canvas "Root" with a
 * text block "Title" and a progress bar "Bar") only while the tree has no root, then calls the base. Counts its
 * life-cycle calls and records each tick.
 */
UCLASS()
class UWidgetTestUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	int32 NumInitialized = 0;
	int32 NumRebuilds = 0;
	int32 NumPreConstructs = 0;
	int32 NumConstructs = 0;
	int32 NumDestructs = 0;
	int32 NumTicks = 0;
	float LastDeltaTime = -1.f;
	FVector2D LastGeometrySize = FVector2D(-1.0, -1.0);
	/// Whether NativeConstruct saw the widget in the viewport.
	bool bInViewportAtConstruct = false;
	/// Runs inside NativeTick, after the counters (tests add and remove widgets from it).
	TFunction<void(UWidgetTestUserWidget*)> TickHook;

	UCanvasPanel* GetCanvas() const;
	UTextBlock* GetTitle() const;
	UProgressBar* GetBar() const;

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	virtual TSharedRef<SWidget> RebuildWidget() override;
};

/// A user widget that builds nothing itself (tests fill its tree by hand).
UCLASS()
class UWidgetTestEmptyWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	int32 NumTicks = 0;

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};

/// Receives button events through dynamic bindings and records them in the widget test log.
UCLASS()
class UWidgetTestClickTarget : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleClicked();
	UFUNCTION()
	void HandlePressed();
	UFUNCTION()
	void HandleReleased();
	UFUNCTION()
	void HandleHovered();
	UFUNCTION()
	void HandleUnhovered();
};
