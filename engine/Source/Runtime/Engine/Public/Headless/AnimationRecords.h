#pragma once

#include "CoreMinimal.h"
#include "Headless/RenderRecordLog.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UAnimationAsset;
class UAnimInstance;
class UAnimMontage;
class USkeletalMeshComponent;

/// What an animation request asked for.
enum class EAnimationRequestKind : uint8
{
	/// UAnimInstance::PlaySlotAnimationAsDynamicMontage.
	PlaySlotAnimation,
	/// UAnimInstance::Montage_Play.
	MontagePlay,
	/// UAnimInstance::Montage_Stop.
	MontageStop,
	/// UAnimInstance::StopSlotAnimation.
	StopSlotAnimation,
	/// USkeletalMeshComponent::PlayAnimation (single-animation mode).
	PlayAnimation,
	/// UAnimInstance::SetRootMotionMode.
	SetRootMotionMode,
};

/// One animation request, with every argument as given (the layer evaluates no pose, so tests read these).
struct FAnimationRequestRecord
{
	EAnimationRequestKind Kind = EAnimationRequestKind::PlaySlotAnimation;
	/// The instance asked (null for PlayAnimation on a mesh without one yet).
	TWeakObjectPtr<UAnimInstance> Instance;
	/// The mesh asked (PlayAnimation) or the instance's mesh.
	TWeakObjectPtr<USkeletalMeshComponent> Mesh;
	/// The animation or montage passed.
	TWeakObjectPtr<UAnimationAsset> Asset;
	/// The montage made or played, when any.
	TWeakObjectPtr<UAnimMontage> Montage;
	FName SlotName;
	float BlendInTime = 0.f;
	float BlendOutTime = 0.f;
	float PlayRate = 1.f;
	int32 LoopCount = 1;
	float BlendOutTriggerTime = -1.f;
	float StartTime = 0.f;
	bool bLooping = false;
	/// The root-motion mode set (SetRootMotionMode).
	int32 RootMotionMode = 0;
	/// The mesh's world time at the request, seconds (0 without a world).
	double WorldTime = 0.0;
};

/// The process-wide record of animation requests (the most recent 4096), for tests.
class ENGINE_API FAnimationRecords
{
public:
	/// The requests since the last reset, oldest first.
	static const TRenderRecordLog<FAnimationRequestRecord>& Get();
	/// Appends one request (the animation layer calls this).
	static void Add(const FAnimationRequestRecord& Record);
	/// Forgets every request.
	static void Reset();
};
