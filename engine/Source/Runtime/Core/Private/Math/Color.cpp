#include "Math/Color.h"

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

namespace
{
	float SRGBToLinear(uint8 Channel)
	{
		const float C = float(Channel) / 255.f;
		return (C <= 0.04045f) ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
	}

	float LinearToSRGB(float C)
	{
		return (C <= 0.0031308f) ? C * 12.92f : FMath::Pow(C, 1.0f / 2.4f) * 1.055f - 0.055f;
	}
} // namespace

FLinearColor::FLinearColor(const FColor& Color) : FLinearColor(FromSRGBColor(Color)) {}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(SRGBToLinear(Color.R), SRGBToLinear(Color.G), SRGBToLinear(Color.B), float(Color.A) / 255.f);
}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	return FLinearColor(FMath::Pow(float(Color.R) / 255.f, 2.2f), FMath::Pow(float(Color.G) / 255.f, 2.2f),
						FMath::Pow(float(Color.B) / 255.f, 2.2f), float(Color.A) / 255.f);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	float FloatR = FMath::Clamp(R, 0.f, 1.f);
	float FloatG = FMath::Clamp(G, 0.f, 1.f);
	float FloatB = FMath::Clamp(B, 0.f, 1.f);
	const float FloatA = FMath::Clamp(A, 0.f, 1.f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	// 255.999 so that exactly 1 maps to 255 and the 256 buckets are equally wide.
	return FColor(uint8(FMath::FloorToInt(FloatR * 255.999f)), uint8(FMath::FloorToInt(FloatG * 255.999f)),
				  uint8(FMath::FloorToInt(FloatB * 255.999f)), uint8(FMath::FloorToInt(FloatA * 255.999f)));
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(uint8(FMath::RoundToInt(FMath::Clamp(R, 0.f, 1.f) * 255.f)),
				  uint8(FMath::RoundToInt(FMath::Clamp(G, 0.f, 1.f) * 255.f)),
				  uint8(FMath::RoundToInt(FMath::Clamp(B, 0.f, 1.f) * 255.f)),
				  uint8(FMath::RoundToInt(FMath::Clamp(A, 0.f, 1.f) * 255.f)));
}
