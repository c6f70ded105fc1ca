/*
 * Lets rocks strike pawns, floors and walls in a headless world and checks what follows: point
 * damage to the actor hit, splash to others in range, one effect, one sound and one OnImpact
 * event, then the end of the rock. The first three tests fly the rock and poll a weak pointer
 * until it dies; the later ones raise the hit by hand and read the outcome at once. Results come
 * from the damage lists of the test actors, the recorded events and the global sound and effect
 * logs, which add up within a test unless it clears them.
 */
#include "RampageRockTestFixture.h"
#include "VectorChecks.h"

#include "Components/SphereComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "Sound/SoundBase.h"

#include <vector>

namespace
{
	const TCHAR* const HitWorldPath =
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_HitWorld.P_Rampage_Rock_HitWorld");
	const TCHAR* const HitCharacterPath = TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/"
											   "P_Rampage_Rock_HitCharacter.P_Rampage_Rock_HitCharacter");
	const TCHAR* const HitSoundPath = TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_01.SFX_RockImpact_01");

	/// The radial damage a test pawn (radius 40) centred at Center takes from the rock's splash at Origin.
	float ExpectedSplash(const FVector& Origin, const FVector& Center)
	{
		// Measured to the pawn's surface, not its centre, hence the radius taken off.
		const double Distance = (Center - Origin).Size() - 40.0;
		// Falls off in a straight line from 15 at the surface to nothing at 250: a centre 100 away
		// leaves a distance of 60 and a damage of 15 * (1 - 0.24) = 11.4. Nothing is clamped, so a
		// centre nearer than 40 or farther than 290 gives a meaningless value.
		return 15.f * (1.f - float(Distance) / 250.f);
	}

	/// Raises the rock's hit event as the engine does for a blocking hit of its sweep.
	void RaiseHit(ARampageRock* Rock, AActor* OtherActor, const FVector& ImpactPoint, const FVector& Normal)
	{
		FHitResult Hit;
		Hit.bBlockingHit = true;
		// Location is the centre of the swept shape, 35 short of the surface. Tests that call this
		// spawn the rock at that same spot.
		Hit.Location = ImpactPoint + Normal * 35.0;
		Hit.ImpactPoint = ImpactPoint;
		Hit.Normal = Normal;
		Hit.ImpactNormal = Normal;
		Hit.HitActor = OtherActor;
		UPrimitiveComponent* OtherComp =
			OtherActor ? Cast<UPrimitiveComponent>(OtherActor->GetRootComponent()) : nullptr;
		Hit.Component = OtherComp;
		// The broadcast runs the bound handlers before it returns, so callers can check the result
		// without running a frame.
		Rock->Collision->OnComponentHit.Broadcast(Rock->Collision, OtherActor, OtherComp, FVector::ZeroVector, Hit);
	}
} // namespace

TEST_F(FRampageRockWorldTest, ADirectHitDamagesThePawnAlongTheFlightAndSplashesTheOthers)
{
	// The thrower stands inside the splash too: seen from an impact near (-40, 0, 100) its surface
	// is about 94 away, so its empty damage list below shows that it is spared.
	ARockTestPawn* Thrower = SpawnPawn(FVector(-100.0, 120.0, 100.0), true);
	ARockTestPawn* Target = Player();
	Target->SetActorLocation(FVector(0.0, 0.0, 100.0));
	// Above and behind the impact, in the open.
	const FVector BystanderAt(-140.0, 0.0, 200.0);
	ARockTestPawn* Bystander = SpawnPawn(BystanderAt);
	// In range, but a wall stands between it and the impact.
	ARockTestPawn* Sheltered = SpawnPawn(FVector(-60.0, -160.0, 100.0));
	// The block fills y from -90 to -80, between the flight line at y = 0 and the sheltered pawn,
	// whose body reaches y = -120.
	SpawnBlock(FVector(-100.0, -85.0, 100.0), FVector(200.0, 5.0, 200.0));

	ARampageRock* Rock = SpawnRock(FVector(-500.0, 0.0, 100.0), Thrower);
	ASSERT_NE(Rock, nullptr);
	// The impact destroys the rock, so its end is watched through a weak pointer; the raw one
	// serves later for comparing addresses.
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	Rock->Launch(FVector(1500.0, 0.0, 60.0));
	UParticleSystemComponent::ResetSpawnRecords();
	ASSERT_TRUE(RunUntil([&]() { return !WeakRock.IsValid(); }, 1.f));

	ASSERT_EQ(Events.Num(), 1);
	const FRockTestEvent& Impact = Events[0];
	EXPECT_EQ(Impact.Name, TEXT("OnImpact"));
	EXPECT_TRUE(Impact.bHitPawn);
	EXPECT_TRUE(Impact.bSpent);
	EXPECT_EQ(Impact.Hit.GetActor(), Target);
	const FVector ImpactPoint = Impact.Hit.ImpactPoint;
	EXPECT_NEAR((ImpactPoint - Target->GetActorLocation()).Size(), 40.0, 0.5);

	// The point damage travels the way the rock flew into the pawn (falling a little by then).
	ASSERT_EQ(Target->Damage.Num(), 1);
	const FRockTestDamage& Direct = Target->Damage[0];
	EXPECT_EQ(Direct.TypeId, FPointDamageEvent::ClassID);
	EXPECT_FLOAT_EQ(Direct.Amount, 30.f);
	EXPECT_FLOAT_EQ(Direct.Taken, 30.f);
	// The event has to run while the rock still moves: a stopped rock would leave a zero velocity
	// and no direction to compare.
	ASSERT_GT(Impact.Velocity.Size(), 1000.0);
	EXPECT_LT(Impact.Velocity.Z, 100.0);
	ExpectVectorNear(Direct.ShotDirection, Impact.Velocity.GetSafeNormal(), 1e-9);
	EXPECT_EQ(Direct.Instigator, Thrower->GetController());
	// Keeps the comparison above from passing with null on both sides.
	EXPECT_NE(Direct.Instigator, nullptr);
	EXPECT_EQ(Direct.Causer, Rock);

	ASSERT_EQ(Bystander->Damage.Num(), 1);
	const FRockTestDamage& Splash = Bystander->Damage[0];
	EXPECT_EQ(Splash.TypeId, FRadialDamageEvent::ClassID);
	EXPECT_FLOAT_EQ(Splash.Amount, 15.f);
	// With the impact near (-40, 0, 100) the bystander's surface is about 101 away, which leaves
	// roughly 8.9 of the 15.
	EXPECT_NEAR(Splash.Taken, ExpectedSplash(ImpactPoint, BystanderAt), 0.01f);
	EXPECT_LT(Splash.Taken, 15.f);
	EXPECT_GT(Splash.Taken, 0.f);
	ExpectVectorNear(Splash.Origin, ImpactPoint, 1e-9);
	EXPECT_EQ(Splash.Instigator, Thrower->GetController());
	EXPECT_EQ(Splash.Causer, Rock);

	EXPECT_TRUE(Sheltered->Damage.IsEmpty());
	EXPECT_TRUE(Thrower->Damage.IsEmpty());

	const TArray<FParticleSpawnRecord> Effects = ParticleSpawns();
	ASSERT_EQ(Effects.Num(), 1);
	EXPECT_EQ(Effects[0].Template.Get(), Asset(HitCharacterPath));
	EXPECT_FALSE(Effects[0].bAttached);
	EXPECT_EQ(Effects[0].Location, ImpactPoint);
	EXPECT_EQ(Effects[0].Rotation, Impact.Hit.ImpactNormal.Rotation());
	EXPECT_TRUE(NiagaraSpawns().IsEmpty());

	const TArray<FAudioRecord> Sounds = SoundsPlayed();
	ASSERT_EQ(Sounds.Num(), 1);
	EXPECT_EQ(Sounds[0].Sound.Get(), Asset(HitSoundPath));
	EXPECT_EQ(Sounds[0].Location, ImpactPoint);
	EXPECT_EQ(Sounds[0].Rotation, FRotator::ZeroRotator);
	EXPECT_FLOAT_EQ(Sounds[0].Volume, 1.f);
	EXPECT_FLOAT_EQ(Sounds[0].Pitch, 1.f);
	EXPECT_FLOAT_EQ(Sounds[0].StartTime, 0.f);
}

TEST_F(FRampageRockWorldTest, AFloorHitDamagesTheFloorAndSplashesThePlayerBesideIt)
{
	ARockTestPawn* Thrower = SpawnPawn(FVector(-600.0, 0.0, 40.0), true);
	ARockTestBlock* Floor = SpawnBlock(FVector(0.0, 0.0, -50.0), FVector(1000.0, 1000.0, 50.0));
	ARockTestPawn* Target = Player();
	const FVector PlayerAt(120.0, 0.0, 40.0);
	// Standing on the floor, 126.5 from an impact at the origin; less the radius that is 86.5, so
	// about 9.8 of splash.
	Target->SetActorLocation(PlayerAt);

	// Thrown down from high enough that the floor blocks again before it arrives.
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 1500.0), Thrower);
	ASSERT_NE(Rock, nullptr);
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	Rock->Launch(FVector(0.0, 0.0, -300.0));
	UParticleSystemComponent::ResetSpawnRecords();
	ASSERT_TRUE(RunUntil([&]() { return !WeakRock.IsValid(); }, 3.f));

	ASSERT_EQ(Events.Num(), 1);
	EXPECT_FALSE(Events[0].bHitPawn);
	EXPECT_EQ(Events[0].Hit.GetActor(), Floor);
	const FVector ImpactPoint = Events[0].Hit.ImpactPoint;
	EXPECT_NEAR(ImpactPoint.Z, 0.0, 0.2);

	ASSERT_EQ(Floor->Damage.Num(), 1);
	EXPECT_EQ(Floor->Damage[0].TypeId, FPointDamageEvent::ClassID);
	EXPECT_FLOAT_EQ(Floor->Damage[0].Amount, 30.f);
	ExpectVectorNear(Floor->Damage[0].ShotDirection, FVector(0.0, 0.0, -1.0), 1e-9);

	ASSERT_EQ(Target->Damage.Num(), 1);
	EXPECT_EQ(Target->Damage[0].TypeId, FRadialDamageEvent::ClassID);
	EXPECT_NEAR(Target->Damage[0].Taken, ExpectedSplash(ImpactPoint, PlayerAt), 0.01f);

	const TArray<FParticleSpawnRecord> Effects = ParticleSpawns();
	ASSERT_EQ(Effects.Num(), 1);
	EXPECT_EQ(Effects[0].Template.Get(), Asset(HitWorldPath));
	EXPECT_EQ(Effects[0].Location, ImpactPoint);
	// An upward normal turns into a pitch of 90. Yaw has no meaning when looking straight up, so
	// it is left unchecked.
	EXPECT_NEAR(Effects[0].Rotation.Pitch, 90.0, 1e-6);
	EXPECT_NEAR(Effects[0].Rotation.Roll, 0.0, 1e-9);
	ASSERT_EQ(SoundsPlayed().Num(), 1);
	EXPECT_EQ(SoundsPlayed()[0].Sound.Get(), Asset(HitSoundPath));
}

TEST_F(FRampageRockWorldTest, TheRockFliesThroughItsThrowerAndHitsWhatLiesBeyond)
{
	ARockTestPawn* Thrower = SpawnPawn(FVector(-300.0, 0.0, 100.0), true);
	// World-dynamic: world-static geometry would still let the fresh rock through.
	ARockTestBlock* Wall = SpawnBlock(FVector(200.0, 0.0, 100.0), FVector(20.0, 500.0, 500.0), ECC_WorldDynamic);
	ARampageRock* Rock = SpawnRock(FVector(-500.0, 0.0, 100.0), Thrower);
	ASSERT_NE(Rock, nullptr);
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	Rock->Launch(FVector(2000.0, 0.0, 0.0));
	ASSERT_TRUE(RunUntil([&]() { return !WeakRock.IsValid(); }, 1.f));
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0].Hit.GetActor(), Wall);
	// The wall's near face is at x = 180, 480 from the thrower and out of splash reach, so damage
	// here could only come from the rock striking it on the way.
	EXPECT_TRUE(Thrower->Damage.IsEmpty());
	EXPECT_EQ(Wall->Damage.Num(), 1);
}

// The hit actor is compared with the thrower as a plain pointer and a match is ignored, which is
// why null against null leaves the rock unspent.
TEST_F(FRampageRockWorldTest, HitsWithoutAnActorOrOnTheThrowerFollowThePointerRule)
{
	struct FCase
	{
		const char* Name;
		bool bThrower;
		/// 0: no actor hit; 1: the thrower itself.
		int32 Other;
		bool bSpends;
	};
	const std::vector<FCase> Cases = {
		{"no actor and no thrower compare equal", false, 0, false},
		{"the thrower itself", true, 1, false},
		{"no actor on a thrown rock", true, 0, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Events.Reset();
		GetAudioRecordLog().Reset();
		UParticleSystemComponent::ResetSpawnRecords();
		const FVector ImpactPoint(0.0, 3000.0, 0.0);
		// 400 above the impact puts the thrower out of splash range, while the nearby pawn's
		// surface is only 60 away.
		ARockTestPawn* Thrower = Case.bThrower ? SpawnPawn(ImpactPoint + FVector(0.0, 0.0, 400.0), true) : nullptr;
		ARockTestPawn* Nearby = SpawnPawn(ImpactPoint + FVector(100.0, 0.0, 0.0));
		ARampageRock* Rock = SpawnRock(ImpactPoint + FVector(-35.0, 0.0, 0.0), Thrower);
		ASSERT_NE(Rock, nullptr);
		TWeakObjectPtr<ARampageRock> WeakRock(Rock);
		RaiseHit(Rock, Case.Other == 1 ? static_cast<AActor*>(Thrower) : nullptr, ImpactPoint, FVector(-1.0, 0.0, 0.0));
		EXPECT_EQ(WeakRock.IsValid(), !Case.bSpends);
		EXPECT_EQ(Events.Num(), Case.bSpends ? 1 : 0);
		EXPECT_EQ(SoundsPlayed().Num(), Case.bSpends ? 1 : 0);
		EXPECT_EQ(Nearby->Damage.Num(), Case.bSpends ? 1 : 0);
		EXPECT_EQ(ParticleSpawns().Num(), Case.bSpends ? 1 : 0);
		if (Case.bSpends)
		{
			EXPECT_FALSE(Events[0].bHitPawn);
			EXPECT_EQ(ParticleSpawns()[0].Template.Get(), Asset(HitWorldPath));
			EXPECT_EQ(Nearby->Damage[0].TypeId, FRadialDamageEvent::ClassID);
			EXPECT_EQ(Nearby->Damage[0].Instigator, Thrower->GetController());
		}
		else
		{
			EXPECT_FALSE(FRampageRockTestAccess::IsSpent(*Rock));
			// An ignored hit leaves the rock alive, so it is removed before the next case.
			Rock->Destroy();
		}
		if (Thrower)
		{
			EXPECT_TRUE(Thrower->Damage.IsEmpty());
		}
	}
}

TEST_F(FRampageRockWorldTest, DamageSettingsAndMissingAssetsSkipTheirSteps)
{
	struct FCase
	{
		const char* Name;
		float DirectDamage;
		float SplashDamage;
		float SplashRadius;
		bool bNoEffect;
		bool bNoSound;
		int32 Direct;
		int32 Splash;
	};
	// The bystander's surface is 150 - 40 = 110 from the impact: inside a radius of 250, outside
	// one of 80.
	const std::vector<FCase> Cases = {
		{"everything", 30.f, 15.f, 250.f, false, false, 1, 1},
		{"no direct damage", 0.f, 15.f, 250.f, false, false, 0, 1},
		{"no splash damage", 30.f, 0.f, 250.f, false, false, 1, 0},
		{"no splash radius", 30.f, 15.f, 0.f, false, false, 1, 0},
		{"a smaller splash misses the bystander", 30.f, 15.f, 80.f, false, false, 1, 0},
		{"no impact effect", 30.f, 15.f, 250.f, true, false, 1, 1},
		{"no impact sound", 30.f, 15.f, 250.f, false, true, 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Events.Reset();
		GetAudioRecordLog().Reset();
		UParticleSystemComponent::ResetSpawnRecords();
		const FVector ImpactPoint(0.0, -3000.0, 0.0);
		ARockTestPawn* Target = SpawnPawn(ImpactPoint + FVector(40.0, 0.0, 0.0));
		ARockTestPawn* Bystander = SpawnPawn(ImpactPoint + FVector(0.0, 150.0, 0.0));
		ARampageRock* Rock = SpawnRock(ImpactPoint + FVector(-35.0, 0.0, 0.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		Rock->DirectDamage = Case.DirectDamage;
		Rock->SplashDamage = Case.SplashDamage;
		Rock->SplashRadius = Case.SplashRadius;
		if (Case.bNoEffect)
		{
			Rock->HitCharacterFX = nullptr;
		}
		if (Case.bNoSound)
		{
			Rock->HitSound = nullptr;
		}
		RaiseHit(Rock, Target, ImpactPoint, FVector(-1.0, 0.0, 0.0));
		// Destroyed but not yet collected, as no frame has run, so the raw pointer can still be
		// tested.
		EXPECT_FALSE(IsValid(Rock));
		// The target touches the impact point yet never gets a second entry, and gets none when
		// direct damage is off: the actor hit is left out of the splash.
		EXPECT_EQ(Target->Damage.Num(), Case.Direct);
		EXPECT_EQ(Bystander->Damage.Num(), Case.Splash);
		EXPECT_EQ(ParticleSpawns().Num(), Case.bNoEffect ? 0 : 1);
		EXPECT_EQ(SoundsPlayed().Num(), Case.bNoSound ? 0 : 1);
		ASSERT_EQ(Events.Num(), 1);
		EXPECT_TRUE(Events[0].bHitPawn);
		Target->Destroy();
		Bystander->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, ASecondHitEventAfterTheFirstDoesNothing)
{
	const FVector ImpactPoint(0.0, 0.0, 3000.0);
	ARockTestPawn* Target = SpawnPawn(ImpactPoint + FVector(40.0, 0.0, 0.0));
	ARampageRock* Rock = SpawnRock(ImpactPoint + FVector(-35.0, 0.0, 0.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	RaiseHit(Rock, Target, ImpactPoint, FVector(-1.0, 0.0, 0.0));
	// The engine may still deliver a hit it found in the same sweep; the handler is reached directly.
	struct
	{
		// ProcessEvent reads its arguments as raw memory, so these members must keep the order and
		// types of the handler's parameters.
		UPrimitiveComponent* HitComp;
		AActor* OtherActor;
		UPrimitiveComponent* OtherComp;
		FVector NormalImpulse;
		FHitResult Hit;
	} Parms{Rock->Collision, Target, Target->Body, FVector::ZeroVector, FHitResult()};
	Parms.Hit.ImpactPoint = ImpactPoint;
	Rock->ProcessEvent(Rock->FindFunction(FName(TEXT("HandleHit"))), &Parms);
	EXPECT_EQ(Target->Damage.Num(), 1);
	EXPECT_EQ(SoundsPlayed().Num(), 1);
	EXPECT_EQ(ParticleSpawns().Num(), 1);
	EXPECT_EQ(Events.Num(), 1);
}
