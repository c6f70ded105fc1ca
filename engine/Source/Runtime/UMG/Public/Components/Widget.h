#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/Visual.h"
#include "Slate/WidgetTransform.h"
#include "Templates/SharedPointer.h"
#include "Widget.generated.h"

class APlayerController;
class SWidget;
class ULocalPlayer;
class UPanelSlot;
class UPanelWidget;
class UUserWidget;

/**
 * Base of every widget, kept as data: visibility, render opacity and transform, enabled state, tool tip, and the
 * slot that places it in its parent panel. There is no layout pass and no drawing; the fields are what a player would
 * see and what tests read.
 *
 * Building: a widget builds its underlying (Slate) widget in RebuildWidget when something first takes it
 * (TakeWidget): a user widget added to the viewport builds its tree then, and a child added to a built panel is built
 * at once. Releasing (ReleaseSlateResources) drops it again; the UMG fields stay.
 */
UCLASS(Abstract, BlueprintType)
class UMG_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	UWidget();

	/// The slot placing this widget in its parent panel; null when it has no parent.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Widget")
	TObjectPtr<UPanelSlot> Slot = nullptr;

	/// Whether the widget takes input; default true. Set through SetIsEnabled.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bIsEnabled = true;

	/// The tool tip shown on hover; default empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FText ToolTipText;

	/// Visibility; default Visible (user widgets and text blocks start SelfHitTestInvisible). Set through
	/// SetVisibility.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	ESlateVisibility Visibility = ESlateVisibility::Visible;

	/// Opacity of the widget and its children, 0..1 (not clamped); default 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	float RenderOpacity = 1.f;

	/// Render transform (translation, scale, shear, angle) applied after layout; default identity.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FWidgetTransform RenderTransform;

	/// The transform's pivot as a fraction of the widget's size; default (0.5,0.5), the centre.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FVector2D RenderTransformPivot = FVector2D(0.5, 0.5);

	// Visibility and appearance --------------------------------------------------------------------------------

	/// The visibility.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	ESlateVisibility GetVisibility() const { return Visibility; }
	/// Sets the visibility.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetVisibility(ESlateVisibility InVisibility);
	/// Whether the visibility is drawn: Visible, HitTestInvisible or SelfHitTestInvisible (own field only).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool IsVisible() const { return IsSlateVisibilityDrawn(Visibility); }
	/// The render opacity.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	float GetRenderOpacity() const { return RenderOpacity; }
	/// Sets the render opacity (stored as given).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	/// Whether the widget takes input (own flag only).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool GetIsEnabled() const { return bIsEnabled; }
	/// Enables or disables the widget.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetIsEnabled(bool bInIsEnabled) { bIsEnabled = bInIsEnabled; }
	/// Whether this widget and every parent (up through the user widgets holding their trees) are enabled.
	bool IsEnabledInHierarchy() const;
	/// Sets the tool tip text.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetToolTipText(const FText& InToolTipText) { ToolTipText = InToolTipText; }
	/// The tool tip text.
	const FText& GetToolTipText() const { return ToolTipText; }

	// Render transform -----------------------------------------------------------------------------------------

	/// The render transform.
	const FWidgetTransform& GetRenderTransform() const { return RenderTransform; }
	/// Sets the whole render transform.
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransform(FWidgetTransform InTransform) { RenderTransform = InTransform; }
	/// Sets the transform's scale.
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderScale(FVector2D Scale) { RenderTransform.Scale = Scale; }
	/// Sets the transform's shear (degrees).
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderShear(FVector2D Shear) { RenderTransform.Shear = Shear; }
	/// Sets the transform's angle (degrees, clockwise).
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformAngle(float Angle) { RenderTransform.Angle = Angle; }
	/// The transform's angle in degrees.
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	float GetRenderTransformAngle() const { return RenderTransform.Angle; }
	/// Sets the transform's translation (slate units).
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTranslation(FVector2D Translation) { RenderTransform.Translation = Translation; }
	/// Sets the pivot (fraction of the widget's size).
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformPivot(FVector2D Pivot) { RenderTransformPivot = Pivot; }
	/// The pivot.
	FVector2D GetRenderTransformPivot() const { return RenderTransformPivot; }

	// Hierarchy ------------------------------------------------------------------------------------------------

	/// The panel holding this widget, or null.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UPanelWidget* GetParent() const;
	/// Takes the widget out of its parent panel (user widgets also leave the viewport). Nothing when it has none.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void RemoveFromParent();
	/// Whether this widget is in the viewport (user widgets only; false for others).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual bool IsInViewport() const { return false; }
	/// The user widget whose tree holds this widget, or null. O(outer depth).
	UUserWidget* GetTypedOwningUserWidget() const;
	/// The player controller of the user widget holding this widget (itself, for a user widget), or null.
	UFUNCTION(BlueprintCallable, Category = "Player")
	virtual APlayerController* GetOwningPlayer() const;
	/// The local player of that controller, or null.
	ULocalPlayer* GetOwningLocalPlayer() const;

	/// The world: the one of the first outer that is no widget or widget tree (a player controller, game instance or
	/// world), or null. Null for class default objects.
	virtual UWorld* GetWorld() const override;

	// Underlying widget ----------------------------------------------------------------------------------------

	/// The underlying widget, building it first (RebuildWidget, then OnWidgetRebuilt) when it does not exist.
	TSharedRef<SWidget> TakeWidget();
	/// The underlying widget, or null when not built.
	TSharedPtr<SWidget> GetCachedWidget() const { return MyWidget; }
	/// Whether the underlying widget exists.
	bool IsConstructed() const { return MyWidget.IsValid(); }
	/// Drops the underlying widget (and the children's when bReleaseChildren).
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	/// Layout requests are accepted and ignored: there is no layout pass.
	void ForceLayoutPrepass() {}
	/// Layout requests are accepted and ignored: there is no layout pass.
	void InvalidateLayoutAndVolatility() {}

	/// Extra fields the viewport text dump prints after the common ones (text, percent...); empty by default.
	virtual FString GetDumpDetails() const { return FString(); }

protected:
	/// Builds the underlying widget. Panels build their children's first.
	virtual TSharedRef<SWidget> RebuildWidget();
	/// Called after RebuildWidget made a new underlying widget.
	virtual void OnWidgetRebuilt() {}

	/// The underlying widget while built.
	TSharedPtr<SWidget> MyWidget;
};
