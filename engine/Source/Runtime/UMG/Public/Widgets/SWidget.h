#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class UWidget;

/// The underlying (Slate) widget a UMG widget builds. Headless it only marks that the UMG widget is built: it
/// draws nothing and lays nothing out. Widgets build theirs in RebuildWidget.
class UMG_API SWidget
{
public:
	/// A widget standing for Owner (may be null).
	explicit SWidget(UWidget* InOwner = nullptr) : Owner(InOwner) {}
	virtual ~SWidget() = default;

	/// The UMG widget this one was built for, or null. Not owned.
	UWidget* GetOwnerWidget() const { return Owner; }

private:
	UWidget* Owner = nullptr;
};

/// The engine's placeholder for "no widget".
class UMG_API SNullWidget
{
public:
	/// A shared empty widget.
	static TSharedRef<SWidget> NullWidget();
};
