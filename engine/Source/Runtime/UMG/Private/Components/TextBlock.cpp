#include "Components/TextBlock.h"

#include "Styling/CoreStyle.h"

UTextBlock::UTextBlock()
{
	// Text does not take clicks by default, so a text over a button does not swallow the button's clicks.
	Visibility = ESlateVisibility::SelfHitTestInvisible;
	Font = FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), 24.f);
}

void UTextBlock::SetOpacity(float InOpacity)
{
	FLinearColor Color = ColorAndOpacity.GetSpecifiedColor();
	Color.A = InOpacity;
	ColorAndOpacity = FSlateColor(Color);
}

FString UTextBlock::GetDumpDetails() const
{
	FString Escaped;
	for (const TCHAR C : Text.ToString())
	{
		switch (C)
		{
			case '\n':
				Escaped += TEXT("\\n");
				break;
			case '\r':
				Escaped += TEXT("\\r");
				break;
			case '\t':
				Escaped += TEXT("\\t");
				break;
			case '"':
				Escaped += TEXT("\\\"");
				break;
			case '\\':
				Escaped += TEXT("\\\\");
				break;
			default:
				Escaped.AppendChar(C);
				break;
		}
	}
	return FString::Printf(TEXT("text=\"%s\""), *Escaped);
}
