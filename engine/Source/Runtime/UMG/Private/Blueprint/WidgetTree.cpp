#include "Blueprint/WidgetTree.h"

#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Components/Widget.h"

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName)
{
	if (WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		return UUserWidget::CreateWidgetInstance(*this, WidgetClass, WidgetName);
	}
	return NewObject<UWidget>(this, WidgetClass, WidgetName, RF_Transactional);
}

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	UWidget* Found = nullptr;
	ForEachWidget(
		[&Found, &Name](UWidget* Widget)
		{
			if (!Found && Widget->GetFName() == Name)
			{
				Found = Widget;
			}
		});
	return Found;
}

void UWidgetTree::ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const
{
	if (UWidget* Root = RootWidget)
	{
		Predicate(Root);
		ForWidgetAndChildren(Root, Predicate);
	}
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
	ForEachWidget([&Widgets](UWidget* Widget) { Widgets.Add(Widget); });
}

void UWidgetTree::ForWidgetAndChildren(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate)
{
	UPanelWidget* Panel = Cast<UPanelWidget>(Widget);
	if (!Panel)
	{
		return;
	}
	for (UWidget* Child : Panel->GetAllChildren())
	{
		if (Child)
		{
			Predicate(Child);
			ForWidgetAndChildren(Child, Predicate);
		}
	}
}

bool UWidgetTree::RemoveWidget(UWidget* Widget)
{
	if (!Widget)
	{
		return false;
	}
	if (UPanelWidget* Parent = Widget->GetParent())
	{
		return Parent->RemoveChild(Widget);
	}
	if (RootWidget == Widget)
	{
		RootWidget = nullptr;
		return true;
	}
	return false;
}
