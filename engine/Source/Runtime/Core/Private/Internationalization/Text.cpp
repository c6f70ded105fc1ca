#include "Internationalization/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
	const std::shared_ptr<const FString>& GetEmptyDisplay()
	{
		static const std::shared_ptr<const FString> Empty = std::make_shared<const FString>();
		return Empty;
	}

	// Groups the digits of a plain decimal number ("-1234567.25" -> "-1,234,567.25").
	std::string GroupDigits(const std::string& Plain)
	{
		SIZE_T Start = (!Plain.empty() && Plain[0] == '-') ? 1 : 0;
		SIZE_T IntegerEnd = Plain.find('.');
		if (IntegerEnd == std::string::npos)
		{
			IntegerEnd = Plain.size();
		}
		std::string Result = Plain.substr(0, Start);
		const SIZE_T IntegerDigits = IntegerEnd - Start;
		for (SIZE_T Index = 0; Index < IntegerDigits; ++Index)
		{
			if (Index > 0 && (IntegerDigits - Index) % 3 == 0)
			{
				Result += ',';
			}
			Result += Plain[Start + Index];
		}
		Result += Plain.substr(IntegerEnd);
		return Result;
	}
} // namespace

FText::FText() : Display(GetEmptyDisplay()) {}

FText FText::FromString(const FString& String)
{
	return FText(std::make_shared<const FString>(String));
}

FText FText::FromString(FString&& String)
{
	return FText(std::make_shared<const FString>(MoveTemp(String)));
}

FText FText::FromName(const FName& Name)
{
	return FromString(Name.ToString());
}

FText FText::AsInteger(int64 Value)
{
	return FromString(FString(GroupDigits(std::to_string(Value))));
}

FText FText::AsDecimal(double Value)
{
	if (!std::isfinite(Value))
	{
		return FromString(FString::Printf(TEXT("%f"), Value));
	}
	std::string Plain = FString::Printf(TEXT("%.3f"), Value).ToStdString();
	while (!Plain.empty() && Plain.back() == '0')
	{
		Plain.pop_back();
	}
	if (!Plain.empty() && Plain.back() == '.')
	{
		Plain.pop_back();
	}
	if (Plain == "-0")
	{
		Plain = "0";
	}
	return FromString(FString(GroupDigits(Plain)));
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::Format(const FText& Pattern, std::initializer_list<FText> Args)
{
	const std::string& Source = Pattern.ToString().ToStdString();
	std::string Result;
	Result.reserve(Source.size());
	SIZE_T Index = 0;
	while (Index < Source.size())
	{
		if (Source[Index] == '{')
		{
			const SIZE_T Close = Source.find('}', Index + 1);
			if (Close != std::string::npos && Close > Index + 1)
			{
				const std::string Digits = Source.substr(Index + 1, Close - Index - 1);
				if (Digits.find_first_not_of("0123456789") == std::string::npos && Digits.size() < 6)
				{
					const SIZE_T ArgIndex = static_cast<SIZE_T>(std::stoi(Digits));
					if (ArgIndex < Args.size())
					{
						Result += (Args.begin() + ArgIndex)->ToString().ToStdString();
						Index = Close + 1;
						continue;
					}
				}
			}
		}
		Result += Source[Index];
		++Index;
	}
	return FromString(FString(MoveTemp(Result)));
}

const FString& FText::ToString() const
{
	return Display ? *Display : *GetEmptyDisplay();
}

bool FText::IsEmptyOrWhitespace() const
{
	return ToString().TrimStartAndEnd().IsEmpty();
}

bool FText::EqualTo(const FText& Other) const
{
	return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive);
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return ToString().Equals(Other.ToString(), ESearchCase::IgnoreCase);
}
