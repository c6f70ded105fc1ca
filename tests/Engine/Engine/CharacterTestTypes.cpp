/*
 * Makes the box the root, so the actor's location is its centre.
 */
#include "CharacterTestTypes.h"

#include "Components/BoxComponent.h"

ACharacterTestBox::ACharacterTestBox()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
}
