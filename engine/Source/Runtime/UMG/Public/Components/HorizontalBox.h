#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "HorizontalBox.generated.h"

class UHorizontalBoxSlot;

/// A panel stacking its children left to right (UHorizontalBoxSlot).
UCLASS()
class UMG_API UHorizontalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	/// Adds Content and returns its slot, or null (see AddChild).
	UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
