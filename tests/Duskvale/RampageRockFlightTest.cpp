#include "RampageRockTestFixture.h"
#include "VectorChecks.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "NiagaraSystem.h"
#include "Headless/CollisionQueryLog.h"
#include "TimerManager.h"

#include <cmath>
#include <vector>

namespace
{
	constexpr float Step = 1.f / 60.f;

	/// The angle between two rotations, degrees.
	double AngleBetween(const FQuat& A, const FQuat& B)
	{
		const double Dot = FMath::Min(1.0, FMath::Abs(A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W));
		return FMath::RadiansToDegrees(2.0 * std::acos(Dot));
	}
} // namespace

TEST_F(FRampageRockWorldTest, BeforeLaunchTheRockHangsWhereItWasSpawnedAndSpins)
{
	const FVector Start(100.0, 200.0, 500.0);
	ARampageRock* Rock = SpawnRock(Start, nullptr);
	ASSERT_NE(Rock, nullptr);
	Frames(30);
	EXPECT_EQ(Rock->GetActorLocation(), Start);
	EXPECT_FALSE(Rock->Movement->IsActive());
	EXPECT_NEAR(AngleBetween(Rock->Mesh->GetRelativeTransform().GetRotation(), FQuat::Identity), 180.0, 1e-3);
	EXPECT_TRUE(ParticleSpawns().IsEmpty());
}

TEST_F(FRampageRockWorldTest, FlightFollowsTheReducedGravityOfTheWorldSettings)
{
	struct FCase
	{
		const char* Name;
		bool bOverride;
		float WorldGravityZ;
		float RockGravityZ;
	};
	const std::vector<FCase> Cases = {
		{"project default gravity", false, 0.f, -588.f},
		{"the level's own gravity", true, -490.f, -294.f},
		{"no gravity", true, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AWorldSettings* Settings = World()->GetWorldSettings();
		ASSERT_NE(Settings, nullptr);
		Settings->bGlobalGravitySet = Case.bOverride;
		Settings->GlobalGravityZ = Case.WorldGravityZ;

		const FVector Start(0.0, 0.0, 2000.0);
		const FVector Velocity(300.0, -150.0, 400.0);
		ARampageRock* Rock = SpawnRock(Start, nullptr);
		ASSERT_NE(Rock, nullptr);
		EXPECT_FLOAT_EQ(Rock->GetEffectiveGravityZ(), Case.RockGravityZ);
		Rock->Launch(Velocity);
		EXPECT_TRUE(Rock->Movement->IsActive());
		EXPECT_EQ(Rock->Movement->Velocity, Velocity);

		Frames(30);
		const double T = 30.0 * double(Step);
		const FVector Gravity(0.0, 0.0, Case.RockGravityZ);
		ExpectVectorNear(Rock->GetActorLocation(), Start + Velocity * T + Gravity * (0.5 * T * T), 0.05);
		ExpectVectorNear(Rock->Movement->Velocity, Velocity + Gravity * T, 0.05);
		// The projectile does not turn the rock; only the mesh spins.
		EXPECT_EQ(Rock->Collision->GetComponentRotation(), FRotator::ZeroRotator);
		Rock->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, TheMeshSpinsAboutItsAxisInItsOwnFrame)
{
	struct FCase
	{
		const char* Name;
		float SpinSpeed;
		int32 Frames;
		/// Signed turn about SpinAxis, degrees.
		double Degrees;
	};
	const std::vector<FCase> Cases = {
		{"a quarter turn in a quarter second", 360.f, 15, 90.0},
		{"backwards at half speed", -180.f, 15, -45.0},
		{"a stopped spin", 0.f, 15, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 800.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		Rock->SpinSpeed = Case.SpinSpeed;
		Rock->Launch(FVector(0.0, 0.0, 200.0));
		Frames(Case.Frames);
		const FVector Axis = FRampageRockTestAccess::SpinAxis(*Rock);
		const FQuat Expected(Axis, FMath::DegreesToRadians(Case.Degrees));
		EXPECT_NEAR(AngleBetween(Rock->Mesh->GetRelativeTransform().GetRotation(), Expected), 0.0, 0.05);
		EXPECT_EQ(Rock->Collision->GetComponentRotation(), FRotator::ZeroRotator);
		Rock->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, LaunchAttachesTheTrailOfItsKindToTheMesh)
{
	struct FCase
	{
		const char* Name;
		/// 0 legacy (the content's), 1 Niagara, 2 another kind, 3 none; 4 the content's on a rock without mesh.
		int32 Kind;
		int32 Legacy;
		int32 Niagara;
	};
	const std::vector<FCase> Cases = {
		{"legacy trail", 0, 1, 0}, {"Niagara trail", 1, 0, 1}, {"another kind", 2, 0, 0},
		{"no trail", 3, 0, 0},	   {"no mesh", 4, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UParticleSystemComponent::ResetSpawnRecords();
		UNiagaraFunctionLibrary::ResetSpawnRecords();
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 800.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		UStaticMeshComponent* Mesh = Rock->Mesh;
		switch (Case.Kind)
		{
			case 1:
				Rock->TrailFX = NewObject<UNiagaraSystem>();
				break;
			case 2:
				Rock->TrailFX = NewObject<URockTestOtherEffect>();
				break;
			case 3:
				Rock->TrailFX = nullptr;
				break;
			case 4:
				Rock->Mesh = nullptr;
				break;
			default:
				break;
		}
		Rock->Launch(FVector(100.0, 0.0, 0.0));
		const TArray<FParticleSpawnRecord> Particles = ParticleSpawns();
		const TArray<FNiagaraSpawnRecord> Systems = NiagaraSpawns();
		ASSERT_EQ(Particles.Num(), Case.Legacy);
		ASSERT_EQ(Systems.Num(), Case.Niagara);
		for (const FParticleSpawnRecord& Spawn : Particles)
		{
			EXPECT_EQ(Spawn.Template.Get(), Rock->TrailFX);
			EXPECT_TRUE(Spawn.bAttached);
			EXPECT_EQ(Spawn.AttachedTo.Get(), Mesh);
			EXPECT_EQ(Spawn.AttachPointName, NAME_None);
			EXPECT_EQ(Spawn.Location, FVector::ZeroVector);
			EXPECT_EQ(Spawn.Rotation, FRotator::ZeroRotator);
			EXPECT_EQ(Spawn.Scale, FVector(1.0));
			EXPECT_EQ(Spawn.LocationType, EAttachLocation::KeepRelativeOffset);
			EXPECT_TRUE(Spawn.bAutoDestroy);
			EXPECT_TRUE(Spawn.bAutoActivate);
			EXPECT_EQ(Spawn.PoolingMethod, EPSCPoolMethod::None);
		}
		for (const FNiagaraSpawnRecord& Spawn : Systems)
		{
			EXPECT_EQ(Spawn.System.Get(), Rock->TrailFX);
			EXPECT_TRUE(Spawn.bAttached);
			EXPECT_EQ(Spawn.AttachedTo.Get(), Mesh);
			EXPECT_EQ(Spawn.AttachPointName, NAME_None);
			EXPECT_EQ(Spawn.Location, FVector::ZeroVector);
			EXPECT_EQ(Spawn.Rotation, FRotator::ZeroRotator);
			EXPECT_EQ(Spawn.LocationType, EAttachLocation::SnapToTarget);
			EXPECT_TRUE(Spawn.bAutoDestroy);
			EXPECT_TRUE(Spawn.bAutoActivate);
			EXPECT_EQ(Spawn.PoolingMethod, ENCPoolMethod::None);
			EXPECT_TRUE(Spawn.bPreCullCheck);
		}
		Rock->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, ARockReleasedInsideTheFloorPassesThroughUntilClearThenLandsOnIt)
{
	// A thick slab whose top is z = 0. Rising at 800 cm/s from 500 cm deep under 0.6 g, the rock is still in the
	// slab at 1 s (centre 6 cm above the top, sphere 29 cm into it), clear at about 1.19 s, and lands at about
	// 1.54 s.
	ARockTestBlock* Floor = SpawnBlock(FVector(0.0, 0.0, -1000.0), FVector(2000.0, 2000.0, 1000.0));
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, -500.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	SetCollisionQueryRecording(true);
	Rock->Launch(FVector(0.0, 0.0, 800.0));
	EXPECT_EQ(Rock->Collision->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Ignore);
	EXPECT_TRUE(World()->GetTimerManager().IsTimerActive(FRampageRockTestAccess::FloorRestoreTimer(*Rock)));

	double ClearedAt = -1.0;
	const double LaunchTime = World()->GetTimeSeconds();
	for (int32 Index = 0; Index < 60 && WeakRock.IsValid(); ++Index)
	{
		Frame();
		EXPECT_EQ(Rock->Collision->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Ignore);
	}
	ASSERT_TRUE(WeakRock.IsValid()) << "hit the floor from inside";
	int32 Checks = 0;
	while (WeakRock.IsValid() && World()->GetTimeSeconds() - LaunchTime < 3.0)
	{
		Frame();
		if (WeakRock.IsValid() && ClearedAt < 0.0 &&
			Rock->Collision->GetCollisionResponseToChannel(ECC_WorldStatic) == ECR_Block)
		{
			ClearedAt = World()->GetTimeSeconds() - LaunchTime;
			const double Bottom = Rock->GetActorLocation().Z - 35.0;
			EXPECT_GE(Bottom, 0.0) << "blocking again while still inside";
		}
	}
	for (int32 Index = 0; Index < GetCollisionQueryLog().Num(); ++Index)
	{
		const FCollisionQueryRecord& Record = GetCollisionQueryLog()[Index];
		if (Record.TraceTag == FName(TEXT("RampageRockOverlap")))
		{
			EXPECT_EQ(Record.Kind, ECollisionQueryKind::Overlap);
			++Checks;
		}
	}
	// First check at 1 s, then one every 0.05 s while the sphere is still in the slab.
	EXPECT_GE(ClearedAt, 1.18);
	EXPECT_LE(ClearedAt, 1.27);
	EXPECT_GE(Checks, 4);
	EXPECT_LE(Checks, 6);

	EXPECT_FALSE(WeakRock.IsValid());
	ASSERT_EQ(Floor->Damage.Num(), 1);
	EXPECT_EQ(Floor->Damage[0].TypeId, FPointDamageEvent::ClassID);
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0].Name, TEXT("OnImpact"));
	EXPECT_FALSE(Events[0].bHitPawn);
	EXPECT_NEAR(Events[0].Hit.ImpactPoint.Z, 0.0, 0.2);
	EXPECT_NEAR(Events[0].Hit.ImpactNormal.Z, 1.0, 1e-6);
}

TEST_F(FRampageRockWorldTest, WhilePassingTheFloorPawnsAndDynamicObjectsStillStopTheRock)
{
	struct FCase
	{
		const char* Name;
		bool bPawn;
	};
	for (const FCase& Case : {FCase{"a pawn", true}, FCase{"a world-dynamic object", false}})
	{
		SCOPED_TRACE(Case.Name);
		Events.Reset();
		ARockTestBlock* Floor = SpawnBlock(FVector(0.0, 0.0, -1000.0), FVector(500.0, 500.0, 1000.0));
		AActor* Obstacle =
			Case.bPawn ? static_cast<AActor*>(SpawnPawn(FVector(0.0, 0.0, 200.0)))
					   : static_cast<AActor*>(SpawnBlock(FVector(0.0, 0.0, 200.0), FVector(50.0), ECC_WorldDynamic));
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, -20.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		TWeakObjectPtr<ARampageRock> WeakRock(Rock);
		Rock->Launch(FVector(0.0, 0.0, 600.0));
		EXPECT_TRUE(RunUntil([&]() { return !WeakRock.IsValid(); }, 0.9f));
		ASSERT_EQ(Events.Num(), 1);
		EXPECT_EQ(Events[0].Hit.GetActor(), Obstacle);
		EXPECT_EQ(Events[0].bHitPawn, Case.bPawn);
		Floor->Destroy();
		Obstacle->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, WithoutFloorIgnoreTheFloorBlocksAtOnce)
{
	ARockTestBlock* Floor = SpawnBlock(FVector(0.0, 0.0, -100.0), FVector(500.0, 500.0, 100.0));
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 200.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	TWeakObjectPtr<ARampageRock> WeakRock(Rock);
	Rock->FloorIgnoreTime = 0.f;
	Rock->Launch(FVector(0.0, 0.0, -1200.0));
	EXPECT_EQ(Rock->Collision->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
	EXPECT_FALSE(World()->GetTimerManager().IsTimerActive(FRampageRockTestAccess::FloorRestoreTimer(*Rock)));
	EXPECT_TRUE(RunUntil([&]() { return !WeakRock.IsValid(); }, 0.5f));
	ASSERT_EQ(Floor->Damage.Num(), 1);
}

TEST_F(FRampageRockWorldTest, ARockThatHitsNothingIsGoneEightSecondsAfterItsSpawnSilently)
{
	struct FCase
	{
		const char* Name;
		bool bLaunch;
	};
	for (const FCase& Case : {FCase{"launched after two seconds", true}, FCase{"never launched", false}})
	{
		SCOPED_TRACE(Case.Name);
		GetAudioRecordLog().Reset();
		UParticleSystemComponent::ResetSpawnRecords();
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 5000.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		TWeakObjectPtr<ARampageRock> WeakRock(Rock);
		Frames(120);
		if (Case.bLaunch)
		{
			Rock->Launch(FVector(0.0, 300.0, 300.0));
		}
		// 7.83 s after the spawn.
		Frames(6 * 60 - 10);
		EXPECT_TRUE(WeakRock.IsValid());
		Frames(20);
		EXPECT_FALSE(WeakRock.IsValid());
		EXPECT_TRUE(SoundsPlayed().IsEmpty());
		// Only the trail, if launched.
		EXPECT_EQ(ParticleSpawns().Num(), Case.bLaunch ? 1 : 0);
		EXPECT_TRUE(Events.IsEmpty());
	}
}
