#include "TKVDemoVictoryWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "Kismet/GameplayStatics.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVDemoWidgetKit.h"

#include <type_traits>

namespace
{
	constexpr float MaxAnimationStep = 0.1f;
	// 1 / 0.8 s: the fade and the rise end together.
	constexpr float FadeRate = 1.25f;
	constexpr float RiseDistance = 30.f;

	void AddCentred(UVerticalBox* Box, UWidget* Child, const FMargin& Padding)
	{
		if (!Box || !Child)
		{
			return;
		}
		if (UVerticalBoxSlot* Slot = Box->AddChildToVerticalBox(Child))
		{
			Slot->SetHorizontalAlignment(HAlign_Center);
			Slot->SetPadding(Padding);
		}
	}
} // namespace

const TCHAR* const UTKVDemoVictoryWidget::DefaultFabURL = TEXT("https://www.fab.com/listings/tkv-rerovez");
const TCHAR* const UTKVDemoVictoryWidget::StoreLinkText = TEXT("fab.com/listings/tkv-rerovez");

UTKVDemoVictoryWidget::UTKVDemoVictoryWidget()
{
	FabURL = DefaultFabURL;
	Headline = FText::FromString(TEXT("CONGRATULATIONS"));
	Subline = FText::FromString(TEXT("You defeated Rampage"));
}

UTKVDemoVictoryWidget::~UTKVDemoVictoryWidget() {}

bool UTKVDemoVictoryWidget::IsLaunchableStoreLink(const FString& URL)
{
	// A level's text must never make the launcher open a local file or run a program: web links only. A space,
	// quote or control character could end the link early in the command the launcher builds, so none may appear.
	int32 HostStart = INDEX_NONE;
	if (URL.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase))
	{
		HostStart = 8;
	}
	else if (URL.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase))
	{
		HostStart = 7;
	}
	if (HostStart == INDEX_NONE || URL.Len() <= HostStart || URL[HostStart] == TEXT('/'))
	{
		return false;
	}
	for (int32 Index = 0; Index < URL.Len(); ++Index)
	{
		// A link holds printable ASCII only; anything else arrives percent-encoded.
		const uint32 Code = static_cast<uint32>(static_cast<std::make_unsigned_t<TCHAR>>(URL[Index]));
		if (Code <= 0x20 || Code >= 0x7F || FCString::Strchr(TEXT("\"<>\\^`{|}"), URL[Index]) != nullptr)
		{
			return false;
		}
	}
	return true;
}

TSharedRef<SWidget> UTKVDemoVictoryWidget::RebuildWidget()
{
	if (WidgetTree && !WidgetTree->RootWidget)
	{
		BuildTree();
	}
	return Super::RebuildWidget();
}

void UTKVDemoVictoryWidget::BuildTree()
{
	using namespace TKVDemoWidgetKit;

	UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("Root")));
	WidgetTree->RootWidget = Root;
	Root->SetRenderOpacity(0.f);

	UBorder* Dim = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
	Dim->SetBrush(MakeFlatBrush(FLinearColor(0.f, 0.f, 0.f, 0.55f)));
	if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(Dim))
	{
		Slot->SetAnchors(FAnchors(0.f, 0.f, 1.f, 1.f));
		Slot->SetOffsets(FMargin(0.f, 0.f, 0.f, 0.f));
	}

	Card = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
	Card->SetBrush(MakeFlatBrush(FLinearColor(0.035f, 0.035f, 0.04f, 0.92f)));
	Card->SetPadding(FMargin(56.f, 40.f, 56.f, 40.f));
	if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(Card))
	{
		Slot->SetAnchors(FAnchors(0.5f, 0.5f, 0.5f, 0.5f));
		Slot->SetAlignment(FVector2D(0.5, 0.5));
		Slot->SetAutoSize(true);
	}
	UVerticalBox* Stack = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	Card->SetContent(Stack);

	AddCentred(Stack, MakeText(WidgetTree, Headline.ToString(), 46, FLinearColor(1.f, 0.84f, 0.38f, 1.f), true),
			   FMargin(0.f, 0.f, 0.f, 0.f));
	AddCentred(Stack, MakeText(WidgetTree, Subline.ToString(), 18, FLinearColor(0.9f, 0.9f, 0.9f, 1.f), false),
			   FMargin(0.f, 2.f, 0.f, 0.f));
	if (Logo)
	{
		USizeBox* LogoFrame = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass());
		LogoFrame->SetWidthOverride(128.f);
		LogoFrame->SetHeightOverride(128.f);
		UImage* LogoImage = WidgetTree->ConstructWidget<UImage>(UImage::StaticClass());
		LogoImage->SetBrushFromTexture(Logo, false);
		LogoFrame->SetContent(LogoImage);
		AddCentred(Stack, LogoFrame, FMargin(0.f, 28.f, 0.f, 0.f));
	}
	AddCentred(Stack, MakeText(WidgetTree, TEXT("POWERED BY"), 12, FLinearColor(0.65f, 0.65f, 0.65f, 1.f), true),
			   FMargin(0.f, 14.f, 0.f, 0.f));
	AddCentred(Stack, MakeText(WidgetTree, TEXT("TKV Rerovez"), 34, FLinearColor(1.f, 1.f, 1.f, 1.f), true),
			   FMargin(0.f, 0.f, 0.f, 0.f));
	AddCentred(Stack,
			   MakeText(WidgetTree, TEXT("Gaussian splatting with real-time shadows in Unreal Engine"), 14,
						FLinearColor(0.8f, 0.8f, 0.8f, 1.f), false),
			   FMargin(0.f, 4.f, 0.f, 0.f));

	UVerticalBox* Buttons = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	AddCentred(Stack, Buttons, FMargin(0.f, 26.f, 0.f, 0.f));
	if (UButton* Store =
			MakeButton(*this, TEXT("Get TKV Rerovez on Fab"), FLinearColor(0.12f, 0.45f, 0.95f, 1.f), Buttons))
	{
		Store->OnClicked.AddDynamic(this, &UTKVDemoVictoryWidget::HandleFab);
	}
	if (UButton* Replay = MakeButton(*this, TEXT("Play again"), FLinearColor(0.22f, 0.22f, 0.24f, 1.f), Buttons))
	{
		Replay->OnClicked.AddDynamic(this, &UTKVDemoVictoryWidget::HandlePlayAgain);
	}

	AddCentred(Stack, MakeText(WidgetTree, StoreLinkText, 11, FLinearColor(0.55f, 0.6f, 0.75f, 1.f), false),
			   FMargin(0.f, 8.f, 0.f, 0.f));
}

void UTKVDemoVictoryWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	CardAge += FMath::Min(InDeltaTime, MaxAnimationStep);
	const float Progress = FMath::Clamp(FadeRate * CardAge, 0.f, 1.f);
	const float Shown = (3.f - 2.f * Progress) * Progress * Progress;
	if (UWidget* Root = GetRootWidget())
	{
		Root->SetRenderOpacity(Shown);
	}
	if (Card)
	{
		Card->SetRenderTransform(FWidgetTransform(FVector2D(0.0, RiseDistance * (1.f - Shown)), FVector2D(1.0, 1.0),
												  FVector2D(0.0, 0.0), 0.f));
	}
}

void UTKVDemoVictoryWidget::HandleFab()
{
	if (!IsLaunchableStoreLink(FabURL))
	{
		// Treated as a failed launch: silently nothing.
		return;
	}
	FString Error;
	FPlatformProcess::LaunchURL(*FabURL, nullptr, &Error);
}

void UTKVDemoVictoryWidget::HandlePlayAgain()
{
	if (UTKVDemoProgressSubsystem* Progress = UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GetGameInstance()))
	{
		Progress->Checkpoint = 0;
	}
	if (APlayerController* Player = GetOwningPlayer())
	{
		Player->bShowMouseCursor = false;
		Player->SetInputMode(FInputModeGameOnly());
	}
	// The level is reopened in every case; the travel happens at the next frame boundary.
	const FString LevelName = UGameplayStatics::GetCurrentLevelName(this, true);
	UGameplayStatics::OpenLevel(this, FName(*LevelName), true, FString());
}
