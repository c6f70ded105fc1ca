#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "VerticalBox.generated.h"

class UVerticalBoxSlot;

/// A panel stacking its children top to bottom (UVerticalBoxSlot).
UCLASS()
class UMG_API UVerticalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	/// Adds Content and returns its slot, or null (see AddChild).
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
