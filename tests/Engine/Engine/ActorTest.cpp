/*
 * Tests actor lifetime, component lists and root transforms in a running world. Each test starts
 * the engine, spawns actors and then either advances frames with Loop.Tick or calls the actor
 * directly. The order of callbacks is read from a shared text log that the test actors and
 * components write to.
 */
#include "EngineTestFixture.h"

#include "EngineUtils.h"
#include "TimerManager.h"

TEST_F(FEngineWorldTest, DestroyInsideOwnTickIsSafe)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	const TWeakObjectPtr<AEngineTestActor> Weak(Actor);
	Actor->bDestroyInTick = true;
	Loop.Tick();
	// The weak pointer no longer resolves, while the raw pointer is still read below; that works
	// only as long as the actor's memory has not been collected.
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Actor->NumTicks, 1);
	// The components did not tick after their actor went, and the actor left the level at the frame's end.
	EXPECT_EQ(FindEngineTestLogEntry(TEXT("LogComponent.Tick")), INDEX_NONE);
	EXPECT_FALSE(World()->PersistentLevel->Actors.Contains(Actor));
	// A further frame shows that the actor is no longer ticked, so the count stays at 1.
	Loop.Tick();
	EXPECT_EQ(Actor->NumTicks, 1);
}

TEST_F(FEngineWorldTest, OnDestroyedFiresAfterEndPlayWhileWeakPointersResolve)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Victim = Spawn<AEngineTestActor>();
	AEngineTestActor* Listener = Spawn<AEngineTestActor>();
	Victim->OnDestroyed.AddDynamic(Listener, &AEngineTestActor::HandleDestroyed);
	const FString Name = Victim->GetName();
	// Emptied so that the indices found below belong to this destruction and not to spawning.
	GetEngineTestLog().Empty();
	EXPECT_TRUE(Victim->Destroy());
	const int32 EndPlay = FindEngineTestLogEntry(Name + TEXT(".EndPlay(Destroyed)"));
	const int32 Destroyed = FindEngineTestLogEntry(Name + TEXT(".OnDestroyed(valid)"));
	ASSERT_NE(EndPlay, INDEX_NONE);
	ASSERT_NE(Destroyed, INDEX_NONE);
	// Log positions stand for time: the smaller index happened first.
	EXPECT_LT(EndPlay, Destroyed);
	EXPECT_FALSE(IsValid(Victim));
	EXPECT_TRUE(Victim->IsPendingKillPending());
	EXPECT_FALSE(IsValid(Victim->LogComponent.Get()));
	// A second destroy is a no-op that still answers true.
	EXPECT_TRUE(Victim->Destroy());
	EXPECT_EQ(LogWith(Name + TEXT(".OnDestroyed")).Num(), 1);
}

TEST_F(FEngineWorldTest, LifeSpanDestroysAfterDilatedSeconds)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	Actor->SetLifeSpan(0.5f);
	EXPECT_NEAR(Actor->GetLifeSpan(), 0.5f, 1e-4);
	// Set before the frame's timer tick, the span counts from that tick (t = 0.25).
	Loop.Tick(0.25f);
	EXPECT_TRUE(IsValid(Actor));
	Loop.Tick(0.4f);
	EXPECT_TRUE(IsValid(Actor));
	// The span runs from 0.25 to 0.75. This tick reaches 0.65, which leaves 0.1; the next one
	// reaches 0.85 and destroys the actor.
	EXPECT_NEAR(Actor->GetLifeSpan(), 0.1f, 1e-4);
	Loop.Tick(0.2f);
	EXPECT_FALSE(IsValid(Actor));
}

TEST_F(FEngineWorldTest, GetComponentsOrderIsDefaultSubobjectsThenInstanceComponents)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	UEngineTestLogComponent* Extra =
		NewObject<UEngineTestLogComponent>(Actor, UEngineTestLogComponent::StaticClass(), FName(TEXT("Extra")));
	Extra->CreationMethod = EComponentCreationMethod::Instance;
	Extra->SetupAttachment(Actor->GetRootComponent());
	Extra->RegisterComponent();
	Actor->AddInstanceComponent(Extra);

	TArray<UEngineTestLogComponent*> Components;
	Actor->GetComponents(Components);
	ASSERT_EQ(Components.Num(), 3);
	EXPECT_EQ(Components[0], Actor->LogComponent);
	EXPECT_EQ(Components[1], Actor->ChildComponent);
	EXPECT_EQ(Components[2], Extra);
	EXPECT_EQ(Actor->GetInstanceComponents().Num(), 1);
	EXPECT_EQ(Actor->FindComponentByClass<UEngineTestLogComponent>(), Actor->LogComponent);
	// Registered after the owner began play: it begins play at registration.
	EXPECT_TRUE(Extra->HasBegunPlay());

	// Leaving the instance list does not destroy the component; that takes the separate call
	// below, after which two components remain.
	Actor->RemoveInstanceComponent(Extra);
	EXPECT_EQ(Actor->GetInstanceComponents().Num(), 0);
	Extra->DestroyComponent();
	Actor->GetComponents(Components);
	EXPECT_EQ(Components.Num(), 2);
}

TEST_F(FEngineWorldTest, TagsAndTransformsThroughTheRoot)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	Actor->Tags.Add(FName(TEXT("Flesh")));
	EXPECT_TRUE(Actor->ActorHasTag(FName(TEXT("flesh"))));
	EXPECT_FALSE(Actor->ActorHasTag(NAME_None));

	Actor->SetActorLocationAndRotation(FVector(1, 2, 3), FRotator(0, 90, 0));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(1, 2, 3), 1e-9));
	EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0, 1, 0), 1e-9));
	FHitResult Hit;
	// Set to true beforehand, so that the false checked below proves the call has reset the hit
	// result.
	Hit.bBlockingHit = true;
	EXPECT_TRUE(Actor->K2_SetActorLocationAndRotation(FVector(4, 5, 6), FRotator(0, 180, 0), false, Hit, true));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(4, 5, 6), 1e-9));
	EXPECT_NEAR(Actor->GetActorRotation().Yaw, 180.0, 1e-6);
	EXPECT_FALSE(Hit.bBlockingHit);
	Actor->SetActorLocationAndRotation(FVector(1, 2, 3), FRotator(0, 90, 0));
	// The offset is in the actor's own axes. At yaw 90 its forward axis is world Y, so 10 forward
	// turns (1, 2, 3) into (1, 12, 3).
	Actor->AddActorLocalOffset(FVector(10, 0, 0));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(1, 12, 3), 1e-9));
	Actor->AddActorWorldOffset(FVector(0, 0, 5));
	EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(1, 12, 8), 1e-9));

	AEngineTestActor* NoRoot = Spawn<AEngineTestActor>();
	// The root holds the transform. Without one, moving fails with false and the getters fall back
	// to the origin and the unrotated up axis.
	NoRoot->SetRootComponent(nullptr);
	EXPECT_FALSE(NoRoot->SetActorLocation(FVector(5, 5, 5)));
	EXPECT_EQ(NoRoot->GetActorLocation(), FVector::ZeroVector);
	EXPECT_EQ(NoRoot->GetActorUpVector(), FVector(0, 0, 1));
}
