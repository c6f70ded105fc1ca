#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"
#include "CollisionShape.h"
#include "PrimitiveComponent.generated.h"

class AActor;
struct FCollisionGeometry;
struct FCollisionPose;
class UMaterialInterface;
class UPrimitiveComponent;

/// OnComponentHit (fired by the collision code for blocking hits).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent, AActor*,
											  OtherActor, UPrimitiveComponent*, OtherComp, FVector, NormalImpulse,
											  const FHitResult&, Hit);
/// OnComponentBeginOverlap (fired by the collision code).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent,
											 AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32,
											 OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
/// OnComponentEndOverlap (fired by the collision code).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent,
											  AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32,
											  OtherBodyIndex);

/// A scene component that can be rendered and collide. A registered primitive with a collision shape of its own
/// (shape components, static meshes with simple collision) has one shape in its world's collision scene, kept up to
/// date on every transform and collision-setting change; swept moves stop at blocking hits and fire OnComponentHit.
UCLASS(BlueprintType, Blueprintable, Abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	/// Fired for blocking hits (swept moves, physics).
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentHitSignature OnComponentHit;
	/// Fired when an overlap begins.
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentBeginOverlapSignature OnComponentBeginOverlap;
	/// Fired when an overlap ends.
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentEndOverlapSignature OnComponentEndOverlap;

	/// Whether the component casts shadows. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Lighting")
	uint8 CastShadow : 1;
	/// Whether decals project onto it. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bReceivesDecals : 1;
	/// Whether it affects distance-field lighting. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Lighting")
	uint8 bAffectDistanceFieldLighting : 1;
	/// Whether scene captures skip it. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bHiddenInSceneCapture : 1;
	/// Whether it renders into the custom depth buffer. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bRenderCustomDepth : 1;
	/// Whether it renders in the main pass. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bRenderInMainPass : 1;
	/// Whether it may affect navigation (stored). Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Navigation")
	uint8 bCanEverAffectNavigation : 1;
	/// Whether physics contacts fire hit events (stored; swept moves fire them anyway). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collision")
	uint8 bNotifyRigidBodyCollision : 1;
	/// Whether walking characters may step up onto this component. Default ECB_Yes.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collision")
	TEnumAsByte<ECanBeCharacterBase> CanCharacterStepUpOn = ECB_Yes;
	/// The lighting channels the component is in; lights reach it only through a shared channel. Default channel 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Lighting")
	FLightingChannels LightingChannels;
	/// Translucent draw order, higher later. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	int32 TranslucencySortPriority = 0;
	/// Offset added to the sort distance of translucent draws, in cm. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	float TranslucencySortDistanceOffset = 0.f;
	/// Stencil value for custom depth. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	int32 CustomDepthStencilValue = 0;
	/// Actors whose components this component's swept moves ignore.
	UPROPERTY()
	TArray<TObjectPtr<AActor>> MoveIgnoreActors;
	/// Components this component's swept moves ignore.
	UPROPERTY()
	TArray<TObjectPtr<UPrimitiveComponent>> MoveIgnoreComponents;

	// Collision settings ---------------------------------------------------------------------------------

	/// Sets which kinds of collision the component takes part in.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	/// The component's own collision-enabled value.
	virtual ECollisionEnabled::Type GetCollisionEnabled() const;
	/// Whether queries see it: its value has queries and the owner's collision is enabled.
	bool IsQueryCollisionEnabled() const;
	/// Whether it collides at all: its value is not NoCollision and the owner's collision is enabled.
	bool IsCollisionEnabled() const;
	/// Applies a named profile: "NoCollision", "BlockAll", "BlockAllDynamic", "OverlapAll",
	/// "OverlapAllDynamic", "Pawn", "Spectator", "CharacterMesh", "PhysicsActor", "Trigger", "UI",
	/// "IgnoreOnlyPawn", "OverlapOnlyPawn", "InvisibleWall", "InvisibleWallDynamic", "Custom" (engine defaults).
	/// An unknown name is stored and changes nothing else.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	/// The profile name last applied ("Custom" after a per-channel change).
	UFUNCTION(BlueprintCallable, Category = "Collision")
	FName GetCollisionProfileName() const { return CollisionProfileName; }
	/// Sets the object type (the channel others' queries see it as).
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionObjectType(ECollisionChannel Channel);
	/// The object type.
	virtual ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
	/// Sets the response to one channel.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	/// Sets the response to every channel.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	/// Sets every response from a container.
	virtual void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
	/// The response to a channel.
	virtual ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
	/// Every response.
	virtual const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return CollisionResponses; }
	/// Whether overlaps generate events (stored for the collision code).
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
	{
		bGenerateOverlapEvents = bInGenerateOverlapEvents;
	}
	/// Whether overlaps generate events. Default true.
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
	/// Stores bNotifyRigidBodyCollision.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision)
	{
		bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision;
	}
	/// Stores bCanEverAffectNavigation.
	void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
	/// Adds or removes an actor from MoveIgnoreActors.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore);
	/// Adds or removes a component from MoveIgnoreComponents.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore);
	/// MoveIgnoreActors without the ones that are gone.
	TArray<AActor*> CopyArrayOfMoveIgnoreActors();
	/// Empties MoveIgnoreActors.
	void ClearMoveIgnoreActors() { MoveIgnoreActors.Empty(); }
	/// Closest point of the component's collision shape to Point: returns the distance outside (> 0), 0 inside (the
	/// point itself), -1 (OutPointOnBody = Point) without a shape in the scene or with query collision off. O(1).
	virtual float GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody,
											 FName BoneName = NAME_None) const;

	// Collision shape ------------------------------------------------------------------------------------

	/// The shape's world-space geometry (scale baked in) and pose; false when the component has no collision shape
	/// of its own (the base). Shape and mesh components override it. O(1).
	virtual bool GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const;
	/// The collision shape as a query shape (scaled), grown by Inflation cm; a line without a shape.
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const;
	/// Whether the component has a shape in its world's collision scene now.
	bool HasCollisionSceneShape() const { return CollisionSceneEntry >= 0; }
	/// Re-reads the shape into the scene (after a radius, extent or mesh change); adds or removes it as needed.
	void RecreatePhysicsState();
	/// Fires the hit events of a blocking hit of this component's move: the owner's NotifyHit and OnActorHit, this
	/// component's OnComponentHit, then the same for the other side with the reversed hit.
	void DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit);

	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	// Rendering ------------------------------------------------------------------------------------------

	/// Sets CastShadow.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCastShadow(bool NewCastShadow) { CastShadow = NewCastShadow; }
	/// Sets the three lighting channels.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2);
	/// Sets the translucent sort priority.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetTranslucentSortPriority(int32 NewTranslucentSortPriority)
	{
		TranslucencySortPriority = NewTranslucentSortPriority;
	}
	/// Sets the translucent sort distance offset (cm).
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetTranslucencySortDistanceOffset(float NewTranslucencySortDistanceOffset)
	{
		TranslucencySortDistanceOffset = NewTranslucencySortDistanceOffset;
	}
	/// Sets bRenderCustomDepth.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetRenderCustomDepth(bool bValue) { bRenderCustomDepth = bValue; }
	/// Sets the custom depth stencil value.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCustomDepthStencilValue(int32 Value) { CustomDepthStencilValue = Value; }
	/// Sets bRenderInMainPass.
	void SetRenderInMainPass(bool bValue) { bRenderInMainPass = bValue; }
	/// Sets bReceivesDecals.
	void SetReceivesDecals(bool bNewReceivesDecals) { bReceivesDecals = bNewReceivesDecals; }
	/// Sets bAffectDistanceFieldLighting.
	void SetAffectDistanceFieldLighting(bool NewAffectDistanceFieldLighting)
	{
		bAffectDistanceFieldLighting = NewAffectDistanceFieldLighting;
	}
	/// The material of a slot; null here (meshes override).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const { return nullptr; }
	/// Sets the material of a slot; nothing here (meshes override).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) {}
	/// The number of material slots; 0 here.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	virtual int32 GetNumMaterials() const { return 0; }

protected:
	/// Which kinds of collision the component takes part in. Default QueryAndPhysics.
	UPROPERTY(EditAnywhere, Category = "Collision")
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	/// The object type. Default ECC_WorldStatic.
	UPROPERTY(EditAnywhere, Category = "Collision")
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	/// The responses to each channel. Default: block all.
	UPROPERTY(EditAnywhere, Category = "Collision")
	FCollisionResponseContainer CollisionResponses;
	/// The profile last applied. Default "Custom" (the settings above are the primitive defaults).
	UPROPERTY(EditAnywhere, Category = "Collision")
	FName CollisionProfileName;
	/// Whether overlaps generate events. Default true.
	UPROPERTY(EditAnywhere, Category = "Collision")
	bool bGenerateOverlapEvents = true;

	/// Called after any collision setting changed: refreshes the shape's filter in the scene.
	virtual void OnCollisionSettingsChanged();
	/// Keeps the scene shape at the component's new place.
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags,
								   ETeleportType Teleport = ETeleportType::None) override;
	/// The swept move: sweeps the shape from its place by Delta (keeping its current rotation during the sweep),
	/// stops at the first blocking hit pulled back 0.1 cm along the motion, then applies NewRotation. Without a
	/// sweep, a shape, registration or query collision, it teleports. Start-penetrating hits that the motion leaves
	/// are ignored, as the engine does. Fires the hit events. Returns whether the component moved or turned.
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
								   EMoveComponentFlags MoveFlags, ETeleportType Teleport) override;

private:
	friend class FPhysScene;

	/// Slot of this component in its world's collision scene table, -1 for none.
	int32 CollisionSceneEntry = -1;
};
