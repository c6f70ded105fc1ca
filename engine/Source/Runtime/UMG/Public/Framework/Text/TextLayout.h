#pragma once

#include "CoreMinimal.h"
#include "TextLayout.generated.h"

/// How lines of text are placed in the width of their block.
UENUM(BlueprintType)
namespace ETextJustify
{
	enum Type
	{
		/// Lines start at the left (at the right in right-to-left cultures).
		Left,
		/// Lines are centred.
		Center,
		/// Lines end at the right (at the left in right-to-left cultures).
		Right,
		/// Left whatever the culture.
		InvariantLeft,
		/// Right whatever the culture.
		InvariantRight,
	};
}
