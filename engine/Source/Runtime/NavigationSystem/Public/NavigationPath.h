#pragma once

#include "CoreMinimal.h"
#include "NavigationData.h"
#include "UObject/Object.h"
#include "NavigationPath.generated.h"

/// A found path as an object, for callers that want one (Blueprint-style queries).
UCLASS(BlueprintType)
class NAVIGATIONSYSTEM_API UNavigationPath : public UObject
{
	GENERATED_BODY()

public:
	/// The corners, start first; empty when no path was found.
	UPROPERTY(BlueprintReadOnly, Category = Navigation)
	TArray<FVector> PathPoints;

	/// True when a path was found.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	bool IsValid() const { return SharedPath.IsValid() && SharedPath->IsValid(); }
	/// True when the path stops short of an unreachable goal.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	bool IsPartial() const { return SharedPath.IsValid() && SharedPath->IsPartial(); }
	/// Length along the corners, cm (0 without a path).
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	double GetPathLength() const { return SharedPath.IsValid() ? SharedPath->GetLength() : 0.0; }
	/// The path itself.
	FNavPathSharedPtr GetPath() const { return SharedPath; }
	/// Takes NewPath and copies its corners into PathPoints.
	void SetPath(FNavPathSharedPtr NewPath);

private:
	FNavPathSharedPtr SharedPath;
};
