#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "SphereComponent.generated.h"

/// A sphere collision shape. The world radius is SphereRadius times the smallest absolute component of the world
/// scale, as the engine scales spheres.
UCLASS(BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	USphereComponent();

	/// Sets the unscaled radius (cm, >= 0) and refreshes the scene shape.
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
	/// The radius in world space (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	float GetScaledSphereRadius() const { return SphereRadius * GetShapeScale(); }
	/// The radius before scale (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	/// Sets the radius without refreshing anything (constructors).
	void InitSphereRadius(float InSphereRadius) { SphereRadius = FMath::Max(0.f, InSphereRadius); }
	/// The smallest absolute component of the world scale.
	float GetShapeScale() const;

	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	virtual bool GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const override;

protected:
	/// Unscaled radius, cm. Default 32.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float SphereRadius = 32.f;
};
