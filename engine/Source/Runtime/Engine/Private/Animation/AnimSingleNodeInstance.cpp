#include "Animation/AnimSingleNodeInstance.h"

#include "Animation/AnimationAsset.h"

void UAnimSingleNodeInstance::SetAnimationAsset(UAnimationAsset* NewAsset, bool bIsLooping, float InPlayRate)
{
	CurrentAsset = NewAsset;
	bLooping = bIsLooping;
	PlayRate = InPlayRate;
	CurrentTime = 0.f;
}

float UAnimSingleNodeInstance::GetLength() const
{
	return CurrentAsset ? CurrentAsset->GetPlayLength() : 0.f;
}

void UAnimSingleNodeInstance::SetPosition(float InPosition, bool bFireNotifies)
{
	CurrentTime = FMath::Clamp(InPosition, 0.f, GetLength());
}

void UAnimSingleNodeInstance::AdvanceTime(float DeltaSeconds)
{
	const float Length = GetLength();
	if (!bPlaying || !CurrentAsset || Length <= 0.f)
	{
		return;
	}
	float Time = CurrentTime + DeltaSeconds * PlayRate;
	if (bLooping)
	{
		Time = FMath::Fmod(Time, Length);
		if (Time < 0.f)
		{
			Time += Length;
		}
	}
	else if (Time >= Length || Time <= 0.f)
	{
		// A single play stops on its last (or, backwards, first) frame.
		Time = FMath::Clamp(Time, 0.f, Length);
		bPlaying = false;
	}
	CurrentTime = Time;
}
