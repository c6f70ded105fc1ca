#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "TKVDemoHUDWidget.generated.h"

class UBorder;
class UProgressBar;
class UTextBlock;
class UVerticalBox;

/**
 * The demo's full-screen, click-through HUD: the objective at the top centre (its title pops on change), a banner
 * that fades in with a slight zoom, holds and fades out, the boss bar with a pale trailing bar, and cinema letterbox
 * bars. The director drives it through the five setters; every animation runs in the native tick, whose step is
 * capped at 0.1 s so a hitch continues the animations instead of jumping them.
 */
UCLASS()
class DUSKVALE_API UTKVDemoHUDWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UTKVDemoHUDWidget();
	virtual ~UTKVDemoHUDWidget() override;

	/// Shows Title over Detail; a changed title pops, an empty title collapses the objective.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|HUD")
	void SetObjective(const FText& Title, const FText& Detail);

	/// Starts (or restarts) the banner: 0.35 s fade-in, HoldTime seconds at full opacity, 0.6 s fade-out.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|HUD")
	void ShowBanner(const FText& Title, const FText& Subtitle, float HoldTime);

	/// Raises (bOn) or lowers the letterbox bars over 0.625 s.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|HUD")
	void SetLetterbox(bool bOn);

	/// Shows or collapses the boss bar, naming it Name.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|HUD")
	void SetBossVisible(bool bVisible, const FText& Name);

	/// Sets the boss bar to Current / Max (0 when Max <= 0); a drop holds the trailing bar for 0.35 s.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|HUD")
	void SetBossHealth(float Current, float Max);

protected:
	/// Builds the tree (once, while it has no root), then the underlying widget.
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	friend struct FTKVDemoHUDWidgetTestAccess;

	void BuildTree();

	UPROPERTY(Instanced)
	TObjectPtr<UTextBlock> ObjectiveTitle = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTextBlock> ObjectiveDetail = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UVerticalBox> ObjectiveBox = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTextBlock> BannerTitle = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTextBlock> BannerSub = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UVerticalBox> BannerBox = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UVerticalBox> BossBox = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTextBlock> BossName = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UProgressBar> BossBar = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UProgressBar> BossGhost = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UBorder> LetterTop = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UBorder> LetterBottom = nullptr;

	// Animation state: kept even while the widgets do not exist, so the tick applies it once they do.
	float BannerAge = -1.f;
	float BannerHoldTime = 2.0f;
	float LetterboxAlpha = 0.f;
	float LetterboxTarget = 0.f;
	float BossFraction = 1.f;
	float GhostFraction = 1.f;
	float GhostWait = 0.f;
	float ObjectivePop = 0.f;
};
