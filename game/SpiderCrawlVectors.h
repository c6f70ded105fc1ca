#pragma once

#include "CoreMinimal.h"

// The vector conventions the crawl movement's steps share. All double precision.
namespace SpiderCrawl
{
	/// V with its part along the unit normal N removed: V - (V.N) N.
	inline FVector ProjectOnPlane(const FVector& V, const FVector& N)
	{
		return V - N * (V | N);
	}

	/// A heading for a surface whose projected heading vanished: N x R normalised, with R world up unless N is
	/// itself (nearly) vertical, then world forward.
	inline FVector FallbackHeading(const FVector& N)
	{
		const FVector Reference = (FMath::Abs(N.Z) < 0.9) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		return (N ^ Reference).GetSafeNormal();
	}

	/// V rotated by the shortest arc taking unit From onto unit To (a fixed half turn when they are opposite).
	inline FVector RotateByArc(const FVector& From, const FVector& To, const FVector& V)
	{
		return FQuat::FindBetweenNormals(From, To).RotateVector(V);
	}
} // namespace SpiderCrawl
