#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "MovementComponent.generated.h"

class UPrimitiveComponent;
class USceneComponent;

/// Which plane a plane constraint uses.
UENUM(BlueprintType)
enum class EPlaneConstraintAxisSetting : uint8
{
	/// The normal set in PlaneConstraintNormal.
	Custom,
	/// Lock movement along X.
	X,
	/// Lock movement along Y.
	Y,
	/// Lock movement along Z.
	Z,
	/// The project default (none here: Custom).
	UseGlobalPhysicsSetting,
};

/// Moves an updated component: swept moves that stop at blocking hits, penetration resolution, sliding along
/// surfaces. It ticks, but the base does nothing per tick; subclasses compute Velocity and call the moves. When no
/// updated component is set, registration picks the owner's root.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent();

	// State ----------------------------------------------------------------------------------------------

	/// The component moved; null stops all movement.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	TObjectPtr<USceneComponent> UpdatedComponent;
	/// UpdatedComponent as a primitive (null when it is not one: then moves never sweep).
	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	TObjectPtr<UPrimitiveComponent> UpdatedPrimitive;
	/// Current velocity, cm/s. Default zero.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Velocity")
	FVector Velocity = FVector::ZeroVector;

	// Tunables -------------------------------------------------------------------------------------------

	/// Constrain moves and velocity to the plane of PlaneConstraintNormal. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlanarMovement")
	uint8 bConstrainToPlane : 1;
	/// Snap the updated component to the plane when the constraint is set. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlanarMovement")
	uint8 bSnapToPlaneAtStart : 1;
	/// Skip updates while the owner is not rendered (stored; headless runs always update). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementComponent")
	uint8 bUpdateOnlyIfRendered : 1;
	/// Pick the owner's root at registration when no updated component is set. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MovementComponent")
	uint8 bAutoRegisterUpdatedComponent : 1;
	/// Whether the updated component's ComponentVelocity follows Velocity. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MovementComponent")
	uint8 bComponentShouldUpdatePhysicsVolume : 1;
	/// Which plane constraint applies. Default Custom.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlanarMovement")
	EPlaneConstraintAxisSetting PlaneConstraintAxisSetting = EPlaneConstraintAxisSetting::Custom;
	/// Normal of the constraint plane (unit). Default zero (no plane).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlanarMovement")
	FVector PlaneConstraintNormal = FVector::ZeroVector;
	/// Point on the constraint plane. Default the origin.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlanarMovement")
	FVector PlaneConstraintOrigin = FVector::ZeroVector;
	/// Flags passed to every MoveComponent. Default none.
	EMoveComponentFlags MoveComponentFlags = MOVECOMP_NoFlags;

	// Updated component ----------------------------------------------------------------------------------

	/// Sets the component to move (and UpdatedPrimitive); null stops movement.
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
	/// Copies Velocity into the updated component's ComponentVelocity.
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void UpdateComponentVelocity();
	/// True when there is nothing to update this frame: no updated component (or it is not registered).
	virtual bool ShouldSkipUpdate(float DeltaTime) const;

	// Physics --------------------------------------------------------------------------------------------

	/// The world's gravity along Z, cm/s^2 (the world settings' override, else -980; -980 without a world).
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual float GetGravityZ() const;
	/// The maximum speed, cm/s; 0 in the base.
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual float GetMaxSpeed() const { return 0.f; }
	/// Whether the velocity exceeds MaxSpeed (1% grace).
	virtual bool IsExceedingMaxSpeed(float MaxSpeed) const;
	/// Zeroes Velocity and publishes it.
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void StopMovementImmediately();

	// Moves ----------------------------------------------------------------------------------------------

	/// Moves the updated component by Delta (plane-constrained) and turns it to NewRotation; with bSweep it stops at
	/// the first blocking hit, 0.1 cm short, and fires the hit events. False without an updated component.
	bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
							  ETeleportType Teleport = ETeleportType::None);
	/// MoveUpdatedComponent with a rotator.
	bool MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
							  FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);
	/// The move with penetration handling: when it starts inside something it pushes out along the hit's MTD
	/// (ResolvePenetration) and, when that worked, tries the move once more. OutHit is the last move's hit.
	bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
								  ETeleportType Teleport = ETeleportType::None);
	/// SafeMoveUpdatedComponent with a rotator.
	bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
								  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint move: SafeMoveUpdatedComponent with the rotator.
	UFUNCTION(BlueprintCallable, Category = "Components|Movement", meta = (DisplayName = "MoveUpdatedComponent"))
	bool K2_MoveUpdatedComponent(FVector Delta, FRotator NewRotation, FHitResult& OutHit, bool bSweep = true,
								 bool bTeleport = false);
	/// The push out of a start-penetrating hit: Normal * (PenetrationDepth + 0.125 cm), depth taken as 0.125 cm when
	/// the hit has none (a line trace).
	virtual FVector GetPenetrationAdjustment(const FHitResult& Hit) const;
	/// Moves the updated component out of penetration by Adjustment: teleports when the adjusted place overlaps
	/// nothing that blocks, else sweeps there, then tries the adjustment combined with the second hit's. Returns
	/// whether it moved.
	virtual bool ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation);
	/// Moves the remaining Delta * Time along the hit surface (and a second wall, TwoWallAdjust); returns the fraction
	/// of Time used, [0, 1]. Calls HandleImpact for the hits when bHandleImpact.
	virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
									bool bHandleImpact = false);
	/// Delta * Time projected onto the plane of Normal (and the constraint plane).
	virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
									   const FHitResult& Hit) const;
	/// Adjusts a slide that hit a second wall: along the crease of two walls meeting at 90 degrees or less, else
	/// along the new wall; never back against the desired motion.
	virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const;
	/// Called for blocking hits of slides; empty in the base.
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f,
							  const FVector& MoveDelta = FVector::ZeroVector)
	{
	}

	// Plane constraint -----------------------------------------------------------------------------------

	/// Sets the constraint normal (normalised) and enables nothing by itself.
	void SetPlaneConstraintNormal(FVector PlaneNormal);
	/// Sets the constraint axis preset.
	void SetPlaneConstraintAxisSetting(EPlaneConstraintAxisSetting NewAxisSetting);
	/// Enables or disables the constraint.
	void SetPlaneConstraintEnabled(bool bEnabled) { bConstrainToPlane = bEnabled; }
	/// The constraint normal for the axis setting.
	FVector GetPlaneConstraintNormal() const;
	/// Direction with its component along the constraint normal removed (unchanged when not constrained).
	FVector ConstrainDirectionToPlane(FVector Direction) const;
	/// Location projected onto the constraint plane (unchanged when not constrained).
	FVector ConstrainLocationToPlane(FVector Location) const;
	/// Normal projected onto the plane and normalised (unchanged when not constrained).
	FVector ConstrainNormalToPlane(FVector Normal) const;

	virtual void OnRegister() override;
	virtual void InitializeComponent() override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;
};
