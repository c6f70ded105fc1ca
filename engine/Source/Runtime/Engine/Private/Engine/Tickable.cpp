#include "Tickable.h"

#include <algorithm>
#include <vector>

namespace
{
	std::vector<FTickableGameObject*>& GetTickables()
	{
		static std::vector<FTickableGameObject*> Tickables;
		return Tickables;
	}
} // namespace

FTickableGameObject::FTickableGameObject()
{
	GetTickables().push_back(this);
}

FTickableGameObject::~FTickableGameObject()
{
	std::vector<FTickableGameObject*>& Tickables = GetTickables();
	std::replace(Tickables.begin(), Tickables.end(), this, static_cast<FTickableGameObject*>(nullptr));
}

void FTickableGameObject::TickObjects(UWorld* World, bool bIsPaused, float DeltaSeconds)
{
	std::vector<FTickableGameObject*>& Tickables = GetTickables();
	// Objects created during the pass tick from the next frame.
	const size_t Count = Tickables.size();
	for (size_t Index = 0; Index < Count && Index < Tickables.size(); ++Index)
	{
		FTickableGameObject* Tickable = Tickables[Index];
		if (!Tickable || Tickable->GetTickableGameObjectWorld() != World)
		{
			continue;
		}
		const ETickableTickType TickType = Tickable->GetTickableTickType();
		if (TickType == ETickableTickType::Never || (bIsPaused && !Tickable->IsTickableWhenPaused()))
		{
			continue;
		}
		if (TickType == ETickableTickType::Conditional && !Tickable->IsTickable())
		{
			continue;
		}
		Tickable->Tick(DeltaSeconds);
	}
	Tickables.erase(std::remove(Tickables.begin(), Tickables.end(), static_cast<FTickableGameObject*>(nullptr)),
					Tickables.end());
}

int32 FTickableGameObject::GetNumTickableObjects()
{
	int32 Count = 0;
	for (const FTickableGameObject* Tickable : GetTickables())
	{
		Count += Tickable ? 1 : 0;
	}
	return Count;
}
