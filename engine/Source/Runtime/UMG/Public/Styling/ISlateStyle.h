#pragma once

#include "CoreMinimal.h"

struct FSlateBrush;

/// A style set: named style values. Headless, it answers only what the modules read.
class UMG_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	/// The style's default brush (a plain white image, 32x32).
	virtual const FSlateBrush* GetDefaultBrush() const = 0;
};
