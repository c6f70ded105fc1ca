#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <initializer_list>
#include <memory>
#include <type_traits>

/// Display text (the engine's FText). There is no localisation here: a text is its display string, shared between
/// copies. Texts have no operator==, as in the engine: use EqualTo.
class FText
{
public:
	/// The empty text.
	FText();

	/// A text showing String as it is.
	static FText FromString(const FString& String);
	/// A text showing String as it is.
	static FText FromString(FString&& String);
	/// A text showing the name's spelling.
	static FText FromName(const FName& Name);
	/// Culture-invariant text of String (the same here).
	static FText AsCultureInvariant(const FString& String) { return FromString(String); }
	/// An integer with digit grouping as in English ("1,234", "-5"). Any integer type.
	template <typename T>
	requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) static FText AsNumber(T Value)
	{
		return AsInteger(static_cast<int64>(Value));
	}
	/// A number with digit grouping and at most three decimals, trailing zeros dropped ("1,234.5", "0.333").
	template <typename T>
	requires std::is_floating_point_v<T>
	static FText AsNumber(T Value) { return AsDecimal(static_cast<double>(Value)); }
	/// The shared empty text.
	static const FText& GetEmpty();
	/// Replaces "{0}", "{1}", ... in Pattern by the display strings of Args; unknown or malformed braces stay as
	/// they are.
	static FText Format(const FText& Pattern, std::initializer_list<FText> Args);
	/// Same as the list form; numbers are shown as AsNumber shows them.
	template <typename... ArgTypes>
	static FText Format(const FText& Pattern, const ArgTypes&... Args)
	{
		return Format(Pattern, {ToFormatArgument(Args)...});
	}

	/// The display string.
	const FString& ToString() const;
	/// True when the display string is empty.
	bool IsEmpty() const { return ToString().IsEmpty(); }
	/// True when the display string is empty or only white space.
	bool IsEmptyOrWhitespace() const;
	/// True when both display strings are the same, byte for byte (case-sensitive, as the engine's default).
	bool EqualTo(const FText& Other) const;
	/// True when both display strings are the same ignoring ASCII case.
	bool EqualToCaseIgnored(const FText& Other) const;
	/// True when both share the same display string object (copies of one text).
	bool IdenticalTo(const FText& Other) const { return Display == Other.Display; }
	/// A text of the display string in upper case.
	FText ToUpper() const { return FromString(ToString().ToUpper()); }
	/// A text of the display string in lower case.
	FText ToLower() const { return FromString(ToString().ToLower()); }

private:
	static const FText& ToFormatArgument(const FText& Text) { return Text; }
	template <typename T>
	requires std::is_integral_v<T>
	static FText ToFormatArgument(T Value) { return AsInteger(static_cast<int64>(Value)); }
	template <typename T>
	requires std::is_floating_point_v<T>
	static FText ToFormatArgument(T Value) { return AsDecimal(static_cast<double>(Value)); }

	static FText AsInteger(int64 Value);
	static FText AsDecimal(double Value);

	explicit FText(std::shared_ptr<const FString> InDisplay) : Display(MoveTemp(InDisplay)) {}

	std::shared_ptr<const FString> Display;
};

/// The display string.
inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}

/// Localised text in a namespace; the literal is the display text here.
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::FromString(FString(TEXT(InTextLiteral)))
/// Localised text in the file's LOCTEXT_NAMESPACE; the literal is the display text here.
#define LOCTEXT(InKey, InTextLiteral) FText::FromString(FString(TEXT(InTextLiteral)))
/// Text that is never localised.
#define INVTEXT(InTextLiteral) FText::FromString(FString(TEXT(InTextLiteral)))
