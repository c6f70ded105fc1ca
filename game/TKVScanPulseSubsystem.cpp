#include "TKVScanPulseSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Sound/SoundBase.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName RevealOriginName(TEXT("RevealOrigin"));
	const FName RevealParamsName(TEXT("RevealParams"));
	const FName RevealColorName(TEXT("RevealColor"));
	const FName CullParamsName(TEXT("CullParams"));
	const FName PulseSettingsName(TEXT("PulseSettings"));
	const FName BackgroundIntensityName(TEXT("BackgroundIntensity"));
} // namespace

namespace
{
	const TCHAR* const CollectionPath = TEXT("/Game/TKVDemo/MPC_TKVDemo.MPC_TKVDemo");
	const TCHAR* const PulseSoundPath = TEXT("/Game/TKVDemo/Audio/SFX_ScanPulse.SFX_ScanPulse");

	// Strictly more than this much game time must pass between two pulse sounds.
	constexpr double PulseSoundMinInterval = 0.12;

	FLinearColor ToVector(const FVector& Position, float W)
	{
		// Collection vectors are floats: world positions lose their double precision here, per component.
		return FLinearColor(static_cast<float>(Position.X), static_cast<float>(Position.Y),
							static_cast<float>(Position.Z), W);
	}
} // namespace

const FName UTKVScanPulseSubsystem::PulseParamNames[NumPulseSlots] = {FName(TEXT("Pulse0")), FName(TEXT("Pulse1")),
																	  FName(TEXT("Pulse2")), FName(TEXT("Pulse3"))};
const FName UTKVScanPulseSubsystem::PulseColorParamNames[NumPulseSlots] = {
	FName(TEXT("PulseColor0")), FName(TEXT("PulseColor1")), FName(TEXT("PulseColor2")), FName(TEXT("PulseColor3"))};

UTKVScanPulseSubsystem::UTKVScanPulseSubsystem() {}

UTKVScanPulseSubsystem::~UTKVScanPulseSubsystem() {}

bool UTKVScanPulseSubsystem::ShouldCreateForWorld(const UObject* Outer)
{
	const UWorld* World = Cast<UWorld>(Outer);
	return World != nullptr && (World->WorldType == EWorldType::Game || World->WorldType == EWorldType::PIE);
}

bool UTKVScanPulseSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return ShouldCreateForWorld(Outer);
}

void UTKVScanPulseSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
	Super::OnWorldBeginPlay(InWorld);
	Collection = LoadObject<UMaterialParameterCollection>(nullptr, CollectionPath);
	PulseSound = LoadObject<USoundBase>(nullptr, PulseSoundPath);
	if (Collection)
	{
		// Every slot is idle here: this clears whatever pulse values the asset holds.
		PushPulseParams();
	}
}

void UTKVScanPulseSubsystem::Tick(float DeltaTime)
{
	bool bAnyWasActive = false;
	for (FScanPulseSlot& Pulse : Pulses)
	{
		if (!Pulse.bActive)
		{
			continue;
		}
		bAnyWasActive = true;
		Pulse.Radius += DeltaTime * Pulse.Speed;
		if (Pulse.Radius >= Pulse.MaxRadius)
		{
			// The radius keeps its overshoot; the final write below shows the ring ended (A of 0).
			Pulse.bActive = false;
		}
	}
	if (bAnyWasActive)
	{
		PushPulseParams();
	}
}

TStatId UTKVScanPulseSubsystem::GetStatId() const
{
	return TStatId();
}

void UTKVScanPulseSubsystem::TriggerPulse(FVector Origin, FLinearColor Color, float Intensity, float Speed,
										  float MaxRadius)
{
	int32 SlotIndex = INDEX_NONE;
	for (int32 Index = 0; Index < NumPulseSlots; ++Index)
	{
		if (!Pulses[Index].bActive)
		{
			SlotIndex = Index;
			break;
		}
	}
	if (SlotIndex == INDEX_NONE)
	{
		// The rotation only advances on a takeover, so freed slots are refilled from 0 first.
		SlotIndex = NextPulseIndex;
		NextPulseIndex = (NextPulseIndex + 1) % NumPulseSlots;
	}

	FScanPulseSlot& Pulse = Pulses[SlotIndex];
	Pulse.Origin = Origin;
	Pulse.Color = Color;
	Pulse.Intensity = Intensity;
	// The engine's Max form: a not-a-number speed or radius becomes 1.
	Pulse.Speed = FMath::Max(Speed, 1.f);
	Pulse.MaxRadius = FMath::Max(MaxRadius, 1.f);
	Pulse.Radius = 0.f;
	Pulse.bActive = true;
	PushPulseParams();

	if (!PulseSound)
	{
		return;
	}
	const UWorld* World = GetWorld();
	const double Now = World ? World->GetTimeSeconds() : 0.0;
	if (Now - LastPulseSoundTime > PulseSoundMinInterval)
	{
		LastPulseSoundTime = Now;
		PlayPulseSound(Pulse);
	}
}

void UTKVScanPulseSubsystem::PlayPulseSound(const FScanPulseSlot& Pulse)
{
	// Upper bound first: any intensity up to 0.444 sounds at the floor of 0.2.
	const float Volume = FMath::Max(FMath::Min(0.45f * Pulse.Intensity, 1.0f), 0.2f);
	// Larger rings sound lower; the random factor is drawn only when the sound really plays.
	const float SizePitch = FMath::Clamp(1.25f - 0.000125f * Pulse.MaxRadius, 0.75f, 1.15f);
	const float Pitch = (0.96f + 0.08f * FMath::FRand()) * SizePitch;
	UGameplayStatics::PlaySoundAtLocation(this, PulseSound, Pulse.Origin, FRotator::ZeroRotator, Volume, Pitch, 0.f,
										  nullptr, nullptr, nullptr, nullptr);
}

void UTKVScanPulseSubsystem::SetReveal(bool bActive, FVector Origin, float SplatRadius, float PointRadius,
									   float EdgeWidth)
{
	if (!Collection)
	{
		return;
	}
	UKismetMaterialLibrary::SetVectorParameterValue(this, Collection, RevealOriginName, ToVector(Origin, 0.f));
	UKismetMaterialLibrary::SetVectorParameterValue(
		this, Collection, RevealParamsName, FLinearColor(SplatRadius, PointRadius, bActive ? 1.f : 0.f, EdgeWidth));
}

void UTKVScanPulseSubsystem::SetRevealColor(FLinearColor Color, float Glow)
{
	if (!Collection)
	{
		return;
	}
	UKismetMaterialLibrary::SetVectorParameterValue(this, Collection, RevealColorName,
													FLinearColor(Color.R, Color.G, Color.B, Glow));
}

void UTKVScanPulseSubsystem::SetCameraCulling(bool bEnabled, float Distance, float FadeLength)
{
	if (!Collection)
	{
		return;
	}
	UKismetMaterialLibrary::SetVectorParameterValue(
		this, Collection, CullParamsName,
		FLinearColor(Distance, FMath::Max(FadeLength, 1.f), bEnabled ? 1.f : 0.f, 0.f));
}

void UTKVScanPulseSubsystem::SetPulseShape(float Width, float ScatterStrength)
{
	if (!Collection)
	{
		return;
	}
	UKismetMaterialLibrary::SetVectorParameterValue(this, Collection, PulseSettingsName,
													FLinearColor(Width, ScatterStrength, 0.f, 0.f));
}

void UTKVScanPulseSubsystem::SetBackgroundIntensity(float Intensity)
{
	if (!Collection)
	{
		return;
	}
	UKismetMaterialLibrary::SetScalarParameterValue(this, Collection, BackgroundIntensityName,
													FMath::Max(Intensity, 0.f));
}

void UTKVScanPulseSubsystem::PulseAt(const UObject* WorldContextObject, FVector Origin, FLinearColor Color,
									 float Intensity, float Speed, float MaxRadius)
{
	if (!WorldContextObject || !GEngine)
	{
		return;
	}
	UWorld* World = GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
	UTKVScanPulseSubsystem* Subsystem = UWorld::GetSubsystem<UTKVScanPulseSubsystem>(World);
	if (!Subsystem)
	{
		return;
	}
	Subsystem->TriggerPulse(Origin, Color, Intensity, Speed, MaxRadius);
}

void UTKVScanPulseSubsystem::PushPulseParams()
{
	if (!Collection)
	{
		return;
	}
	for (int32 Index = 0; Index < NumPulseSlots; ++Index)
	{
		const FScanPulseSlot& Pulse = Pulses[Index];
		float Fade = 0.f;
		if (Pulse.bActive)
		{
			const float Remaining = 1.f - FMath::Clamp(Pulse.Radius / FMath::Max(Pulse.MaxRadius, 1.f), 0.f, 1.f);
			Fade = Remaining * Remaining;
		}
		UKismetMaterialLibrary::SetVectorParameterValue(this, Collection, PulseParamNames[Index],
														ToVector(Pulse.Origin, Pulse.Radius));
		UKismetMaterialLibrary::SetVectorParameterValue(
			this, Collection, PulseColorParamNames[Index],
			FLinearColor(Pulse.Color.R, Pulse.Color.G, Pulse.Color.B, Pulse.Intensity * Fade));
	}
}
