#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

/// Whether A and B lie within Tolerance of each other (the length of A - B, in their own units).
inline bool Near(const FVector& A, const FVector& B, double Tolerance = 1e-9)
{
	return (A - B).Size() <= Tolerance;
}

/// The angle between the directions of A and B, degrees in [0, 180] (a zero vector counts as at right angles).
inline double AngleDeg(const FVector& A, const FVector& B)
{
	return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(A.GetSafeNormal() | B.GetSafeNormal(), -1.0, 1.0)));
}

/// Expects every component of Actual within Tolerance of Expected; a failure names the component and What.
inline void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance,
							 const FString& What = FString())
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << "X " << *What;
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << "Y " << *What;
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << "Z " << *What;
}
