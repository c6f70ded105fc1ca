#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TKVBaseActor.h"
#include "TKVShadowsTestTypes.generated.h"

/// A project's own splat actor class: the game must still find it through its base class's name.
UCLASS()
class ATKVSplatTestSubclass : public ATKVBaseActor
{
	GENERATED_BODY()
};

/// An unrelated actor whose class name only begins with the splat actor's: the game must not take it.
UCLASS()
class ATKVBaseActorLookalike : public AActor
{
	GENERATED_BODY()
};
