#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Spacer.generated.h"

/// An empty widget that takes space.
UCLASS()
class UMG_API USpacer : public UWidget
{
	GENERATED_BODY()

public:
	/// The space taken in slate units; default (1,1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FVector2D Size = FVector2D(1.0, 1.0);

	/// Sets the space taken.
	void SetSize(FVector2D InSize) { Size = InSize; }
	/// The space taken.
	FVector2D GetSize() const { return Size; }
};
