#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "HitResult.generated.h"

class AActor;
class UPrimitiveComponent;

/// The result of a trace, sweep or swept move. Filled by the collision queries; plain data here.
USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	GENERATED_BODY()

	/// Index of the face hit (meshes), or -1.
	UPROPERTY()
	int32 FaceIndex = -1;
	/// Fraction of the trace (0..1) at the hit; 1 when nothing was hit.
	UPROPERTY()
	float Time = 1.f;
	/// Distance from TraceStart to Location, in cm; 0 when starting in penetration.
	UPROPERTY()
	float Distance = 0.f;
	/// Where the moving shape ended up (for line traces, the impact point).
	UPROPERTY()
	FVector Location = FVector::ZeroVector;
	/// The point of contact on the hit object.
	UPROPERTY()
	FVector ImpactPoint = FVector::ZeroVector;
	/// Normal of the moving shape at the hit (for line traces, the impact normal).
	UPROPERTY()
	FVector Normal = FVector::ZeroVector;
	/// Normal of the hit surface.
	UPROPERTY()
	FVector ImpactNormal = FVector::ZeroVector;
	/// Start of the query.
	UPROPERTY()
	FVector TraceStart = FVector::ZeroVector;
	/// End of the query.
	UPROPERTY()
	FVector TraceEnd = FVector::ZeroVector;
	/// When starting in penetration, how far to move along Normal to leave it, in cm.
	UPROPERTY()
	float PenetrationDepth = 0.f;
	/// Extra data about the hit item (shape index), or -1.
	UPROPERTY()
	int32 Item = -1;
	/// Index of the element hit, or 0.
	UPROPERTY()
	uint8 ElementIndex = 0;
	/// Whether the hit blocked the query.
	UPROPERTY()
	uint8 bBlockingHit : 1;
	/// Whether the query started inside the hit object.
	UPROPERTY()
	uint8 bStartPenetrating : 1;
	/// Bone hit (skeletal meshes), or NAME_None.
	UPROPERTY()
	FName BoneName;
	/// Name of the bone on the querying side, or NAME_None.
	UPROPERTY()
	FName MyBoneName;
	/// The component hit; null when it is gone.
	UPROPERTY()
	TWeakObjectPtr<UPrimitiveComponent> Component;
	/// The actor hit (kept beside the component for hits on actors without a primitive).
	UPROPERTY()
	TWeakObjectPtr<AActor> HitActor;

	FHitResult();
	/// A hit result reset for a query of that fraction (Time = InTime).
	explicit FHitResult(float InTime);
	/// A hit result reset for a query from Start to End.
	FHitResult(const FVector& Start, const FVector& End);
	/// A hit on InComponent of InActor at HitLoc (Location and ImpactPoint) with HitNorm (Normal and ImpactNormal).
	FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLoc, const FVector& HitNorm);

	/// Resets every field; Time = InTime; keeps TraceStart/TraceEnd when bPreserveTraceData.
	void Reset(float InTime = 1.f, bool bPreserveTraceData = true);
	/// Resets and sets the trace ends.
	void Init(const FVector& Start, const FVector& End);
	/// Resets with Time 1 and no trace data.
	void Init();

	/// The actor hit: the hit component's owner, else HitActor; null when gone.
	AActor* GetActor() const;
	/// The component hit, or null.
	UPrimitiveComponent* GetComponent() const;
	/// Whether this is a blocking hit that did not start in penetration.
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	/// Text for logs.
	FString ToString() const;
};
