#include "WidgetTestTypes.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"

TArray<FString>& GetWidgetTestLog()
{
	static TArray<FString> Log;
	return Log;
}

UCanvasPanel* UWidgetTestUserWidget::GetCanvas() const
{
	return Cast<UCanvasPanel>(GetRootWidget());
}

UTextBlock* UWidgetTestUserWidget::GetTitle() const
{
	return Cast<UTextBlock>(GetWidgetFromName(TEXT("Title")));
}

UProgressBar* UWidgetTestUserWidget::GetBar() const
{
	return Cast<UProgressBar>(GetWidgetFromName(TEXT("Bar")));
}

void UWidgetTestUserWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	++NumInitialized;
	GetWidgetTestLog().Add(GetName() + TEXT(".Initialized"));
}

void UWidgetTestUserWidget::NativePreConstruct()
{
	Super::NativePreConstruct();
	++NumPreConstructs;
	GetWidgetTestLog().Add(GetName() + TEXT(".PreConstruct"));
}

void UWidgetTestUserWidget::NativeConstruct()
{
	Super::NativeConstruct();
	++NumConstructs;
	bInViewportAtConstruct = IsInViewport();
	GetWidgetTestLog().Add(GetName() + TEXT(".Construct"));
}

void UWidgetTestUserWidget::NativeDestruct()
{
	++NumDestructs;
	GetWidgetTestLog().Add(GetName() + TEXT(".Destruct"));
	Super::NativeDestruct();
}

void UWidgetTestUserWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	++NumTicks;
	LastDeltaTime = InDeltaTime;
	LastGeometrySize = MyGeometry.GetLocalSize();
	GetWidgetTestLog().Add(GetName() + TEXT(".Tick"));
	if (TickHook)
	{
		TickHook(this);
	}
}

TSharedRef<SWidget> UWidgetTestUserWidget::RebuildWidget()
{
	++NumRebuilds;
	GetWidgetTestLog().Add(GetName() + TEXT(".Rebuild"));
	if (WidgetTree && !WidgetTree->RootWidget)
	{
		UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
		WidgetTree->RootWidget = Root;
		UTextBlock* Title = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title"));
		Title->SetText(FText::FromString(TEXT("Built")));
		Root->AddChildToCanvas(Title)->SetPosition(FVector2D(0.0, 28.0));
		UProgressBar* Bar = WidgetTree->ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), TEXT("Bar"));
		Root->AddChildToCanvas(Bar);
	}
	return Super::RebuildWidget();
}

void UWidgetTestEmptyWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	++NumTicks;
	GetWidgetTestLog().Add(GetName() + TEXT(".Tick"));
}

void UWidgetTestClickTarget::HandleClicked()
{
	GetWidgetTestLog().Add(TEXT("Button.Clicked"));
}

void UWidgetTestClickTarget::HandlePressed()
{
	GetWidgetTestLog().Add(TEXT("Button.Pressed"));
}

void UWidgetTestClickTarget::HandleReleased()
{
	GetWidgetTestLog().Add(TEXT("Button.Released"));
}

void UWidgetTestClickTarget::HandleHovered()
{
	GetWidgetTestLog().Add(TEXT("Button.Hovered"));
}

void UWidgetTestClickTarget::HandleUnhovered()
{
	GetWidgetTestLog().Add(TEXT("Button.Unhovered"));
}
