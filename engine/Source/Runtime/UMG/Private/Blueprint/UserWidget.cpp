#include "Blueprint/UserWidget.h"

#include "Headless/GameViewportWidgets.h"
#include "Blueprint/WidgetTree.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UMGLog.h"
#include "Widgets/SWidget.h"

DEFINE_LOG_CATEGORY(LogUMG)

UUserWidget::UUserWidget()
{
	Visibility = ESlateVisibility::SelfHitTestInvisible;
	WidgetTree = CreateDefaultSubobject<UWidgetTree>(TEXT("WidgetTree"), true);
}

bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return false;
	}
	bInitialized = true;
	if (!WidgetTree)
	{
		WidgetTree = NewObject<UWidgetTree>(this, TEXT("WidgetTree"), RF_Transient);
	}
	NativeOnInitialized();
	return true;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
	AddToScreen(false, ZOrder);
}

bool UUserWidget::AddToPlayerScreen(int32 ZOrder)
{
	if (!GetOwningPlayer())
	{
		UE_LOG(LogUMG, Error, TEXT("AddToPlayerScreen failed for %s: the widget has no owning player."), *GetName());
		return false;
	}
	AddToScreen(true, ZOrder);
	return true;
}

void UUserWidget::AddToScreen(bool bPlayerScreen, int32 ZOrder)
{
	UE::UMG::FViewport& Viewport = UE::UMG::FViewport::Get();
	if (Viewport.Contains(this))
	{
		UE_LOG(LogUMG, Warning, TEXT("The widget %s is already in the viewport; it stays at its z-order."), *GetName());
		return;
	}
	if (GetParent())
	{
		UE_LOG(LogUMG, Warning,
			   TEXT("The widget %s already has a parent widget; it cannot also be added to the viewport."), *GetName());
		return;
	}
	// The engine builds the widget before handing it to the viewport, so NativeConstruct runs before IsInViewport.
	TakeWidget();
	Viewport.AddWidget(this, ZOrder, bPlayerScreen);
}

void UUserWidget::RemoveFromParent()
{
	UE::UMG::FViewport& Viewport = UE::UMG::FViewport::Get();
	if (Viewport.RemoveWidget(this))
	{
		// Nothing else holds the underlying widget of a viewport widget: it goes, and the widget destructs.
		ReleaseSlateResources(true);
	}
	Super::RemoveFromParent();
}

bool UUserWidget::IsInViewport() const
{
	return UE::UMG::FViewport::Get().Contains(this);
}

void UUserWidget::SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale)
{
	ViewportLayout.Offsets.Left = (float)Position.X;
	ViewportLayout.Offsets.Top = (float)Position.Y;
	ViewportLayout.Anchors = FAnchors(0.f, 0.f);
	ViewportLayout.bRemoveDPIScale = bRemoveDPIScale;
	ViewportLayout.bHasPosition = true;
}

void UUserWidget::SetDesiredSizeInViewport(FVector2D Size)
{
	ViewportLayout.Offsets.Right = (float)Size.X;
	ViewportLayout.Offsets.Bottom = (float)Size.Y;
	ViewportLayout.Anchors = FAnchors(0.f, 0.f);
	ViewportLayout.bHasDesiredSize = true;
}

void UUserWidget::SetAnchorsInViewport(FAnchors Anchors)
{
	ViewportLayout.Anchors = Anchors;
}

void UUserWidget::SetAlignmentInViewport(FVector2D Alignment)
{
	ViewportLayout.Alignment = Alignment;
}

APlayerController* UUserWidget::GetOwningPlayer() const
{
	return OwningPlayer.Get();
}

void UUserWidget::SetOwningPlayer(APlayerController* LocalPlayerController)
{
	if (LocalPlayerController && !LocalPlayerController->IsLocalController())
	{
		UE_LOG(LogUMG, Error, TEXT("SetOwningPlayer on %s: only local player controllers can own widgets."),
			   *GetName());
		return;
	}
	OwningPlayer = LocalPlayerController;
}

APawn* UUserWidget::GetOwningPlayerPawn() const
{
	APlayerController* PC = GetOwningPlayer();
	return PC ? PC->GetPawn() : nullptr;
}

UGameInstance* UUserWidget::GetGameInstance() const
{
	if (UWorld* World = GetWorld())
	{
		if (UGameInstance* GameInstance = World->GetGameInstance())
		{
			return GameInstance;
		}
	}
	return GetTypedOuter<UGameInstance>();
}

UWidget* UUserWidget::GetRootWidget() const
{
	return WidgetTree ? WidgetTree->RootWidget.Get() : nullptr;
}

UWidget* UUserWidget::GetWidgetFromName(const FName& Name) const
{
	return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr;
}

void UUserWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	const bool bWasConstructed = IsConstructed();
	Super::ReleaseSlateResources(bReleaseChildren);
	// The engine's object widget tells its user widget first, then its children's widgets go.
	if (bWasConstructed)
	{
		NativeDestruct();
	}
	if (bReleaseChildren)
	{
		if (UWidget* Root = GetRootWidget())
		{
			Root->ReleaseSlateResources(true);
		}
	}
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
	if (UWidget* Root = GetRootWidget())
	{
		Root->TakeWidget();
	}
	return MakeShared<SWidget>(this);
}

void UUserWidget::OnWidgetRebuilt()
{
	NativePreConstruct();
	NativeConstruct();
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName)
{
	return CreateInstanceInternal(&OwningWidget, UserWidgetClass, WidgetName, OwningWidget.GetOwningPlayer());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName)
{
	UUserWidget* TreeOwner = Cast<UUserWidget>(OwningWidgetTree.GetOuter());
	return CreateInstanceInternal(&OwningWidgetTree, UserWidgetClass, WidgetName,
								  TreeOwner ? TreeOwner->GetOwningPlayer() : nullptr);
}

UUserWidget* UUserWidget::CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName)
{
	if (!OwnerPC.IsLocalController())
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget: only local player controllers can own widgets (%s is not local)."),
			   *OwnerPC.GetName());
		return nullptr;
	}
	// As in the engine, the widget lives in the game instance (it may outlive the controller's world in memory)
	// and is owned by the controller.
	UObject* Outer = OwnerPC.GetGameInstance();
	return CreateInstanceInternal(Outer ? Outer : &OwnerPC, UserWidgetClass, WidgetName, &OwnerPC);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName)
{
	return CreateInstanceInternal(&GameInstance, UserWidgetClass, WidgetName,
								  GameInstance.GetFirstLocalPlayerController());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass,
											   FName WidgetName)
{
	if (UGameInstance* GameInstance = World.GetGameInstance())
	{
		return CreateWidgetInstance(*GameInstance, UserWidgetClass, WidgetName);
	}
	return CreateInstanceInternal(&World, UserWidgetClass, WidgetName, World.GetFirstPlayerController());
}

UUserWidget* UUserWidget::CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass,
												 FName WidgetName, APlayerController* InOwningPlayer)
{
	UClass* Class = UserWidgetClass.Get();
	if (!Class)
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget called with a null class."));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUMG, Error, TEXT("CreateWidget: the widget class %s is abstract."), *Class->GetName());
		return nullptr;
	}
	UUserWidget* NewWidget = NewObject<UUserWidget>(Outer, Class, WidgetName, RF_Transactional);
	if (!NewWidget)
	{
		return nullptr;
	}
	if (InOwningPlayer && InOwningPlayer->IsLocalController())
	{
		NewWidget->OwningPlayer = InOwningPlayer;
	}
	NewWidget->Initialize();
	return NewWidget;
}
