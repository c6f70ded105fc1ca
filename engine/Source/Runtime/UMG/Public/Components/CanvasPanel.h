#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "CanvasPanel.generated.h"

class UCanvasPanelSlot;

/// A panel placing each child by anchors and offsets (UCanvasPanelSlot).
UCLASS()
class UMG_API UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	/// Adds Content and returns its canvas slot, or null (see AddChild).
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
