#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "PanelSlot.generated.h"

class UPanelWidget;
class UWidget;

/// Where one child sits in its panel: the link between a panel and a child, with the panel's layout fields for that
/// child in the subclasses. Created by the panel's AddChild with the panel as outer.
UCLASS()
class UMG_API UPanelSlot : public UVisual
{
	GENERATED_BODY()

public:
	/// The panel holding the child; null once the child left.
	UPROPERTY(Transient)
	TObjectPtr<UPanelWidget> Parent = nullptr;
	/// The child; null once it left.
	UPROPERTY(Transient)
	TObjectPtr<UWidget> Content = nullptr;

	/// Releases the child's underlying widget when bReleaseChildren.
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	/// The panel, or null.
	UPanelWidget* GetParent() const { return Parent; }
	/// The child, or null.
	UWidget* GetContent() const { return Content; }
};
