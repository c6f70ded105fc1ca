#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Volume.generated.h"

class UBoxComponent;

/// An actor that is a region of space: a static box (the brush) as its root. Its extent and transform come from the
/// level or the code that places it.
UCLASS(BlueprintType)
class ENGINE_API AVolume : public AActor
{
	GENERATED_BODY()

public:
	AVolume();

	/// The volume's box: root, static, half extents 100 by default.
	UBoxComponent* GetBrushComponent() const { return BrushComponent; }
	/// Whether Point (world cm) is inside the box, grown by SphereRadius cm.
	bool EncompassesPoint(FVector Point, float SphereRadius = 0.f, float* OutDistanceToPoint = nullptr) const;

protected:
	/// The box.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collision")
	TObjectPtr<UBoxComponent> BrushComponent;
};
