#include "Components/PanelWidget.h"

#include "Components/PanelSlot.h"
#include "Widgets/SWidget.h"

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	if (!Slots.IsValidIndex(Index) || !Slots[Index])
	{
		return nullptr;
	}
	return Slots[Index]->Content;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Children;
	Children.Reserve(Slots.Num());
	for (UPanelSlot* ChildSlot : Slots)
	{
		Children.Add(ChildSlot ? ChildSlot->Content.Get() : nullptr);
	}
	return Children;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	if (!Content)
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (Slots[Index] && Slots[Index]->Content == Content)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	if (!Content || Content == this || !CanAddMoreChildren())
	{
		return nullptr;
	}
	Content->RemoveFromParent();

	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass(), NAME_None, RF_Transactional);
	if (!NewSlot)
	{
		return nullptr;
	}
	NewSlot->Content = Content;
	NewSlot->Parent = this;
	Content->Slot = NewSlot;
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);

	// A built panel builds what it is given at once, as the engine's panels do when a slot is added.
	if (IsConstructed())
	{
		Content->TakeWidget();
	}
	return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* OldSlot = Slots[Index];
	Slots.RemoveAt(Index);
	if (!OldSlot)
	{
		return true;
	}
	UWidget* Content = OldSlot->Content;
	if (Content)
	{
		// The child's underlying widget goes with the panel's slot; a nested user widget destructs.
		if (IsConstructed())
		{
			Content->ReleaseSlateResources(true);
		}
		if (Content->Slot == OldSlot)
		{
			Content->Slot = nullptr;
		}
	}
	OnSlotRemoved(OldSlot);
	OldSlot->Content = nullptr;
	OldSlot->Parent = nullptr;
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	const int32 Index = GetChildIndex(Content);
	return Index != INDEX_NONE && RemoveChildAt(Index);
}

void UPanelWidget::ClearChildren()
{
	while (Slots.Num() > 0)
	{
		RemoveChildAt(Slots.Num() - 1);
	}
}

void UPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren)
	{
		for (UPanelSlot* ChildSlot : Slots)
		{
			if (ChildSlot)
			{
				ChildSlot->ReleaseSlateResources(true);
			}
		}
	}
}

UClass* UPanelWidget::GetSlotClass() const
{
	return UPanelSlot::StaticClass();
}

TSharedRef<SWidget> UPanelWidget::RebuildWidget()
{
	for (UPanelSlot* ChildSlot : Slots)
	{
		if (ChildSlot && ChildSlot->Content)
		{
			ChildSlot->Content->TakeWidget();
		}
	}
	return MakeShared<SWidget>(this);
}
