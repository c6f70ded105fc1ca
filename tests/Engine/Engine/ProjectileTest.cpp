/*
 * Flies a small sphere through a world of blocking boxes and checks what the movement component
 * does to its velocity, position and hit events. MakeProjectile builds the moving actor and binds
 * a recorder to its hit and stop delegates; RunFrames then ticks the world in fixed steps, so
 * distances can be worked out by hand. Expectations are read afterwards from the recorder, the
 * sphere and the movement component.
 */
#include "WorldCollisionTestFixture.h"

#include "GameFramework/ProjectileMovementComponent.h"

namespace
{
	struct FProjectile
	{
		AActor* Actor = nullptr;
		USphereComponent* Sphere = nullptr;
		UProjectileMovementComponent* Movement = nullptr;
		UWorldCollisionTestHitRecorder* Recorder = nullptr;
	};

	FProjectile MakeProjectile(FCollisionTestWorld& W, const FVector& Location, const FVector& Velocity,
							   float GravityScale, bool bAutoActivate = true)
	{
		FProjectile P;
		P.Sphere = W.Add<USphereComponent>(Location, FRotator::ZeroRotator, true, &P.Actor);
		P.Sphere->SetSphereRadius(5.f);
		P.Sphere->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
		P.Movement = NewObject<UProjectileMovementComponent>(P.Actor);
		// Launch settings go in before RegisterComponent, so the component is already configured
		// when it is registered.
		P.Movement->Velocity = Velocity;
		P.Movement->ProjectileGravityScale = GravityScale;
		P.Movement->bAutoActivate = bAutoActivate;
		P.Movement->RegisterComponent();
		P.Actor->AddInstanceComponent(P.Movement);
		// The recorder's outer is the transient package, not the actor, so its records can still
		// be read in the case that destroys the actor.
		P.Recorder = NewObject<UWorldCollisionTestHitRecorder>(GetTransientPackage());
		P.Recorder->Projectile = P.Movement;
		P.Sphere->OnComponentHit.AddDynamic(P.Recorder, &UWorldCollisionTestHitRecorder::HandleHit);
		P.Movement->OnProjectileStop.AddDynamic(P.Recorder, &UWorldCollisionTestHitRecorder::HandleStop);
		return P;
	}

	void RunFrames(FCollisionTestWorld& W, int32 Frames, float Step = 0.05f)
	{
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			W.World->Tick(LEVELTICK_All, Step);
		}
	}
} // namespace

TEST(Projectile, HitHandlerSeesThePreImpactVelocityThenItStops)
{
	FCollisionTestWorld W;
	UBoxComponent* Wall = W.AddBox(FVector(200, 0, 100), FVector(10, 200, 200));
	FProjectile P = MakeProjectile(W, FVector(0, 0, 100), FVector(1000, 0, 0), 0.f);
	// At 50 units a frame the sphere meets the wall in the fourth frame. The near face is at X 190
	// and the radius is 5, so contact is at 185; the expected 184.9 leaves a gap of 0.1.
	RunFrames(W, 10);
	ASSERT_EQ(P.Recorder->Hits.Num(), 1);
	EXPECT_EQ(P.Recorder->Hits[0].OtherComp, Wall);
	EXPECT_EQ(P.Recorder->Hits[0].MoverVelocity, FVector(1000, 0, 0)) << "velocity not yet zeroed in the handler";
	ASSERT_EQ(P.Recorder->Events.Num(), 2);
	EXPECT_EQ(P.Recorder->Events[0], FString(TEXT("hit")));
	EXPECT_EQ(P.Recorder->Events[1], FString(TEXT("stop")));
	EXPECT_EQ(P.Movement->Velocity, FVector::ZeroVector);
	EXPECT_EQ(P.Movement->UpdatedComponent, nullptr);
	EXPECT_NEAR(P.Sphere->GetComponentLocation().X, 184.9, 1e-3);
}

TEST(Projectile, GravityScaleAndFreeFlight)
{
	struct FRow
	{
		float Scale;
		double ExpectedZ;
	};
	// One second in 0.05 s frames: the mean-velocity step is exact for constant gravity.
	const FRow Rows[] = {{1.f, 1000.0 - 490.0}, {0.5f, 1000.0 - 245.0}, {0.f, 1000.0}};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		FProjectile P = MakeProjectile(W, FVector(0, 0, 1000), FVector(100, 0, 0), Row.Scale);
		RunFrames(W, 20);
		EXPECT_NEAR(P.Sphere->GetComponentLocation().Z, Row.ExpectedZ, 1e-2) << Row.Scale;
		EXPECT_NEAR(P.Sphere->GetComponentLocation().X, 100.0, 1e-3) << Row.Scale;
		EXPECT_NEAR(P.Movement->Velocity.Z, -980.0 * Row.Scale, 1e-2) << Row.Scale;
		EXPECT_EQ(P.Sphere->ComponentVelocity, P.Movement->Velocity);
	}
}

TEST(Projectile, InactiveUntilActivatedAndIgnoresItsInstigator)
{
	FCollisionTestWorld W;
	UBoxComponent* Shield = W.AddBox(FVector(100, 0, 0), FVector(10, 200, 200));
	FProjectile P = MakeProjectile(W, FVector::ZeroVector, FVector(1000, 0, 0), 0.f, false);
	P.Sphere->IgnoreActorWhenMoving(Shield->GetOwner(), true);
	RunFrames(W, 3);
	EXPECT_EQ(P.Sphere->GetComponentLocation(), FVector::ZeroVector);
	P.Movement->Activate(true);
	// Four active frames cover 4 * 50 = 200, straight through the box at X 90 to 110; the three
	// frames before activation add nothing.
	RunFrames(W, 4);
	EXPECT_NEAR(P.Sphere->GetComponentLocation().X, 200.0, 1e-3);
	EXPECT_EQ(P.Recorder->Hits.Num(), 0);
}

TEST(Projectile, OwnerDestroyedInsideTheHitHandler)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(0, 0, -50), FVector(1000, 1000, 50));
	FProjectile P = MakeProjectile(W, FVector(0, 0, 100), FVector(0, 0, 0), 1.f);
	P.Recorder->bDestroyOwnerOnHit = true;
	// Contact comes after a 95 unit fall, about 0.44 s or nine frames, so some thirty more frames
	// run after the actor is destroyed.
	RunFrames(W, 40);
	EXPECT_EQ(P.Recorder->Hits.Num(), 1);
	EXPECT_FALSE(IsValid(P.Actor));
}

TEST(Projectile, BouncesWhenAsked)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(200, 0, 0), FVector(10, 200, 200));
	FProjectile P = MakeProjectile(W, FVector::ZeroVector, FVector(1000, 0, 0), 0.f);
	P.Movement->bShouldBounce = true;
	P.Movement->Bounciness = 0.5f;
	RunFrames(W, 10);
	// Bounciness 0.5 turns 1000 into the wall into 500 away from it.
	EXPECT_NEAR(P.Movement->Velocity.X, -500.0, 1e-3);
	EXPECT_LT(P.Sphere->GetComponentLocation().X, 185.0);
	EXPECT_EQ(P.Recorder->Stops.Num(), 0);
}
