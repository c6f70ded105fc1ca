#include "Components/PrimitiveComponent.h"

#include "GameFramework/Actor.h"

namespace
{
	struct FProfileChannel
	{
		ECollisionChannel Channel;
		ECollisionResponse Response;
	};

	struct FCollisionProfile
	{
		const TCHAR* Name;
		ECollisionEnabled::Type Enabled;
		ECollisionChannel ObjectType;
		ECollisionResponse Default;
		TArray<FProfileChannel> Overrides;
	};

	// The engine's default profiles (BaseEngine.ini).
	const TArray<FCollisionProfile>& GetProfiles()
	{
		static const TArray<FCollisionProfile> Profiles = {
			{TEXT("NoCollision"), ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore, {}},
			{TEXT("BlockAll"), ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block, {}},
			{TEXT("OverlapAll"), ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap, {}},
			{TEXT("BlockAllDynamic"), ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block, {}},
			{TEXT("OverlapAllDynamic"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {}},
			{TEXT("IgnoreOnlyPawn"),
			 ECollisionEnabled::QueryOnly,
			 ECC_WorldDynamic,
			 ECR_Block,
			 {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}}},
			{TEXT("OverlapOnlyPawn"),
			 ECollisionEnabled::QueryOnly,
			 ECC_WorldDynamic,
			 ECR_Ignore,
			 {{ECC_Pawn, ECR_Overlap}, {ECC_Vehicle, ECR_Overlap}}},
			{TEXT("Pawn"), ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}},
			{TEXT("Spectator"), ECollisionEnabled::QueryOnly, ECC_Pawn, ECR_Ignore, {{ECC_WorldStatic, ECR_Block}}},
			{TEXT("CharacterMesh"),
			 ECollisionEnabled::QueryOnly,
			 ECC_Pawn,
			 ECR_Block,
			 {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}, {ECC_Visibility, ECR_Ignore}}},
			{TEXT("PhysicsActor"), ECollisionEnabled::QueryAndPhysics, ECC_PhysicsBody, ECR_Block, {}},
			{TEXT("Destructible"), ECollisionEnabled::QueryAndPhysics, ECC_Destructible, ECR_Block, {}},
			{TEXT("InvisibleWall"),
			 ECollisionEnabled::QueryAndPhysics,
			 ECC_WorldStatic,
			 ECR_Block,
			 {{ECC_Visibility, ECR_Ignore}}},
			{TEXT("InvisibleWallDynamic"),
			 ECollisionEnabled::QueryAndPhysics,
			 ECC_WorldDynamic,
			 ECR_Block,
			 {{ECC_Visibility, ECR_Ignore}}},
			{TEXT("Trigger"),
			 ECollisionEnabled::QueryOnly,
			 ECC_WorldDynamic,
			 ECR_Overlap,
			 {{ECC_Visibility, ECR_Ignore}}},
			{TEXT("UI"), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap, {{ECC_Visibility, ECR_Block}}},
		};
		return Profiles;
	}
} // namespace

UPrimitiveComponent::UPrimitiveComponent()
	: CastShadow(true), bReceivesDecals(true), bAffectDistanceFieldLighting(true), bHiddenInSceneCapture(false),
	  bRenderCustomDepth(false), bRenderInMainPass(true), bCanEverAffectNavigation(true),
	  bNotifyRigidBodyCollision(false)
{
	CollisionProfileName = FName(TEXT("Custom"));
}

void UPrimitiveComponent::SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2)
{
	LightingChannels.bChannel0 = bChannel0;
	LightingChannels.bChannel1 = bChannel1;
	LightingChannels.bChannel2 = bChannel2;
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	if (CollisionEnabled != NewType)
	{
		CollisionEnabled = NewType;
		OnCollisionSettingsChanged();
	}
}

ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
	return (ECollisionEnabled::Type)CollisionEnabled.GetValue();
}

bool UPrimitiveComponent::IsQueryCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	return CollisionEnabledHasQuery(GetCollisionEnabled()) && (!Owner || Owner->GetActorEnableCollision());
}

bool UPrimitiveComponent::IsCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	return GetCollisionEnabled() != ECollisionEnabled::NoCollision && (!Owner || Owner->GetActorEnableCollision());
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	CollisionProfileName = InCollisionProfileName;
	for (const FCollisionProfile& Profile : GetProfiles())
	{
		if (InCollisionProfileName == FName(Profile.Name))
		{
			CollisionEnabled = Profile.Enabled;
			ObjectType = Profile.ObjectType;
			CollisionResponses.SetAllChannels(Profile.Default);
			for (const FProfileChannel& Override : Profile.Overrides)
			{
				CollisionResponses.SetResponse(Override.Channel, Override.Response);
			}
			break;
		}
	}
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	ObjectType = Channel;
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	if (CollisionResponses.SetResponse(Channel, NewResponse))
	{
		CollisionProfileName = FName(TEXT("Custom"));
	}
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	if (CollisionResponses.SetAllChannels(NewResponse))
	{
		CollisionProfileName = FName(TEXT("Custom"));
	}
	OnCollisionSettingsChanged();
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
	if (!(CollisionResponses == NewResponses))
	{
		CollisionResponses = NewResponses;
		CollisionProfileName = FName(TEXT("Custom"));
	}
	OnCollisionSettingsChanged();
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
	return CollisionResponses.GetResponse(Channel);
}

void UPrimitiveComponent::IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore)
{
	if (!Actor)
	{
		return;
	}
	if (bShouldIgnore)
	{
		for (AActor* Existing : MoveIgnoreActors)
		{
			if (Existing == Actor)
			{
				return;
			}
		}
		MoveIgnoreActors.Add(Actor);
	}
	else
	{
		for (int32 Index = MoveIgnoreActors.Num() - 1; Index >= 0; --Index)
		{
			if (MoveIgnoreActors[Index] == Actor)
			{
				MoveIgnoreActors.RemoveAt(Index);
			}
		}
	}
}

void UPrimitiveComponent::IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore)
{
	if (!Component)
	{
		return;
	}
	if (bShouldIgnore)
	{
		for (UPrimitiveComponent* Existing : MoveIgnoreComponents)
		{
			if (Existing == Component)
			{
				return;
			}
		}
		MoveIgnoreComponents.Add(Component);
	}
	else
	{
		for (int32 Index = MoveIgnoreComponents.Num() - 1; Index >= 0; --Index)
		{
			if (MoveIgnoreComponents[Index] == Component)
			{
				MoveIgnoreComponents.RemoveAt(Index);
			}
		}
	}
}

TArray<AActor*> UPrimitiveComponent::CopyArrayOfMoveIgnoreActors()
{
	TArray<AActor*> Result;
	for (AActor* Actor : MoveIgnoreActors)
	{
		if (IsValid(Actor))
		{
			Result.Add(Actor);
		}
	}
	return Result;
}
