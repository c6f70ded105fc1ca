#include "Components/AudioComponent.h"

#include "Engine/World.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundBase.h"
#include "Headless/ProcessCaches.h"

TRenderRecordLog<FAudioRecord>& GetAudioRecordLog()
{
	static TRenderRecordLog<FAudioRecord> Log;
	return Log;
}

UAudioComponent::UAudioComponent()
	: bAutoDestroy(false), bIsUISound(false), bAllowSpatialization(true), bStopWhenOwnerDestroyed(false)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	bAutoActivate = true;
}

void UAudioComponent::Record(uint8 Kind, float Value, float InFadeDuration) const
{
	FAudioRecord Entry;
	Entry.Kind = EAudioRecordKind(Kind);
	Entry.Sound = Sound.Get();
	Entry.SoundName = GetPathNameSafe(Sound);
	Entry.Component = const_cast<UAudioComponent*>(this);
	Entry.b2D = !bAllowSpatialization || bIsUISound;
	Entry.Location = Entry.b2D ? FVector::ZeroVector : GetComponentLocation();
	Entry.Rotation = GetComponentRotation();
	Entry.Volume = Kind == uint8(EAudioRecordKind::ComponentVolume) ? Value : VolumeMultiplier;
	Entry.Pitch = PitchMultiplier;
	Entry.StartTime = Kind == uint8(EAudioRecordKind::ComponentPlay) ? Value : 0.f;
	Entry.FadeDuration = InFadeDuration;
	const UWorld* World = GetWorld();
	Entry.WorldTime = World ? World->GetAudioTimeSeconds() : 0.0;
	GetAudioRecordLog().Add(Entry);
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
	const bool bWasPlaying = bIsPlaying;
	if (bWasPlaying)
	{
		Stop();
	}
	Sound = NewSound;
	if (bWasPlaying)
	{
		Play();
	}
}

void UAudioComponent::Play(float StartTime)
{
	if (!Sound)
	{
		return;
	}
	bIsPlaying = true;
	bStopAfterFade = false;
	PlayTime = FMath::Max(0.f, StartTime);
	FadeStart = FadeTarget = FadeCurrent = 1.f;
	FadeDuration = FadeElapsed = 0.f;
	bIsActive = true;
	Record(uint8(EAudioRecordKind::ComponentPlay), PlayTime, 0.f);
}

void UAudioComponent::Stop()
{
	if (!bIsPlaying)
	{
		return;
	}
	Record(uint8(EAudioRecordKind::ComponentStop), 0.f, 0.f);
	Finish();
}

void UAudioComponent::Finish()
{
	bIsPlaying = false;
	bStopAfterFade = false;
	OnAudioFinished.Broadcast();
	if (bAutoDestroy && IsValid(this))
	{
		DestroyComponent();
	}
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime, EAudioFaderCurve FadeCurve)
{
	Play(StartTime);
	if (!bIsPlaying)
	{
		return;
	}
	FadeStart = FadeCurrent = 0.f;
	FadeTarget = FadeVolumeLevel;
	FadeDuration = FMath::Max(0.f, FadeInDuration);
	FadeElapsed = 0.f;
	if (FadeDuration <= 0.f)
	{
		FadeCurrent = FadeTarget;
	}
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve FadeCurve)
{
	if (!bIsPlaying)
	{
		return;
	}
	Record(uint8(EAudioRecordKind::ComponentVolume), FadeVolumeLevel, FadeOutDuration);
	if (FadeOutDuration <= 0.f)
	{
		Stop();
		return;
	}
	FadeStart = FadeCurrent;
	FadeTarget = FadeVolumeLevel;
	FadeDuration = FadeOutDuration;
	FadeElapsed = 0.f;
	bStopAfterFade = true;
}

void UAudioComponent::AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel, EAudioFaderCurve FadeCurve)
{
	Record(uint8(EAudioRecordKind::ComponentVolume), AdjustVolumeLevel, AdjustVolumeDuration);
	FadeStart = FadeCurrent;
	FadeTarget = FMath::Max(0.f, AdjustVolumeLevel);
	FadeDuration = FMath::Max(0.f, AdjustVolumeDuration);
	FadeElapsed = 0.f;
	bStopAfterFade = false;
	if (FadeDuration <= 0.f)
	{
		FadeCurrent = FadeTarget;
	}
}

void UAudioComponent::SetVolumeMultiplier(float NewVolumeMultiplier)
{
	VolumeMultiplier = FMath::Max(0.f, NewVolumeMultiplier);
	Record(uint8(EAudioRecordKind::ComponentVolume), VolumeMultiplier, 0.f);
}

void UAudioComponent::SetPitchMultiplier(float NewPitchMultiplier)
{
	PitchMultiplier = NewPitchMultiplier;
	Record(uint8(EAudioRecordKind::ComponentPitch), PitchMultiplier, 0.f);
}

void UAudioComponent::Activate(bool bReset)
{
	const bool bWillActivate = bReset || ShouldActivate();
	Super::Activate(bReset);
	if (bWillActivate)
	{
		Play();
	}
}

void UAudioComponent::Deactivate()
{
	Stop();
	Super::Deactivate();
}

void UAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bIsPlaying)
	{
		return;
	}
	PlayTime += DeltaTime;
	if (FadeDuration > 0.f && FadeElapsed < FadeDuration)
	{
		FadeElapsed = FMath::Min(FadeDuration, FadeElapsed + DeltaTime);
		FadeCurrent = FMath::Lerp(FadeStart, FadeTarget, FadeElapsed / FadeDuration);
		if (FadeElapsed >= FadeDuration && bStopAfterFade)
		{
			Record(uint8(EAudioRecordKind::ComponentStop), 0.f, 0.f);
			Finish();
			return;
		}
	}
	const float Length = Sound ? Sound->GetDuration() : 0.f;
	if (Sound && !Sound->IsLooping() && Length > 0.f && PlayTime >= Length)
	{
		// A sound that has run out finishes without a stop record: nobody stopped it.
		Finish();
	}
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GAudioRecordsReset(TEXT("AudioRecords"), []() { GetAudioRecordLog().Reset(); });
} // namespace
