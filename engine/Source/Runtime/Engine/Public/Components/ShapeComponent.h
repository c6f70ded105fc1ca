#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

/// A primitive that is one simple shape (box, sphere, capsule), collided exactly by the world's queries. Defaults as
/// the engine's: profile "OverlapAllDynamic", hidden in game.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();

	/// Editor drawing colour (stored). Default (223, 149, 157).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shape")
	FColor ShapeColor;
	/// Editor-only drawing switch (stored). Default false.
	UPROPERTY(EditAnywhere, Category = "Shape")
	uint8 bDrawOnlyIfSelected : 1;
	/// Navigation flag (stored). Default false.
	UPROPERTY(EditAnywhere, Category = "Navigation")
	uint8 bDynamicObstacle : 1;

protected:
	/// Call after the shape's size changed: refreshes bounds and the scene shape.
	void OnShapeChanged();
};
