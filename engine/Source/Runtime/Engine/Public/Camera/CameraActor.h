#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CameraActor.generated.h"

class UCameraComponent;

/** A placeable camera: an actor whose root is a camera component. Used as a view target for cut scenes. */
UCLASS(ClassGroup = Common, hideCategories = (Input, Rendering))
class ENGINE_API ACameraActor : public AActor
{
	GENERATED_BODY()

public:
	ACameraActor();

	/// The camera component (the root).
	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

private:
	/// The camera.
	UPROPERTY(Category = CameraActor, VisibleAnywhere, BlueprintReadOnly, meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCameraComponent> CameraComponent;
};
