#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Physics/PhysScene.h"
#include "UObject/Package.h"
#include "WorldCollisionTestTypes.h"

#include <gtest/gtest.h>

/// A game world that has begun play, with helpers that place one-shape actors. The player's pawn is moved far away.
class FCollisionTestWorld
{
public:
	FCollisionTestWorld()
	{
		if (GEngine == nullptr)
		{
			GEngine = NewObject<UEngine>(GetTransientPackage());
		}
		World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("CollisionTestWorld"));
		World->InitWorld();
		FString Error;
		World->SpawnGameMode(AGameModeBase::StaticClass(), FString(), Error);
		APlayerController* PC = World->SpawnPlayActor(FString(), Error);
		World->BeginPlay();
		if (PC && PC->GetPawn())
		{
			PC->GetPawn()->SetActorLocation(FVector(0.0, 0.0, -100000.0));
		}
	}
	~FCollisionTestWorld() { World->EndWorld(EEndPlayReason::Quit); }

	/// An actor whose root is a new registered T at Location / Rotation (static unless bMovable).
	template <class T>
	T* Add(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator, bool bMovable = false,
		   AActor** OutActor = nullptr)
	{
		AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass(), Location, Rotation);
		T* Shape = NewObject<T>(Actor);
		Shape->SetMobility(bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
		Shape->SetCollisionProfileName(FName(TEXT("BlockAll")));
		Actor->SetRootComponent(Shape);
		Shape->SetWorldLocationAndRotation(Location, Rotation);
		Shape->RegisterComponent();
		Actor->AddInstanceComponent(Shape);
		if (OutActor)
		{
			*OutActor = Actor;
		}
		return Shape;
	}

	/// A static box of half extent Extent.
	UBoxComponent* AddBox(const FVector& Location, const FVector& Extent,
						  const FRotator& Rotation = FRotator::ZeroRotator, bool bMovable = false)
	{
		UBoxComponent* Box = Add<UBoxComponent>(Location, Rotation, bMovable);
		Box->SetBoxExtent(Extent);
		return Box;
	}

	/// A sphere of Radius.
	USphereComponent* AddSphere(const FVector& Location, float Radius, bool bMovable = false)
	{
		USphereComponent* Sphere = Add<USphereComponent>(Location, FRotator::ZeroRotator, bMovable);
		Sphere->SetSphereRadius(Radius);
		return Sphere;
	}

	/// A capsule of Radius and HalfHeight.
	UCapsuleComponent* AddCapsule(const FVector& Location, float Radius, float HalfHeight,
								  const FRotator& Rotation = FRotator::ZeroRotator, bool bMovable = false)
	{
		UCapsuleComponent* Capsule = Add<UCapsuleComponent>(Location, Rotation, bMovable);
		Capsule->SetCapsuleSize(Radius, HalfHeight);
		return Capsule;
	}

	UWorld* World = nullptr;
};
