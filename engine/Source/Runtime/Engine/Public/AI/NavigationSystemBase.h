#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Subsystems/WorldSubsystem.h"
#include "NavigationSystemBase.generated.h"

class UWorld;

/**
 * The base of a world's navigation system. The engine keeps one per game world; here the world creates it as one
 * of its subsystems (the navigation module's class), so it exists from world start and builds at begin play.
 */
UCLASS(Abstract)
class ENGINE_API UNavigationSystemBase : public UWorldSubsystem
{
	GENERATED_BODY()
};

namespace FNavigationSystem
{
	/// Whether a query for nav data may create some.
	enum ECreateIfMissing
	{
		Invalid = -1,
		DontCreate = 0,
		Create = 1,
	};

	/// The world's navigation system as T, or null (no world, none, or another class).
	template <typename T>
	T* GetCurrent(UWorld* World)
	{
		return World ? Cast<T>(World->GetSubsystemBase(T::StaticClass())) : nullptr;
	}

	/// The navigation system of the context object's world as T, or null.
	template <typename T>
	T* GetCurrent(const UObject* WorldContextObject)
	{
		return WorldContextObject ? GetCurrent<T>(WorldContextObject->GetWorld()) : nullptr;
	}
} // namespace FNavigationSystem
