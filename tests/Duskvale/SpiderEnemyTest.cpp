/*
 * Follows a spider from construction through damage and death to its explosion. The fixture lays a
 * floor and puts the player 2000 away; the cases then hurt or kill the spider and read its state,
 * its timers and the records kept of sounds, Niagara effects, Blueprint events and notifications.
 * A lethal hit runs OnDamaged, then the death notification, then Dying until the spider has landed
 * and its delay is over, then Exploded. Listeners can burst the spider or call Die again inside
 * the notification, and several cases pin down what must hold then. Records are cleared after
 * spawning where a case counts only its own effects.
 */
#include "SpiderTestFixture.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Sound/SoundBase.h"
#include "HAL/IConsoleManager.h"
#include "Headless/DebugDrawRecords.h"
#include "HealthTestFixture.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Headless/RandomSource.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "SpiderCrawlMovementComponent.h"
#include "Headless/AudioRecordLog.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	using FAccess = FSpiderEnemyTestAccess;
	const TCHAR* MeshPath = TEXT("/Game/Characters/PumpkinSpider/Meshes/SK_PumpkinSpider.SK_PumpkinSpider");

	class FSpiderEnemyTest : public FSpiderWorldTest
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			// The floor has to exist before a spider is spawned, because the spider attaches to it
			// at begin play.
			AddFloor();
			PlacePlayer(FVector(2000.0, 0.0, 90.0));
		}

		/// A spider on the floor at the origin with the demo mesh (two material slots), past its idle time.
		ASpiderEnemy* FloorSpider()
		{
			// The sphere's radius is 30, so at z 40 the spider starts about 10 above the floor,
			// and begin play closes that gap.
			ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
			return Spider;
		}

		/// The hit sounds played so far: their volumes.
		TArray<float> HitVolumes(const ASpiderEnemy& Spider) const
		{
			TArray<float> Volumes;
			const TArray<FAudioRecord> Records = GetAudioRecordLog().ToArray();
			for (const FAudioRecord& Record : Records)
			{
				// The spider has more than one hit sound, so membership in its list is tested
				// instead of one given sound.
				if (Spider.HitSounds.Contains(Record.Sound.Get()))
				{
					Volumes.Add(Record.Volume);
				}
			}
			return Volumes;
		}

		/// Scales of the blood effects spawned so far.
		TArray<double> BloodScales(const ASpiderEnemy& Spider) const
		{
			TArray<double> Scales;
			const TArray<FNiagaraSpawnRecord> Records = UNiagaraFunctionLibrary::GetSpawnRecords().ToArray();
			for (const FNiagaraSpawnRecord& Record : Records)
			{
				if (Record.System.Get() == Spider.BloodFX)
				{
					// X stands for the whole scale.
					Scales.Add(Record.Scale.X);
				}
			}
			return Scales;
		}
	};
} // namespace

TEST_F(FSpiderEnemyTest, ConstructionBuildsTheComponentsAndBindsTheContent)
{
	ASpiderEnemy* Spider = FloorSpider();
	ASSERT_NE(Spider, nullptr);
	EXPECT_EQ(Spider->GetRootComponent(), Spider->Collision);
	EXPECT_EQ(Spider->Collision->GetName(), FString(TEXT("Collision")));
	EXPECT_EQ(Spider->Mesh->GetName(), FString(TEXT("Mesh")));
	EXPECT_EQ(Spider->Hitbox->GetName(), FString(TEXT("Hitbox")));
	EXPECT_EQ(Spider->CrawlMovement->GetName(), FString(TEXT("CrawlMovement")));
	EXPECT_FLOAT_EQ(Spider->Collision->GetUnscaledSphereRadius(), 30.f);
	EXPECT_EQ(Spider->Collision->GetCollisionObjectType(), ECC_Pawn);
	EXPECT_EQ(Spider->Collision->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
	// Visibility traces must pass through the movement sphere and stop at the hitbox, while the
	// world blocks the sphere and not the hitbox.
	EXPECT_EQ(Spider->Collision->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(Spider->Hitbox->GetCollisionResponseToChannel(ECC_Visibility), ECR_Block);
	EXPECT_EQ(Spider->Hitbox->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Ignore);
	EXPECT_FLOAT_EQ(Spider->Hitbox->GetUnscaledCapsuleHalfHeight(), 80.f);
	// Lowered by the sphere's radius, which puts the mesh's origin at the bottom of the sphere.
	EXPECT_EQ(Spider->Mesh->GetRelativeLocation(), FVector(0.0, 0.0, -30.0));
	EXPECT_EQ(Spider->Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered);
	EXPECT_TRUE(Spider->ActorHasTag(TEXT("Flesh")));
	EXPECT_EQ(Spider->AutoPossessAI, EAutoPossessAI::Disabled);
	EXPECT_EQ(Spider->GetController(), nullptr);
	EXPECT_EQ(Spider->HitSounds.Num(), 2);
	EXPECT_EQ(Spider->SkitterSounds.Num(), 3);
	EXPECT_EQ(Spider->ExplosionSounds.Num(), 2);
	ASSERT_NE(Spider->DyingFX, nullptr);
	ASSERT_NE(Spider->BloodFX, nullptr);
	EXPECT_EQ(Spider->BloodFX->GetPathName(),
			  FString(TEXT("/Game/NiagaraExamples/FX_Weapons/Impacts/NS_Impact_Wood.NS_Impact_Wood")));
	// The property holds doubles but was set from a float, and 0.2f widened to double is not 0.2.
	// The exact comparison needs the same widening.
	EXPECT_EQ(Spider->PauseDuration.X, double(0.2f));
	EXPECT_EQ(Spider->SkitterInterval.Y, double(0.8f));
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Spawning);
	EXPECT_FLOAT_EQ(Spider->GetHealth(), 30.f);
	EXPECT_NE(IConsoleManager::Get().FindConsoleVariable(TEXT("spider.Debug")), nullptr);
}

TEST_F(FSpiderEnemyTest, BeginPlayDrawsItsPersonalityInOrderAndAttachesToTheFloor)
{
	// Speed, disc radius, disc angle, detour side, noise seed, first pause.
	UE::Random::FScriptedRandom Script({32767, 32767, 0, 0, 16384, 0});
	ASpiderEnemy* Spider = FloorSpider();
	// The count is part of the contract: a draw added or moved in begin play would shift the
	// meaning of each scripted value after it.
	EXPECT_EQ(UE::Random::GetDrawCount(), 6);
	EXPECT_FLOAT_EQ(FAccess::SpeedFactor(*Spider), 1.15f);
	// The largest radius draw gives 80 and an angle draw of 0 points along +X, so the offset is
	// (80, 0).
	EXPECT_NEAR(FAccess::TargetOffset(*Spider).X, 80.0, 1e-4);
	EXPECT_NEAR(FAccess::TargetOffset(*Spider).Y, 0.0, 1e-4);
	EXPECT_FLOAT_EQ(FAccess::DetourSign(*Spider), 1.f);
	// 16384 of 32767 is just over one half, hence the tolerance around 500.
	EXPECT_NEAR(FAccess::NoiseSeed(*Spider), 500.0, 0.1);
	EXPECT_FLOAT_EQ(FAccess::TimeToNextPause(*Spider), 1.5f);
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
	// The radius of 30 plus a gap of half a unit above the floor.
	EXPECT_NEAR(Spider->GetActorLocation().Z, 30.5, 0.1);
	EXPECT_EQ(Spider->CrawlMovement->VisualComponent.Get(), Spider->Mesh);
	// The snap from z 40 down to the floor must leave no offset on the mesh.
	EXPECT_EQ(Spider->CrawlMovement->VisualOffset, FVector::ZeroVector);
}

TEST_F(FSpiderEnemyTest, OneDynamicMaterialPerMeshSlotWithTheGlowOff)
{
	// The mesh is content a Blueprint sets; a spider with it gets one instance per slot at begin play.
	USkeletalMesh* SpiderMesh = LoadObject<USkeletalMesh>(nullptr, MeshPath);
	ASSERT_NE(SpiderMesh, nullptr);
	ASpiderEnemy* Spider =
		World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), FTransform(FVector(0.0, 0.0, 40.0)));
	// Set between the deferred spawn and FinishSpawning, because begin play makes the material
	// instances from the slots the mesh has then.
	Spider->Mesh->SetSkeletalMesh(SpiderMesh);
	Spider->FinishSpawning(FTransform(FVector(0.0, 0.0, 40.0)));
	const auto& MIDs = FAccess::BodyMIDs(*Spider);
	ASSERT_EQ(MIDs.Num(), 2);
	// Starts at -1, so that a 0 read back can only have come from the material.
	float Glow = -1.f;
	EXPECT_TRUE(MIDs[0]->GetScalarParameterValue(TEXT("GlowIntensity"), Glow));
	EXPECT_FLOAT_EQ(Glow, 0.f);
	// The instance must also sit in the mesh's slot, or changes to its glow would not be seen.
	EXPECT_EQ(Spider->Mesh->GetMaterial(1), MIDs[1]);
}

TEST_F(FSpiderEnemyTest, AHitHurtsFlashesBleedsAndSoundsSoftly)
{
	ASpiderEnemy* Spider = FloorSpider();
	// Drops effects recorded before the hit, so that exactly one blood scale is expected below.
	UNiagaraFunctionLibrary::ResetSpawnRecords();
	const float Taken = UGameplayStatics::ApplyDamage(Spider, 10.f, nullptr, Player(), nullptr);
	EXPECT_FLOAT_EQ(Taken, 10.f);
	EXPECT_FLOAT_EQ(Spider->GetHealth(), 20.f);
	EXPECT_FLOAT_EQ(FAccess::HitFlashRemaining(*Spider), 0.15f);
	// A hit that does not kill plays at 0.75; the lethal one further down plays at 1.0.
	EXPECT_EQ(HitVolumes(*Spider), TArray<float>({0.75f}));
	EXPECT_EQ(BloodScales(*Spider), TArray<double>({1.0}));
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Spider, TEXT("OnDamaged")), 1);
	EXPECT_TRUE(Spider->IsAlive());

	// The blood faces the causer and carries the colour.
	const FNiagaraSpawnRecord* Blood = UNiagaraFunctionLibrary::GetSpawnRecords().Last();
	ASSERT_NE(Blood, nullptr);
	EXPECT_EQ(Blood->PoolingMethod, ENCPoolMethod::AutoRelease);
	UNiagaraComponent* Component = Blood->Component.Get();
	ASSERT_NE(Component, nullptr);
	FVector HitNormal;
	ASSERT_TRUE(Component->GetVariableVec3(TEXT("Hit Normal"), HitNormal));
	// The player who caused the damage stands at x 2000 and the spider at the origin, so the
	// direction toward the causer is +X.
	EXPECT_GT(HitNormal.X, 0.9);
	FLinearColor Color;
	ASSERT_TRUE(Component->GetVariableLinearColor(TEXT("BaseColor"), Color));
	EXPECT_EQ(Color, Spider->BloodColor);
}

TEST_F(FSpiderEnemyTest, NothingOrNegativeDamageChangesNothing)
{
	ASpiderEnemy* Spider = FloorSpider();
	// Counted after the spawn, so that only sounds from the two refused hits would show.
	const int32 Sounds = GetAudioRecordLog().Num();
	// Negative damage must not heal, and it reports 0 as taken.
	EXPECT_FLOAT_EQ(Spider->TakeDamage(-5.f, FDamageEvent(), nullptr, nullptr), 0.f);
	EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Spider, 0.f, nullptr, nullptr, nullptr), 0.f);
	EXPECT_FLOAT_EQ(Spider->GetHealth(), 30.f);
	EXPECT_EQ(GetAudioRecordLog().Num(), Sounds);
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Spider, TEXT("OnDamaged")), 0);
}

TEST_F(FSpiderEnemyTest, ALethalHitKillsOnceEvenWhenMoreHitsFollow)
{
	ASpiderEnemy* Spider = FloorSpider();
	TArray<FString> Order;
	// Both hooks write to one list, which shows their order: the Blueprint event comes before the
	// death notification.
	FBlueprintEvents::SetHandler(ASpiderEnemy::StaticClass(), TEXT("OnDamaged"),
								 [&Order](FBlueprintEventCall&) { Order.Add(TEXT("OnDamaged")); });
	SpiderDiedNotification.AddLambda([&Order](ASpiderEnemy*) { Order.Add(TEXT("Died")); });
	UNiagaraFunctionLibrary::ResetSpawnRecords();
	// The full 50 is returned although only 30 health was left. The second hit finds a dying
	// spider and returns 0.
	EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Spider, 50.f, nullptr, Player(), nullptr), 50.f);
	EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Spider, 50.f, nullptr, Player(), nullptr), 0.f);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Dying);
	EXPECT_FLOAT_EQ(Spider->GetHealth(), 0.f);
	EXPECT_FALSE(Spider->IsAlive());
	EXPECT_EQ(Order, TArray<FString>({TEXT("OnDamaged"), TEXT("Died")}));
	EXPECT_EQ(Listener->Events.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("Died")); }).Num(), 1);
	EXPECT_EQ(HitVolumes(*Spider), TArray<float>({1.0f}));
	TArray<double> Scales = BloodScales(*Spider);
	ASSERT_GE(Scales.Num(), 1);
	// The killing hit bleeds at 1.8 times the size of an ordinary one.
	EXPECT_NEAR(Scales[0], 1.8, 1e-6);
	// With the hitbox off, later shots pass through the dying body.
	EXPECT_EQ(Spider->Hitbox->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Ballistic);
	EXPECT_FALSE(Spider->CrawlMovement->bFaceVelocityInAir);
}

// Exploded is final: Die must neither change the state back nor announce a death.
TEST_F(FSpiderEnemyTest, DieOnAnExplodedSpiderRaisesNothing)
{
	ASpiderEnemy* Spider = FloorSpider();
	Spider->Explode(false);
	Spider->Die();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_TRUE(
		Listener->Events.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("Died")); }).IsEmpty());
}

TEST_F(FSpiderEnemyTest, TheGoalKillBurstsTheKillerWhichStaysExploded)
{
	// The director clears the wave inside the notification, the killing spider included.
	ASpiderEnemy* Killer = FloorSpider();
	ASpiderEnemy* Other = SpawnSpider(FVector(300.0, 0.0, 40.0));
	Listener->bBurstAllOnDeath = true;
	// Emptied after both spawns, so the list holds only what the kill brings about.
	Listener->Events.Empty();
	UGameplayStatics::ApplyDamage(Killer, 100.f, nullptr, Player(), nullptr);
	EXPECT_EQ(Killer->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_EQ(Other->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_EQ(Listener->Events.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("Died")); }).Num(), 1);
	// The burst happens while the killer's own Die is still running. This entry would mean that
	// Die went on afterwards and put an exploded spider back to Dying.
	EXPECT_FALSE(Listener->Events.Contains(TEXT("State(Exploded,Dying)")));
	EXPECT_EQ(Killer->CrawlMovement->MoveMode, ESpiderMoveMode::None);
	// 12 frames are 0.2 s, by which time the exploded actor must be gone.
	Frames(12);
	EXPECT_FALSE(IsValid(Killer));
}

TEST_F(FSpiderEnemyTest, DieCalledOnAHealthySpiderThatIsBurstInsideTheNotificationEndsWithNoHealth)
{
	ASpiderEnemy* Spider = FloorSpider();
	Listener->bBurstAllOnDeath = true;
	Listener->Events.Empty();
	Spider->Die();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Exploded);
	// No damage was dealt here, so the 30 health it started with has to be cleared by the death
	// itself, even when the burst cuts in.
	EXPECT_FLOAT_EQ(Spider->GetHealth(), 0.f);
	EXPECT_FALSE(Spider->IsAlive());
	EXPECT_EQ(Listener->Events.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("Died")); }).Num(), 1);
}

// The spider has to count as dead before the notification goes out. Otherwise the inner Die would
// raise it again, and that one again, without end.
TEST_F(FSpiderEnemyTest, AListenerCallingDieCannotRaiseTheNotificationTwice)
{
	ASpiderEnemy* Spider = FloorSpider();
	int32 Raised = 0;
	SpiderDiedNotification.AddLambda(
		[&Raised](ASpiderEnemy* Dying)
		{
			++Raised;
			Dying->Die();
		});
	Spider->Die();
	EXPECT_EQ(Raised, 1);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Dying);
}

TEST_F(FSpiderEnemyTest, ADyingSpiderLandsGlowsSwellsAndExplodesAfterTheDelay)
{
	USkeletalMesh* SpiderMesh = LoadObject<USkeletalMesh>(nullptr, MeshPath);
	ASpiderEnemy* Spider =
		World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), FTransform(FVector(0.0, 0.0, 40.0)));
	Spider->Mesh->SetSkeletalMesh(SpiderMesh);
	Spider->FinishSpawning(FTransform(FVector(0.0, 0.0, 40.0)));
	Frames(30);
	UGameplayStatics::ApplyDamage(Spider, 100.f, nullptr, nullptr, nullptr);
	// Pushed off the floor at 80 cm/s, it lands on the floor again.
	ASSERT_TRUE(RunUntil([&] { return FAccess::DeathTimerArmed(*Spider); }, 2.f));
	const auto& MIDs = FAccess::BodyMIDs(*Spider);
	ASSERT_EQ(MIDs.Num(), 2);
	Frames(30); // half way to the explosion
	float Glow = 0.f;
	MIDs[0]->GetScalarParameterValue(TEXT("GlowIntensity"), Glow);
	EXPECT_GT(Glow, 2.4f);
	FLinearColor Color;
	MIDs[0]->GetVectorParameterValue(TEXT("GlowColor"), Color);
	EXPECT_EQ(Color, Spider->DeathGlowColor);
	EXPECT_GT(Spider->Mesh->GetRelativeScale3D().X, 1.0);
	// The swelling grows toward 1 + DyingSwell and must not pass it; the small extra allows for
	// rounding.
	EXPECT_LE(Spider->Mesh->GetRelativeScale3D().X, 1.0 + Spider->DyingSwell + 1e-6);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Dying);
	// About half a second of the delay is left, and 0.6 s gives a little room.
	ASSERT_TRUE(RunUntil([&] { return Spider->GetSpiderState() == ESpiderState::Exploded; }, 0.6f));
	EXPECT_TRUE(Spider->IsHidden());
}

TEST_F(FSpiderEnemyTest, AWallSlideWithoutLandingExplodesAfterSixSeconds)
{
	ASpiderEnemy* Spider = FloorSpider();
	// Sets the state without going through Die, so nothing pushes the spider off the floor.
	FAccess::SetState(*Spider, ESpiderState::Dying);
	// With no move mode it can never land, which leaves the time limit as the only way out. 355
	// frames are about 5.92 s and 10 more make 6.08 s, one on each side of 6 s.
	Spider->CrawlMovement->MoveMode = ESpiderMoveMode::None;
	Frames(355);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Dying);
	Frames(10);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Exploded);
}

TEST_F(FSpiderEnemyTest, TheHitFlashStartsAtFourAndFadesOverItsDuration)
{
	USkeletalMesh* SpiderMesh = LoadObject<USkeletalMesh>(nullptr, MeshPath);
	ASpiderEnemy* Spider =
		World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), FTransform(FVector(0.0, 0.0, 40.0)));
	Spider->Mesh->SetSkeletalMesh(SpiderMesh);
	Spider->FinishSpawning(FTransform(FVector(0.0, 0.0, 40.0)));
	UMaterialInstanceDynamic* Body = FAccess::BodyMIDs(*Spider)[0];
	UGameplayStatics::ApplyDamage(Spider, 1.f, nullptr, nullptr, nullptr);
	// A tick of zero length lets the spider write its glow before any of the flash time is used,
	// so the peak of 4 can be read.
	Frame(0.f);
	float Glow = 0.f;
	Body->GetScalarParameterValue(TEXT("GlowIntensity"), Glow);
	EXPECT_NEAR(Glow, 4.f, 1e-4f);
	FLinearColor Color;
	Body->GetVectorParameterValue(TEXT("GlowColor"), Color);
	EXPECT_EQ(Color, Spider->HitFlashColor);
	Frames(9); // 0.15 s
	// Nine steps add up to 0.15 s only within rounding, so one more makes sure that the flash is
	// over.
	Frame();
	Body->GetScalarParameterValue(TEXT("GlowIntensity"), Glow);
	EXPECT_FLOAT_EQ(Glow, 0.f);
}

// FloorSpider sets no mesh, so there are no material instances. The countdown belongs to updating
// their glow, and 0.5 s later the full 0.15 s is still there.
TEST_F(FSpiderEnemyTest, WithoutMaterialSlotsTheFlashDoesNotCountDown)
{
	ASpiderEnemy* Spider = FloorSpider();
	UGameplayStatics::ApplyDamage(Spider, 1.f, nullptr, nullptr, nullptr);
	Frames(30);
	EXPECT_FLOAT_EQ(FAccess::HitFlashRemaining(*Spider), 0.15f);
}

TEST_F(FSpiderEnemyTest, WithNoIdleTimeItCrawlsFromItsFirstTick)
{
	ASpiderEnemy* Spider =
		World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), FTransform(FVector(0.0, 0.0, 40.0)));
	// Must be changed before FinishSpawning, since the idle time counts from begin play.
	Spider->SpawnIdleTime = 0.f;
	Spider->FinishSpawning(FTransform(FVector(0.0, 0.0, 40.0)));
	Frame();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	EXPECT_FALSE(Spider->CrawlMovement->bHasGoal) << "the first crawl update runs on the next tick";
	Frame();
	EXPECT_TRUE(Spider->CrawlMovement->bHasGoal);
}

TEST_F(FSpiderEnemyTest, DebugDrawingChangesNothing)
{
	IConsoleVariable* Debug = IConsoleManager::Get().FindConsoleVariable(TEXT("spider.Debug"));
	ASSERT_NE(Debug, nullptr);
	// Both spiders get the same six personality draws, so any difference in where they end up
	// would come from the drawing.
	UE::Random::FScriptedRandom Script({100, 200, 300, 400, 500, 600});
	ASpiderEnemy* Plain = FloorSpider();
	Frames(60);
	const FVector PlainAt = Plain->GetActorLocation();
	// Removed before the second spider appears at the same spot, where the two could push each
	// other.
	Plain->Destroy();
	UE::Random::SetScript({100, 200, 300, 400, 500, 600});
	Debug->Set(1);
	FDebugDrawRecords::Reset();
	ASpiderEnemy* Drawn = FloorSpider();
	Frames(60);
	// Switched off before the checks, because a console variable is global and would stay on for
	// later tests.
	Debug->Set(0);
	// Shows that something was really drawn; without it the comparison of positions would prove
	// nothing.
	EXPECT_GT(FDebugDrawRecords::Get().Num(), 0);
	EXPECT_LT(FVector::Dist(Drawn->GetActorLocation(), PlainAt), 1e-6);
}
