#include "Components/SkeletalMeshComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Animation/AnimationAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/SkeletalMeshSocket.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Headless/AnimationRecords.h"
#include "UObject/Class.h"

USkeletalMeshComponent::USkeletalMeshComponent()
{
	// Skeletal meshes animate in their own tick before physics, as the engine's do.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	bAutoActivate = true;
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	SkeletalMeshAsset = NewMesh;
	if (bReinitPose)
	{
		ResetComponentSpaceTransforms(NewMesh ? NewMesh->GetNumBones() : 0);
	}
	UpdateBounds();
}

int32 USkeletalMeshComponent::GetNumBones() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetNumBones() : Super::GetNumBones();
}

FBoxSphereBounds USkeletalMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (!SkeletalMeshAsset)
	{
		return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector(0.0, 0.0, 0.0), 0.0);
	}
	return SkeletalMeshAsset->GetBounds().TransformBy(LocalToWorld);
}

UMaterialInterface* USkeletalMeshComponent::GetMeshMaterial(int32 ElementIndex) const
{
	if (!SkeletalMeshAsset || !SkeletalMeshAsset->GetMaterials().IsValidIndex(ElementIndex))
	{
		return nullptr;
	}
	return SkeletalMeshAsset->GetMaterials()[ElementIndex].MaterialInterface;
}

int32 USkeletalMeshComponent::GetNumMeshMaterials() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetMaterials().Num() : 0;
}

// Animation ------------------------------------------------------------------------------------------------

void USkeletalMeshComponent::ReplaceAnimInstance(UClass* InstanceClass)
{
	if (UAnimInstance* Old = AnimScriptInstance)
	{
		AnimScriptInstance = nullptr;
		Old->NativeUninitializeAnimation();
		Old->MarkAsGarbage();
	}
	if (!InstanceClass || !InstanceClass->IsChildOf(UAnimInstance::StaticClass()) ||
		InstanceClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return;
	}
	AnimScriptInstance = NewObject<UAnimInstance>(this, InstanceClass);
	if (AnimScriptInstance)
	{
		AnimScriptInstance->InitializeAnimation();
	}
}

void USkeletalMeshComponent::InitAnim(bool bForceReinit)
{
	if (!IsRegistered() || !GetWorld())
	{
		return;
	}
	UClass* Wanted = nullptr;
	switch (AnimationMode)
	{
		case EAnimationMode::AnimationBlueprint:
			Wanted = AnimClass.Get();
			break;
		case EAnimationMode::AnimationSingleNode:
			Wanted = UAnimSingleNodeInstance::StaticClass();
			break;
		default:
			return;
	}
	const bool bHasRightInstance = AnimScriptInstance && AnimScriptInstance->GetClass() == Wanted;
	if (bForceReinit || !bHasRightInstance)
	{
		ReplaceAnimInstance(Wanted);
	}
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	if (NewClass && !NewClass->IsChildOf(UAnimInstance::StaticClass()))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: %s is not an animation instance class"), *GetName(), *NewClass->GetName());
		return;
	}
	AnimClass = NewClass;
	if (AnimationMode == EAnimationMode::AnimationBlueprint)
	{
		InitAnim(true);
	}
}

UAnimSingleNodeInstance* USkeletalMeshComponent::GetSingleNodeInstance() const
{
	return Cast<UAnimSingleNodeInstance>(AnimScriptInstance);
}

void USkeletalMeshComponent::SetAnimationMode(EAnimationMode::Type InAnimationMode, bool bForceInitAnimScriptInstance)
{
	const bool bChanged = InAnimationMode != AnimationMode;
	AnimationMode = InAnimationMode;
	if (bChanged || (bForceInitAnimScriptInstance && InAnimationMode == EAnimationMode::AnimationBlueprint))
	{
		InitAnim(true);
	}
}

UAnimSingleNodeInstance* USkeletalMeshComponent::EnsureSingleNodeInstance()
{
	SetAnimationMode(EAnimationMode::AnimationSingleNode, false);
	InitAnim(false);
	return GetSingleNodeInstance();
}

void USkeletalMeshComponent::PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping)
{
	FAnimationRequestRecord Record;
	Record.Kind = EAnimationRequestKind::PlayAnimation;
	Record.Mesh = this;
	Record.Asset = NewAnimToPlay;
	Record.bLooping = bLooping;
	if (const UWorld* World = GetWorld())
	{
		Record.WorldTime = World->GetTimeSeconds();
	}
	UAnimSingleNodeInstance* Single = EnsureSingleNodeInstance();
	Record.Instance = Single;
	FAnimationRecords::Add(Record);
	if (!Single)
	{
		return;
	}
	Single->SetAnimationAsset(NewAnimToPlay, bLooping, Single->GetPlayRate());
	Single->SetPlaying(NewAnimToPlay != nullptr);
}

void USkeletalMeshComponent::SetAnimation(UAnimationAsset* NewAnimToPlay)
{
	if (UAnimSingleNodeInstance* Single = EnsureSingleNodeInstance())
	{
		Single->SetAnimationAsset(NewAnimToPlay, Single->IsLooping(), Single->GetPlayRate());
		Single->SetPlaying(false);
	}
}

void USkeletalMeshComponent::Play(bool bLooping)
{
	if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance())
	{
		Single->SetLooping(bLooping);
		Single->SetPlaying(true);
	}
}

void USkeletalMeshComponent::Stop()
{
	if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance())
	{
		Single->SetPlaying(false);
	}
}

bool USkeletalMeshComponent::IsPlaying() const
{
	const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
	return Single && Single->IsPlaying();
}

void USkeletalMeshComponent::SetPosition(float InPos, bool bFireNotifies)
{
	if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance())
	{
		Single->SetPosition(InPos, bFireNotifies);
	}
}

float USkeletalMeshComponent::GetPosition() const
{
	const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
	return Single ? Single->GetCurrentTime() : 0.f;
}

void USkeletalMeshComponent::SetPlayRate(float Rate)
{
	if (UAnimSingleNodeInstance* Single = GetSingleNodeInstance())
	{
		Single->SetPlayRate(Rate);
	}
}

float USkeletalMeshComponent::GetPlayRate() const
{
	const UAnimSingleNodeInstance* Single = GetSingleNodeInstance();
	return Single ? Single->GetPlayRate() : 1.f;
}

void USkeletalMeshComponent::OnRegister()
{
	Super::OnRegister();
	InitAnim(false);
}

void USkeletalMeshComponent::BeginPlay()
{
	Super::BeginPlay();
	if (AnimScriptInstance)
	{
		AnimScriptInstance->NativeBeginPlay();
	}
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UAnimInstance* Instance = AnimScriptInstance;
	if (!Instance || bPauseAnims)
	{
		return;
	}
	// Headless, every visible mesh counts as rendered.
	const bool bRendered = IsVisible();
	bool bMontagesOnly = false;
	switch (VisibilityBasedAnimTickOption)
	{
		case EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered:
			if (!bRendered)
			{
				return;
			}
			break;
		case EVisibilityBasedAnimTickOption::OnlyTickMontagesWhenNotRendered:
			bMontagesOnly = !bRendered;
			break;
		default:
			break;
	}
	const float AnimDelta = DeltaTime * GlobalAnimRateScale;
	if (UAnimSingleNodeInstance* Single = Cast<UAnimSingleNodeInstance>(Instance))
	{
		if (!bMontagesOnly)
		{
			Single->AdvanceTime(AnimDelta);
		}
	}
	Instance->UpdateAnimation(AnimDelta, false, bMontagesOnly);
}

// Bones and sockets -------------------------------------------------------------------------------------

int32 USkeletalMeshComponent::GetBoneIndex(FName BoneName) const
{
	return SkeletalMeshAsset && BoneName != NAME_None ? SkeletalMeshAsset->GetBoneIndex(BoneName) : INDEX_NONE;
}

FName USkeletalMeshComponent::GetBoneName(int32 BoneIndex) const
{
	if (!SkeletalMeshAsset || !SkeletalMeshAsset->BoneNames.IsValidIndex(BoneIndex))
	{
		return NAME_None;
	}
	return SkeletalMeshAsset->BoneNames[BoneIndex];
}

FTransform USkeletalMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
	const TArray<FTransform>& Pose = GetComponentSpaceTransforms();
	if (!Pose.IsValidIndex(BoneIndex))
	{
		return GetComponentTransform();
	}
	return Pose[BoneIndex] * GetComponentTransform();
}

FVector USkeletalMeshComponent::GetBoneLocation(FName BoneName) const
{
	return GetBoneTransform(GetBoneIndex(BoneName)).GetLocation();
}

FTransform USkeletalMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	FTransform World = GetComponentTransform();
	const USkeletalMeshSocket* Socket = SkeletalMeshAsset ? SkeletalMeshAsset->FindSocket(InSocketName) : nullptr;
	if (Socket)
	{
		World = Socket->GetSocketLocalTransform() * GetBoneTransform(GetBoneIndex(Socket->BoneName));
	}
	else if (GetBoneIndex(InSocketName) != INDEX_NONE)
	{
		World = GetBoneTransform(GetBoneIndex(InSocketName));
	}
	else
	{
		return Super::GetSocketTransform(InSocketName, TransformSpace);
	}
	switch (TransformSpace)
	{
		case RTS_Actor:
			return GetOwner() ? World.GetRelativeTransform(GetOwner()->GetActorTransform()) : World;
		case RTS_Component:
		case RTS_ParentBoneSpace:
			return World.GetRelativeTransform(GetComponentTransform());
		default:
			return World;
	}
}

bool USkeletalMeshComponent::DoesSocketExist(FName InSocketName) const
{
	return (SkeletalMeshAsset && SkeletalMeshAsset->FindSocket(InSocketName)) ||
		   GetBoneIndex(InSocketName) != INDEX_NONE;
}

// Level of detail -----------------------------------------------------------------------------------------

void USkeletalMeshComponent::SetForcedLOD(int32 InNewForcedLOD)
{
	ForcedLodModel = FMath::Clamp(InNewForcedLOD, 0, GetNumLODs());
}

int32 USkeletalMeshComponent::GetNumLODs() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetLODNum() : 1;
}
