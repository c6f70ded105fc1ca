#include "Math/UnrealMathUtility.h"

#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

namespace
{
	// A step of the way to Target in proportion to the distance left (no speed: straight there), as the vector
	// interpolations of 3D and 2D do alike.
	template <class TVec>
	TVec InterpToward(const TVec& Current, const TVec& Target, float DeltaTime, float InterpSpeed)
	{
		if (InterpSpeed <= 0.f)
		{
			return Target;
		}
		const TVec Dist = Target - Current;
		if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
		{
			return Target;
		}
		return Current + Dist * FMath::Clamp<float>(DeltaTime * InterpSpeed, 0.f, 1.f);
	}

	// A step of at most InterpSpeed * DeltaTime toward Target (no speed: no step), for 3D and 2D vectors alike.
	template <class TVec>
	TVec InterpTowardAtConstantSpeed(const TVec& Current, const TVec& Target, float DeltaTime, float InterpSpeed)
	{
		const TVec Delta = Target - Current;
		const double DeltaM = Delta.Size();
		const double MaxStep = double(InterpSpeed) * double(DeltaTime);
		if (DeltaM > MaxStep)
		{
			if (MaxStep > 0.0)
			{
				return Current + (Delta / DeltaM) * MaxStep;
			}
			return Current;
		}
		return Target;
	}
} // namespace

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	return InterpToward(Current, Target, DeltaTime, InterpSpeed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	return InterpTowardAtConstantSpeed(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	return InterpToward(Current, Target, DeltaTime, InterpSpeed);
}

FVector2D FMath::Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
										  float InterpSpeed)
{
	return InterpTowardAtConstantSpeed(Current, Target, DeltaTime, InterpSpeed);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float DeltaInterpSpeed = InterpSpeed * DeltaTime;
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * FMath::Clamp<float>(DeltaInterpSpeed, 0.f, 1.f);
	return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const double DeltaInterpSpeed = double(InterpSpeed) * double(DeltaTime);
	const FRotator DeltaMove = (Target - Current).GetNormalized();
	FRotator Result = Current;
	Result.Pitch += FMath::Clamp(DeltaMove.Pitch, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Yaw += FMath::Clamp(DeltaMove.Yaw, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Roll += FMath::Clamp(DeltaMove.Roll, -DeltaInterpSpeed, DeltaInterpSpeed);
	return Result.GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	if (Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, FMath::Clamp<float>(InterpSpeed * DeltaTime, 0.f, 1.f));
}

FQuat FMath::QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	if (Current.Equals(Target))
	{
		return Target;
	}
	const double DeltaInterpSpeed = FMath::Clamp<double>(double(DeltaTime) * double(InterpSpeed), 0.0, 1.0);
	const double AngularDistance = FMath::Max<double>(UE_SMALL_NUMBER, Target.AngularDistance(Current));
	const double Alpha = FMath::Clamp<double>(DeltaInterpSpeed / AngularDistance, 0.0, 1.0);
	return FQuat::Slerp(Current, Target, Alpha);
}

FLinearColor FMath::CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime,
							  float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Alpha = FMath::Clamp<float>(DeltaTime * InterpSpeed, 0.f, 1.f);
	return Current + (Target - Current) * Alpha;
}

namespace
{
	// Integer hash of a lattice point, spread over 32 bits (a fixed mix: the noise must be the same on every run).
	uint32 HashLattice(int32 Index)
	{
		uint32 H = static_cast<uint32>(Index) * 0x9E3779B1u;
		H ^= H >> 15;
		H *= 0x85EBCA77u;
		H ^= H >> 13;
		H *= 0xC2B2AE3Du;
		H ^= H >> 16;
		return H;
	}

	// Gradient (slope) at a lattice point, in [-1, 1].
	float LatticeGradient(int32 Index)
	{
		return float(HashLattice(Index) & 0xFFFFu) / 32767.5f - 1.f;
	}
} // namespace

float FMath::PerlinNoise1D(float Value)
{
	// Gradient noise: each integer gets a slope g; between two integers the lines g0 * t and g1 * (t - 1) are blended
	// with the quintic fade, which keeps value and slope continuous. With |g| <= 1 the result stays within [-0.5, 0.5].
	if (!FMath::IsFinite(Value))
	{
		return 0.f;
	}
	const double Floor = std::floor(double(Value));
	// Both lattice points wrap the same way, so the integer after 0x7FFFFFFF is 0 and never an overflow.
	const int32 X0 = int32(int64(Floor) & 0x7FFFFFFF);
	const int32 X1 = int32((int64(Floor) + 1) & 0x7FFFFFFF);
	const float T = float(double(Value) - Floor);
	const float G0 = LatticeGradient(X0);
	const float G1 = LatticeGradient(X1);
	const float N0 = G0 * T;
	const float N1 = G1 * (T - 1.f);
	const float Fade = T * T * T * (T * (T * 6.f - 15.f) + 10.f);
	return FMath::Clamp(N0 + (N1 - N0) * Fade, -0.5f, 0.5f);
}

FVector FMath::VRand()
{
	FVector Result;
	double L = 0.0;
	do
	{
		// Sequenced one by one: the draw order X, Y, Z is part of the contract.
		Result.X = double(FRand()) * 2.0 - 1.0;
		Result.Y = double(FRand()) * 2.0 - 1.0;
		Result.Z = double(FRand()) * 2.0 - 1.0;
		L = Result.SizeSquared();
	} while (L > 1.0 || L < UE_KINDA_SMALL_NUMBER);
	return Result * (1.0 / FMath::Sqrt(L));
}

FVector FMath::RandPointInBox(const FBox& Box)
{
	const double X = FRandRange(Box.Min.X, Box.Max.X);
	const double Y = FRandRange(Box.Min.Y, Box.Max.Y);
	const double Z = FRandRange(Box.Min.Z, Box.Max.Z);
	return FVector(X, Y, Z);
}
