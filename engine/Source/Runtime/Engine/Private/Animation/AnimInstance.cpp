#include "Animation/AnimInstance.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Headless/AnimationRecords.h"
#include "Headless/ProcessCaches.h"

namespace
{
	TRenderRecordLog<FAnimationRequestRecord>& RequestLog()
	{
		static TRenderRecordLog<FAnimationRequestRecord> Log;
		return Log;
	}

	FAnimationRequestRecord MakeRecord(EAnimationRequestKind Kind, UAnimInstance* Instance)
	{
		FAnimationRequestRecord Record;
		Record.Kind = Kind;
		Record.Instance = Instance;
		USkeletalMeshComponent* Mesh = Instance ? Instance->GetOwningComponent() : nullptr;
		Record.Mesh = Mesh;
		if (const UWorld* World = Mesh ? Mesh->GetWorld() : nullptr)
		{
			Record.WorldTime = World->GetTimeSeconds();
		}
		return Record;
	}

	float MontageLength(const UAnimMontage* Montage)
	{
		return Montage ? Montage->GetPlayLength() : 0.f;
	}

	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GAnimationRecordsReset(TEXT("AnimationRecords"), []() { RequestLog().Reset(); });
} // namespace

const TRenderRecordLog<FAnimationRequestRecord>& FAnimationRecords::Get()
{
	return RequestLog();
}

void FAnimationRecords::Add(const FAnimationRequestRecord& Record)
{
	RequestLog().Add(Record);
}

void FAnimationRecords::Reset()
{
	RequestLog().Reset();
}

// Lifecycle ------------------------------------------------------------------------------------------------

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
	return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
	const USkeletalMeshComponent* Mesh = GetOwningComponent();
	return Mesh ? Mesh->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
	return Cast<APawn>(GetOwningActor());
}

void UAnimInstance::InitializeAnimation()
{
	NativeInitializeAnimation();
	BlueprintInitializeAnimation();
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds, bool bNeedsValidRootMotion, bool bMontagesOnly)
{
	UpdateMontages(DeltaSeconds);
	if (bMontagesOnly)
	{
		return;
	}
	++UpdateCount;
	NativeUpdateAnimation(DeltaSeconds);
	BlueprintUpdateAnimation(DeltaSeconds);
}

// Montages -------------------------------------------------------------------------------------------------

void UAnimInstance::StopInstance(FAnimMontageInstance& Instance, float BlendOutTime)
{
	if (Instance.bBlendingOut)
	{
		return;
	}
	Instance.bBlendingOut = true;
	Instance.BlendOutTime = FMath::Max(BlendOutTime, 0.f);
	Instance.BlendOutRemaining = Instance.BlendOutTime;
}

void UAnimInstance::StopSlot(FName SlotName, float BlendOutTime)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (SlotName == NAME_None || (Instance.Montage && Instance.Montage->GetGroupSlotName() == SlotName))
		{
			StopInstance(Instance, BlendOutTime);
		}
	}
}

void UAnimInstance::UpdateMontages(float DeltaSeconds)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (!IsValid(Instance.Montage.Get()) || Instance.bPaused)
		{
			continue;
		}
		const float Length = MontageLength(Instance.Montage);
		if (Instance.bBlendingOut)
		{
			Instance.BlendOutRemaining -= DeltaSeconds;
		}
		if (Instance.bHoldingAtEnd)
		{
			continue;
		}
		const float Rate = Instance.PlayRate * Instance.Montage->RateScale;
		Instance.Position = FMath::Clamp(Instance.Position + DeltaSeconds * Rate, 0.f, Length);
		const bool bAtEnd = Rate > 0.f ? Instance.Position >= Length : (Rate < 0.f && Instance.Position <= 0.f);
		if (Instance.bBlendingOut)
		{
			continue;
		}
		if (Instance.Montage->bEnableAutoBlendOut)
		{
			// The automatic blend-out starts its trigger time before the end, so it has finished at the end.
			const float Remaining = Rate > 0.f ? Length - Instance.Position : Instance.Position;
			const float Trigger = Instance.Montage->GetAutoBlendOutTriggerTime();
			if (Rate != 0.f && Remaining <= Trigger * FMath::Abs(Rate))
			{
				StopInstance(Instance, Remaining / FMath::Abs(Rate));
			}
		}
		else if (bAtEnd)
		{
			Instance.bHoldingAtEnd = true;
		}
	}
	for (int32 Index = MontageInstances.Num() - 1; Index >= 0; --Index)
	{
		const FAnimMontageInstance& Instance = MontageInstances[Index];
		const bool bFinished = Instance.bBlendingOut && !Instance.bPaused && Instance.BlendOutRemaining <= 0.f;
		if (!IsValid(Instance.Montage.Get()) || bFinished)
		{
			MontageInstances.RemoveAt(Index);
		}
	}
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType,
								  float InTimeToStartMontageAt, bool bStopAllMontages)
{
	const float Length = MontageLength(MontageToPlay);
	if (!MontageToPlay || Length <= 0.f || InPlayRate == 0.f || !FMath::IsFinite(InPlayRate))
	{
		return 0.f;
	}
	const float BlendIn = MontageToPlay->BlendIn.GetBlendTime();
	if (bStopAllMontages)
	{
		StopSlot(NAME_None, BlendIn);
	}
	else
	{
		StopSlot(MontageToPlay->GetGroupSlotName(), BlendIn);
	}
	FAnimMontageInstance Instance;
	Instance.Montage = MontageToPlay;
	Instance.PlayRate = InPlayRate;
	Instance.Position =
		FMath::Clamp(FMath::IsFinite(InTimeToStartMontageAt) ? InTimeToStartMontageAt : 0.f, 0.f, Length);
	Instance.BlendInTime = BlendIn;
	Instance.BlendOutTime = MontageToPlay->BlendOut.GetBlendTime();
	MontageInstances.Add(Instance);

	if (!MontageToPlay->SourceAnimation)
	{
		FAnimationRequestRecord Record = MakeRecord(EAnimationRequestKind::MontagePlay, this);
		Record.Asset = MontageToPlay;
		Record.Montage = MontageToPlay;
		Record.SlotName = MontageToPlay->GetGroupSlotName();
		Record.BlendInTime = BlendIn;
		Record.BlendOutTime = Instance.BlendOutTime;
		Record.PlayRate = InPlayRate;
		Record.StartTime = Instance.Position;
		FAnimationRecords::Add(Record);
	}
	return ReturnValueType == EMontagePlayReturnType::Duration ? Length / FMath::Abs(InPlayRate) : Length;
}

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (!Montage || Instance.Montage == Montage)
		{
			StopInstance(Instance, InBlendOutTime);
		}
	}
	FAnimationRequestRecord Record = MakeRecord(EAnimationRequestKind::MontageStop, this);
	Record.Montage = const_cast<UAnimMontage*>(Montage);
	Record.BlendOutTime = InBlendOutTime;
	FAnimationRecords::Add(Record);
}

void UAnimInstance::Montage_Pause(const UAnimMontage* Montage)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (!Montage || Instance.Montage == Montage)
		{
			Instance.bPaused = true;
		}
	}
}

void UAnimInstance::Montage_Resume(const UAnimMontage* Montage)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (!Montage || Instance.Montage == Montage)
		{
			Instance.bPaused = false;
		}
	}
}

FAnimMontageInstance* UAnimInstance::GetActiveInstanceForMontage(const UAnimMontage* Montage) const
{
	auto& Instances = const_cast<TArray<FAnimMontageInstance>&>(MontageInstances);
	for (int32 Index = Instances.Num() - 1; Index >= 0; --Index)
	{
		FAnimMontageInstance& Instance = Instances[Index];
		if (Instance.IsActive() && (!Montage || Instance.Montage == Montage))
		{
			return &Instance;
		}
	}
	return nullptr;
}

FAnimMontageInstance* UAnimInstance::GetInstanceForMontage(const UAnimMontage* Montage) const
{
	auto& Instances = const_cast<TArray<FAnimMontageInstance>&>(MontageInstances);
	for (int32 Index = Instances.Num() - 1; Index >= 0; --Index)
	{
		if (Montage && Instances[Index].Montage == Montage)
		{
			return &Instances[Index];
		}
	}
	return nullptr;
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
	if (!Montage)
	{
		return IsAnyMontagePlaying();
	}
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	return Instance && Instance->IsPlaying();
}

bool UAnimInstance::Montage_IsActive(const UAnimMontage* Montage) const
{
	return GetActiveInstanceForMontage(Montage) != nullptr;
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	return Instance ? Instance->Position : 0.f;
}

void UAnimInstance::Montage_SetPosition(const UAnimMontage* Montage, float NewPosition)
{
	if (FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage))
	{
		Instance->Position = FMath::Clamp(NewPosition, 0.f, MontageLength(Instance->Montage));
		Instance->bHoldingAtEnd = false;
	}
}

float UAnimInstance::Montage_GetPlayRate(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	return Instance ? Instance->PlayRate : 0.f;
}

void UAnimInstance::Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate)
{
	for (FAnimMontageInstance& Instance : MontageInstances)
	{
		if (Instance.IsActive() && (!Montage || Instance.Montage == Montage))
		{
			Instance.PlayRate = NewPlayRate;
		}
	}
}

bool UAnimInstance::IsAnyMontagePlaying() const
{
	for (const FAnimMontageInstance& Instance : MontageInstances)
	{
		if (Instance.IsPlaying())
		{
			return true;
		}
	}
	return false;
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(nullptr);
	return Instance ? Instance->Montage.Get() : nullptr;
}

UAnimMontage* UAnimInstance::PlaySlotAnimationAsDynamicMontage(UAnimSequenceBase* Asset, FName SlotNodeName,
															   float BlendInTime, float BlendOutTime, float InPlayRate,
															   int32 LoopCount, float BlendOutTriggerTime,
															   float InTimeToStartMontageAt)
{
	if (!Asset || Asset->IsA<UAnimMontage>())
	{
		return nullptr;
	}
	UAnimMontage* Montage = NewObject<UAnimMontage>(this);
	Montage->SourceAnimation = Asset;
	Montage->LoopCount = LoopCount < 1 ? 1 : LoopCount;
	Montage->SlotName = SlotNodeName;
	Montage->BlendIn.SetBlendTime(BlendInTime);
	Montage->BlendOut.SetBlendTime(BlendOutTime);
	Montage->BlendOutTriggerTime = BlendOutTriggerTime;

	FAnimationRequestRecord Record = MakeRecord(EAnimationRequestKind::PlaySlotAnimation, this);
	Record.Asset = Asset;
	Record.Montage = Montage;
	Record.SlotName = SlotNodeName;
	Record.BlendInTime = BlendInTime;
	Record.BlendOutTime = BlendOutTime;
	Record.PlayRate = InPlayRate;
	Record.LoopCount = LoopCount;
	Record.BlendOutTriggerTime = BlendOutTriggerTime;
	Record.StartTime = InTimeToStartMontageAt;
	FAnimationRecords::Add(Record);

	if (Montage_Play(Montage, InPlayRate, EMontagePlayReturnType::MontageLength, InTimeToStartMontageAt, false) <= 0.f)
	{
		return nullptr;
	}
	return Montage;
}

void UAnimInstance::StopSlotAnimation(float InBlendOutTime, FName SlotNodeName)
{
	StopSlot(SlotNodeName, InBlendOutTime);
	FAnimationRequestRecord Record = MakeRecord(EAnimationRequestKind::StopSlotAnimation, this);
	Record.SlotName = SlotNodeName;
	Record.BlendOutTime = InBlendOutTime;
	FAnimationRecords::Add(Record);
}

bool UAnimInstance::IsPlayingSlotAnimation(const UAnimSequenceBase* Asset, FName SlotNodeName) const
{
	for (const FAnimMontageInstance& Instance : MontageInstances)
	{
		if (Instance.IsActive() && Instance.IsPlaying() && Instance.Montage->SourceAnimation == Asset &&
			Instance.Montage->GetGroupSlotName() == SlotNodeName)
		{
			return true;
		}
	}
	return false;
}

void UAnimInstance::SetRootMotionMode(TEnumAsByte<ERootMotionMode::Type> Value)
{
	RootMotionMode = Value;
	FAnimationRequestRecord Record = MakeRecord(EAnimationRequestKind::SetRootMotionMode, this);
	Record.RootMotionMode = static_cast<int32>(Value.GetValue());
	FAnimationRecords::Add(Record);
}
