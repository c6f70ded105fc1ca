#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Overlay.generated.h"

class UOverlaySlot;

/// A panel drawing its children on top of each other, in child order (UOverlaySlot).
UCLASS()
class UMG_API UOverlay : public UPanelWidget
{
	GENERATED_BODY()

public:
	/// Adds Content and returns its slot, or null (see AddChild).
	UOverlaySlot* AddChildToOverlay(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
