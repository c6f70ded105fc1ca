/*
 * Runs a scripted demo as a state machine: Tick adds to PhaseTime and hands control to the handler
 * of the current Phase, and Waiting calls BeginDemo once a player pawn exists. BeginPlay prepares
 * the stage by finding the scene actors, pushing render settings to the scan pulse subsystem,
 * hiding the props and binding events. EndPlay unbinds the events and restores normal time. The
 * other members control input, the move hint, music, visibility and collision, while the
 * TKVDemoDirector namespace holds lookups and small calculations that keep no state.
 */
#include "TKVDemoDirector.h"

#include "Components/AudioComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInterface.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "PlayerHealthComponent.h"
#include "PlayerHealthWidget.h"
#include "Sound/SoundBase.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVDemoVictoryWidget.h"
#include "TKVScanPulseSubsystem.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/UnrealType.h"

namespace
{
	/// The one spot-light setup both cinematic lights share: they light only what opts into channel 1.
	void ApplyCineSpotRecipe(USpotLightComponent* Light, const FLinearColor& Color)
	{
		Light->SetMobility(EComponentMobility::Movable);
		Light->SetIntensityUnits(ELightUnits::Candelas);
		Light->SetLightColor(Color, true);
		Light->SetAttenuationRadius(2500.f);
		Light->SetInnerConeAngle(18.f);
		Light->SetOuterConeAngle(38.f);
		Light->SetCastShadows(false);
		// Meshes on the default channel 0 stay unlit by these spots. A mesh must enable channel 1
		// to receive them, as PreviewRampageMesh does.
		Light->SetLightingChannels(false, true, false);
		Light->SetVisibility(false, true);
	}

	/// Whether Class or any of its bases is reflected under Name (ASCII case folding, whole-name equality).
	bool IsClassNamedInChain(const UClass* Class, const TCHAR* Name)
	{
		// Walking up the bases also finds Blueprint children, whose own class names differ.
		// Reflected names carry no A or U prefix, so an actor class is looked up without its A.
		for (const UClass* C = Class; C; C = C->GetSuperClass())
		{
			if (C->GetName().Equals(Name, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}
} // namespace

ATKVDemoDirector::ATKVDemoDirector()
{
	PrimaryActorTick.bCanEverTick = true;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);

	RelicMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("RelicMesh"));
	RelicMesh->SetupAttachment(Root);
	RelicMesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	RelicMesh->SetCastShadow(true);
	RelicMesh->SetMobility(EComponentMobility::Movable);
	RelicMesh->SetRelativeScale3D(FVector(0.32));
	// Finders work only inside a constructor, and being static they load once, on the first
	// construction. A missing asset leaves the slot empty instead of stopping the setup.
	static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeMesh(TEXT("/Engine/BasicShapes/Cube.Cube"));
	if (CubeMesh.Succeeded())
	{
		RelicMesh->SetStaticMesh(CubeMesh.Object);
	}
	static ConstructorHelpers::FObjectFinder<UMaterialInterface> RelicMaterial(
		TEXT("/Game/TKVDemo/M_TKVDemo_Relic.M_TKVDemo_Relic"));
	if (RelicMaterial.Succeeded())
	{
		RelicMesh->SetMaterial(0, RelicMaterial.Object);
	}

	RelicLight = CreateDefaultSubobject<UPointLightComponent>(TEXT("RelicLight"));
	// Attached to the mesh rather than the root, so the light follows the relic as Tick moves it.
	RelicLight->SetupAttachment(RelicMesh);
	RelicLight->SetIntensity(2500.f);
	RelicLight->SetAttenuationRadius(650.f);
	RelicLight->SetLightColor(FLinearColor(1.f, 0.7f, 0.25f, 1.f), true);
	RelicLight->SetCastShadows(false);

	PreviewRampageMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("PreviewRampageMesh"));
	PreviewRampageMesh->SetupAttachment(Root);
	PreviewRampageMesh->SetVisibility(false, true);
	PreviewRampageMesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	PreviewRampageMesh->SetCastShadow(false);
	PreviewRampageMesh->bIsEditorOnly = true;
	// On channels 0 and 1, so both ordinary scene lights and the cinematic spots reach it.
	PreviewRampageMesh->SetLightingChannels(true, true, false);
	static ConstructorHelpers::FObjectFinder<USkeletalMesh> RampageMesh(
		TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Meshes/Rampage.Rampage"));
	if (RampageMesh.Succeeded())
	{
		PreviewRampageMesh->SetSkeletalMesh(RampageMesh.Object);
	}

	CineKeyLight = CreateDefaultSubobject<USpotLightComponent>(TEXT("CineKeyLight"));
	CineKeyLight->SetupAttachment(Root);
	ApplyCineSpotRecipe(CineKeyLight, FLinearColor(1.f, 0.86f, 0.7f, 1.f));
	CineFillLight = CreateDefaultSubobject<USpotLightComponent>(TEXT("CineFillLight"));
	CineFillLight->SetupAttachment(Root);
	ApplyCineSpotRecipe(CineFillLight, FLinearColor(0.55f, 0.7f, 1.f, 1.f));

	BeaconLight = CreateDefaultSubobject<UPointLightComponent>(TEXT("BeaconLight"));
	BeaconLight->SetupAttachment(Root);
	BeaconLight->SetIntensity(4000.f);
	BeaconLight->SetAttenuationRadius(900.f);
	BeaconLight->SetLightColor(FLinearColor(1.f, 0.7f, 0.25f, 1.f), true);
	BeaconLight->SetCastShadows(false);

	// The card and the director must open the same store page, so the link has one source.
	FabURL = UTKVDemoVictoryWidget::DefaultFabURL;

	static ConstructorHelpers::FObjectFinder<UTexture2D> LogoTexture(TEXT("/Game/TKVDemo/T_TKVLogo.T_TKVLogo"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Ambient(TEXT("/Game/TKVDemo/Audio/MUS_Ambient.MUS_Ambient"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Boss(TEXT("/Game/TKVDemo/Audio/MUS_Boss.MUS_Boss"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Riser(
		TEXT("/Game/TKVDemo/Audio/SFX_IntroRiser.SFX_IntroRiser"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Reveal(
		TEXT("/Game/TKVDemo/Audio/SFX_RevealBoom.SFX_RevealBoom"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Relic(
		TEXT("/Game/TKVDemo/Audio/SFX_RelicChime.SFX_RelicChime"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Won(TEXT("/Game/TKVDemo/Audio/SFX_Victory.SFX_Victory"));
	// A finder that failed yields null here. PlayMusic and PlayOneShot check for a null sound, so
	// a missing audio asset means silence.
	Logo = LogoTexture.Object;
	AmbientMusic = Ambient.Object;
	BossMusic = Boss.Object;
	IntroRiserSound = Riser.Object;
	RevealSound = Reveal.Object;
	RelicSound = Relic.Object;
	VictorySound = Won.Object;
}

ATKVDemoDirector::~ATKVDemoDirector() = default;

void ATKVDemoDirector::BeginPlay()
{
	Super::BeginPlay();

	// Must come before ApplyRenderSettings, which reads the background brightness from SplatActor.
	FindSceneActors();
	ApplyRenderSettings();

	// An active reveal with both radii 0 around a point far below the level hides every splat and point until the
	// intro grows it.
	if (bPlayIntro)
	{
		if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
		{
			Pulses->SetReveal(true, FVector(0.0, 0.0, -1000000.0), 0.f, 0.f, RevealEdgeWidth);
		}
	}

	float ScreenPercentage = GameScreenPercentage;
	// The fixed GameScreenPercentage stays in use when this is off or no user settings object
	// exists.
	if (bScreenPercentageFromScalability)
	{
		if (const UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
		{
			int32 Level = Settings->GetOverallScalabilityLevel();
			if (Level < 0)
			{
				// The quality groups are not all at one level.
				Level = Settings->GetShadowQuality();
			}
			ScreenPercentage = TKVDemoDirector::PickScreenPercentage(ScreenPercentagePerScalability, Level);
		}
	}
	// A value of 0 or less leaves the console variable as it is. The format rounds to whole
	// percent, so 66.7 is sent as 67.
	if (ScreenPercentage > 0.f)
	{
		UKismetSystemLibrary::ExecuteConsoleCommand(
			this, FString::Printf(TEXT("r.ScreenPercentage %.0f"), ScreenPercentage), nullptr);
	}
	// Method 4 is TSR and 0 turns anti-aliasing off. Like the screen percentage, this is a global
	// console variable, so it affects rendering beyond this actor.
	UKismetSystemLibrary::ExecuteConsoleCommand(
		this, bUseTSR ? TEXT("r.AntiAliasingMethod 4") : TEXT("r.AntiAliasingMethod 0"), nullptr);

	if (RelicMesh)
	{
		// Tick animates the relic only while bHiddenInGame is false, so the relic has to be shown
		// through this flag; changing visibility alone would not start its motion.
		RelicMesh->SetHiddenInGame(true, true);
	}
	// The casts give the list one element type, which the braced loop needs. RelicLight was also
	// hidden along with its parent above, so it needs both its visibility and its hidden flag
	// changed before it shines.
	for (USceneComponent* Hidden :
		 {static_cast<USceneComponent*>(RelicLight), static_cast<USceneComponent*>(BeaconLight),
		  static_cast<USceneComponent*>(PreviewRampageMesh), static_cast<USceneComponent*>(CineKeyLight),
		  static_cast<USceneComponent*>(CineFillLight)})
	{
		if (Hidden)
		{
			Hidden->SetVisibility(false, true);
		}
	}
	SetGuideBlockersCollision(false);

	// Bound last, so that a scene event finds the actors, render settings and hidden props already
	// set up.
	BindSceneEvents();
}

void ATKVDemoDirector::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Unbound before the rest of the teardown, so that scene events no longer reach a director
	// that is ending.
	UnbindSceneEvents();
	// The victory slow motion may still be running.
	UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
	Super::EndPlay(EndPlayReason);
}

void ATKVDemoDirector::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Added before the dispatch, so a phase handler sees time that includes this frame.
	// DeltaSeconds is scaled by global time dilation, so slow motion stretches phase times as
	// well.
	PhaseTime += DeltaSeconds;

	// Retries every frame until the health widget exists, then stops.
	if (bMoveHintDirty && PushMoveHint())
	{
		bMoveHintDirty = false;
	}

	if (RelicMesh && !RelicMesh->bHiddenInGame)
	{
		// The pose is computed from world time and the fixed RelicLocation, not added up frame by
		// frame, so it can't drift and doesn't depend on frame rate. The relic bobs 12 units
		// either way about every 3.1 seconds and turns 70 degrees per second, a full turn in about
		// 5.1 seconds.
		const float T = static_cast<float>(GetWorld()->GetTimeSeconds());
		FVector Position = ToWorld(RelicLocation);
		Position.Z += 12.f * FMath::Sin(2.f * T);
		RelicMesh->SetWorldLocationAndRotation(Position, FRotator(35.f, 70.f * T, 45.f), false, nullptr,
											   ETeleportType::None);
	}

	switch (Phase)
	{
		// Polled because the pawn may not be there yet when BeginPlay runs.
		case ETKVDemoPhase::Waiting:
			if (TKVDemoDirector::GetPlayerPawn(this))
			{
				BeginDemo();
			}
			break;
		case ETKVDemoPhase::Intro:
			TickIntro();
			break;
		case ETKVDemoPhase::SpiderWave:
			TickSpiderWave();
			break;
		case ETKVDemoPhase::Explore:
			TickExplore(DeltaSeconds);
			break;
		case ETKVDemoPhase::Cinematic:
			TickCinematic(DeltaSeconds);
			break;
		case ETKVDemoPhase::Boss:
			TickBoss();
			break;
		case ETKVDemoPhase::Victory:
			TickVictory();
			break;
	}
}

void ATKVDemoDirector::FindSceneActors()
{
	FindSpawnVolumesAndBoss();

	UWorld* World = GetWorld();
	// The splat actor lives in a module this one never links: it is known only by its class name.
	if (!SplatActor && World)
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (IsClassNamedInChain(It->GetClass(), TEXT("TKVBaseActor")))
			{
				SplatActor = *It;
				break;
			}
		}
	}

	// Rebuilt from empty, so a repeated call doesn't list a component twice.
	PointCloudComponents.Empty();
	if (SplatActor)
	{
		TArray<UNiagaraComponent*> Niagaras;
		SplatActor->GetComponents<UNiagaraComponent>(Niagaras);
		for (UNiagaraComponent* Niagara : Niagaras)
		{
			const UNiagaraSystem* System = Niagara ? Niagara->GetAsset() : nullptr;
			// The link is the asset name: a system whose name lacks NS_PC is not treated as a
			// point cloud and SetPointCloudsActive won't touch it.
			if (System && System->GetName().Contains(TEXT("NS_PC"), ESearchCase::IgnoreCase))
			{
				PointCloudComponents.Add(Niagara);
			}
		}
	}
}

void ATKVDemoDirector::ApplyRenderSettings()
{
	UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this);
	if (!Pulses)
	{
		return;
	}
	Pulses->SetCameraCulling(bCameraDistanceCulling, CullDistance, CullFadeLength);
	Pulses->SetPulseShape(PulseRingWidth, ScatterStrength);

	float BackgroundFactor = 1.f;
	if (bSyncBackgroundIntensity && SplatActor)
	{
		float Emissive = 0.f;
		if (TKVDemoDirector::ReadSplatEmissive(SplatActor, Emissive))
		{
			// Scales the background by how much brighter the splats are now than at capture: an
			// emissive of 3 against a capture value of 1.5 gives 2. The lower bound prevents
			// division by zero. If the read fails the factor stays 1 and only
			// BackgroundIntensityScale applies.
			BackgroundFactor = Emissive / FMath::Max(BackgroundCaptureEmissive, 0.001f);
		}
	}
	Pulses->SetBackgroundIntensity(BackgroundFactor * BackgroundIntensityScale);
	Pulses->SetRevealColor(RevealColor, RevealGlow);
}

// Input and movement are locked separately: (true, false) lets the player look around but not
// walk.
void ATKVDemoDirector::LockPlayerControl(bool bEnableInput, bool bAllowMove)
{
	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn);
	// A null pawn also gives a null controller, so this one test covers both. On this path
	// bMoveLocked keeps its old value.
	if (!PC)
	{
		return;
	}
	if (bEnableInput)
	{
		Pawn->EnableInput(PC);
		// The engine counts ignore requests, so each lock starts from a reset. Otherwise two locks
		// in a row would need two unlocks. The reset also drops requests made by other code.
		PC->ResetIgnoreLookInput();
	}
	else
	{
		Pawn->DisableInput(PC);
		PC->ResetIgnoreLookInput();
		PC->SetIgnoreLookInput(true);
	}
	PC->ResetIgnoreMoveInput();
	if (!bAllowMove)
	{
		PC->SetIgnoreMoveInput(true);
	}
	bMoveLocked = !bAllowMove;
}

void ATKVDemoDirector::SetMoveHint(bool bVisible, bool bAccent)
{
	bMoveHintVisible = bVisible;
	bMoveHintAccent = bAccent;
	// The wish is stored before the push, so if the widget is missing, Tick later applies the
	// latest values, not those of the first failed call.
	bMoveHintDirty = !PushMoveHint();
}

bool ATKVDemoDirector::PushMoveHint()
{
	// The health widget exists only once the component made it for a locally controlled pawn.
	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	UPlayerHealthComponent* Health = Pawn ? Pawn->FindComponentByClass<UPlayerHealthComponent>() : nullptr;
	UPlayerHealthWidget* Widget = Health ? Health->GetHealthWidget() : nullptr;
	if (!Widget)
	{
		return false;
	}
	Widget->SetMoveHintVisible(bMoveHintVisible, bMoveHintAccent);
	return true;
}

void ATKVDemoDirector::PlayMusic(bool bBoss, float FadeTime)
{
	// A reference, because a newly spawned component has to be stored in the member for later
	// calls to find.
	TObjectPtr<UAudioComponent>& Track = bBoss ? BossComp : AmbientComp;
	UAudioComponent* Other = bBoss ? AmbientComp : BossComp;
	USoundBase* Sound = bBoss ? BossMusic : AmbientMusic;

	// Faded before the sound check, so asking for a track whose sound is missing still fades out
	// the other one.
	if (IsValid(Other) && Other->IsPlaying())
	{
		Other->FadeOut(FadeTime, 0.f, EAudioFaderCurve::Linear);
	}
	if (!Sound)
	{
		return;
	}
	if (!IsValid(Track))
	{
		// Kept after it stops, so a faded-out track fades in again on the same component.
		Track = UGameplayStatics::SpawnSound2D(this, Sound, MusicVolume, 1.f, 0.f, nullptr, false, false);
		if (!Track)
		{
			return;
		}
	}
	if (!Track->IsPlaying())
	{
		Track->FadeIn(FadeTime, MusicVolume, 0.f, EAudioFaderCurve::Linear);
	}
	else
	{
		// A track that is still audible, for example during a crossfade, moves from its current
		// level to MusicVolume instead of starting over.
		Track->AdjustVolume(FadeTime, MusicVolume, EAudioFaderCurve::Linear);
	}
}

void ATKVDemoDirector::FadeOutMusic(float FadeTime)
{
	// Both are checked because they can be playing together during a crossfade. The components are
	// kept, so PlayMusic can bring either one back.
	for (UAudioComponent* Track : {AmbientComp.Get(), BossComp.Get()})
	{
		if (IsValid(Track) && Track->IsPlaying())
		{
			Track->FadeOut(FadeTime, 0.f, EAudioFaderCurve::Linear);
		}
	}
}

void ATKVDemoDirector::PlayOneShot(USoundBase* Sound, float Volume) const
{
	if (Sound)
	{
		// The last argument marks it as a UI sound, which keeps playing while the game is paused.
		UGameplayStatics::PlaySound2D(this, Sound, Volume, 1.f, 0.f, nullptr, nullptr, true);
	}
}

void ATKVDemoDirector::SetIntroHidden(bool bHidden)
{
	for (AActor* Actor : HideDuringIntro)
	{
		if (Actor)
		{
			Actor->SetActorHiddenInGame(bHidden);
		}
	}
	if (!SplatActor)
	{
		return;
	}
	TArray<UStaticMeshComponent*> Meshes;
	// Only the background sphere meshes are hidden here. Hiding the whole actor would take its
	// point clouds away too.
	SplatActor->GetComponents<UStaticMeshComponent>(Meshes);
	for (UStaticMeshComponent* Mesh : Meshes)
	{
		if (Mesh && Mesh->GetName().Contains(TEXT("BackgroundSphere"), ESearchCase::IgnoreCase))
		{
			Mesh->SetHiddenInGame(bHidden, true);
		}
	}
}

void ATKVDemoDirector::SetPointCloudsActive(bool bActive)
{
	static const FName NAME_Sprite(TEXT("bSprite"));
	static const FName NAME_Mesh(TEXT("bMesh"));
	static const FName NAME_Brightness(TEXT("ColorBrightness"));
	for (UNiagaraComponent* Cloud : PointCloudComponents)
	{
		if (!Cloud)
		{
			continue;
		}
		if (bActive)
		{
			// The parameters are set before Activate, whose true argument restarts the system, so
			// the first particles already use them. Visibility and the hidden flag are both set
			// because either one alone can keep the component from drawing.
			Cloud->SetVariableBool(NAME_Sprite, true);
			Cloud->SetVariableBool(NAME_Mesh, false);
			Cloud->SetVariableFloat(NAME_Brightness, PointBrightness);
			Cloud->SetVisibility(true, true);
			Cloud->SetHiddenInGame(false, true);
			Cloud->Activate(true);
		}
		else
		{
			Cloud->SetVariableBool(NAME_Sprite, false);
			Cloud->SetVariableBool(NAME_Mesh, false);
			// Deactivate only stops new particles and lets living ones run out, so the cloud is
			// also made invisible to vanish at once.
			Cloud->Deactivate();
			Cloud->SetVisibility(false, true);
		}
	}
}

void ATKVDemoDirector::SetGuideBlockersCollision(bool bEnabled)
{
	for (AActor* Blocker : GuideBlockers)
	{
		if (Blocker)
		{
			// Changes collision only; whether a blocker is visible stays as it was.
			Blocker->SetActorEnableCollision(bEnabled);
		}
	}
}

// Applies the director's position, rotation and scale, so points such as RelicLocation move along
// when the placed director is moved. With the director at (1000, 0, 0), unrotated and unscaled,
// (50, 0, 0) becomes (1050, 0, 0).
FVector ATKVDemoDirector::ToWorld(const FVector& DirectorSpacePoint) const
{
	const USceneComponent* Root = GetRootComponent();
	return Root ? Root->GetComponentTransform().TransformPosition(DirectorSpacePoint) : DirectorSpacePoint;
}

namespace TKVDemoDirector
{
	APawn* GetPlayerPawn(const UObject* WorldContext)
	{
		return UGameplayStatics::GetPlayerPawn(WorldContext, 0);
	}

	APlayerController* PlayerControllerOf(const APawn* Pawn)
	{
		// Null for a pawn that nobody controls or that an AI controller controls, so callers must
		// check the result.
		return Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
	}

	UTKVScanPulseSubsystem* GetScanPulses(const UObject* WorldContext)
	{
		// Null when the context has no world or the world has no such subsystem, which is why
		// callers test the pointer before use.
		return UWorld::GetSubsystem<UTKVScanPulseSubsystem>(WorldContext ? WorldContext->GetWorld() : nullptr);
	}

	UTKVDemoProgressSubsystem* GetProgress(const UObject* WorldContext)
	{
		return UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(UGameplayStatics::GetGameInstance(WorldContext));
	}

	float PickScreenPercentage(const FVector4& PerLevel, int32 Level)
	{
		// Levels outside 0 to 3 take the nearest entry. With (50, 60, 75, 100), level 4 gives 100
		// and level -1 gives 50.
		switch (FMath::Clamp(Level, 0, 3))
		{
			case 0:
				return static_cast<float>(PerLevel.X);
			case 1:
				return static_cast<float>(PerLevel.Y);
			case 2:
				return static_cast<float>(PerLevel.Z);
			default:
				return static_cast<float>(PerLevel.W);
		}
	}

	// Reads the material through reflection, since the class is known only by name. OutEmissive is
	// written only on success, so on false the caller's value is unchanged.
	bool ReadSplatEmissive(const AActor* SplatActor, float& OutEmissive)
	{
		if (!SplatActor)
		{
			return false;
		}
		// A name nobody ever made cannot name a property: find it without adding it to the name table.
		const FName PropertyName(TEXT("MI_SplatBase"), FNAME_Find);
		if (PropertyName.IsNone())
		{
			return false;
		}
		// The cast gives null both when the class has no such property and when the property
		// doesn't hold an object, so one check handles both.
		const FObjectPropertyBase* Property =
			CastField<FObjectPropertyBase>(SplatActor->GetClass()->FindPropertyByName(PropertyName));
		if (!Property)
		{
			return false;
		}
		const UMaterialInterface* Material =
			Cast<UMaterialInterface>(Property->GetObjectPropertyValue_InContainer(SplatActor));
		if (!Material)
		{
			return false;
		}
		float Value = 0.f;
		if (!Material->GetScalarParameterValue(FHashedMaterialParameterInfo(FName(TEXT("EmissiveIntensity"))), Value))
		{
			return false;
		}
		OutEmissive = Value;
		return true;
	}

	void RevealRadii(float RevealSeconds, float PointSpeed, float SplatDelay, float SplatSpeed, float EdgeWidth,
					 float& OutSplatRadius, float& OutPointRadius)
	{
		const float PointRadius = FMath::Max(RevealSeconds, 0.f) * PointSpeed;
		OutSplatRadius = FMath::Max(RevealSeconds - SplatDelay, 0.f) * SplatSpeed;
		// The point front stays at least EdgeWidth ahead of the splats. With point speed 500,
		// delay 1, splat speed 600 and edge 200, 3 seconds give splats 1200 and points max(1400,
		// 1500) = 1500. At 5 seconds the splats reach 2400 and push the points from 2500 to 2600.
		// At 0 seconds the points already stand at 200.
		OutPointRadius = FMath::Max(OutSplatRadius + EdgeWidth, PointRadius);
	}

	FText KillCountText(int32 Kills, int32 Goal)
	{
		// Extra kills are capped for display: 12 kills with a goal of 10 read "10 / 10".
		return FText::FromString(FString::Printf(TEXT("%d / %d"), FMath::Min(Kills, Goal), Goal));
	}
} // namespace TKVDemoDirector
