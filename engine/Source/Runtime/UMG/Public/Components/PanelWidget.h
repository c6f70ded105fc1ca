#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "PanelWidget.generated.h"

class UPanelSlot;

/**
 * A widget with children, each placed by a slot of the panel's slot class. Children are kept in the order they were
 * added, which is also their draw order (later children draw on top).
 */
UCLASS(Abstract)
class UMG_API UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	/// The number of children. O(1).
	int32 GetChildrenCount() const { return Slots.Num(); }
	/// The child at Index, or null when out of range.
	UWidget* GetChildAt(int32 Index) const;
	/// Every child in order.
	TArray<UWidget*> GetAllChildren() const;
	/// The index of Content among the children, or -1. O(n).
	int32 GetChildIndex(const UWidget* Content) const;
	/// Whether Content is a child of this panel. O(n).
	bool HasChild(UWidget* Content) const { return GetChildIndex(Content) != -1; }
	/// Whether the panel has any child.
	bool HasAnyChildren() const { return Slots.Num() > 0; }
	/// The slots in child order.
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

	/// Adds Content as the last child and returns its new slot (of GetSlotClass()). Content first leaves its old
	/// parent. Returns null for null content, for this panel itself, or when the panel takes no more children.
	UPanelSlot* AddChild(UWidget* Content);
	/// Removes the child at Index; false when out of range.
	bool RemoveChildAt(int32 Index);
	/// Removes Content; false when it is not a child.
	bool RemoveChild(UWidget* Content);
	/// Removes every child.
	void ClearChildren();
	/// Whether another child can be added (always for panels with many children; content widgets take one).
	bool CanAddMoreChildren() const { return bCanHaveMultipleChildren || Slots.Num() == 0; }
	/// Whether the panel takes more than one child.
	bool CanHaveMultipleChildren() const { return bCanHaveMultipleChildren; }

	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	/// The class of the slots this panel makes.
	virtual UClass* GetSlotClass() const;
	/// Called after a slot was added (content widgets copy their fields into it).
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	/// Called after a slot was removed.
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/// The slots in child order.
	UPROPERTY()
	TArray<UPanelSlot*> Slots;

	/// Whether the panel takes more than one child; default true.
	bool bCanHaveMultipleChildren = true;
};
