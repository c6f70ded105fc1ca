#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "ContentWidget.generated.h"

/// A panel with at most one child, its content.
UCLASS(Abstract)
class UMG_API UContentWidget : public UPanelWidget
{
	GENERATED_BODY()

public:
	UContentWidget();

	/// The content, or null.
	UWidget* GetContent() const;
	/// Replaces the content with Content (null clears it) and returns its slot, or null.
	UPanelSlot* SetContent(UWidget* Content);
	/// The content's slot, or null.
	UPanelSlot* GetContentSlot() const;

protected:
	virtual UClass* GetSlotClass() const override;
};
