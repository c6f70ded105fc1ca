#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"

/// Iterates a world's actors of class T (or derived) in spawn order, skipping actors being destroyed and
/// garbage, and actors of invisible levels. Actors spawned during the iteration are visited when they come
/// after the current position.
template <class T>
class TActorIterator
{
public:
	/// Iterates World's actors of class T.
	explicit TActorIterator(const UWorld* InWorld, UClass* InClass = T::StaticClass()) : World(InWorld), Class(InClass)
	{
		Advance();
	}

	/// Whether the iterator points at an actor.
	explicit operator bool() const { return Current != nullptr; }
	/// The current actor.
	T* operator*() const { return Current; }
	/// The current actor.
	T* operator->() const { return Current; }
	/// Moves to the next matching actor.
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		if (!World || !World->PersistentLevel)
		{
			return;
		}
		const ULevel* Level = World->PersistentLevel;
		if (!Level->bIsVisible)
		{
			return;
		}
		while (++Index < Level->Actors.Num())
		{
			AActor* Actor = Level->Actors[Index];
			if (IsValid(Actor) && !Actor->IsPendingKillPending() && (!Class || Actor->IsA(Class)))
			{
				Current = static_cast<T*>(Actor);
				return;
			}
		}
	}

	const UWorld* World = nullptr;
	UClass* Class = nullptr;
	int32 Index = -1;
	T* Current = nullptr;
};

/// Iterates every actor of a world.
class FActorIterator : public TActorIterator<AActor>
{
public:
	explicit FActorIterator(const UWorld* InWorld) : TActorIterator<AActor>(InWorld) {}
};

/// A range over TActorIterator for range-based for loops: `for (AMyActor* Actor : TActorRange<AMyActor>(World))`.
template <class T>
class TActorRange
{
public:
	explicit TActorRange(const UWorld* InWorld, UClass* InClass = T::StaticClass()) : World(InWorld), Class(InClass) {}

	class FIterator
	{
	public:
		explicit FIterator(TActorIterator<T>&& InIt) : It(MoveTemp(InIt)), bEnd(false) {}
		FIterator() : It(nullptr), bEnd(true) {}
		T* operator*() const { return *It; }
		FIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator!=(const FIterator& Other) const { return (bool)It != (Other.bEnd ? false : (bool)Other.It); }

	private:
		TActorIterator<T> It;
		bool bEnd;
	};

	FIterator begin() const { return FIterator(TActorIterator<T>(World, Class)); }
	FIterator end() const { return FIterator(); }

private:
	const UWorld* World;
	UClass* Class;
};
