#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UObject/Object.h"
#include "WidgetTree.generated.h"

class UWidget;

/// The widgets a user widget is made of: the outer of each of them, and the root of their hierarchy.
UCLASS()
class UMG_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	/// The top of the hierarchy; null until code or content sets it.
	UPROPERTY(Transient)
	TObjectPtr<UWidget> RootWidget = nullptr;

	/// Creates a widget of WidgetClass (a WidgetT or subclass) with this tree as outer, named WidgetName (NAME_None:
	/// "ClassName_N"). User widget classes are created through CreateWidget (initialized, owned by this tree's
	/// widget's player). Null for a null, abstract or unfitting class. Does not attach it anywhere.
	template <typename WidgetT = UWidget>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		UClass* Class = WidgetClass.Get();
		if (Class == nullptr || !Class->IsChildOf(WidgetT::StaticClass()))
		{
			return nullptr;
		}
		return Cast<WidgetT>(ConstructWidgetOfClass(Class, WidgetName));
	}

	/// The widget named Name under the root (the root included), or null. Names compare case-insensitively. O(n).
	UWidget* FindWidget(const FName& Name) const;
	/// FindWidget as a T, or null.
	template <typename WidgetT>
	WidgetT* FindWidget(const FName& Name) const
	{
		return Cast<WidgetT>(FindWidget(Name));
	}
	/// Calls Predicate on the root and then every widget under it, depth first in child order. Widgets inside nested
	/// user widgets' own trees are not visited.
	void ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const;
	/// Every widget under the root (the root first), depth first in child order.
	void GetAllWidgets(TArray<UWidget*>& Widgets) const;
	/// Calls Predicate on every widget under Widget (not Widget itself), depth first in child order.
	static void ForWidgetAndChildren(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate);
	/// Takes Widget out of the hierarchy: out of its parent, or off the root. Returns whether it was in it.
	bool RemoveWidget(UWidget* Widget);

private:
	UWidget* ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName);
};
