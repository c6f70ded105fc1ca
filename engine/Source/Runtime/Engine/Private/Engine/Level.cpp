#include "Engine/Level.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

ULevel::ULevel() : bIsVisible(true) {}

UWorld* ULevel::GetWorld() const
{
	return OwningWorld;
}

AWorldSettings* ULevel::GetWorldSettings(bool bChecked) const
{
	return WorldSettings;
}

void ULevel::SetWorldSettings(AWorldSettings* NewWorldSettings)
{
	WorldSettings = NewWorldSettings;
}

bool ULevel::IsPersistentLevel() const
{
	return OwningWorld && OwningWorld->PersistentLevel == this;
}

void ULevel::CompactActors()
{
	for (int32 Index = Actors.Num() - 1; Index >= 0; --Index)
	{
		if (!IsValid(Actors[Index]))
		{
			Actors.RemoveAt(Index);
		}
	}
}
