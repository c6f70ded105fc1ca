#include "Components/SceneComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	double SafeDivide(double Value, double By)
	{
		return FMath::Abs(By) > 1e-8 ? Value / By : 0.0;
	}

	FVector SafeScaleRatio(const FVector& Scale, const FVector& ParentScale)
	{
		return FVector(SafeDivide(Scale.X, ParentScale.X), SafeDivide(Scale.Y, ParentScale.Y),
					   SafeDivide(Scale.Z, ParentScale.Z));
	}
} // namespace

USceneComponent::USceneComponent()
	: bHiddenInGame(false), bAbsoluteLocation(false), bAbsoluteRotation(false), bAbsoluteScale(false), bVisible(true)
{
	Bounds = FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.0);
}

// Rotation cache --------------------------------------------------------------------------------------------

FQuat USceneComponent::GetRelativeRotationQuat() const
{
	// RelativeRotation may have been written through reflection (level files): rebuild the quaternion then.
	if (!(RelativeRotation == RelativeRotationCacheKey))
	{
		return RelativeRotation.Quaternion();
	}
	return RelativeRotationQuat;
}

void USceneComponent::SetRelativeRotationQuatInternal(const FQuat& NewQuat)
{
	// The same rotation again (every move that does not turn): the rotator the last conversion gave still holds, so
	// the quaternion is not turned into a rotator and back.
	if (NewQuat == RelativeRotationQuat && RelativeRotation == RelativeRotationCacheKey)
	{
		return;
	}
	RelativeRotationQuat = NewQuat;
	RelativeRotation = NewQuat.Rotator();
	RelativeRotationCacheKey = RelativeRotation;
}

void USceneComponent::SetRelativeRotation_Direct(const FRotator NewRelativeRotation)
{
	RelativeRotation = NewRelativeRotation;
	RelativeRotationQuat = NewRelativeRotation.Quaternion();
	RelativeRotationCacheKey = NewRelativeRotation;
}

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(GetRelativeRotationQuat(), RelativeLocation, RelativeScale3D);
}

FTransform USceneComponent::GetParentToWorld() const
{
	return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform::Identity;
}

// World transform -------------------------------------------------------------------------------------------

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	const FTransform Relative = GetRelativeTransform();
	if (!AttachParent)
	{
		ComponentToWorld = Relative;
	}
	else
	{
		FTransform World = Relative * GetParentToWorld();
		if (bAbsoluteLocation)
		{
			World.SetTranslation(RelativeLocation);
		}
		if (bAbsoluteRotation)
		{
			World.SetRotation(GetRelativeRotationQuat());
		}
		if (bAbsoluteScale)
		{
			World.SetScale3D(RelativeScale3D);
		}
		ComponentToWorld = World;
	}
	UpdateBounds();
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	TransformUpdated.Broadcast(this, UpdateTransformFlags, Teleport);
	UpdateChildTransforms(EUpdateTransformFlags::PropagateFromParent, Teleport);
}

void USceneComponent::UpdateChildTransforms(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	// Copy: a child's update hook may re-attach things.
	const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child && Child->AttachParent == this)
		{
			Child->UpdateComponentToWorld(UpdateTransformFlags, Teleport);
		}
	}
}

void USceneComponent::UpdateBounds()
{
	Bounds = CalcBounds(ComponentToWorld);
}

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}

void USceneComponent::GetComponentBounds(FVector& Origin, FVector& BoxExtent, float& SphereRadius) const
{
	Origin = Bounds.Origin;
	BoxExtent = Bounds.BoxExtent;
	SphereRadius = (float)Bounds.SphereRadius;
}

FVector USceneComponent::GetForwardVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::X);
}

FVector USceneComponent::GetRightVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::Y);
}

FVector USceneComponent::GetUpVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::Z);
}

FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	switch (TransformSpace)
	{
		case RTS_Actor:
		{
			const AActor* Owner = GetOwner();
			return Owner ? ComponentToWorld.GetRelativeTransform(Owner->GetActorTransform()) : ComponentToWorld;
		}
		case RTS_Component:
		case RTS_ParentBoneSpace:
			return FTransform::Identity;
		default:
			return ComponentToWorld;
	}
}

FVector USceneComponent::GetSocketLocation(FName InSocketName) const
{
	return GetSocketTransform(InSocketName).GetLocation();
}

FRotator USceneComponent::GetSocketRotation(FName InSocketName) const
{
	return GetSocketTransform(InSocketName).Rotator();
}

FQuat USceneComponent::GetSocketQuaternion(FName InSocketName) const
{
	return GetSocketTransform(InSocketName).GetRotation();
}

// Relative setters ------------------------------------------------------------------------------------------

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
													 FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		// Swept moves go through MoveComponent, which the collision code overrides.
		const FTransform ParentToWorld = GetParentToWorld();
		const FVector DesiredWorldLocation =
			(AttachParent && !bAbsoluteLocation) ? ParentToWorld.TransformPosition(NewLocation) : NewLocation;
		const FQuat DesiredWorldRotation =
			(AttachParent && !bAbsoluteRotation) ? ParentToWorld.GetRotation() * NewRotation : NewRotation;
		MoveComponent(DesiredWorldLocation - GetComponentLocation(), DesiredWorldRotation, true, OutSweepHitResult,
					  MOVECOMP_NoFlags, Teleport);
		return;
	}
	if (OutSweepHitResult)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	RelativeLocation = NewLocation;
	SetRelativeRotationQuatInternal(NewRotation);
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
													 FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!bSweep)
	{
		// Keep the rotator exactly as given (no quaternion round trip).
		if (OutSweepHitResult)
		{
			*OutSweepHitResult = FHitResult(1.f);
		}
		RelativeLocation = NewLocation;
		SetRelativeRotation_Direct(NewRotation);
		UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
		return;
	}
	SetRelativeLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
										  ETeleportType Teleport)
{
	if (!bSweep)
	{
		if (OutSweepHitResult)
		{
			*OutSweepHitResult = FHitResult(1.f);
		}
		RelativeLocation = NewLocation;
		UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
		return;
	}
	SetRelativeLocationAndRotation(NewLocation, GetRelativeRotationQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult,
											 bool bTeleport)
{
	SetRelativeLocation(NewLocation, bSweep, &SweepHitResult,
						bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
										  ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
										  ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult,
											 bool bTeleport)
{
	SetRelativeRotation(NewRotation, bSweep, &SweepHitResult,
						bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	RelativeScale3D = NewScale3D;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
										   ETeleportType Teleport)
{
	RelativeScale3D = NewTransform.GetScale3D();
	SetRelativeLocationAndRotation(NewTransform.GetTranslation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult,
								   Teleport);
}

void USceneComponent::SetAbsolute(bool bNewAbsoluteLocation, bool bNewAbsoluteRotation, bool bNewAbsoluteScale)
{
	bAbsoluteLocation = bNewAbsoluteLocation;
	bAbsoluteRotation = bNewAbsoluteRotation;
	bAbsoluteScale = bNewAbsoluteScale;
	UpdateComponentToWorld();
}

void USceneComponent::SetUsingAbsoluteLocation(bool bInAbsoluteLocation)
{
	SetAbsolute(bInAbsoluteLocation, bAbsoluteRotation, bAbsoluteScale);
}

void USceneComponent::SetUsingAbsoluteRotation(bool bInAbsoluteRotation)
{
	SetAbsolute(bAbsoluteLocation, bInAbsoluteRotation, bAbsoluteScale);
}

void USceneComponent::SetUsingAbsoluteScale(bool bInAbsoluteScale)
{
	SetAbsolute(bAbsoluteLocation, bAbsoluteRotation, bInAbsoluteScale);
}

// Offsets ---------------------------------------------------------------------------------------------------

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
										  ETeleportType Teleport)
{
	SetRelativeLocation(RelativeLocation + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
										  ETeleportType Teleport)
{
	SetRelativeRotation(RelativeRotation + DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
									 ETeleportType Teleport)
{
	// The offset is in the component's own rotated frame, expressed in the parent's frame.
	const FVector LocalOffset = GetRelativeRotationQuat().RotateVector(DeltaLocation);
	SetRelativeLocation(RelativeLocation + LocalOffset, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	AddLocalOffset(DeltaLocation, bSweep, &SweepHitResult,
				   bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::AddLocalRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	SetRelativeRotation(GetRelativeRotationQuat() * DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	AddLocalRotation(DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult,
										  bool bTeleport)
{
	AddLocalRotation(DeltaRotation, bSweep, &SweepHitResult,
					 bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::AddLocalTransform(const FTransform& DeltaTransform, bool bSweep, FHitResult* OutSweepHitResult,
										ETeleportType Teleport)
{
	const FTransform NewRelative = DeltaTransform * GetRelativeTransform();
	SetRelativeTransform(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
									 ETeleportType Teleport)
{
	SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	AddWorldOffset(DeltaLocation, bSweep, &SweepHitResult,
				   bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::AddWorldRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	SetWorldRotation(DeltaRotation * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	AddWorldRotation(DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult,
										  bool bTeleport)
{
	AddWorldRotation(DeltaRotation, bSweep, &SweepHitResult,
					 bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

// World setters ---------------------------------------------------------------------------------------------

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	FVector NewRelativeLocation = NewLocation;
	if (AttachParent && !bAbsoluteLocation)
	{
		NewRelativeLocation = GetParentToWorld().InverseTransformPosition(NewLocation);
	}
	SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	SetWorldLocation(NewLocation, bSweep, &SweepHitResult,
					 bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	FQuat NewRelativeRotation = NewRotation;
	if (AttachParent && !bAbsoluteRotation)
	{
		NewRelativeRotation = GetParentToWorld().GetRotation().Inverse() * NewRotation;
	}
	SetRelativeRotation(NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
									   ETeleportType Teleport)
{
	if (!AttachParent || bAbsoluteRotation)
	{
		SetRelativeRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
		return;
	}
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	SetWorldRotation(NewRotation, bSweep, &SweepHitResult,
					 bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	FVector NewRelativeScale = NewScale;
	if (AttachParent && !bAbsoluteScale)
	{
		NewRelativeScale = SafeScaleRatio(NewScale, GetParentToWorld().GetScale3D());
	}
	SetRelativeScale3D(NewRelativeScale);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
										ETeleportType Teleport)
{
	FVector NewScale = NewTransform.GetScale3D();
	if (AttachParent && !bAbsoluteScale)
	{
		NewScale = SafeScaleRatio(NewScale, GetParentToWorld().GetScale3D());
	}
	RelativeScale3D = NewScale;
	SetWorldLocationAndRotation(NewTransform.GetTranslation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult,
								Teleport);
}

void USceneComponent::K2_SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult& SweepHitResult,
										   bool bTeleport)
{
	SetWorldTransform(NewTransform, bSweep, &SweepHitResult,
					  bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
												  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FVector NewRelativeLocation = NewLocation;
	FQuat NewRelativeRotation = NewRotation;
	if (AttachParent)
	{
		const FTransform ParentToWorld = GetParentToWorld();
		if (!bAbsoluteLocation)
		{
			NewRelativeLocation = ParentToWorld.InverseTransformPosition(NewLocation);
		}
		if (!bAbsoluteRotation)
		{
			NewRelativeRotation = ParentToWorld.GetRotation().Inverse() * NewRotation;
		}
	}
	SetRelativeLocationAndRotation(NewRelativeLocation, NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
												  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!AttachParent || (bAbsoluteLocation && bAbsoluteRotation))
	{
		SetRelativeLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
		return;
	}
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::K2_SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
													 FHitResult& SweepHitResult, bool bTeleport)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, &SweepHitResult,
								bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void USceneComponent::SetWorldLocationAndRotationNoPhysics(const FVector& NewLocation, const FRotator& NewRotation)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
									EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
									EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	return MoveComponentImpl(Delta, NewRotation.Quaternion(), bSweep, OutHit, MoveFlags, Teleport);
}

bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
										EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	const FVector Start = GetComponentLocation();
	const FVector End = Start + Delta;
	if (OutHit)
	{
		*OutHit = FHitResult(Start, End);
	}
	InternalSetWorldLocationAndRotation(End, NewRotation, false, Teleport);
	return true;
}

bool USceneComponent::InternalSetWorldLocationAndRotation(FVector NewLocation, const FQuat& RotationQuat,
														  bool bNoPhysics, ETeleportType Teleport)
{
	FVector NewRelativeLocation = NewLocation;
	FQuat NewRelativeRotation = RotationQuat;
	if (AttachParent)
	{
		const FTransform ParentToWorld = GetParentToWorld();
		if (!bAbsoluteLocation)
		{
			NewRelativeLocation = ParentToWorld.InverseTransformPosition(NewLocation);
		}
		if (!bAbsoluteRotation)
		{
			NewRelativeRotation = ParentToWorld.GetRotation().Inverse() * RotationQuat;
		}
	}
	const bool bChanged =
		!(NewRelativeLocation == RelativeLocation) || !(NewRelativeRotation == GetRelativeRotationQuat());
	RelativeLocation = NewRelativeLocation;
	SetRelativeRotationQuatInternal(NewRelativeRotation);
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
	return bChanged;
}

// Attachment ------------------------------------------------------------------------------------------------

void USceneComponent::RemoveFromParentChildren()
{
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
}

bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		if (Parent == TestComp)
		{
			return true;
		}
	}
	return false;
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
	{
		return;
	}
	RemoveFromParentChildren();
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (InParent)
	{
		InParent->AttachChildren.AddUnique(this);
	}
	UpdateComponentToWorld();
}

bool USceneComponent::AttachToComponent(USceneComponent* InParent, const FAttachmentTransformRules& AttachmentRules,
										FName InSocketName)
{
	if (!InParent || InParent == this || InParent->IsAttachedTo(this))
	{
		return false;
	}
	const FTransform WorldBefore = ComponentToWorld;
	RemoveFromParentChildren();
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	InParent->AttachChildren.AddUnique(this);

	const FTransform ParentToWorld = GetParentToWorld();
	switch (AttachmentRules.LocationRule)
	{
		case EAttachmentRule::KeepWorld:
			if (!bAbsoluteLocation)
			{
				RelativeLocation = ParentToWorld.InverseTransformPosition(WorldBefore.GetLocation());
			}
			break;
		case EAttachmentRule::SnapToTarget:
			RelativeLocation = FVector::ZeroVector;
			break;
		default:
			break;
	}
	switch (AttachmentRules.RotationRule)
	{
		case EAttachmentRule::KeepWorld:
			if (!bAbsoluteRotation)
			{
				SetRelativeRotationQuatInternal(ParentToWorld.GetRotation().Inverse() * WorldBefore.GetRotation());
			}
			break;
		case EAttachmentRule::SnapToTarget:
			SetRelativeRotation_Direct(FRotator::ZeroRotator);
			break;
		default:
			break;
	}
	switch (AttachmentRules.ScaleRule)
	{
		case EAttachmentRule::KeepWorld:
			if (!bAbsoluteScale)
			{
				RelativeScale3D = SafeScaleRatio(WorldBefore.GetScale3D(), ParentToWorld.GetScale3D());
			}
			break;
		case EAttachmentRule::SnapToTarget:
			RelativeScale3D = FVector::OneVector;
			break;
		default:
			break;
	}
	OnAttachmentChanged();
	UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
	return true;
}

bool USceneComponent::K2_AttachToComponent(USceneComponent* Parent, FName SocketName, EAttachmentRule LocationRule,
										   EAttachmentRule RotationRule, EAttachmentRule ScaleRule,
										   bool bWeldSimulatedBodies)
{
	return AttachToComponent(
		Parent, FAttachmentTransformRules(LocationRule, RotationRule, ScaleRule, bWeldSimulatedBodies), SocketName);
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (!AttachParent)
	{
		return;
	}
	const FTransform WorldBefore = ComponentToWorld;
	RemoveFromParentChildren();
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
	if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
	{
		RelativeLocation = WorldBefore.GetLocation();
	}
	if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
	{
		SetRelativeRotationQuatInternal(WorldBefore.GetRotation());
	}
	if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
	{
		RelativeScale3D = WorldBefore.GetScale3D();
	}
	OnAttachmentChanged();
	UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
}

AActor* USceneComponent::GetAttachParentActor() const
{
	return AttachParent ? AttachParent->GetOwner() : nullptr;
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	Children.Reset();
	TArray<const USceneComponent*> Stack;
	for (USceneComponent* Child : AttachChildren)
	{
		if (!Child)
		{
			continue;
		}
		Children.Add(Child);
		if (bIncludeAllDescendants)
		{
			TArray<USceneComponent*> Grand;
			Child->GetChildrenComponents(true, Grand);
			Children.Append(Grand);
		}
	}
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
	return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex].Get() : nullptr;
}

void USceneComponent::GetParentComponents(TArray<USceneComponent*>& Parents) const
{
	Parents.Reset();
	for (USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		Parents.Add(Parent);
	}
}

// Mobility and visibility -----------------------------------------------------------------------------------

void USceneComponent::SetMobility(EComponentMobility::Type NewMobility)
{
	Mobility = NewMobility;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	if (bNewVisibility != (bool)bVisible)
	{
		bVisible = bNewVisibility;
		OnVisibilityChanged();
	}
	if (bPropagateToChildren)
	{
		const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
		for (USceneComponent* Child : Children)
		{
			if (Child)
			{
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

void USceneComponent::ToggleVisibility(bool bPropagateToChildren)
{
	SetVisibility(!bVisible, bPropagateToChildren);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	if (bNewHidden != (bool)bHiddenInGame)
	{
		bHiddenInGame = bNewHidden;
		OnHiddenInGameChanged();
	}
	if (bPropagateToChildren)
	{
		const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
		for (USceneComponent* Child : Children)
		{
			if (Child)
			{
				Child->SetHiddenInGame(bNewHidden, true);
			}
		}
	}
}

bool USceneComponent::IsVisible() const
{
	if (bHiddenInGame)
	{
		const UWorld* World = GetWorld();
		if (!World || World->UsesGameHiddenFlags())
		{
			return false;
		}
	}
	return bVisible;
}

bool USceneComponent::ShouldRender() const
{
	if (!IsRegistered() || !IsVisible())
	{
		return false;
	}
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	return !(Owner && Owner->IsHidden() && World && World->UsesGameHiddenFlags());
}

void USceneComponent::OnRegister()
{
	Super::OnRegister();
	if (AttachParent && !AttachParent->AttachChildren.Contains(this))
	{
		AttachParent->AttachChildren.Add(this);
	}
	UpdateComponentToWorld();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	Super::OnComponentDestroyed(bDestroyingHierarchy);
	// Children keep their world placement and leave the destroyed parent.
	const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child && Child->AttachParent == this)
		{
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
}
