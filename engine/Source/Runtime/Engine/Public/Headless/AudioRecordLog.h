#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Headless/RenderRecordLog.h"

class UAudioComponent;
class USoundBase;

/// What an audio record is.
enum class EAudioRecordKind : uint8
{
	/// UGameplayStatics::PlaySoundAtLocation (fire and forget, at a location).
	PlayAtLocation,
	/// UGameplayStatics::PlaySound2D (fire and forget, not spatialised).
	Play2D,
	/// An audio component started playing (Play or FadeIn; spawned sounds too).
	ComponentPlay,
	/// An audio component stopped (Stop, or the end of a fade-out).
	ComponentStop,
	/// An audio component's volume was set or a volume fade began (AdjustVolume, FadeOut, SetVolumeMultiplier).
	ComponentVolume,
	/// An audio component's pitch was set.
	ComponentPitch,
};

/// One sound the system played or changed.
struct FAudioRecord
{
	/// What happened.
	EAudioRecordKind Kind = EAudioRecordKind::PlayAtLocation;
	/// The sound (null when gone).
	TWeakObjectPtr<USoundBase> Sound;
	/// The sound's path name when recorded, for messages after it is gone.
	FString SoundName;
	/// The component for component records (null otherwise or when gone).
	TWeakObjectPtr<UAudioComponent> Component;
	/// World location, cm (the component's for component records; zero for 2D).
	FVector Location = FVector::ZeroVector;
	/// Rotation given with the play.
	FRotator Rotation = FRotator::ZeroRotator;
	/// Volume multiplier (for volume records, the target level).
	float Volume = 1.f;
	/// Pitch multiplier.
	float Pitch = 1.f;
	/// Start time into the sound, s.
	float StartTime = 0.f;
	/// Fade or adjust duration, s (0 otherwise).
	float FadeDuration = 0.f;
	/// True for sounds not played at a location (2D, UI).
	bool b2D = false;
	/// World audio time when recorded, s (0 without a world).
	double WorldTime = 0.0;
};

/// The process-wide audio record: every play, stop and volume change, oldest first (bounded: see TRenderRecordLog).
/// Tests reset it between cases.
ENGINE_API TRenderRecordLog<FAudioRecord>& GetAudioRecordLog();
