#include "Components/Button.h"

#include "Blueprint/UserWidget.h"
#include "Components/ButtonSlot.h"
#include "Components/PanelWidget.h"

namespace
{
	/// The widget above: the parent panel, else (from a tree's root) the user widget holding the tree.
	const UWidget* GetHitTestParent(const UWidget* Widget)
	{
		if (const UPanelWidget* Parent = Widget->GetParent())
		{
			return Parent;
		}
		return Widget->GetTypedOwningUserWidget();
	}
} // namespace

UButton::UButton() {}

bool UButton::CanTakeClick() const
{
	if (Visibility != ESlateVisibility::Visible || !IsEnabledInHierarchy())
	{
		return false;
	}
	const UWidget* Top = this;
	for (const UWidget* Widget = GetHitTestParent(this); Widget; Widget = GetHitTestParent(Widget))
	{
		const ESlateVisibility Parent = Widget->GetVisibility();
		if (Parent == ESlateVisibility::Collapsed || Parent == ESlateVisibility::Hidden ||
			Parent == ESlateVisibility::HitTestInvisible)
		{
			return false;
		}
		Top = Widget;
	}
	// Only what is on screen can be clicked.
	return Top->IsInViewport();
}

bool UButton::SimulateClick()
{
	if (!CanTakeClick())
	{
		return false;
	}
	SimulateHover(true);
	if (!SimulatePress())
	{
		return false;
	}
	return SimulateRelease();
}

bool UButton::SimulateHover(bool bInHovered)
{
	if (bInHovered == bHovered || (bInHovered && !CanTakeClick()))
	{
		return false;
	}
	bHovered = bInHovered;
	if (bHovered)
	{
		OnHovered.Broadcast();
	}
	else
	{
		// Leaving while held drops the press without a click, as a mouse dragged off the button does.
		bPressed = false;
		OnUnhovered.Broadcast();
	}
	return true;
}

bool UButton::SimulatePress()
{
	if (bPressed || !CanTakeClick())
	{
		return false;
	}
	bPressed = true;
	OnPressed.Broadcast();
	return true;
}

bool UButton::SimulateRelease()
{
	if (!bPressed)
	{
		return false;
	}
	bPressed = false;
	OnReleased.Broadcast();
	// A handler of OnReleased may have hidden or disabled the button: the click then does not happen.
	if (!bHovered || !CanTakeClick())
	{
		return false;
	}
	OnClicked.Broadcast();
	return true;
}

UClass* UButton::GetSlotClass() const
{
	return UButtonSlot::StaticClass();
}
