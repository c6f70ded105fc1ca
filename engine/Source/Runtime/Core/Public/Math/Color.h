#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct FColor;

/// A linear-space colour with float channels (not limited to [0, 1]). The default constructor gives all zero.
struct CORE_API FLinearColor
{
	/// Red.
	float R = 0.f;
	/// Green.
	float G = 0.f;
	/// Blue.
	float B = 0.f;
	/// Alpha (1 opaque).
	float A = 0.f;

	/// (1, 1, 1, 1).
	static const FLinearColor White;
	/// (0.5, 0.5, 0.5, 1).
	static const FLinearColor Gray;
	/// (0, 0, 0, 1).
	static const FLinearColor Black;
	/// (0, 0, 0, 0).
	static const FLinearColor Transparent;
	/// (1, 0, 0, 1).
	static const FLinearColor Red;
	/// (0, 1, 0, 1).
	static const FLinearColor Green;
	/// (0, 0, 1, 1).
	static const FLinearColor Blue;
	/// (1, 1, 0, 1).
	static const FLinearColor Yellow;

	/// All zero.
	constexpr FLinearColor() = default;
	/// All zero.
	explicit constexpr FLinearColor(EForceInit) {}
	/// From channels; alpha defaults to 1 (double arguments narrow to float).
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	/// (X, Y, Z, 1) of a vector.
	explicit FLinearColor(const FVector3f& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.f) {}
	/// (X, Y, Z, 1) of a vector, narrowed to float.
	explicit FLinearColor(const FVector& Vector) : R(float(Vector.X)), G(float(Vector.Y)), B(float(Vector.Z)), A(1.f) {}
	/// (X, Y, Z, W) of a 4-D vector.
	explicit FLinearColor(const FVector4& Vector)
		: R(float(Vector.X)), G(float(Vector.Y)), B(float(Vector.Z)), A(float(Vector.W))
	{
	}
	/// An 8-bit sRGB colour converted to linear (the same as FromSRGBColor).
	explicit FLinearColor(const FColor& Color);

	/// An 8-bit sRGB colour converted to linear: each of R, G, B through the sRGB curve, alpha / 255.
	static FLinearColor FromSRGBColor(const FColor& Color);
	/// An 8-bit colour whose channels are 2.2-gamma encoded, converted to linear.
	static FLinearColor FromPow22Color(const FColor& Color);
	/// Euclidean distance between two colours over all four channels.
	static float Dist(const FLinearColor& V1, const FLinearColor& V2)
	{
		return FMath::Sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) +
						   FMath::Square(V2.A - V1.A));
	}

	/// Channel-wise sum.
	constexpr FLinearColor operator+(const FLinearColor& C) const
	{
		return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A);
	}
	/// Channel-wise difference.
	constexpr FLinearColor operator-(const FLinearColor& C) const
	{
		return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A);
	}
	/// Channel-wise product.
	constexpr FLinearColor operator*(const FLinearColor& C) const
	{
		return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A);
	}
	/// Channel-wise quotient.
	constexpr FLinearColor operator/(const FLinearColor& C) const
	{
		return FLinearColor(R / C.R, G / C.G, B / C.B, A / C.A);
	}
	/// All four channels scaled.
	constexpr FLinearColor operator*(float Scalar) const
	{
		return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar);
	}
	/// All four channels divided.
	constexpr FLinearColor operator/(float Scalar) const
	{
		const float Inv = 1.f / Scalar;
		return FLinearColor(R * Inv, G * Inv, B * Inv, A * Inv);
	}
	/// Adds C.
	constexpr FLinearColor& operator+=(const FLinearColor& C)
	{
		*this = *this + C;
		return *this;
	}
	/// Subtracts C.
	constexpr FLinearColor& operator-=(const FLinearColor& C)
	{
		*this = *this - C;
		return *this;
	}
	/// Multiplies by C.
	constexpr FLinearColor& operator*=(const FLinearColor& C)
	{
		*this = *this * C;
		return *this;
	}
	/// Scales all four channels.
	constexpr FLinearColor& operator*=(float Scalar)
	{
		*this = *this * Scalar;
		return *this;
	}
	/// Divides all four channels.
	constexpr FLinearColor& operator/=(float Scalar)
	{
		*this = *this / Scalar;
		return *this;
	}
	/// Exact equality of all channels.
	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	/// Any channel differs.
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	/// Channel by index 0..3 (R, G, B, A).
	float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
	/// Channel by index 0..3 (R, G, B, A).
	float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

	/// Equal within Tolerance per channel.
	bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance &&
			   FMath::Abs(A - C.A) < Tolerance;
	}
	/// Every channel clamped to [InMin, InMax] (default [0, 1]).
	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
							FMath::Clamp(A, InMin, InMax));
	}
	/// Copy with another alpha.
	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	/// Largest of R, G, B, A.
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	/// Smallest of R, G, B, A.
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	/// Luminance 0.3 R + 0.59 G + 0.11 B.
	float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	/// True when R, G and B are all nearly 0 (squares below UE_DELTA); alpha is ignored.
	bool IsAlmostBlack() const
	{
		return FMath::Square(R) < UE_DELTA && FMath::Square(G) < UE_DELTA && FMath::Square(B) < UE_DELTA;
	}
	/// Quantised to 8 bits per channel after clamping to [0, 1]: channel = floor(c * 255.999); with bSRGB the
	/// colour channels go through the sRGB curve first (alpha stays linear).
	FColor ToFColor(bool bSRGB) const;
	/// Quantised with rounding (round(c * 255)) after clamping, no sRGB curve.
	FColor QuantizeRound() const;
	/// Text "(R=...,G=...,B=...,A=...)".
	auto ToString() const { return UE::Math::Private::FormatComponents("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A); }
};

/// Colour times scalar.
inline constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

/// An 8-bit colour, stored in memory in the engine's B, G, R, A order; the constructor takes (R, G, B, A). Usually
/// sRGB-encoded. The default constructor gives all zero.
struct CORE_API FColor
{
	/// Blue.
	uint8 B = 0;
	/// Green.
	uint8 G = 0;
	/// Red.
	uint8 R = 0;
	/// Alpha (255 opaque).
	uint8 A = 0;

	/// (255, 255, 255, 255).
	static const FColor White;
	/// (0, 0, 0, 255).
	static const FColor Black;
	/// (0, 0, 0, 0).
	static const FColor Transparent;
	/// (255, 0, 0, 255).
	static const FColor Red;
	/// (0, 255, 0, 255).
	static const FColor Green;
	/// (0, 0, 255, 255).
	static const FColor Blue;
	/// (255, 255, 0, 255).
	static const FColor Yellow;
	/// (0, 255, 255, 255).
	static const FColor Cyan;
	/// (255, 0, 255, 255).
	static const FColor Magenta;
	/// (243, 156, 18, 255).
	static const FColor Orange;
	/// (169, 7, 228, 255).
	static const FColor Purple;
	/// (26, 188, 156, 255).
	static const FColor Turquoise;
	/// (189, 195, 199, 255).
	static const FColor Silver;
	/// (46, 204, 113, 255).
	static const FColor Emerald;

	/// All zero.
	constexpr FColor() = default;
	/// All zero.
	explicit constexpr FColor(EForceInit) {}
	/// From (R, G, B, A); alpha defaults to 255.
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	/// From a packed 0xAARRGGBB value.
	explicit constexpr FColor(uint32 InColor)
		: B(uint8(InColor & 0xFF)), G(uint8((InColor >> 8) & 0xFF)), R(uint8((InColor >> 16) & 0xFF)),
		  A(uint8((InColor >> 24) & 0xFF))
	{
	}

	/// Exact equality.
	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	/// Any channel differs.
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
	/// Adds C per channel, saturating at 255.
	FColor& operator+=(const FColor& C)
	{
		R = uint8(FMath::Min(int32(R) + int32(C.R), 255));
		G = uint8(FMath::Min(int32(G) + int32(C.G), 255));
		B = uint8(FMath::Min(int32(B) + int32(C.B), 255));
		A = uint8(FMath::Min(int32(A) + int32(C.A), 255));
		return *this;
	}
	/// The packed 0xAARRGGBB value (the in-memory BGRA bytes as a little-endian word).
	constexpr uint32 ToPackedARGB() const
	{
		return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B);
	}
	/// The packed 0xAARRGGBB value.
	constexpr uint32 DWColor() const { return ToPackedARGB(); }
	/// The packed 0xRRGGBBAA value.
	constexpr uint32 ToPackedRGBA() const
	{
		return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A);
	}
	/// Copy with another alpha.
	constexpr FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
	/// Channels / 255 with no sRGB conversion.
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }
	/// Text "(R=...,G=...,B=...,A=...)".
	auto ToString() const { return UE::Math::Private::FormatComponents("(R=%.0f,G=%.0f,B=%.0f,A=%.0f)", R, G, B, A); }
	/// Hex "RRGGBBAA".
	auto ToHex() const
	{
		char Buffer[16];
		std::snprintf(Buffer, sizeof(Buffer), "%02X%02X%02X%02X", R, G, B, A);
		return FString(Buffer);
	}
};

static_assert(sizeof(FColor) == 4, "FColor is four bytes in B, G, R, A order");

/// Hash of a colour's packed value.
inline uint32 GetTypeHash(const FColor& Color)
{
	return Color.ToPackedARGB();
}

/// Hash of a linear colour's bits.
inline uint32 GetTypeHash(const FLinearColor& Color)
{
	return UE::Math::Private::HashComponents(Color.R, Color.G, Color.B, Color.A);
}

namespace UE::Math
{
	template <typename T>
	TVector<T>::TVector(const FLinearColor& Color) : X(T(Color.R)), Y(T(Color.G)), Z(T(Color.B))
	{
	}

	template <typename T>
	TVector4<T>::TVector4(const FLinearColor& Color) : X(T(Color.R)), Y(T(Color.G)), Z(T(Color.B)), W(T(Color.A))
	{
	}
} // namespace UE::Math
