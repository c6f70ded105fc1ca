#pragma once

#include "CoreMinimal.h"
#include "SlateEnums.generated.h"

/// How a child is placed horizontally in the space its slot gives it.
UENUM(BlueprintType)
enum EHorizontalAlignment : int
{
	/// Fills the width.
	HAlign_Fill UMETA(DisplayName = "Fill"),
	/// At the left edge.
	HAlign_Left UMETA(DisplayName = "Left"),
	/// Centred.
	HAlign_Center UMETA(DisplayName = "Center"),
	/// At the right edge.
	HAlign_Right UMETA(DisplayName = "Right"),
};

/// How a child is placed vertically in the space its slot gives it.
UENUM(BlueprintType)
enum EVerticalAlignment : int
{
	/// Fills the height.
	VAlign_Fill UMETA(DisplayName = "Fill"),
	/// At the top edge.
	VAlign_Top UMETA(DisplayName = "Top"),
	/// Centred.
	VAlign_Center UMETA(DisplayName = "Center"),
	/// At the bottom edge.
	VAlign_Bottom UMETA(DisplayName = "Bottom"),
};

/// A panel's direction.
UENUM(BlueprintType)
enum EOrientation : int
{
	/// Left to right.
	Orient_Horizontal UMETA(DisplayName = "Horizontal"),
	/// Top to bottom.
	Orient_Vertical UMETA(DisplayName = "Vertical"),
};

/// The names of the alignments ("Fill", "Left", ...), for dumps and logs.
UMG_API const TCHAR* LexToString(EHorizontalAlignment Alignment);
/// The names of the alignments ("Fill", "Top", ...), for dumps and logs.
UMG_API const TCHAR* LexToString(EVerticalAlignment Alignment);
