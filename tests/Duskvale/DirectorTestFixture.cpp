#include "DirectorTestFixture.h"

#include "Blueprint/WidgetTree.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextBlock.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundWave.h"
#include "TKVDemoHUDWidget.h"
#include "TKVScanPulseSubsystem.h"
#include "UObject/Package.h"

ATKVBaseActor::ATKVBaseActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	PointCloud = CreateDefaultSubobject<UNiagaraComponent>(TEXT("PointCloud"));
	PointCloud->SetupAttachment(RootComponent);
	Splats = CreateDefaultSubobject<UNiagaraComponent>(TEXT("Splats"));
	Splats->SetupAttachment(RootComponent);
	BackgroundSphere = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("BackgroundSphere"));
	BackgroundSphere->SetupAttachment(RootComponent);
	Floor = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Floor"));
	Floor->SetupAttachment(RootComponent);
}

TArray<UNiagaraComponent*> FTKVDemoDirectorTestAccess::PointClouds(const ATKVDemoDirector& D)
{
	TArray<UNiagaraComponent*> Out;
	for (UNiagaraComponent* Component : D.PointCloudComponents)
	{
		Out.Add(Component);
	}
	return Out;
}

void FDirectorWorldTest::SetUp()
{
	FHealthWorldTest::SetUp();
	MovePlatformClock(0.0);
	for (const TCHAR* Name : {TEXT("MUS_Ambient"), TEXT("MUS_Boss"), TEXT("SFX_IntroRiser"), TEXT("SFX_RevealBoom"),
							  TEXT("SFX_RelicChime"), TEXT("SFX_Victory")})
	{
		USoundWave* Sound = NewObject<USoundWave>(GetTransientPackage(), FName(Name));
		Sound->Duration = FString(Name).StartsWith(TEXT("MUS_")) ? 600.f : 2.f;
		Sounds.Add(Name, Sound);
	}
}

bool FDirectorWorldTest::StartWorld(const FString& Map)
{
	if (!StartEngine(Map))
	{
		return false;
	}
	if (Map.IsEmpty())
	{
		// The character stands at the origin: the floor's top meets its capsule's bottom.
		SpawnBox(FVector(0.0, 0.0, -138.0), FVector(20000.0, 20000.0, 50.0));
		HoldPlayerMovement(MOVE_Walking, FVector::ZeroVector);
	}
	return true;
}

ATKVDemoDirector* FDirectorWorldTest::SpawnDirector(TFunction<void(ATKVDemoDirector&)> Configure,
													const FVector& Location)
{
	Director = World()->SpawnActorDeferred<ATKVDemoDirector>(ATKVDemoDirector::StaticClass(),
															 FTransform(FRotator::ZeroRotator, Location));
	if (!Director)
	{
		return nullptr;
	}
	if (Configure)
	{
		Configure(*Director);
	}
	Director->FinishSpawning(FTransform(FRotator::ZeroRotator, Location));
	return Director;
}

void FDirectorWorldTest::GiveSounds(ATKVDemoDirector& D) const
{
	D.AmbientMusic = Sounds.FindRef(TEXT("MUS_Ambient"));
	D.BossMusic = Sounds.FindRef(TEXT("MUS_Boss"));
	D.IntroRiserSound = Sounds.FindRef(TEXT("SFX_IntroRiser"));
	D.RevealSound = Sounds.FindRef(TEXT("SFX_RevealBoom"));
	D.RelicSound = Sounds.FindRef(TEXT("SFX_RelicChime"));
	D.VictorySound = Sounds.FindRef(TEXT("SFX_Victory"));
}

void FDirectorWorldTest::StartInWave(TFunction<void(ATKVDemoDirector&)> Configure, EWaveSounds Sounds)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector(
		[this, &Configure, Sounds](ATKVDemoDirector& D)
		{
			if (Sounds == EWaveSounds::Given)
			{
				GiveSounds(D);
			}
			D.bPlayIntro = false;
			if (Configure)
			{
				Configure(D);
			}
		});
	Step(1.f / 60.f);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::SpiderWave);
}

ATKVBaseActor* FDirectorWorldTest::SpawnSplatActor(float EmissiveIntensity)
{
	ATKVBaseActor* Splat = World()->SpawnActor<ATKVBaseActor>();
	UMaterial* Base = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_DirectorSplatTest"));
	UMaterialInstanceConstant* Material = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	Material->SetParentEditorOnly(Base);
	Material->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("EmissiveIntensity")), EmissiveIntensity);
	Splat->MI_SplatBase = Material;
	Splat->PointCloud->SetAsset(NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_PC_Test")));
	Splat->Splats->SetAsset(NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_Splats")));
	return Splat;
}

void FDirectorWorldTest::Step(float Seconds)
{
	MovePlatformClock(Seconds);
	Frame(Seconds);
	NotePulses();
}

void FDirectorWorldTest::RunFor(float Seconds, float DeltaSeconds)
{
	const int32 Count = FMath::CeilToInt(Seconds / DeltaSeconds - 1e-4f);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Step(DeltaSeconds);
	}
}

bool FDirectorWorldTest::RunUntil(TFunctionRef<bool()> Done, float MaxSeconds, float DeltaSeconds)
{
	for (float Elapsed = 0.f; Elapsed < MaxSeconds; Elapsed += DeltaSeconds)
	{
		if (Done())
		{
			return true;
		}
		Step(DeltaSeconds);
	}
	return Done();
}

void FDirectorWorldTest::NotePulses()
{
	const UTKVScanPulseSubsystem* Pulses = World() ? World()->GetSubsystem<UTKVScanPulseSubsystem>() : nullptr;
	if (!Pulses)
	{
		return;
	}
	for (int32 Index = 0; Index < UTKVScanPulseSubsystem::NumPulseSlots; ++Index)
	{
		const FScanPulseSlot& Slot = Pulses->GetPulse(Index);
		FSlotSeen& Seen = SlotsSeen[Index];
		const bool bStarted =
			Slot.bActive && (!Seen.bActive || Slot.Radius < Seen.Radius || !Slot.Origin.Equals(Seen.Origin));
		if (bStarted)
		{
			PulsesSeen.Add(
				{Slot.Origin, Slot.MaxRadius, Slot.Intensity, Slot.Speed, Slot.Color, World()->GetTimeSeconds()});
		}
		Seen = {Slot.bActive, Slot.Radius, Slot.Origin};
	}
}

UMaterialParameterCollectionInstance* FDirectorWorldTest::Collection() const
{
	const UTKVScanPulseSubsystem* Pulses = World()->GetSubsystem<UTKVScanPulseSubsystem>();
	return Pulses && Pulses->GetCollection() ? World()->GetParameterCollectionInstance(Pulses->GetCollection())
											 : nullptr;
}

FLinearColor FDirectorWorldTest::CollectionVector(const TCHAR* Name) const
{
	FLinearColor Value(-1.f, -1.f, -1.f, -1.f);
	if (UMaterialParameterCollectionInstance* Instance = Collection())
	{
		Instance->GetVectorParameterValue(FName(Name), Value);
	}
	return Value;
}

float FDirectorWorldTest::CollectionScalar(const TCHAR* Name) const
{
	float Value = -1.f;
	if (UMaterialParameterCollectionInstance* Instance = Collection())
	{
		Instance->GetScalarParameterValue(FName(Name), Value);
	}
	return Value;
}

TArray<FString> FDirectorWorldTest::HudTexts() const
{
	TArray<FString> Texts;
	const UTKVDemoHUDWidget* Hud = Director ? FTKVDemoDirectorTestAccess::Hud(*Director) : nullptr;
	if (!Hud || !Hud->WidgetTree)
	{
		return Texts;
	}
	Hud->WidgetTree->ForEachWidget(
		[&Texts](UWidget* Widget)
		{
			if (const UTextBlock* Text = Cast<UTextBlock>(Widget))
			{
				Texts.Add(Text->GetText().ToString());
			}
		});
	return Texts;
}

bool FDirectorWorldTest::HudShows(const TCHAR* Text) const
{
	return HudTexts().Contains(FString(Text));
}

int32 FDirectorWorldTest::OneShots(const TCHAR* Name, float* OutLastVolume) const
{
	int32 Count = 0;
	for (const FAudioRecord& Record : GetAudioRecordLog().ToArray())
	{
		if (Record.Kind == EAudioRecordKind::Play2D && Record.SoundName.Contains(Name))
		{
			++Count;
			if (OutLastVolume)
			{
				*OutLastVolume = Record.Volume;
			}
		}
	}
	return Count;
}

FString FDirectorWorldTest::ConsoleValue(const TCHAR* Name)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
	return Variable ? Variable->GetString() : FString();
}
