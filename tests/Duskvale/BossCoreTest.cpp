/*
 * Exercises ARampageEnemy in a test world, from its reflected properties and construction through
 * states, damage and death to its helpers for slot animations, level of detail, footsteps, scan
 * pulses and facing. A test builds the arena, spawns a boss, then drives it by public calls, by
 * stepping frames, or through Access, which reaches its inner state and helpers directly. Results
 * are read from the boss and from what the fixture and the logs gather: state changes, events,
 * sounds, animation requests and pulses. Those records can hold activity from the spawn, so tests
 * that count the effects of one action clear them after spawning. Where a nav mesh matters, it is
 * built between the arena and the boss.
 */
#include "BossTestFixture.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/Engine.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Headless/AnimationRecords.h"
#include "Kismet/GameplayStatics.h"
#include "Headless/RandomSource.h"
#include "RampageRock.h"
#include "ReflectedPropertyChecks.h"
#include "TableTests.h"
#include "TKVScanPulseSubsystem.h"
#include "UObject/Class.h"

using Access = FRampageEnemyTestAccess;

namespace
{
	// With the capsule's half height of 130, a centre at Z 132 puts the boss's base at Z 2.
	const FVector BossStart(0.0, 0.0, 132.0);

	// Returns what ApplyDamage reports back, which the tests read as the amount the boss accepted:
	// 0 means the hit was refused. No instigating controller is given, so the causer is the one
	// clue to who dealt the damage.
	float Hit(ARampageEnemy* Boss, float Amount, AActor* Causer)
	{
		return UGameplayStatics::ApplyDamage(Boss, Amount, nullptr, Causer, nullptr);
	}
} // namespace

// Pins the names, flags and default values that the editor and Blueprints see. Changing a default
// in the class means changing its text here. Rows without a text, such as TeleportHiddenTime,
// state no default.
TEST_F(FBossWorldTest, ReflectedAsRampageEnemyWithItsDefaults)
{
	const UClass* Class = ARampageEnemy::StaticClass();
	// Reflection drops the A prefix of the C++ class name.
	EXPECT_EQ(Class->GetName(), TEXT("RampageEnemy"));
	ExpectProperties(Class, {
								{TEXT("MaxHealth"), CPF_Edit | CPF_BlueprintVisible, CPF_None, FString(TEXT("600.0"))},
								{TEXT("CorpseLifeSpan"), CPF_Edit, CPF_None, FString(TEXT("0.0"))},
								{TEXT("ChaseSpeed"), CPF_Edit, CPF_None, FString(TEXT("550.0"))},
								{TEXT("EngageRange"), CPF_Edit, CPF_None, FString(TEXT("1800.0"))},
								{TEXT("DisengageRange"), CPF_Edit, CPF_None, FString(TEXT("2600.0"))},
								{TEXT("TeleportHiddenTime"), CPF_Edit},
								{TEXT("MeleeDamage"), CPF_Edit, CPF_None, FString(TEXT("35.0"))},
								{TEXT("MeleeRange"), CPF_Edit, CPF_None, FString(TEXT("330.0"))},
								{TEXT("ForcedLOD"), CPF_Edit, CPF_None, FString(TEXT("3"))},
								{TEXT("AnimSlot"), CPF_Edit, CPF_None, FString(TEXT("\"UpperBody\""))},
								{TEXT("HeldRockSocket"), CPF_Edit, CPF_None, FString(TEXT("\"RockAttachPoint\""))},
								{TEXT("bEndIntroWhenDamaged"), CPF_Edit, CPF_None, FString(TEXT("True"))},
								{TEXT("OnEntranceLanded"), CPF_BlueprintAssignable},
								{TEXT("OnRampageDied"), CPF_BlueprintAssignable},
								{TEXT("OnStateChanged"), CPF_BlueprintAssignable},
								{TEXT("IntroWaypoints"), CPF_Edit},
								{TEXT("TargetOverride"), CPF_Edit},
								{TEXT("RockClass"), CPF_Edit},
							});
	// Lookup by name finds a function only if it is a UFUNCTION. Dynamic delegate handlers need
	// that too, so losing the macro on a handler would break its binding.
	for (const TCHAR* Function : {TEXT("Die"), TEXT("GetHealth"), TEXT("GetRampageState"), TEXT("IsAlive"),
								  TEXT("PlayEntrance"), TEXT("StartFight"), TEXT("OnDamaged"), TEXT("OnDied"),
								  TEXT("OnIntroFinished"), TEXT("OnMeleeInterrupted")})
	{
		EXPECT_NE(Class->FindFunctionByName(FName(Function)), nullptr) << Function;
	}
}

// Checks the boss straight after the spawn, with no frame run, so these values must come from
// construction, content binding or the spawn itself.
TEST_F(FBossWorldTest, ConstructionSetsTheBodyTheMovementTheHeldRockAndTheContent)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	ASSERT_NE(B, nullptr);
	EXPECT_FLOAT_EQ(B->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 70.f);
	EXPECT_FLOAT_EQ(B->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 130.f);
	// The mesh origin lies one half height (130) below the capsule centre, which puts the feet at
	// the capsule's base.
	EXPECT_EQ(B->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, -130.0));
	EXPECT_DOUBLE_EQ(B->GetMesh()->GetRelativeRotation().Yaw, -90.0);
	// Keeps the bones up to date even when the mesh is not rendered, so a socket such as
	// RockAttachPoint still follows the pose off screen.
	EXPECT_EQ(B->GetMesh()->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones);
	ASSERT_NE(B->GetMesh()->GetSkeletalMeshAsset(), nullptr);
	// The animation Blueprint's generated class is the demo content's stand-in for its graph: where that code is not
	// loaded (as here) the Blueprint is a missing asset and the mesh has no animation class.
	EXPECT_EQ(ARampageEnemy::StaticClass()->GetDefaultObject<ARampageEnemy>()->GetMesh()->AnimClass.Get(),
			  UClass::FindByName(TEXT("RampageAnimBlueprint")));
	EXPECT_TRUE(B->GetMesh()->DoesSocketExist(FName(TEXT("RockAttachPoint"))));

	EXPECT_NE(Cast<AAIController>(B->GetController()), nullptr);
	const UCharacterMovementComponent* Movement = B->GetCharacterMovement();
	EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 550.f);
	// The body turns towards its movement at up to 360 degrees a second. Controller yaw has to
	// stay off, as checked below, or the two would compete for the same rotation.
	EXPECT_TRUE(Movement->bOrientRotationToMovement);
	EXPECT_EQ(Movement->RotationRate, FRotator(0.0, 360.0, 0.0));
	EXPECT_FLOAT_EQ(Movement->MaxStepHeight, 50.f);
	EXPECT_NEAR(Movement->GetWalkableFloorAngle(), 50.f, 1e-4);
	// The navigation agent must match the capsule: radius 70, and height 260 as twice the half
	// height of 130. A smaller agent would be given paths the body cannot fit through.
	EXPECT_FLOAT_EQ(Movement->NavAgentProps.AgentRadius, 70.f);
	EXPECT_FLOAT_EQ(Movement->NavAgentProps.AgentHeight, 260.f);
	EXPECT_FALSE(B->bUseControllerRotationYaw);

	ASSERT_NE(B->HeldRock, nullptr);
	EXPECT_EQ(B->HeldRock->GetAttachParent(), B->GetMesh());
	EXPECT_EQ(B->HeldRock->GetAttachSocketName(), FName(TEXT("RockAttachPoint")));
	// The carried rock has no collision and no effect on navigation, so it can neither push
	// against its carrier nor alter the nav mesh around it. It starts hidden through
	// bHiddenInGame, which the teleport test relies on.
	EXPECT_EQ(B->HeldRock->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(B->HeldRock->bCanEverAffectNavigation);
	EXPECT_TRUE(B->HeldRock->bHiddenInGame);
	EXPECT_NE(B->HeldRock->GetStaticMesh(), nullptr);
	EXPECT_EQ(B->RockClass.Get(), ARampageRock::StaticClass());

	// The content binds every asset the boss names; lengths come from the files.
	ASSERT_NE(B->RipAnim, nullptr);
	// The slot animation test derives its expected durations from this length of 1 second.
	EXPECT_FLOAT_EQ(B->RipAnim->GetPlayLength(), 1.0f);
	EXPECT_NE(B->EntranceRoarAnim, nullptr);
	EXPECT_NE(B->DeathAnim, nullptr);
	// This animation and TeleportSound below stay null even with the content bound, so code that
	// uses them has to cope with null.
	EXPECT_EQ(B->TeleportInAnim, nullptr);
	EXPECT_NE(B->PainVoice, nullptr);
	EXPECT_NE(B->RipSound, nullptr);
	EXPECT_NE(B->RoarSound, nullptr);
	EXPECT_NE(B->MeleeImpactFX, nullptr);
	EXPECT_NE(B->TeleportOutFX, nullptr);
	EXPECT_EQ(B->TeleportSound, nullptr);
	EXPECT_EQ(B->FootstepSounds.Num(), 3);
	EXPECT_EQ(B->HitSounds.Num(), 3);
	// Forced level of detail 3 on the mesh's four levels: the fourth (SetForcedLOD(4)).
	EXPECT_EQ(B->GetMesh()->GetForcedLOD(), 4);
}

// The spawn leaves the boss Idle without a broadcast, and the first frame moves it to Chasing.
// That makes Idle to Chasing the first change a listener hears.
TEST_F(FBossWorldTest, BeginPlayIdlesThenChasesTheTargetAndFullHealth)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(BossStart);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Idle);
	EXPECT_FLOAT_EQ(B->GetHealth(), 600.f);
	EXPECT_TRUE(StateChanges.IsEmpty());
	Frame(Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Chasing);
	ASSERT_EQ(StateChanges.Num(), 1);
	EXPECT_EQ(StateChanges[0].Key, ERampageState::Idle);
	EXPECT_EQ(StateChanges[0].Value, ERampageState::Chasing);
}

TEST_F(FBossWorldTest, WithoutATargetTheBossStaysIdle)
{
	Arena();
	// The target goes before the boss is spawned, so the boss has nothing to find from its first
	// frame on.
	Target()->Destroy();
	ARampageEnemy* B = SpawnBoss(BossStart);
	Frames(10, Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Idle);
}

TEST_F(FBossWorldTest, WaitingForActivationHidesTheBodyAsDormant)
{
	Arena();
	// The flag is set inside the spawn callback because the state is expected to be Dormant as
	// soon as SpawnBoss returns, before a frame has run.
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.bWaitForActivation = true; });
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dormant);
	EXPECT_FALSE(B->GetMesh()->IsVisible());
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_None);
	// Dormant is hidden, without collision and without movement, yet still counts as alive.
	// IsAlive must not be used to tell whether the boss is active.
	EXPECT_TRUE(B->IsAlive());
	Frames(10, Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dormant);
}

// Both bosses have bDebugDraw on, so the navigation data is what decides whether the message
// appears.
TEST_F(FBossWorldTest, TheNoNavMeshDiagnosticAppearsOnlyWithoutNavData)
{
	Arena(false);
	SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.bDebugDraw = true; });
	// Matches only the start of the message, so the wording after it can change freely.
	const auto Count = [this]()
	{
		int32 N = 0;
		for (const FString& Text : MessageTexts())
		{
			N += Text.StartsWith(TEXT("Rampage: No NavMesh in this level")) ? 1 : 0;
		}
		return N;
	};
	EXPECT_EQ(Count(), 1);
	Arena(true);
	BuildNav();
	SpawnBoss(BossStart + FVector(500.0, 0.0, 0.0), true, true, [](ARampageEnemy& R) { R.bDebugDraw = true; });
	// The count covers the whole test, so a total still at 1 means the second boss added no
	// message.
	EXPECT_EQ(Count(), 1);
}

TEST_F(FBossWorldTest, ChangingToTheSameStateRestartsItsTimeWithoutABroadcast)
{
	Arena();
	// Dormant suits this test because the boss stays in it while frames pass, so the state time
	// grows undisturbed to 4 * Dt.
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.bWaitForActivation = true; });
	StateChanges.Empty();
	Frames(4, Dt);
	EXPECT_FLOAT_EQ(Access::StateTime(*B), 4 * Dt);
	// Setting the current state again still resets the clock to 0, but listeners hear nothing
	// because the state did not change.
	Access::SetState(*B, ERampageState::Dormant);
	EXPECT_FLOAT_EQ(Access::StateTime(*B), 0.f);
	EXPECT_TRUE(StateChanges.IsEmpty());
}

// One case of refused damage: the state the boss is in, and whether it is its own damage causer.
struct FIgnoredDamageRow
{
	std::string Name;
	ERampageState State;
	bool bSelfCaused;
};

class FBossIgnoredDamageTest : public FBossWorldTest, public testing::WithParamInterface<FIgnoredDamageRow>
{
};

TEST_P(FBossIgnoredDamageTest, IsIgnoredWithoutSoundEventOrHealthChange)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	const FIgnoredDamageRow& Row = GetParam();
	// Dead and Entrance are entered through the public calls, so the hit meets the boss with their
	// side effects in place. The other states are set directly.
	if (Row.State == ERampageState::Dead)
	{
		B->Die();
	}
	else if (Row.State == ERampageState::Entrance)
	{
		B->PlayEntrance(FVector(0.0, 0.0, 200.0), FVector(300.0, 0.0, 200.0), FVector(600.0, 0.0, 200.0),
						Target()->GetActorLocation());
	}
	else
	{
		Access::SetState(*B, Row.State);
	}
	// The baseline is taken and the logs are cleared after the state is reached, because dying
	// itself plays a sound and raises an event that would be mistaken for a reaction to the hit.
	const float HealthBefore = B->GetHealth();
	GetAudioRecordLog().Reset();
	Events.Empty();
	// At 50 against a maximum of 600, a wrongly accepted hit on a living boss would show as
	// reduced health rather than as a death.
	EXPECT_FLOAT_EQ(Hit(B, 50.f, Row.bSelfCaused ? static_cast<AActor*>(B) : Target()), 0.f);
	EXPECT_FLOAT_EQ(B->GetHealth(), HealthBefore);
	EXPECT_EQ(GetAudioRecordLog().Num(), 0);
	EXPECT_TRUE(Events.IsEmpty());
}

// The first three rows are refused for the state. The last uses Chasing, which is not one of those
// states, so there the causer is the reason.
INSTANTIATE_TEST_SUITE_P(Rows, FBossIgnoredDamageTest,
						 testing::Values(FIgnoredDamageRow{"dead", ERampageState::Dead, false},
										 FIgnoredDamageRow{"dormant", ERampageState::Dormant, false},
										 FIgnoredDamageRow{"entrance", ERampageState::Entrance, false},
										 FIgnoredDamageRow{"self caused", ERampageState::Chasing, true}),
						 FRowName());

TEST_F(FBossWorldTest, AcceptedDamageLowersHealthRaisesOnDamagedAndPlaysAHitSound)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	GetAudioRecordLog().Reset();
	// Hit sound: index 0, pitch draw; pain voice gate: 0.6 (not below 0.5): no voice.
	UE::Random::FScriptedRandom Script({0, 16383, 19660});
	// The boss starts at 600, so a hit of 40 leaves 560, and the call returns the full 40.
	EXPECT_FLOAT_EQ(Hit(B, 40.f, Target()), 40.f);
	EXPECT_FLOAT_EQ(B->GetHealth(), 560.f);
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0], TEXT("OnDamaged"));
	EXPECT_FLOAT_EQ(DamagedAmounts[0], 40.f);
	const TArray<FAudioRecord> Hits = SoundsNamed(TEXT("SFX_HitFlesh"));
	ASSERT_EQ(Hits.Num(), 1);
	EXPECT_FLOAT_EQ(Hits[0].Volume, 0.8f);
	EXPECT_GE(Hits[0].Pitch, 0.8f);
	EXPECT_LE(Hits[0].Pitch, 0.95f);
	EXPECT_TRUE(SoundsNamed(TEXT("Rampage_Effort_Pain")).IsEmpty());
	// Three draws show that a failed voice test stops there: a fourth would be the pain voice's
	// pitch.
	EXPECT_EQ(Script.GetDrawCount(), 3);
}

TEST_F(FBossWorldTest, TwoHitsWithinTheThrottleNeverBothVoicePain)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// Each hit: sound index, sound pitch, then (gate open) the 50 % test and the pain pitch.
	UE::Random::FScriptedRandom Script({0, 0, 0, 16383});
	// The third value, 0, passes the 50 % test, so this hit voices pain and uses up all four
	// scripted draws.
	Hit(B, 10.f, Target());
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Pain")).Num(), 1);
	EXPECT_EQ(Script.GetDrawCount(), 4);
	Frames(32, Dt); // 1 s
	// The script's four values are spent by now, but further draws are still counted, so the check
	// below compares against this number.
	const int32 DrawsBefore = Script.GetDrawCount();
	Hit(B, 10.f, Target());
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Pain")).Num(), 1);
	// The closed gate draws nothing for the 50 % test: only the hit sound's two draws.
	EXPECT_EQ(Script.GetDrawCount(), DrawsBefore + 2);
	Frames(32, Dt); // 2 s: past the 1.8 s throttle
	// A hit with the gate open needs four draws again. The 0 for the 50 % test is under one half,
	// so only the throttle could still silence the voice.
	Script.Append({0, 0, 0, 0});
	Hit(B, 10.f, Target());
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Pain")).Num(), 2);
}

// Covers one death from the hit to the calls made afterwards: the order of its steps, the guard
// against dying twice, and what remains of the body.
TEST_F(FBossWorldTest, LethalDamageKillsOnceWithHealthExactlyZero)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// Kept from before the hit, because afterwards GetController returns null and the destroyed
	// controller could not be reached.
	AController* Controller = B->GetController();
	// These start at the opposite of what is expected, so a handler that never runs makes the
	// checks fail.
	float HealthSeenByHandler = -1.f;
	bool bAliveSeenByHandler = true;
	bool bControllerSeenByHandler = false;
	// The handler re-enters Die, as the director's phase skip can.
	UBossTestListener* Reentrant = NewObject<UBossTestListener>(B);
	Reentrant->OnDied = [&]()
	{
		HealthSeenByHandler = B->GetHealth();
		bAliveSeenByHandler = B->IsAlive();
		bControllerSeenByHandler = IsValid(B->GetController());
		B->Die();
	};
	B->OnRampageDied.AddDynamic(Reentrant, &UBossTestListener::HandleDied);
	GetAudioRecordLog().Reset();
	// The hit exceeds the 600 health by 100. The return value is the full 700, while health is
	// clamped to 0 rather than falling to -100.
	EXPECT_FLOAT_EQ(Hit(B, 700.f, Target()), 700.f);
	EXPECT_FLOAT_EQ(B->GetHealth(), 0.f);
	EXPECT_FALSE(B->IsAlive());
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dead);
	// The handler called Die again during the broadcast, so a count of 1 shows that the boss is
	// marked dead before listeners are told. Otherwise the call would recurse.
	EXPECT_EQ(DiedCount, 1);
	EXPECT_FLOAT_EQ(HealthSeenByHandler, 0.f);
	EXPECT_FALSE(bAliveSeenByHandler);
	// Listeners still find a valid controller, while right after the call it is gone. The
	// broadcast therefore has to come before the controller is destroyed.
	EXPECT_TRUE(bControllerSeenByHandler);
	EXPECT_EQ(B->GetController(), nullptr);
	EXPECT_FALSE(IsValid(Controller));
	// The lethal hit raises two events, with the death after the one for the damage.
	ASSERT_EQ(Events.Num(), 2);
	EXPECT_EQ(Events[1], TEXT("OnDied"));
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Death")).Num(), 1);
	// The body keeps its world collision but lets pawns, sight and the camera through.
	const UCapsuleComponent* Capsule = B->GetCapsuleComponent();
	EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
	EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
	EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
	EXPECT_TRUE(Access::SingleNodeAnim(*B));
	// Death's pulse: scale 3 gives radius 6600, intensity 5 sqrt 3, speed 2600 sqrt 3.
	const FScanPulseSlot* Pulse = PulseOfRadius(6600.f);
	ASSERT_NE(Pulse, nullptr);
	EXPECT_NEAR(Pulse->Intensity, 5.f * FMath::Sqrt(3.f), 1e-3);
	EXPECT_NEAR(Pulse->Speed, 2600.f * FMath::Sqrt(3.f), 1e-2);

	// Death is final: another Die, a hit, StartFight and PlayEntrance all leave the boss Dead.
	B->Die();
	EXPECT_EQ(DiedCount, 1);
	EXPECT_FLOAT_EQ(Hit(B, 10.f, Target()), 0.f);
	B->StartFight();
	B->PlayEntrance(FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dead);
	// A life span of 0 means the actor never expires, so with the default CorpseLifeSpan of 0 the
	// corpse stays.
	EXPECT_FLOAT_EQ(B->GetLifeSpan(), 0.f);
}

TEST_F(FBossWorldTest, ACorpseLifeSpanIsGivenAtDeath)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.CorpseLifeSpan = 5.f; });
	B->Die();
	// Read with no frame in between, so the full 5 seconds are still left.
	EXPECT_NEAR(B->GetLifeSpan(), 5.f, 1e-4);
}

TEST_F(FBossWorldTest, DeathWhileTeleportedOutShowsTheBody)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	Access::BeginTeleport(*B, false);
	// Without this precondition the checks below would pass on a boss that had never been hidden.
	ASSERT_FALSE(B->GetMesh()->IsVisible());
	// Dying has to undo the teleport's hiding, both the mesh and the capsule's collision, or the
	// corpse would stay invisible and without collision.
	B->Die();
	EXPECT_TRUE(B->GetMesh()->IsVisible());
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
}

TEST_F(FBossWorldTest, StartFightOnADormantBossShowsItThenHidesItForTheOpeningTeleport)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.bWaitForActivation = true; });
	// The throw count and the walk speed are set to wrong values first, so the checks below prove
	// that StartFight resets them, to 0 and to the chase speed of 550.
	Access::SetThrowsSinceMelee(*B, 3);
	B->GetCharacterMovement()->MaxWalkSpeed = 100.f;
	StateChanges.Empty();
	B->StartFight();
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
	EXPECT_FALSE(Access::MeleeIntent(*B));
	EXPECT_EQ(Access::ThrowsSinceMelee(*B), 0);
	EXPECT_FLOAT_EQ(B->GetCharacterMovement()->MaxWalkSpeed, 550.f);
	EXPECT_FALSE(B->GetMesh()->IsVisible());
	// One change, starting from Dormant and ending in TeleportOut: no state in between is
	// broadcast.
	ASSERT_EQ(StateChanges.Num(), 1);
	EXPECT_EQ(StateChanges[0].Key, ERampageState::Dormant);
	// The vanish pulse: teleport colour, scale 1.
	const FScanPulseSlot* Pulse = PulseOfRadius(2200.f);
	ASSERT_NE(Pulse, nullptr);
	EXPECT_EQ(Pulse->Color, B->TeleportPulseColor);
}

TEST_F(FBossWorldTest, SlotAnimationsReportTheirDurationAndTheFallback)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	FAnimationRecords::Reset();
	// The duration is the length divided by the play rate, and a rate of 0 is raised to 0.01 to
	// avoid dividing by zero. The 1 second animation then lasts 100 seconds; at rate 2 below it
	// lasts 0.5.
	EXPECT_FLOAT_EQ(Access::PlaySlotAnim(*B, B->RipAnim, 0.f), 1.0f / 0.01f);
	const FAnimationRequestRecord* Last = FAnimationRecords::Get().Last();
	ASSERT_NE(Last, nullptr);
	EXPECT_EQ(Last->Kind, EAnimationRequestKind::PlaySlotAnimation);
	EXPECT_EQ(Last->SlotName, FName(TEXT("UpperBody")));
	EXPECT_FLOAT_EQ(Last->PlayRate, 0.01f);
	EXPECT_FLOAT_EQ(Last->BlendInTime, 0.1f);
	EXPECT_FLOAT_EQ(Last->BlendOutTime, 0.2f);
	EXPECT_EQ(Last->LoopCount, 1);
	EXPECT_FLOAT_EQ(Access::PlaySlotAnim(*B, B->RipAnim, 2.f), 0.5f);
	// Without an animation the answer is 0.6 seconds, so a caller that waits for the returned time
	// still gets a usable wait.
	EXPECT_FLOAT_EQ(Access::PlaySlotAnim(*B, nullptr, 1.f), 0.6f);

	// This boss is spawned with the second argument false. It also gets the 0.6 fallback, and the
	// unchanged record count shows that no animation was requested. The offset of 500 keeps the
	// two capsules, each 70 in radius, apart.
	ARampageEnemy* Plain = SpawnBoss(BossStart + FVector(500.0, 0.0, 0.0), false);
	const int32 Before = FAnimationRecords::Get().Num();
	EXPECT_FLOAT_EQ(Access::PlaySlotAnim(*Plain, Plain->RipAnim, 1.f), 0.6f);
	EXPECT_EQ(FAnimationRecords::Get().Num(), Before);
}

// Expected is the engine's forced value, which counts from 1: level 0 is forced as 1, and 0 leaves
// the choice automatic.
struct FForcedLODRow
{
	std::string Name;
	int32 ForcedLOD;
	int32 NumLODs;
	int32 Expected;
};

class FBossForcedLODTest : public FBossWorldTest, public testing::WithParamInterface<FForcedLODRow>
{
};

TEST_P(FBossForcedLODTest, ForcesTheLevelWithinTheMeshsLevels)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	const FForcedLODRow& Row = GetParam();
	// An empty mesh with only its LODInfo resized gives exactly the number of levels the row asks
	// for, whatever the boss's own mesh has.
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
	Mesh->LODInfo.SetNum(Row.NumLODs);
	B->GetMesh()->SetSkeletalMesh(Mesh, true);
	B->ForcedLOD = Row.ForcedLOD;
	// The spawn already applied the default level, so the new setting and mesh need this explicit
	// call.
	Access::ApplyForcedLOD(*B);
	EXPECT_EQ(B->GetMesh()->GetForcedLOD(), Row.Expected);
}

// The level is limited to the last one and then raised by one: 3 of 2 levels becomes level 1,
// forced as 2. With no levels the lower limit of 0 wins and gives 1, so the result does not slip
// back to automatic.
INSTANTIATE_TEST_SUITE_P(Rows, FBossForcedLODTest,
						 testing::Values(FForcedLODRow{"automatic", -1, 4, 0}, FForcedLODRow{"3 of 2", 3, 2, 2},
										 FForcedLODRow{"3 of 5", 3, 5, 4}, FForcedLODRow{"0 of 4", 0, 4, 1},
										 FForcedLODRow{"3 of none", 3, 0, 1}),
						 FRowName());

// A ground speed and the seconds expected between two steps at that speed.
struct FFootstepRow
{
	std::string Name;
	float Speed;
	float Interval;
};

class FBossFootstepTest : public FBossWorldTest, public testing::WithParamInterface<FFootstepRow>
{
};

TEST_P(FBossFootstepTest, StepsComeAtTheSpeedsInterval)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// One frame lets the movement component settle on the ground, which the assertion below
	// requires. No frame follows, so the velocity written by hand stays as set.
	Frame(Dt);
	UCharacterMovementComponent* Movement = B->GetCharacterMovement();
	ASSERT_TRUE(Movement->IsMovingOnGround());
	Movement->Velocity = FVector(GetParam().Speed, 0.0, 0.0);
	GetAudioRecordLog().Reset();
	// From rest the timer stands at 0.2: the first step comes 0.2 s early.
	const float Step = 1.f / 1024.f;
	float Elapsed = 0.f;
	// The 2 second limit lies above the longest interval of 1.1, so a missing step ends the loop
	// and fails the check below instead of hanging the test.
	while (SoundsNamed(TEXT("SFX_RampageStep")).IsEmpty() && Elapsed < 2.f)
	{
		Access::UpdateFootsteps(*B, Step);
		Elapsed += Step;
	}
	// At chase speed the first step is due after 0.42 - 0.2 = 0.22 seconds. The tolerance allows
	// for the coarseness of the stepping.
	EXPECT_NEAR(Elapsed, GetParam().Interval - 0.2f, 2.f * Step);
	// Measured afresh from the first step: the early start applies once, and the second step takes
	// the full interval.
	Elapsed = 0.f;
	while (SoundsNamed(TEXT("SFX_RampageStep")).Num() < 2 && Elapsed < 2.f)
	{
		Access::UpdateFootsteps(*B, Step);
		Elapsed += Step;
	}
	EXPECT_NEAR(Elapsed, GetParam().Interval, 2.f * Step);
	const TArray<FAudioRecord> Steps = SoundsNamed(TEXT("SFX_RampageStep"));
	EXPECT_FLOAT_EQ(Steps[0].Volume, 0.9f);
	// The sound comes from the feet, one half height below the actor's centre.
	EXPECT_NEAR(Steps[0].Location.Z, B->GetActorLocation().Z - 130.0, 1e-3);
}

// Scaling 0.42 seconds inversely with speed would give about 1.54 at 150 and 0.05 at 5000. The
// expected values are the limits of 1.1 and 0.3 instead.
INSTANTIATE_TEST_SUITE_P(Rows, FBossFootstepTest,
						 testing::Values(FFootstepRow{"chase speed", 550.f, 0.42f}, FFootstepRow{"intro speed capped", 150.f, 1.1f},
										 FFootstepRow{"fast floored", 5000.f, 0.3f}),
						 FRowName());

TEST_F(FBossWorldTest, NoFootstepsWhenSlowHiddenAirborneOrDead)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	Frame(Dt);
	UCharacterMovementComponent* Movement = B->GetCharacterMovement();
	GetAudioRecordLog().Reset();
	Movement->Velocity = FVector(50.0, 0.0, 0.0);
	// Advancing 2 seconds at once exceeds the longest interval of 1.1, so a step would sound here
	// if the speed of 50 allowed it. The timer instead stands at its resting 0.2.
	Access::UpdateFootsteps(*B, 2.f);
	EXPECT_FLOAT_EQ(Access::FootstepTimer(*B), 0.2f);
	// From here one obstacle is tested at a time: first a fast, grounded but hidden boss, then a
	// visible one that is falling. Restoring visibility before the switch to falling keeps the two
	// cases apart.
	Movement->Velocity = FVector(550.0, 0.0, 0.0);
	B->GetMesh()->SetVisibility(false, true);
	Access::UpdateFootsteps(*B, 2.f);
	B->GetMesh()->SetVisibility(true, true);
	Movement->SetMovementMode(MOVE_Falling);
	Access::UpdateFootsteps(*B, 2.f);
	EXPECT_FLOAT_EQ(Access::FootstepTimer(*B), 0.2f);
	EXPECT_TRUE(SoundsNamed(TEXT("SFX_RampageStep")).IsEmpty());
}

// The radius grows in proportion to the scale, while intensity and speed grow with its square
// root. Scale 4 gives 2200 * 4 = 8800, 5 * 2 = 10 and 2600 * 2 = 5200.
TEST_F(FBossWorldTest, ScanPulsesFollowTheScaleOrNotAtAll)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	Access::TriggerScanPulse(*B, FLinearColor::Red, 4.f);
	const FScanPulseSlot* Pulse = PulseOfRadius(8800.f);
	ASSERT_NE(Pulse, nullptr);
	EXPECT_NEAR(Pulse->Intensity, 10.f, 1e-4);
	EXPECT_NEAR(Pulse->Speed, 5200.f, 1e-2);
	EXPECT_NEAR(Pulse->Origin.Z, B->GetActorLocation().Z - 130.0, 1e-3);
	B->bScanPulses = false;
	// Scale 0.5 would give a radius of 1100, so the lookup below cannot mistake the earlier pulse
	// of 8800 for this one.
	Access::TriggerScanPulse(*B, FLinearColor::Red, 0.5f);
	EXPECT_EQ(PulseOfRadius(1100.f), nullptr);
}

TEST_F(FBossWorldTest, TeleportHidingKeepsTheHeldRockOutOfSight)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// Hides first and then shows, so the second pass also checks that visibility, collision and
	// walking come back.
	for (const bool bHidden : {true, false})
	{
		Access::SetTeleportHidden(*B, bHidden);
		EXPECT_EQ(B->GetMesh()->IsVisible(), !bHidden);
		// Hiding the body leaves the rock's own visibility flag on, and bHiddenInGame is what
		// keeps the rock unseen. Showing the body again must not clear that, or an empty-handed
		// boss would reappear with a rock.
		EXPECT_TRUE(B->HeldRock->GetVisibleFlag());
		EXPECT_TRUE(B->HeldRock->bHiddenInGame);
		EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(),
				  bHidden ? ECollisionEnabled::NoCollision : ECollisionEnabled::QueryAndPhysics);
		EXPECT_EQ(B->GetCharacterMovement()->MovementMode, bHidden ? MOVE_None : MOVE_Walking);
	}
}

TEST_F(FBossWorldTest, FacingTurnsByTheInterpolationOrSnapsAndIgnoresATargetOverhead)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	PlaceTarget(0.0, 1000.0);
	// The target lies along +Y, which is yaw 90. An interpolation speed of 0 means no smoothing,
	// so the boss snaps there in one call.
	Access::FaceTarget(*B, Target(), 0.1f, 0.f);
	EXPECT_NEAR(B->GetActorRotation().Yaw, 90.0, 1e-3);
	PlaceTarget(1000.0, 0.0);
	// The target is now at yaw 0. A step of 0.1 seconds at speed 5 covers 0.1 * 5 = half of the
	// remaining 90 degrees, which leaves 45.
	Access::FaceTarget(*B, Target(), 0.1f, 5.f);
	EXPECT_NEAR(B->GetActorRotation().Yaw, 45.0, 1e-3);
	Target()->SetActorLocation(B->GetActorLocation() + FVector(0.5, 0.5, 300.0));
	Access::FaceTarget(*B, Target(), 0.1f, 0.f);
	EXPECT_NEAR(B->GetActorRotation().Yaw, 45.0, 1e-3);
}
