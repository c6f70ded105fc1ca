#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Subsystems/Subsystem.h"
#include "GameInstanceSubsystem.generated.h"

class UGameInstance;

/// A subsystem with the lifetime of the game instance: it survives level changes.
UCLASS(Abstract)
class ENGINE_API UGameInstanceSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	UGameInstanceSubsystem();

	/// The owning game instance.
	UGameInstance* GetGameInstance() const;
	/// Typed GetGameInstance.
	template <class T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}
	/// The game instance's current world.
	virtual UWorld* GetWorld() const override;
};
