/*
 * Binds the holder's mesh to the class its animation Blueprint generates, at construction.
 */
#include "BlueprintTestTypes.h"

#include "Components/SkeletalMeshComponent.h"
#include "UObject/ConstructorHelpers.h"

ABlueprintTestHolder::ABlueprintTestHolder()
{
	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
	RootComponent = Mesh;
	// Constructed once, yet its result can differ between actors when the Blueprint changes.
	static ConstructorHelpers::FClassFinder<UAnimInstance> AnimBlueprint(TEXT("/Game/BlueprintTest/ABP_Test"));
	if (AnimBlueprint.Succeeded())
	{
		FoundAnimClass = AnimBlueprint.Class;
		Mesh->SetAnimInstanceClass(AnimBlueprint.Class);
	}
}
