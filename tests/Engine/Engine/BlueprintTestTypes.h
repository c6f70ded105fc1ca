#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "BlueprintTestTypes.generated.h"

class USkeletalMeshComponent;

/** The native class an animation Blueprint asset of the tests generates. */
UCLASS()
class UBlueprintTestAnimInstance : public UAnimInstance
{
	GENERATED_BODY()
};

/** The native class an actor Blueprint asset of the tests generates. */
UCLASS()
class ABlueprintTestActor : public AActor
{
	GENERATED_BODY()
};

/**
 * An actor that binds its mesh's animation class with a class finder of the animation Blueprint
 * "/Game/BlueprintTest/ABP_Test", as a character binds its animation Blueprint, and names an actor class in a
 * property that level files set.
 */
UCLASS()
class ABlueprintTestHolder : public AActor
{
	GENERATED_BODY()

public:
	ABlueprintTestHolder();

	UPROPERTY()
	TObjectPtr<USkeletalMeshComponent> Mesh;

	/// An actor class a level file sets by path.
	UPROPERTY(EditAnywhere, Category = "Test")
	TSubclassOf<ABlueprintTestActor> ActorClass;

	/// What the class finder held when this actor was constructed.
	UClass* FoundAnimClass = nullptr;
};
