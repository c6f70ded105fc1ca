#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

class UBorder;
class UButton;
class UCanvasPanel;
class UProgressBar;
class UTextBlock;
class UUserWidget;
class UVerticalBox;
class UWidgetTree;

/**
 * The construction helpers the HUD and the victory card build their trees with. Stateless; every widget is made
 * unnamed in the owning user widget's tree. A flat brush is the default brush (no resource) tinted with a colour: a
 * plain rectangle of that colour.
 */
namespace TKVDemoWidgetKit
{
	/// The default brush tinted with Color.
	DUSKVALE_API FSlateBrush MakeFlatBrush(const FLinearColor& Color);

	/// A centred text block on the default font ("Bold" or "Regular" at Size points) with a soft dark drop shadow
	/// ((1.5,1.5), (0,0,0,0.85)). Unparented; null when Tree is.
	DUSKVALE_API UTextBlock* MakeText(UWidgetTree* Tree, const FString& Text, int32 Size, const FLinearColor& Color,
									  bool bBold);

	/// A full progress bar over a flat Background brush, its fill a flat white brush tinted with Fill. Unparented;
	/// null when Tree is.
	DUSKVALE_API UProgressBar* MakeBar(UWidgetTree* Tree, const FLinearColor& Background, const FLinearColor& Fill);

	/// An opaque black bar stretched across the top (bTop) or bottom edge of Root, zero height and render opacity 0
	/// until the owner's tick raises it. Already added to Root; null without a tree or root.
	DUSKVALE_API UBorder* MakeLetterboxBar(UUserWidget& Owner, UCanvasPanel* Root, bool bTop);

	/// A flat button of Color (hovered 1.25x, pressed 0.8x, alpha included) labelled in bold white 16, added to Box
	/// filling its width with padding (0,6,0,6). Null without a tree or box.
	DUSKVALE_API UButton* MakeButton(UUserWidget& Owner, const FString& Label, const FLinearColor& Color,
									 UVerticalBox* Box);
} // namespace TKVDemoWidgetKit
