#pragma once

#include "CoreMinimal.h"

/// One line of the performance panel.
struct FOverlayRow
{
	/// Left column text.
	FString LabelText;
	/// Right column text; may be empty (a heading without a value).
	FString ValueText;
	/// Colour of the value text.
	FLinearColor ValueColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// A section heading: its label is shown bold in the heading colour.
	bool bHeader = false;
};
