#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

/// A capsule collision shape along the component's Z axis. The half height includes the cap and is never below the
/// radius. Under scale the radius follows min(|X|, |Y|) and the half height |Z|, as the engine scales capsules.
UCLASS(BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UCapsuleComponent();

	/// Sets radius and half height (cm; half height raised to the radius) and refreshes the scene shape.
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
	/// Sets the radius (the half height is raised to it when smaller).
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true)
	{
		SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
	}
	/// Sets the half height (at least the radius).
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true)
	{
		SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
	}
	/// Sets the size without refreshing anything (constructors).
	void InitCapsuleSize(float InRadius, float InHalfHeight);
	/// The radius in world space (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetScaledCapsuleRadius() const;
	/// The half height in world space (cm), at least the scaled radius.
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetScaledCapsuleHalfHeight() const;
	/// Both scaled values.
	void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
	{
		OutRadius = GetScaledCapsuleRadius();
		OutHalfHeight = GetScaledCapsuleHalfHeight();
	}
	/// The radius before scale (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	/// The half height before scale (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	/// The smallest absolute component of the world scale.
	float GetShapeScale() const;

	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	virtual bool GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const override;

protected:
	/// Half height including the cap, cm, >= CapsuleRadius. Default 44.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleHalfHeight = 44.f;
	/// Radius, cm. Default 22.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleRadius = 22.f;
};
