#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "SceneComponent.generated.h"

class USceneComponent;

/// Which space a socket transform is given in.
enum ERelativeTransformSpace
{
	/// World space.
	RTS_World,
	/// Relative to the owning actor's transform.
	RTS_Actor,
	/// Relative to the component.
	RTS_Component,
	/// Relative to the parent bone (same as component here).
	RTS_ParentBoneSpace,
};

/// What a transform update changed (passed to OnUpdateTransform).
enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	SkipPhysicsUpdate = 0x1,
	PropagateFromParent = 0x2,
	OnlyUpdateIfUsingSocket = 0x4,
};

/// Native notification of a changed world transform (the collision code keeps its bounding volumes with it).
DECLARE_MULTICAST_DELEGATE_ThreeParams(FTransformUpdated, USceneComponent* /*UpdatedComponent*/,
									   EUpdateTransformFlags /*UpdateTransformFlags*/, ETeleportType /*Teleport*/);

/// A component with a transform and attachment. The world transform is computed from the relative one
/// through the attach parent (and its socket) and kept up to date for the whole subtree on every change.
/// Rotations are kept as quaternions beside the rotators so that a rotation set as a quaternion reads
/// back exactly (no gimbal loss at pitch +-90).
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();

	/// Native notification after every change of the world transform.
	FTransformUpdated TransformUpdated;

	/// Velocity of the component in cm/s, published by movement code. Default zero.
	UPROPERTY()
	FVector ComponentVelocity = FVector::ZeroVector;

	/// World bounds, computed by CalcBounds on every transform update (tests and primitives may set them).
	FBoxSphereBounds Bounds;

	/// Whether the component may move at run time.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mobility")
	TEnumAsByte<EComponentMobility::Type> Mobility = EComponentMobility::Movable;

	/// Hidden in game worlds (kept apart from the visibility flag). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bHiddenInGame : 1;

	/// Whether the location is absolute (world) rather than relative to the parent. Default false.
	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteLocation : 1;
	/// Whether the rotation is absolute. Default false.
	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteRotation : 1;
	/// Whether the scale is absolute. Default false.
	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteScale : 1;

	// Attachment -----------------------------------------------------------------------------------------

	/// Sets the parent before registration (constructors): keeps the relative transform.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	/// Attaches to a parent with the rules; refuses self, cycles and null. Returns whether attached.
	bool AttachToComponent(USceneComponent* InParent, const FAttachmentTransformRules& AttachmentRules,
						   FName InSocketName = NAME_None);
	/// Blueprint form of AttachToComponent.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "AttachToComponent"))
	bool K2_AttachToComponent(USceneComponent* Parent, FName SocketName, EAttachmentRule LocationRule,
							  EAttachmentRule RotationRule, EAttachmentRule ScaleRule, bool bWeldSimulatedBodies);
	/// Detaches from the parent with the rules.
	virtual void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	/// The parent, or null.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	USceneComponent* GetAttachParent() const { return AttachParent; }
	/// The owner of the parent, or null.
	AActor* GetAttachParentActor() const;
	/// The socket on the parent, or NAME_None.
	FName GetAttachSocketName() const { return AttachSocketName; }
	/// The direct children in attach order.
	const TArray<TObjectPtr<USceneComponent>>& GetAttachChildren() const { return AttachChildren; }
	/// The children (recursively when bIncludeAllDescendants), depth first in attach order.
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	/// The number of direct children.
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	/// A direct child, or null.
	USceneComponent* GetChildComponent(int32 ChildIndex) const;
	/// The chain of parents, nearest first.
	void GetParentComponents(TArray<USceneComponent*>& Parents) const;
	/// Whether this component is attached (directly or not) to TestComp.
	bool IsAttachedTo(const USceneComponent* TestComp) const;

	// Relative transform ---------------------------------------------------------------------------------

	/// Location relative to the parent.
	FVector GetRelativeLocation() const { return RelativeLocation; }
	/// Rotation relative to the parent.
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	/// Scale relative to the parent.
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	/// The relative transform.
	FTransform GetRelativeTransform() const;
	/// Sets the relative location (sweep: through MoveComponent).
	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetRelativeLocation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetRelativeLocation"))
	void K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Sets the relative rotation.
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Sets the relative rotation.
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetRelativeRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetRelativeRotation"))
	void K2_SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Sets relative location and rotation.
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
										FHitResult* OutSweepHitResult = nullptr,
										ETeleportType Teleport = ETeleportType::None);
	/// Sets relative location and rotation.
	void SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
										FHitResult* OutSweepHitResult = nullptr,
										ETeleportType Teleport = ETeleportType::None);
	/// Sets the relative scale.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	void SetRelativeScale3D(FVector NewScale3D);
	/// Sets the relative transform.
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
							  FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	/// Sets the location without any update (construction); call UpdateComponentToWorld after.
	void SetRelativeLocation_Direct(const FVector NewRelativeLocation) { RelativeLocation = NewRelativeLocation; }
	/// Sets the rotation without any update.
	void SetRelativeRotation_Direct(const FRotator NewRelativeRotation);
	/// Sets the scale without any update.
	void SetRelativeScale3D_Direct(const FVector NewRelativeScale3D) { RelativeScale3D = NewRelativeScale3D; }
	/// Makes location, rotation and scale absolute (true) or relative.
	void SetAbsolute(bool bNewAbsoluteLocation = false, bool bNewAbsoluteRotation = false,
					 bool bNewAbsoluteScale = false);
	/// Sets whether the location is absolute.
	void SetUsingAbsoluteLocation(bool bInAbsoluteLocation);
	/// Sets whether the rotation is absolute.
	void SetUsingAbsoluteRotation(bool bInAbsoluteRotation);
	/// Sets whether the scale is absolute.
	void SetUsingAbsoluteScale(bool bInAbsoluteScale);
	/// Whether the location is absolute.
	bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
	/// Whether the rotation is absolute.
	bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
	/// Whether the scale is absolute.
	bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

	// Relative offsets -----------------------------------------------------------------------------------

	/// Moves by an offset in the parent's frame.
	void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Rotates relative to the parent.
	void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Moves by an offset in the component's own (rotated) frame.
	void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of AddLocalOffset.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "AddLocalOffset"))
	void K2_AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Rotates in the component's own frame.
	void AddLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Rotates in the component's own frame.
	void AddLocalRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of AddLocalRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "AddLocalRotation"))
	void K2_AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Applies a local transform delta.
	void AddLocalTransform(const FTransform& DeltaTransform, bool bSweep = false,
						   FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	/// Moves by a world-space offset.
	void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of AddWorldOffset.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "AddWorldOffset"))
	void K2_AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Rotates in world space.
	void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Rotates in world space.
	void AddWorldRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of AddWorldRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "AddWorldRotation"))
	void K2_AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);

	// World transform ------------------------------------------------------------------------------------

	/// Sets the world location.
	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetWorldLocation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetWorldLocation"))
	void K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Sets the world rotation.
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Sets the world rotation.
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetWorldRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetWorldRotation"))
	void K2_SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Sets the world scale.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	void SetWorldScale3D(FVector NewScale);
	/// Sets the world transform.
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						   ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetWorldTransform.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetWorldTransform"))
	void K2_SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Sets world location and rotation.
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
									 FHitResult* OutSweepHitResult = nullptr,
									 ETeleportType Teleport = ETeleportType::None);
	/// Sets world location and rotation.
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
									 FHitResult* OutSweepHitResult = nullptr,
									 ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetWorldLocationAndRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetWorldLocationAndRotation"))
	void K2_SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
										FHitResult& SweepHitResult, bool bTeleport);
	/// Sets world location and rotation without a sweep or notifications beyond the transform update.
	void SetWorldLocationAndRotationNoPhysics(const FVector& NewLocation, const FRotator& NewRotation);

	/// Moves by Delta and rotates to NewRotation (world). The collision code overrides MoveComponentImpl to
	/// sweep. Returns whether the move happened (fully or partly).
	bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
					   EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);
	/// MoveComponent with a rotator.
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
					   EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);

	/// World location.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "GetWorldLocation"))
	FVector K2_GetComponentLocation() const { return GetComponentLocation(); }
	/// World location.
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	/// World rotation.
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	/// World rotation as a quaternion.
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	/// World scale.
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	/// World transform.
	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	/// World transform (engine's older name).
	const FTransform& GetComponentToWorld() const { return ComponentToWorld; }
	/// World X axis.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetForwardVector() const;
	/// World Y axis.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetRightVector() const;
	/// World Z axis.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetUpVector() const;
	/// The component's velocity (ComponentVelocity).
	virtual FVector GetComponentVelocity() const { return ComponentVelocity; }
	/// A socket's transform; without sockets (anything but skeletal meshes) the component's transform.
	virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
	/// A socket's world location.
	FVector GetSocketLocation(FName InSocketName) const;
	/// A socket's world rotation.
	FRotator GetSocketRotation(FName InSocketName) const;
	/// A socket's world rotation.
	FQuat GetSocketQuaternion(FName InSocketName) const;
	/// Whether a socket exists (false here).
	virtual bool DoesSocketExist(FName InSocketName) const { return false; }
	/// Recomputes the world transform from the parent and the relative transform, then the subtree.
	void UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None,
								ETeleportType Teleport = ETeleportType::None);
	/// Recomputes the children's world transforms.
	void UpdateChildTransforms(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None,
							   ETeleportType Teleport = ETeleportType::None);
	/// Recomputes Bounds from CalcBounds.
	virtual void UpdateBounds();
	/// The bounds for a transform: a point at the origin here; primitives override.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	/// Bounds' origin and extent.
	void GetComponentBounds(FVector& Origin, FVector& BoxExtent, float& SphereRadius) const;

	// Mobility and visibility ----------------------------------------------------------------------------

	/// Sets Mobility.
	UFUNCTION(BlueprintCallable, Category = "Components")
	virtual void SetMobility(EComponentMobility::Type NewMobility);
	/// Whether Mobility is Movable.
	bool IsMovable() const { return Mobility == EComponentMobility::Movable; }
	/// Sets the visibility flag; with propagation, also every descendant's (even when this one did not change).
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	/// Flips the visibility flag.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void ToggleVisibility(bool bPropagateToChildren = false);
	/// Visible in the current context: the visibility flag, and in game worlds (or outside any world) also not
	/// hidden in game.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	virtual bool IsVisible() const;
	/// The visibility flag alone.
	bool GetVisibleFlag() const { return bVisible; }
	/// Sets the visibility flag alone (no propagation, no hooks).
	void SetVisibleFlag(const bool bInVisible) { bVisible = bInVisible; }
	/// Visible in the editor: the visibility flag.
	virtual bool IsVisibleInEditor() const { return bVisible; }
	/// Sets the hidden-in-game flag; with propagation, also every descendant's.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	/// Whether the component would be rendered: registered, visible in the current context, and its owner
	/// not hidden in a game world.
	bool ShouldRender() const;
	/// Called when the visibility flag changed.
	virtual void OnVisibilityChanged() {}
	/// Called when the hidden-in-game flag changed.
	virtual void OnHiddenInGameChanged() {}

	virtual void OnRegister() override;
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) override;

protected:
	/// Called after the world transform changed (also for children updated through their parent).
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags,
								   ETeleportType Teleport = ETeleportType::None)
	{
	}
	/// Called when the parent changed.
	virtual void OnAttachmentChanged() {}
	/// The move itself: without collision, teleports to the target and resets OutHit (Time 1).
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
								   EMoveComponentFlags MoveFlags, ETeleportType Teleport);
	/// Sets the world location and rotation directly (used by MoveComponentImpl). Returns whether anything changed.
	bool InternalSetWorldLocationAndRotation(FVector NewLocation, const FQuat& RotationQuat, bool bNoPhysics = false,
											 ETeleportType Teleport = ETeleportType::None);

	/// Location relative to the parent (or world when absolute).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FVector RelativeLocation = FVector::ZeroVector;
	/// Rotation relative to the parent (or world when absolute).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FRotator RelativeRotation = FRotator::ZeroRotator;
	/// Scale relative to the parent (or world when absolute).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FVector RelativeScale3D = FVector::OneVector;

	/// The visibility flag. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bVisible : 1;

private:
	friend class AActor;

	/// The parent.
	UPROPERTY()
	TObjectPtr<USceneComponent> AttachParent;
	/// The socket on the parent.
	UPROPERTY()
	FName AttachSocketName;
	/// The children in attach order.
	UPROPERTY()
	TArray<TObjectPtr<USceneComponent>> AttachChildren;

	/// The quaternion behind RelativeRotation (exact when set as a quaternion).
	FQuat RelativeRotationQuat = FQuat::Identity;
	/// The rotator RelativeRotationQuat was made for; a different RelativeRotation (set by reflection)
	/// rebuilds the quaternion.
	FRotator RelativeRotationCacheKey = FRotator::ZeroRotator;
	/// The world transform.
	FTransform ComponentToWorld;

	FQuat GetRelativeRotationQuat() const;
	void SetRelativeRotationQuatInternal(const FQuat& NewQuat);
	FTransform GetParentToWorld() const;
	void RemoveFromParentChildren();
};
