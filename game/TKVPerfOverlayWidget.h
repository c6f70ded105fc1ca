#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "TKVPerfOverlaySubsystem.h"
#include "TKVPerfOverlayWidget.generated.h"

class UTextBlock;
class UVerticalBox;

/**
 * The performance panel: a dark box in the top-left corner with one line per row, a fixed-width label on the left
 * and a bold value on the right. It only shows what it is handed; its lines are made on demand and reused from one
 * refresh to the next, so a refresh creates no widgets once enough lines exist. It never takes the pointer.
 */
UCLASS()
class DUSKVALE_API UTKVPerfOverlayWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	/// Shows Rows in order, one line each; surplus lines collapse. Does nothing before the tree is built. Builds
	/// only the lines beyond the most ever shown.
	void SetRows(const TArray<FOverlayRow>& Rows);

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

private:
	/// A new text block of the panel's text style at Size points, bold or regular; text and colour left unset.
	UTextBlock* MakeRowText(int32 Size, bool bBold);

	UPROPERTY(Instanced)
	TObjectPtr<UVerticalBox> RowBox;

	/// Label text of each line built so far; same length as Values.
	UPROPERTY(Instanced)
	TArray<TObjectPtr<UTextBlock>> Labels;

	UPROPERTY(Instanced)
	TArray<TObjectPtr<UTextBlock>> Values;
};
