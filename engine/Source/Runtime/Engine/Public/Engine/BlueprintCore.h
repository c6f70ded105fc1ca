#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "BlueprintCore.generated.h"

/**
 * The part of a Blueprint asset that the game sees at run time: the class it generates. Headless there is no graph to
 * compile: the generated class is a native class that stands in for the Blueprint's graph and defaults, named in the
 * asset file. Loading "<Package>.<Name>_C" (class finders, LoadClass, class properties of level files) yields it.
 */
UCLASS()
class ENGINE_API UBlueprintCore : public UObject
{
	GENERATED_BODY()

public:
	/// The class this Blueprint generates. A Blueprint asset without one does not load.
	UPROPERTY(VisibleAnywhere, Category = "Blueprint")
	TSubclassOf<UObject> GeneratedClass;
};
