/*
 * Builds the components of a pawn and a ball actor in their constructors, so both are complete
 * once spawned.
 */
#include "AnimationTestTypes.h"

AAnimationTestPawn::AAnimationTestPawn()
{
	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	Collision->InitSphereRadius(30.f);
	RootComponent = Collision;
	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(Collision);
	// Chosen before the mesh registers, so the animation instance exists when the spawn returns.
	Mesh->SetAnimInstanceClass(UAnimationTestInstance::StaticClass());
}

ASpawnCollisionTestBall::ASpawnCollisionTestBall()
{
	Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
	Sphere->InitSphereRadius(50.f);
	Sphere->SetCollisionProfileName(TEXT("BlockAll"));
	RootComponent = Sphere;
}
