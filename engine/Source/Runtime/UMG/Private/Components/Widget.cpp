#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelSlot.h"
#include "Components/PanelWidget.h"
#include "GameFramework/PlayerController.h"
#include "Widgets/SWidget.h"

UWidget::UWidget() {}

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	Visibility = InVisibility;
}

bool UWidget::IsEnabledInHierarchy() const
{
	for (const UWidget* Widget = this; Widget;)
	{
		if (!Widget->bIsEnabled)
		{
			return false;
		}
		// Up through the panel, else from a tree's root to the user widget holding the tree.
		if (const UPanelWidget* Parent = Widget->GetParent())
		{
			Widget = Parent;
		}
		else
		{
			Widget = Widget->GetTypedOwningUserWidget();
		}
	}
	return true;
}

UPanelWidget* UWidget::GetParent() const
{
	return Slot ? Slot->Parent.Get() : nullptr;
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		Parent->RemoveChild(this);
	}
}

UUserWidget* UWidget::GetTypedOwningUserWidget() const
{
	if (UWidgetTree* Tree = GetTypedOuter<UWidgetTree>())
	{
		return Cast<UUserWidget>(Tree->GetOuter());
	}
	return nullptr;
}

APlayerController* UWidget::GetOwningPlayer() const
{
	if (UUserWidget* Owner = GetTypedOwningUserWidget())
	{
		return Owner->GetOwningPlayer();
	}
	return nullptr;
}

ULocalPlayer* UWidget::GetOwningLocalPlayer() const
{
	APlayerController* PC = GetOwningPlayer();
	return PC ? PC->GetLocalPlayer() : nullptr;
}

UWorld* UWidget::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	// Widgets live in trees inside user widgets; the first outer that is neither (a player controller, game
	// instance or world) knows the world.
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (!Outer->IsA(UWidget::StaticClass()) && !Outer->IsA(UWidgetTree::StaticClass()))
		{
			return Outer->GetWorld();
		}
	}
	return nullptr;
}

TSharedRef<SWidget> UWidget::TakeWidget()
{
	if (!MyWidget.IsValid())
	{
		MyWidget = RebuildWidget();
		OnWidgetRebuilt();
	}
	return MyWidget.ToSharedRef();
}

void UWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	MyWidget.Reset();
}

TSharedRef<SWidget> UWidget::RebuildWidget()
{
	return MakeShared<SWidget>(this);
}
