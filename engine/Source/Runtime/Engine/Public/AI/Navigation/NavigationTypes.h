#pragma once

#include "CoreMinimal.h"

#include <cfloat>
#include "NavigationTypes.generated.h"

/// A navigation polygon's id in its nav data; 0 is none.
typedef uint64 NavNodeRef;

/// No polygon.
#define INVALID_NAVNODEREF (0)
/// A query extent that means "the nav data's default extent".
#define INVALID_NAVEXTENT (FVector(FLT_MAX))

/// A point on navigation data and the polygon it lies on.
USTRUCT(BlueprintType)
struct ENGINE_API FNavLocation
{
	GENERATED_BODY()

	/// World location, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Navigation)
	FVector Location = FVector::ZeroVector;
	/// The polygon under Location; INVALID_NAVNODEREF when the point is not on navigation data.
	NavNodeRef NodeRef = INVALID_NAVNODEREF;

	FNavLocation() = default;
	explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF)
		: Location(InLocation), NodeRef(InNodeRef)
	{
	}
	/// Whether the point lies on a polygon.
	bool HasNodeRef() const { return NodeRef != INVALID_NAVNODEREF; }
	operator FVector() const { return Location; }
};

/// The size of an agent navigation is built for.
USTRUCT(BlueprintType)
struct ENGINE_API FNavAgentProperties
{
	GENERATED_BODY()

	/// Radius of the agent's cylinder, cm; -1 until set (the nav data's default is used).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = MovementProperties)
	float AgentRadius = -1.f;
	/// Full height of the agent's cylinder, cm; -1 until set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = MovementProperties)
	float AgentHeight = -1.f;
	/// Highest step the agent climbs, cm; -1 uses the nav data's default.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = MovementProperties)
	float AgentStepHeight = -1.f;
	/// True when the radius and height are set.
	bool IsValid() const { return AgentRadius >= 0.f && AgentHeight >= 0.f; }
	/// Extent of the agent's cylinder (radius, radius, half height).
	FVector GetExtent() const
	{
		return FVector(AgentRadius, AgentRadius, AgentHeight * 0.5f);
	}
};

/// One corner of a navigation path.
struct FNavPathPoint : public FNavLocation
{
	/// Area and link flags of the corner (Detour's straight-path flags).
	uint32 Flags = 0;

	FNavPathPoint() = default;
	FNavPathPoint(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF, uint32 InFlags = 0)
		: FNavLocation(InLocation, InNodeRef), Flags(InFlags)
	{
	}
};
