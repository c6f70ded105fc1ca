/*
 * Checks how scene components combine placements along attachments, how visibility and hidden
 * flags spread to children, and how a component registered late becomes active. Each test starts
 * the engine and then spawns test actors, which carry a root and a child component. Most checks
 * change the parent and read the child straight away, so the results must be current without a
 * tick. Only the activation test runs frames, to count component ticks.
 */
#include "EngineTestFixture.h"

#include "Components/PrimitiveComponent.h"

TEST_F(FEngineWorldTest, ChildFollowsParentAndKeepWorldAttachKeepsPlacement)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>(FVector(100, 0, 0));
	USceneComponent* Root = Actor->GetRootComponent();
	USceneComponent* Child = Actor->ChildComponent;
	Child->SetRelativeLocation(FVector(0, 10, 0));
	EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(100, 10, 0), 1e-9));

	// Yaw 90 turns the child's offset (0, 10, 0) into (-10, 0, 0), so it sits at 100 - 10 = 90.
	// The scale of 2 then doubles the offset, giving 80.
	Root->SetWorldRotation(FRotator(0, 90, 0));
	EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(90, 0, 0), 1e-9));
	Root->SetWorldScale3D(FVector(2, 2, 2));
	EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(80, 0, 0), 1e-9));
	EXPECT_TRUE(Child->GetComponentScale().Equals(FVector(2, 2, 2), 1e-9));

	AEngineTestActor* Other = Spawn<AEngineTestActor>(FVector(0, 0, 50));
	USceneComponent* Moved = Other->GetRootComponent();
	const FVector WorldBefore = Moved->GetComponentLocation();
	// Child is turned and scaled by now, so keeping the world placement means a new relative
	// transform has to be worked out for Moved.
	ASSERT_TRUE(Moved->AttachToComponent(Child, FAttachmentTransformRules::KeepWorldTransform));
	EXPECT_TRUE(Moved->GetComponentLocation().Equals(WorldBefore, 1e-9));
	EXPECT_EQ(Moved->GetAttachParent(), Child);
	EXPECT_EQ(Other->GetAttachParentActor(), Actor);
	// Moved now hangs below Child, which follows Root, so attaching Root to Moved next would close
	// a loop.
	EXPECT_TRUE(Child->GetAttachChildren().Contains(Moved));

	// Cycles and self-attachment are refused.
	EXPECT_FALSE(Root->AttachToComponent(Moved, FAttachmentTransformRules::KeepWorldTransform));
	EXPECT_FALSE(Root->AttachToComponent(Root, FAttachmentTransformRules::KeepWorldTransform));

	ASSERT_TRUE(Moved->AttachToComponent(Child, FAttachmentTransformRules::SnapToTargetNotIncludingScale));
	EXPECT_TRUE(Moved->GetComponentLocation().Equals(Child->GetComponentLocation(), 1e-9));

	// The world placement kept here is the snapped one, at Child, and not the place where Other
	// was spawned.
	Moved->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	EXPECT_EQ(Moved->GetAttachParent(), nullptr);
	EXPECT_TRUE(Moved->GetComponentLocation().Equals(Child->GetComponentLocation(), 1e-9));
}

TEST_F(FEngineWorldTest, RotationSetAsQuaternionReadsBackAtPitchNinety)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	// At pitch 90 yaw and roll turn about the same axis, so angles alone do not fix a unique
	// triple. Comparing quaternions checks the rotation itself and shows that it was not degraded
	// by a trip through angles.
	const FQuat Up = FRotator(90, 30, 0).Quaternion();
	Actor->GetRootComponent()->SetWorldLocationAndRotation(FVector(1, 2, 3), Up);
	EXPECT_TRUE(Actor->GetRootComponent()->GetComponentQuat().Equals(Up, 1e-12));
	EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0, 0, 1), 1e-9));
	EXPECT_EQ(Actor->GetActorLocation(), FVector(1, 2, 3));
}

TEST_F(FEngineWorldTest, LocalOffsetUsesTheComponentsOwnFrame)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	USceneComponent* Child = Actor->ChildComponent;
	Actor->GetRootComponent()->SetWorldRotation(FRotator(0, 90, 0));
	Child->SetRelativeRotation(FRotator(0, 90, 0));
	FHitResult Hit;
	// In the parent's frame the same offset would end at (0, 10, 0), so the result tells the two
	// frames apart. No sweep is asked for, hence no blocking hit.
	Child->K2_AddLocalOffset(FVector(10, 0, 0), false, Hit, false);
	EXPECT_FALSE(Hit.bBlockingHit);
	// Child faces world -X: its local +X offset moves it to world -X.
	EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(-10, 0, 0), 1e-9));
}

// The first four fields are applied to the root and the last three are expected of its child.
// Visible in game needs both the child's own flag set and the child not hidden: in the fourth row
// the flag stays true, yet the propagated hidden state makes the child invisible.
struct FVisibilityCase
{
	bool bParentVisible;
	bool bPropagate;
	bool bParentHiddenInGame;
	bool bPropagateHidden;
	bool bExpectChildFlag;
	bool bExpectChildHidden;
	bool bExpectChildVisibleInGame;
};

TEST_F(FEngineWorldTest, VisibilityPropagationIsApartFromHiddenInGame)
{
	ASSERT_TRUE(StartEngine());
	const FVisibilityCase Cases[] = {
		{false, false, false, false, true, false, true}, {false, true, false, false, false, false, false},
		{true, true, true, false, true, false, true},	 {true, true, true, true, true, true, false},
		{false, true, true, true, false, true, false},
	};
	for (const FVisibilityCase& Case : Cases)
	{
		AEngineTestActor* Actor = Spawn<AEngineTestActor>();
		USceneComponent* Root = Actor->GetRootComponent();
		USceneComponent* Child = Actor->ChildComponent;
		Root->SetVisibility(Case.bParentVisible, Case.bPropagate);
		Root->SetHiddenInGame(Case.bParentHiddenInGame, Case.bPropagateHidden);
		EXPECT_EQ(Child->GetVisibleFlag(), Case.bExpectChildFlag);
		EXPECT_EQ((bool)Child->bHiddenInGame, Case.bExpectChildHidden);
		EXPECT_EQ(Child->IsVisible(), Case.bExpectChildVisibleInGame);
		EXPECT_EQ(Root->GetVisibleFlag(), Case.bParentVisible);
	}
	// The owner's hidden flag leaves the component flags alone but stops rendering.
	AEngineTestActor* Hidden = Spawn<AEngineTestActor>();
	EXPECT_TRUE(Hidden->ChildComponent->ShouldRender());
	Hidden->SetActorHiddenInGame(true);
	EXPECT_TRUE(Hidden->ChildComponent->IsVisible());
	EXPECT_FALSE(Hidden->ChildComponent->ShouldRender());
}

TEST_F(FEngineWorldTest, AutoActivationOnLateRegistration)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	EXPECT_FALSE(Actor->LogComponent->IsActive());

	UEngineTestLogComponent* Auto =
		NewObject<UEngineTestLogComponent>(Actor, UEngineTestLogComponent::StaticClass(), FName(TEXT("Auto")));
	// Auto activation acts at registration, so it must be set before RegisterComponent; until then
	// the component stays inactive.
	Auto->SetAutoActivate(true);
	EXPECT_FALSE(Auto->IsActive());
	Auto->RegisterComponent();
	EXPECT_TRUE(Auto->IsRegistered());
	EXPECT_TRUE(Auto->IsActive());

	Auto->Deactivate();
	EXPECT_FALSE(Auto->IsActive());
	EXPECT_FALSE(Auto->IsComponentTickEnabled());
	const int32 TicksBefore = Auto->NumTicks;
	Loop.Tick();
	EXPECT_EQ(Auto->NumTicks, TicksBefore);
	Auto->Activate(false);
	Loop.Tick();
	// Exactly one more tick shows that the frame spent inactive was neither counted nor made up
	// for later.
	EXPECT_EQ(Auto->NumTicks, TicksBefore + 1);
}
