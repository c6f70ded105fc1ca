/*
 * Provides the actors, event recorder and helpers that the player health tests share. The fixture
 * makes its own game mode the default before a test starts the engine, so the player gets a
 * character that carries a camera and the health component. Tests then damage a pawn, fix its
 * movement, or listen to the component, and read back the recorded events and sounds.
 */
#include "HealthTestFixture.h"

#include "Camera/CameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

AHealthTestCharacter::AHealthTestCharacter()
{
	Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
	Camera->SetupAttachment(GetCapsuleComponent());
	Camera->SetRelativeLocation(FVector(0.0, 0.0, 64.0));
	// The rotation is deliberately uneven: a camera returned to its starting rotation can be told
	// apart from one reset to zero.
	Camera->SetRelativeRotation(FRotator(-5.0, 10.0, 0.0));
	Health = CreateDefaultSubobject<UPlayerHealthComponent>(TEXT("Health"));
}

AHealthTestPlainPawn::AHealthTestPlainPawn()
{
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	RootComponent = Root;
	Health = CreateDefaultSubobject<UPlayerHealthComponent>(TEXT("Health"));
}

AHealthTestGameMode::AHealthTestGameMode()
{
	DefaultPawnClass = AHealthTestCharacter::StaticClass();
}

AHealthTestBox::AHealthTestBox()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
}

void UHealthTestListener::HandleHealthChanged(float NewHealth, float Delta)
{
	// Values are rounded to one decimal, so expected strings must be written the same way.
	Events.Add(FString::Printf(TEXT("Changed(%.1f,%.1f)"), NewHealth, Delta));
	if (Snapshot)
	{
		// Runs inside the broadcast, so the snapshot sees the state at the moment of the event and
		// not after the damage call has returned.
		Snapshots.Add(Snapshot(TEXT("Changed")));
	}
}

void UHealthTestListener::HandleDied()
{
	Events.Add(TEXT("Died"));
	++NumDied;
	if (Snapshot)
	{
		Snapshots.Add(Snapshot(TEXT("Died")));
	}
}

TArray<UWidget*> FPlayerHealthWidgetTestAccess::MoveRows(const UPlayerHealthWidget& W)
{
	TArray<UWidget*> Out;
	for (UWidget* Row : W.MoveRows)
	{
		Out.Add(Row);
	}
	return Out;
}

TArray<UTextBlock*> FPlayerHealthWidgetTestAccess::MoveTexts(const UPlayerHealthWidget& W)
{
	TArray<UTextBlock*> Out;
	for (UTextBlock* Text : W.MoveTexts)
	{
		Out.Add(Text);
	}
	return Out;
}

void FHealthWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	// Must be set before StartEngine, which is why a test starts the engine itself after this
	// SetUp.
	EngineParams.DefaultGameModeClass = AHealthTestGameMode::StaticClass();
}

AHealthTestCharacter* FHealthWorldTest::Player() const
{
	// Null without a player controller, without a pawn, or when the pawn is of another class.
	return PC() ? Cast<AHealthTestCharacter>(PC()->GetPawn()) : nullptr;
}

UPlayerHealthComponent* FHealthWorldTest::PlayerHealth() const
{
	return Player() ? Player()->Health.Get() : nullptr;
}

AHealthTestBox* FHealthWorldTest::SpawnBox(const FVector& Center, const FVector& Extent)
{
	AHealthTestBox* Box =
		World()->SpawnActor<AHealthTestBox>(AHealthTestBox::StaticClass(), Center, FRotator::ZeroRotator);
	if (Box != nullptr)
	{
		// The extent is applied after spawning and counts from the centre: (50, 50, 10) gives a
		// block of 100 x 100 x 20.
		Box->Box->SetBoxExtent(Extent);
	}
	return Box;
}

void FHealthWorldTest::HoldPlayerMovement(EMovementMode Mode, const FVector& Velocity)
{
	UCharacterMovementComponent* Movement = Player() ? Player()->GetCharacterMovement() : nullptr;
	ASSERT_NE(Movement, nullptr);
	// With its tick off, the movement component no longer recomputes the mode and velocity set
	// below. Writing MovementMode directly also bypasses SetMovementMode and its change handling.
	Movement->SetComponentTickEnabled(false);
	Movement->MovementMode = Mode;
	Movement->Velocity = Velocity;
}

UHealthTestListener* FHealthWorldTest::Listen(UPlayerHealthComponent* Component)
{
	// Each call makes a separate listener with its own record. Events sent before the call are not
	// in it, and Component must not be null.
	UHealthTestListener* Listener = NewObject<UHealthTestListener>(World());
	Component->OnHealthChanged.AddDynamic(Listener, &UHealthTestListener::HandleHealthChanged);
	Component->OnDied.AddDynamic(Listener, &UHealthTestListener::HandleDied);
	return Listener;
}

float FHealthWorldTest::Damage(AActor* Pawn, float Amount)
{
	return UGameplayStatics::ApplyDamage(Pawn, Amount, nullptr, nullptr, UDamageType::StaticClass());
}

TArray<FAudioRecord> FHealthWorldTest::SoundsPlayed(const FString& Prefix)
{
	TArray<FAudioRecord> Out;
	const TRenderRecordLog<FAudioRecord>& Log = GetAudioRecordLog();
	for (int32 Index = 0; Index < Log.Num(); ++Index)
	{
		const FAudioRecord& Record = Log[Index];
		if (Record.Kind != EAudioRecordKind::PlayAtLocation)
		{
			continue;
		}
		const USoundBase* Sound = Record.Sound.Get();
		// Falls back to the name stored in the record when the sound object can't be resolved.
		const FString Name = Sound ? Sound->GetName() : Record.SoundName;
		if (Name.StartsWith(Prefix))
		{
			Out.Add(Record);
		}
	}
	return Out;
}
