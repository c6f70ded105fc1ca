#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Components/SkinnedMeshComponent.h"
#include "Templates/SubclassOf.h"
#include "SkeletalMeshComponent.generated.h"

class UAnimationAsset;
class UAnimSingleNodeInstance;
class USkeletalMesh;

/// How a skeletal mesh is animated.
namespace EAnimationMode
{
	enum Type : int
	{
		/// By an animation instance of AnimClass (the animation blueprint).
		AnimationBlueprint,
		/// By one animation asset (PlayAnimation).
		AnimationSingleNode,
		/// Whatever instance is there is left alone.
		AnimationCustomMode,
	};
} // namespace EAnimationMode

/**
 * A component that draws a skeletal mesh asset. Setting the mesh resets the pose to the mesh's bone count at the
 * identity (with bReinitPose).
 *
 * Animation: in AnimationBlueprint mode an instance of AnimClass is made when the component registers in a world
 * (or when the class or mode changes while registered); in AnimationSingleNode mode a UAnimSingleNodeInstance
 * plays one asset. Each tick advances the instance's montages (and the single animation) and runs its
 * NativeUpdateAnimation once with the tick's delta. The pose itself is not evaluated. Headless, a visible mesh
 * counts as rendered: with OnlyTickPoseWhenRendered a hidden mesh does not update at all, with
 * OnlyTickMontagesWhenNotRendered it advances only its montages.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent();

	/// The drawn mesh; null by default.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mesh")
	TObjectPtr<USkeletalMesh> SkeletalMeshAsset = nullptr;

	/// The animation instance class used in AnimationBlueprint mode; null: no instance.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TSubclassOf<UAnimInstance> AnimClass;

	/// The current animation instance, or null.
	UPROPERTY(Transient)
	TObjectPtr<UAnimInstance> AnimScriptInstance = nullptr;

	/// Factor on every animation update's delta. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	float GlobalAnimRateScale = 1.f;

	/// When true animation does not advance. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bPauseAnims = false;

	/// Replaces the mesh; with bReinitPose the pose becomes one identity transform per bone. Updates the bounds.
	UFUNCTION(BlueprintCallable, Category = "Components|SkeletalMesh")
	virtual void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	/// Same as SetSkeletalMesh(NewMesh, true).
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SetSkeletalMesh(NewMesh, true); }
	/// The drawn mesh, or null.
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMeshAsset; }

	/// Bones of the mesh, else the pose's count.
	virtual int32 GetNumBones() const override;
	/// The mesh's bounds transformed by LocalToWorld (a point at the location without a mesh).
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

	// Animation

	/// Sets AnimClass; while registered in AnimationBlueprint mode the instance is made again (null: none).
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetAnimInstanceClass(UClass* NewClass);
	/// Same as SetAnimInstanceClass.
	void SetAnimClass(UClass* NewClass) { SetAnimInstanceClass(NewClass); }
	/// AnimClass.
	UClass* GetAnimClass() const { return AnimClass.Get(); }
	/// The current animation instance, or null.
	UFUNCTION(BlueprintPure, Category = "Components|Animation")
	UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
	/// The single-animation instance in AnimationSingleNode mode, or null.
	UAnimSingleNodeInstance* GetSingleNodeInstance() const;

	/// Switches the mode; entering AnimationBlueprint (or re-entering it with bForceInitAnimScriptInstance) makes a
	/// new instance of AnimClass, entering AnimationSingleNode a single-animation instance.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetAnimationMode(EAnimationMode::Type InAnimationMode, bool bForceInitAnimScriptInstance = true);
	/// The mode. Default AnimationBlueprint.
	EAnimationMode::Type GetAnimationMode() const { return AnimationMode; }

	/// Plays one asset on the whole mesh: single-animation mode, the asset set, playing from 0.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping);
	/// Sets the single animation (entering single-animation mode); does not start it.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetAnimation(UAnimationAsset* NewAnimToPlay);
	/// Starts the single animation.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void Play(bool bLooping);
	/// Stops the single animation where it is.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void Stop();
	/// Whether the single animation plays (false outside single-animation mode).
	UFUNCTION(BlueprintPure, Category = "Components|Animation")
	bool IsPlaying() const;
	/// Moves the single animation to a time.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetPosition(float InPos, bool bFireNotifies = true);
	/// The single animation's time (0 outside single-animation mode).
	UFUNCTION(BlueprintPure, Category = "Components|Animation")
	float GetPosition() const;
	/// Sets the single animation's play rate.
	UFUNCTION(BlueprintCallable, Category = "Components|Animation")
	void SetPlayRate(float Rate);
	/// The single animation's play rate (1 outside single-animation mode).
	UFUNCTION(BlueprintPure, Category = "Components|Animation")
	float GetPlayRate() const;

	/// Makes the instance for the current mode when there is none (or always with bForceReinit).
	void InitAnim(bool bForceReinit);

	// Bones and sockets

	/// Index of a bone of the mesh, or INDEX_NONE.
	int32 GetBoneIndex(FName BoneName) const;
	/// Name of a bone, or NAME_None.
	FName GetBoneName(int32 BoneIndex) const;
	/// A bone's world transform (its component-space pose times the component's transform); the component's
	/// transform for an unknown bone.
	FTransform GetBoneTransform(int32 BoneIndex) const;
	/// A bone's world location (the component's location for an unknown bone).
	FVector GetBoneLocation(FName BoneName) const;
	/// A mesh socket, else a bone of that name, else the component; in the asked space.
	virtual FTransform GetSocketTransform(FName InSocketName,
										  ERelativeTransformSpace TransformSpace = RTS_World) const override;
	/// True for a mesh socket or a bone of that name.
	virtual bool DoesSocketExist(FName InSocketName) const override;

	// Level of detail

	/// Forces a level of detail: 0 automatic, n > 0 the level n - 1 (clamped to the mesh's levels).
	UFUNCTION(BlueprintCallable, Category = "Components|SkinnedMesh")
	void SetForcedLOD(int32 InNewForcedLOD);
	/// The forced level as set (0 automatic).
	int32 GetForcedLOD() const { return ForcedLodModel; }
	/// Number of levels of detail of the mesh (1 without a mesh).
	UFUNCTION(BlueprintPure, Category = "Components|SkinnedMesh")
	int32 GetNumLODs() const;

	virtual void OnRegister() override;
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

protected:
	virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;
	virtual int32 GetNumMeshMaterials() const override;

private:
	/// Replaces the current instance with a new one of the class (uninitialising the old one).
	void ReplaceAnimInstance(UClass* InstanceClass);
	/// The single-animation instance, made (entering the mode) when needed.
	UAnimSingleNodeInstance* EnsureSingleNodeInstance();

	EAnimationMode::Type AnimationMode = EAnimationMode::AnimationBlueprint;
	int32 ForcedLodModel = 0;
};
