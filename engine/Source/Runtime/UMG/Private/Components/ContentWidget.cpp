#include "Components/ContentWidget.h"

#include "Components/PanelSlot.h"

UContentWidget::UContentWidget()
{
	bCanHaveMultipleChildren = false;
}

UWidget* UContentWidget::GetContent() const
{
	UPanelSlot* ContentSlot = GetContentSlot();
	return ContentSlot ? ContentSlot->Content.Get() : nullptr;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	ClearChildren();
	return Content ? AddChild(Content) : nullptr;
}

UPanelSlot* UContentWidget::GetContentSlot() const
{
	return Slots.Num() > 0 ? Slots[0] : nullptr;
}

UClass* UContentWidget::GetSlotClass() const
{
	return UPanelSlot::StaticClass();
}
