#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SWidget.h"
#include "Components/SlateWrapperTypes.h"
#include "Types/SlateEnums.h"

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(const FName TypefaceFontName, const float Size,
											   const FFontOutlineSettings& OutlineSettings)
{
	FSlateFontInfo Font;
	Font.TypefaceFontName = TypefaceFontName;
	Font.Size = Size;
	Font.OutlineSettings = OutlineSettings;
	return Font;
}

namespace
{
	class FHeadlessCoreStyle final : public ISlateStyle
	{
	public:
		const FSlateBrush* GetDefaultBrush() const override { return &DefaultBrush; }

	private:
		FSlateBrush DefaultBrush;
	};
} // namespace

const ISlateStyle& FCoreStyle::Get()
{
	static const FHeadlessCoreStyle Style;
	return Style;
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	static const FButtonStyle Default;
	return Default;
}

const FProgressBarStyle& FProgressBarStyle::GetDefault()
{
	static const FProgressBarStyle Default;
	return Default;
}

TSharedRef<SWidget> SNullWidget::NullWidget()
{
	static const TSharedRef<SWidget> Null = MakeShared<SWidget>();
	return Null;
}

const TCHAR* LexToString(ESlateVisibility Visibility)
{
	switch (Visibility)
	{
		case ESlateVisibility::Visible:
			return TEXT("Visible");
		case ESlateVisibility::Collapsed:
			return TEXT("Collapsed");
		case ESlateVisibility::Hidden:
			return TEXT("Hidden");
		case ESlateVisibility::HitTestInvisible:
			return TEXT("HitTestInvisible");
		case ESlateVisibility::SelfHitTestInvisible:
			return TEXT("SelfHitTestInvisible");
	}
	return TEXT("Unknown");
}

const TCHAR* LexToString(EHorizontalAlignment Alignment)
{
	switch (Alignment)
	{
		case HAlign_Fill:
			return TEXT("Fill");
		case HAlign_Left:
			return TEXT("Left");
		case HAlign_Center:
			return TEXT("Center");
		case HAlign_Right:
			return TEXT("Right");
	}
	return TEXT("Unknown");
}

const TCHAR* LexToString(EVerticalAlignment Alignment)
{
	switch (Alignment)
	{
		case VAlign_Fill:
			return TEXT("Fill");
		case VAlign_Top:
			return TEXT("Top");
		case VAlign_Center:
			return TEXT("Center");
		case VAlign_Bottom:
			return TEXT("Bottom");
	}
	return TEXT("Unknown");
}
