#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "TKVDemoVictoryWidget.generated.h"

class UBorder;
class UTexture2D;

/**
 * The demo's end card: a dimmed screen with a centred card (headline, subline, optional logo, the product line, a
 * store button and "Play again"). The card fades in with smoothstep over 0.8 s while it rises 30 units into place;
 * the tick's step is capped at 0.1 s. Logo and FabURL are set by the director before the card is first shown.
 */
UCLASS()
class DUSKVALE_API UTKVDemoVictoryWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UTKVDemoVictoryWidget();
	virtual ~UTKVDemoVictoryWidget() override;

	/// Logo shown on the card when set before the tree is built; default null (no logo frame).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TKVDemo|Victory")
	TObjectPtr<UTexture2D> Logo = nullptr;

	/// Store page opened by the store button; only http:// and https:// links are passed to the launcher.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TKVDemo|Victory")
	FString FabURL;

	/// First line of the card; default "CONGRATULATIONS".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TKVDemo|Victory")
	FText Headline;

	/// Second line of the card; default "You defeated Rampage".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TKVDemo|Victory")
	FText Subline;

	/// The store page link FabURL starts with. The director owns the link the card really opens and copies its own
	/// FabURL in before the first show, so its default should be this same link.
	static const TCHAR* const DefaultFabURL;

	/// The fixed short form of DefaultFabURL printed at the bottom of the card (not derived from FabURL).
	static const TCHAR* const StoreLinkText;

	/// Whether URL may be handed to the platform's launcher: "http://" or "https://" (scheme in any case) followed
	/// by a host; printable ASCII only, without the characters a link never holds raw (space " < > \ ^ ` { | }).
	static bool IsLaunchableStoreLink(const FString& URL);

protected:
	/// Builds the tree (once, while it has no root; the logo frame only when Logo is set now), then the widget.
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	friend struct FTKVDemoVictoryWidgetTestAccess;

	void BuildTree();

	/// Opens FabURL through the platform's URL launcher; errors are dropped.
	UFUNCTION()
	void HandleFab();

	/// Clears the checkpoint, gives the player game input back and reopens the current level.
	UFUNCTION()
	void HandlePlayAgain();

	UPROPERTY(Instanced)
	TObjectPtr<UBorder> Card = nullptr;

	float CardAge = 0.f;
};
