#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Styling/SlateTypes.h"
#include "Button.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonClickedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonPressedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonReleasedEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnButtonHoverEvent);

/**
 * A clickable content widget with a style per state. Headless there is no pointer: the Simulate functions stand in
 * for a player's mouse and raise the same events in the same order (hovered, pressed, released, clicked). They do
 * nothing unless the button could take the click: enabled up its hierarchy, Visible itself, and no parent (through
 * the user widgets holding the trees) Collapsed, Hidden or HitTestInvisible.
 */
UCLASS()
class UMG_API UButton : public UContentWidget
{
	GENERATED_BODY()

public:
	UButton();

	/// The brushes and paddings per state; default style.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FButtonStyle WidgetStyle;
	/// Colour and opacity of the content; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ColorAndOpacity = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Colour multiplied with the style's brushes; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor BackgroundColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Whether the button can take keyboard focus; default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Interaction")
	bool IsFocusable = true;

	/// Raised on a click (press and release over the button).
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonClickedEvent OnClicked;
	/// Raised when the button is pressed.
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonPressedEvent OnPressed;
	/// Raised when the button is released.
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonReleasedEvent OnReleased;
	/// Raised when the pointer enters the button.
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonHoverEvent OnHovered;
	/// Raised when the pointer leaves the button.
	UPROPERTY(BlueprintAssignable, Category = "Button|Event")
	FOnButtonHoverEvent OnUnhovered;

	/// Replaces the style.
	void SetStyle(const FButtonStyle& InStyle) { WidgetStyle = InStyle; }
	/// The style.
	const FButtonStyle& GetStyle() const { return WidgetStyle; }
	/// Sets the content colour and opacity.
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	/// The content colour and opacity.
	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity; }
	/// Sets the background colour.
	void SetBackgroundColor(FLinearColor InBackgroundColor) { BackgroundColor = InBackgroundColor; }
	/// The background colour.
	FLinearColor GetBackgroundColor() const { return BackgroundColor; }
	/// Whether the (simulated) pointer is over the button.
	bool IsHovered() const { return bHovered; }
	/// Whether the button is held down.
	bool IsPressed() const { return bPressed; }

	/// Whether a click would land: enabled in the hierarchy, Visible, no parent Collapsed, Hidden or
	/// HitTestInvisible. O(depth).
	bool CanTakeClick() const;
	/// A player's full click: hover (when not hovered), press, release, click. Returns whether it landed.
	bool SimulateClick();
	/// The pointer enters (true) or leaves (false): OnHovered / OnUnhovered on a change. Leaving also drops a press
	/// without a click. Entering needs CanTakeClick; returns whether the state changed.
	bool SimulateHover(bool bInHovered);
	/// Presses the button: OnPressed. Needs CanTakeClick; returns whether it was pressed now.
	bool SimulatePress();
	/// Releases a press: OnReleased, then OnClicked when still hovered and able to take the click. Returns whether
	/// the release clicked.
	bool SimulateRelease();

protected:
	virtual UClass* GetSlotClass() const override;

private:
	bool bHovered = false;
	bool bPressed = false;
};
