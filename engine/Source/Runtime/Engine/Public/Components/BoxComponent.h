#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

/// An oriented box collision shape: BoxExtent half extents, scaled per axis by the world scale.
UCLASS(BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class ENGINE_API UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UBoxComponent();

	/// Sets the unscaled half extents (cm, each >= 0) and refreshes the scene shape.
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
	/// The half extents in world space (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	FVector GetScaledBoxExtent() const;
	/// The half extents before scale (cm).
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	/// Sets the extents without refreshing anything (constructors).
	void InitBoxExtent(const FVector& InBoxExtent) { BoxExtent = InBoxExtent.ComponentMax(FVector::ZeroVector); }
	/// Sets the editor line thickness (stored).
	void SetLineThickness(float Thickness) { LineThickness = Thickness; }

	/// Editor line thickness (stored). Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shape")
	float LineThickness = 0.f;

	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	virtual bool GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const override;

protected:
	/// Unscaled half extents, cm. Default (32, 32, 32).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};
