#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Layout/Geometry.h"
#include "Layout/Margin.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/Layout/Anchors.h"
#include "UserWidget.generated.h"

class APawn;
class APlayerController;
class UGameInstance;
class ULocalPlayer;
class UWidgetTree;
class UWorld;

namespace UE::UMG
{
	class FViewport;
}

/// Where a user widget sits in the viewport (the SetXInViewport calls, recorded; no layout reads them).
struct UMG_API FUserWidgetViewportLayout
{
	/// Anchors in the viewport; default full screen (0,0)-(1,1).
	FAnchors Anchors = FAnchors(0.f, 0.f, 1.f, 1.f);
	/// Offsets from the anchors: position in Left/Top, desired size in Right/Bottom; default 0.
	FMargin Offsets;
	/// The widget's pivot as a fraction of its size; default (0,0).
	FVector2D Alignment = FVector2D(0.0, 0.0);
	/// Whether SetPositionInViewport asked to take the DPI scale out of the position; default true.
	bool bRemoveDPIScale = true;
	/// Whether a position was set; default false.
	bool bHasPosition = false;
	/// Whether a desired size was set; default false.
	bool bHasDesiredSize = false;
};

/**
 * A widget made of a tree of widgets (its WidgetTree), owned by a player, shown by adding it to the viewport.
 *
 * Life: CreateWidget makes the widget with its empty tree and runs Initialize (NativeOnInitialized, once). The
 * underlying widget is built when the widget is first shown: AddToViewport calls RebuildWidget (where code-built
 * widgets fill their tree, as long as it has no root), then NativePreConstruct and NativeConstruct. RemoveFromParent
 * takes it out of the viewport and releases the underlying widget (NativeDestruct); the UMG tree stays, so adding it
 * again runs RebuildWidget and NativeConstruct again on the same tree, as the engine does. While in the viewport and
 * drawn (not Collapsed or Hidden), NativeTick runs after every world frame with the undilated frame step and the
 * viewport's geometry. Default visibility SelfHitTestInvisible (children take clicks, the widget itself does not).
 */
UCLASS(Abstract, EditInlineNew, BlueprintType, Blueprintable)
class UMG_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	UUserWidget();

	/// The widgets this widget is made of; created with the widget, outer of every widget in it.
	UPROPERTY(Transient)
	TObjectPtr<UWidgetTree> WidgetTree = nullptr;

	/// Runs once after creation (CreateWidget calls it): makes sure the tree exists, then NativeOnInitialized.
	/// Returns false when it already ran.
	virtual bool Initialize();

	// Viewport -------------------------------------------------------------------------------------------------

	/// Shows the widget in the viewport at ZOrder (higher on top; equal z-orders keep the order of adding). Builds
	/// the underlying widget first when it does not exist. A widget already in the viewport or inside a panel stays
	/// where it is (a warning is logged).
	void AddToViewport(int32 ZOrder = 0);
	/// AddToViewport for the owning player's part of the screen (one player: the whole viewport). False with a log
	/// line when the widget has no owning player.
	bool AddToPlayerScreen(int32 ZOrder = 0);
	/// Leaves the viewport (releasing the underlying widget: NativeDestruct) or the parent panel.
	virtual void RemoveFromParent() override;
	/// Whether the widget is in the viewport.
	virtual bool IsInViewport() const override;
	/// Records the position in the viewport (Offsets.Left/Top; point anchors at the top-left).
	void SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale = true);
	/// Records the desired size in the viewport (Offsets.Right/Bottom; point anchors at the top-left).
	void SetDesiredSizeInViewport(FVector2D Size);
	/// Records the anchors in the viewport.
	void SetAnchorsInViewport(FAnchors Anchors);
	/// Records the pivot in the viewport.
	void SetAlignmentInViewport(FVector2D Alignment);
	/// The anchors in the viewport.
	FAnchors GetAnchorsInViewport() const { return ViewportLayout.Anchors; }
	/// The pivot in the viewport.
	FVector2D GetAlignmentInViewport() const { return ViewportLayout.Alignment; }
	/// Everything the SetXInViewport calls recorded.
	const FUserWidgetViewportLayout& GetViewportLayout() const { return ViewportLayout; }

	// Owner ----------------------------------------------------------------------------------------------------

	/// The owning player controller, or null (none given, or gone).
	virtual APlayerController* GetOwningPlayer() const override;
	/// The owning player controller as a T, or null.
	template <class T>
	T* GetOwningPlayer() const
	{
		return Cast<T>(GetOwningPlayer());
	}
	/// Sets the owning player controller.
	void SetOwningPlayer(APlayerController* LocalPlayerController);
	/// The owning player's pawn, or null.
	APawn* GetOwningPlayerPawn() const;
	/// The owning player's pawn as a T, or null.
	template <class T>
	T* GetOwningPlayerPawn() const
	{
		return Cast<T>(GetOwningPlayerPawn());
	}
	/// The game instance: the world's, else the nearest game instance outer; null when neither.
	UGameInstance* GetGameInstance() const;
	/// The game instance as a T, or null.
	template <class T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}

	// Tree -----------------------------------------------------------------------------------------------------

	/// The tree's root widget, or null.
	UWidget* GetRootWidget() const;
	/// The widget of the tree named Name (attached under the root), or null.
	UWidget* GetWidgetFromName(const FName& Name) const;

	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	/// Once, after creation (from Initialize).
	virtual void NativeOnInitialized() {}
	/// After each build of the underlying widget, before NativeConstruct.
	virtual void NativePreConstruct() {}
	/// After each build of the underlying widget (first AddToViewport; again after a removal and a new add).
	virtual void NativeConstruct() {}
	/// When the underlying widget is released (RemoveFromParent, world end).
	virtual void NativeDestruct() {}
	/// Every frame while in the viewport and drawn: MyGeometry's local size is the viewport size, InDeltaTime the
	/// undilated frame step in seconds.
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}

	/// Builds the underlying widget: the tree's root widget first. Code-built widgets override it to fill the tree
	/// (while it has no root) and then call this.
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void OnWidgetRebuilt() override;

private:
	friend class UE::UMG::FViewport;

	void AddToScreen(bool bPlayerScreen, int32 ZOrder);

	TWeakObjectPtr<APlayerController> OwningPlayer;
	FUserWidgetViewportLayout ViewportLayout;
	bool bInitialized = false;

public:
	// Creation (CreateWidget forwards here) ----------------------------------------------------------------------

	/// A new, initialized user widget of UserWidgetClass owned by the widget's player, outer OwningWidget.
	static UUserWidget* CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass,
											 FName WidgetName);
	/// A new, initialized user widget inside a widget tree (outer the tree), owned by the tree's widget's player.
	static UUserWidget* CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass,
											 FName WidgetName);
	/// A new, initialized user widget owned by OwnerPC (outer its game instance, else the controller). Null with a
	/// log line for a controller that is not local.
	static UUserWidget* CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass,
											 FName WidgetName);
	/// A new, initialized user widget in the game instance (owned by its first local player controller, if any).
	static UUserWidget* CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass,
											 FName WidgetName);
	/// A new, initialized user widget for the world: through its game instance when it has one, else outer the world
	/// (owned by its first player controller, if any).
	static UUserWidget* CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

private:
	static UUserWidget* CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName, APlayerController* OwningPlayer);
};

/// Creates a user widget of UserWidgetClass (a WidgetT or subclass) owned by OwningObject (a player controller,
/// world, game instance, widget or widget tree) and initializes it; the tree is built later, on the first
/// AddToViewport. Null for a null owner or class, an abstract class, or a class that is not a WidgetT.
template <typename WidgetT = UUserWidget, typename OwnerType = UObject>
WidgetT* CreateWidget(OwnerType OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(),
					  FName WidgetName = NAME_None)
{
	static_assert(std::is_base_of_v<UUserWidget, WidgetT>,
				  "CreateWidget can only be used to create UserWidget instances.");
	if (OwningObject == nullptr)
	{
		return nullptr;
	}
	UClass* Class = UserWidgetClass.Get();
	if (Class == nullptr || !Class->IsChildOf(WidgetT::StaticClass()))
	{
		return nullptr;
	}
	return Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningObject, Class, WidgetName));
}
