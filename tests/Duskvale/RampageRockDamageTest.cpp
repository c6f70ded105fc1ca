#include "RampageRockTestFixture.h"

#include "Components/SphereComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

#include <limits>
#include <vector>

namespace
{
	const TCHAR* const HitWorldPath =
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_HitWorld.P_Rampage_Rock_HitWorld");
	const TCHAR* const BreakSoundPath = TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_02.SFX_RockImpact_02");

	enum class EThrower
	{
		/// A pawn with a controller of its own (the boss in play).
		Controlled,
		/// A pawn without a controller.
		Uncontrolled,
		/// No instigator at all.
		None,
	};

	enum class EWho
	{
		None,
		Player,
		PlayerController,
		Thrower,
		ThrowerController,
		Rock,
	};
} // namespace

class FRampageRockDamageTest : public FRampageRockWorldTest
{
protected:
	AActor* Resolve(EWho Who, APawn* Thrower, ARampageRock* Rock) const
	{
		switch (Who)
		{
			case EWho::Player:
				return Player();
			case EWho::PlayerController:
				return PC();
			case EWho::Thrower:
				return Thrower;
			case EWho::ThrowerController:
				return Thrower ? Thrower->GetController() : nullptr;
			case EWho::Rock:
				return Rock;
			default:
				return nullptr;
		}
	}

	APawn* SpawnThrower(EThrower Kind, const FVector& Location)
	{
		if (Kind == EThrower::None)
		{
			return nullptr;
		}
		return SpawnPawn(Location, Kind == EThrower::Controlled);
	}
};

TEST_F(FRampageRockDamageTest, WhoCanHurtTheRock)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		const char* Name;
		EThrower Thrower;
		float Amount;
		EWho Controller;
		EWho Causer;
		float Taken;
	};
	using enum EWho;
	const std::vector<FCase> Cases = {
		{"the player's shot", EThrower::Controlled, 5.f, PlayerController, Player, 5.f},
		{"damage the rock causes itself", EThrower::Controlled, 5.f, PlayerController, Rock, 0.f},
		{"the thrower's own damage", EThrower::Controlled, 5.f, PlayerController, Thrower, 0.f},
		{"damage instigated by the thrower's controller", EThrower::Controlled, 5.f, ThrowerController, Player, 0.f},
		{"uncontrolled damage to a controlled thrower's rock", EThrower::Controlled, 5.f, None, Player, 5.f},
		{"uncontrolled damage to an uncontrolled thrower's rock", EThrower::Uncontrolled, 5.f, None, Player, 0.f},
		{"uncontrolled damage without a causer, uncontrolled thrower", EThrower::Uncontrolled, 5.f, None, None, 0.f},
		{"the player's shot at an uncontrolled thrower's rock", EThrower::Uncontrolled, 5.f, PlayerController, Player,
		 5.f},
		{"uncontrolled damage to a rock without thrower", EThrower::None, 5.f, None, Player, 5.f},
		{"a causer-less hit on a rock without thrower", EThrower::None, 5.f, None, None, 5.f},
		{"the rock's own damage without thrower", EThrower::None, 5.f, None, Rock, 0.f},
		{"negative damage", EThrower::Controlled, -5.f, PlayerController, Player, 0.f},
		{"not a number", EThrower::Controlled, NaN, PlayerController, Player, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		APawn* Thrower = SpawnThrower(Case.Thrower, FVector(0.0, 500.0, 0.0));
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 500.0), Thrower);
		ASSERT_NE(Rock, nullptr);
		AController* Controller = Cast<AController>(Resolve(Case.Controller, Thrower, Rock));
		AActor* Causer = Resolve(Case.Causer, Thrower, Rock);
		const float Taken = UGameplayStatics::ApplyDamage(Rock, Case.Amount, Controller, Causer, nullptr);
		EXPECT_FLOAT_EQ(Taken, Case.Taken);
		EXPECT_FLOAT_EQ(Rock->GetHealth(), 20.f - Case.Taken);
		EXPECT_TRUE(IsValid(Rock));
		Rock->Destroy();
		if (Thrower)
		{
			Thrower->Destroy();
		}
	}
}

TEST_F(FRampageRockDamageTest, ShotsAddUpAndBreakTheRockWhereItIs)
{
	struct FCase
	{
		const char* Name;
		std::vector<float> Shots;
		/// Health after each shot that leaves the rock whole.
		std::vector<float> Health;
		bool bNoEffect;
		bool bNoSound;
	};
	const std::vector<FCase> Cases = {
		{"three shots", {8.f, 8.f, 4.f}, {12.f, 4.f}, false, false},
		{"one heavy shot", {25.f}, {}, false, false},
		{"without break effect", {20.f}, {}, true, false},
		{"without break sound", {20.f}, {}, false, true},
	};
	ARockTestPawn* Thrower = SpawnPawn(FVector(0.0, 500.0, 0.0), true);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Events.Reset();
		GetAudioRecordLog().Reset();
		UParticleSystemComponent::ResetSpawnRecords();
		const FVector Where(300.0, 100.0, 700.0);
		ARampageRock* Rock = SpawnRock(Where, Thrower);
		ASSERT_NE(Rock, nullptr);
		if (Case.bNoEffect)
		{
			Rock->BreakFX = nullptr;
		}
		if (Case.bNoSound)
		{
			Rock->BreakSound = nullptr;
		}
		for (size_t Index = 0; Index < Case.Shots.size(); ++Index)
		{
			const float Taken = UGameplayStatics::ApplyDamage(Rock, Case.Shots[Index], PC(), Player(), nullptr);
			EXPECT_FLOAT_EQ(Taken, Case.Shots[Index]);
			if (Index < Case.Health.size())
			{
				EXPECT_FLOAT_EQ(Rock->GetHealth(), Case.Health[Index]);
				EXPECT_TRUE(IsValid(Rock));
				EXPECT_TRUE(Events.IsEmpty());
			}
		}
		EXPECT_FALSE(IsValid(Rock));
		ASSERT_EQ(Events.Num(), 1);
		EXPECT_EQ(Events[0].Name, TEXT("OnBroken"));
		EXPECT_EQ(Events[0].BrokenBy, Player());
		EXPECT_FALSE(Events[0].bSpent);

		const TArray<FParticleSpawnRecord> Effects = ParticleSpawns();
		ASSERT_EQ(Effects.Num(), Case.bNoEffect ? 0 : 1);
		for (const FParticleSpawnRecord& Effect : Effects)
		{
			EXPECT_EQ(Effect.Template.Get(), Asset(HitWorldPath));
			EXPECT_EQ(Effect.Location, Where);
			EXPECT_EQ(Effect.Rotation, FRotator::ZeroRotator);
		}
		const TArray<FAudioRecord> Sounds = SoundsPlayed();
		ASSERT_EQ(Sounds.Num(), Case.bNoSound ? 0 : 1);
		for (const FAudioRecord& Sound : Sounds)
		{
			EXPECT_EQ(Sound.Sound.Get(), Asset(BreakSoundPath));
			EXPECT_EQ(Sound.Location, Where);
			EXPECT_EQ(Sound.Rotation, FRotator::ZeroRotator);
			EXPECT_FLOAT_EQ(Sound.Volume, 1.f);
			EXPECT_FLOAT_EQ(Sound.Pitch, 1.f);
		}
		// Spent: nothing more reaches it.
		EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Rock, 5.f, PC(), Player(), nullptr), 0.f);
		Rock->Break();
		EXPECT_EQ(ParticleSpawns().Num(), Effects.Num());
		EXPECT_EQ(SoundsPlayed().Num(), Sounds.Num());
	}
}

TEST_F(FRampageRockDamageTest, AnOnBrokenHandlerThatBreaksTheRockGetsOneEffectAndOneSound)
{
	OnBrokenHandler = [](ARampageRock* Rock) { Rock->Break(); };
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 700.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	EXPECT_FLOAT_EQ(UGameplayStatics::ApplyDamage(Rock, 30.f, PC(), Player(), nullptr), 30.f);
	EXPECT_FALSE(IsValid(Rock));
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(ParticleSpawns().Num(), 1);
	EXPECT_EQ(SoundsPlayed().Num(), 1);
}

TEST_F(FRampageRockDamageTest, BreakEndsTheRockOnceWithoutTheBrokenEvent)
{
	ARampageRock* Rock = SpawnRock(FVector(50.0, 0.0, 700.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	Rock->Break();
	EXPECT_FALSE(IsValid(Rock));
	EXPECT_TRUE(Events.IsEmpty());
	ASSERT_EQ(ParticleSpawns().Num(), 1);
	EXPECT_EQ(ParticleSpawns()[0].Location, FVector(50.0, 0.0, 700.0));
	ASSERT_EQ(SoundsPlayed().Num(), 1);
	Rock->Break();
	EXPECT_EQ(ParticleSpawns().Num(), 1);
	EXPECT_EQ(SoundsPlayed().Num(), 1);
}

TEST_F(FRampageRockDamageTest, ThePlayersShotBreaksARockInFlight)
{
	ARockTestPawn* Thrower = SpawnPawn(FVector(-800.0, 0.0, 100.0), true);
	ARampageRock* Rock = SpawnRock(FVector(-700.0, 0.0, 100.0), Thrower);
	ASSERT_NE(Rock, nullptr);
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	Rock->Launch(FVector(600.0, 0.0, 300.0));
	Frames(20);
	ASSERT_TRUE(WeakRock.IsValid());
	const FVector Where = Rock->GetActorLocation();
	UParticleSystemComponent::ResetSpawnRecords();
	// A shot as the weapon fires it: point damage along the line of fire.
	FHitResult Hit(Rock, Rock->Collision.Get(), Where, FVector(-1.0, 0.0, 0.0));
	EXPECT_FLOAT_EQ(
		UGameplayStatics::ApplyPointDamage(Rock, 20.f, FVector(1.0, 0.0, 0.0), Hit, PC(), Player(), nullptr), 20.f);
	EXPECT_FALSE(WeakRock.IsValid());
	ASSERT_EQ(ParticleSpawns().Num(), 1);
	EXPECT_EQ(ParticleSpawns()[0].Location, Where);
	// The boss's own splash never breaks its rocks.
	ARampageRock* Second = SpawnRock(FVector(-700.0, 0.0, 100.0), Thrower);
	ASSERT_NE(Second, nullptr);
	UGameplayStatics::ApplyRadialDamage(Thrower, 100.f, Second->GetActorLocation(), 300.f, nullptr, {}, Thrower,
										Thrower->GetController(), true);
	EXPECT_TRUE(IsValid(Second));
	EXPECT_FLOAT_EQ(Second->GetHealth(), 20.f);
}
