#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SkeletalMeshSocket.generated.h"

/// A named attach point on a skeletal mesh: an offset from one bone (or from the component when the bone is not
/// found).
UCLASS(BlueprintType)
class ENGINE_API USkeletalMeshSocket : public UObject
{
	GENERATED_BODY()

public:
	/// The socket's name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Socket")
	FName SocketName;

	/// The bone it follows; NAME_None or an unknown bone means the component itself.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Socket")
	FName BoneName;

	/// Offset from the bone, cm.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Socket")
	FVector RelativeLocation = FVector(0.0, 0.0, 0.0);

	/// Rotation from the bone.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Socket")
	FRotator RelativeRotation = FRotator(0.0, 0.0, 0.0);

	/// Scale from the bone.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Socket")
	FVector RelativeScale = FVector(1.0, 1.0, 1.0);

	/// The socket's transform relative to its bone.
	FTransform GetSocketLocalTransform() const
	{
		return FTransform(RelativeRotation.Quaternion(), RelativeLocation, RelativeScale);
	}
};
