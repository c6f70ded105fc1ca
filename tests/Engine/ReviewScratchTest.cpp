#include "EngineTestFixture.h"

#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "TimerManager.h"
#include "Engine/HitResult.h"
#include "GameFramework/PlayerController.h"

TEST_F(FEngineWorldTest, ScratchDestroyInTimerAndIterator)
{
	ASSERT_TRUE(Start());
	AEngineTestActor* A = Spawn<AEngineTestActor>();
	AEngineTestActor* B = Spawn<AEngineTestActor>();
	AEngineTestActor* C = Spawn<AEngineTestActor>();
	FTimerHandle H;
	World()->GetTimerManager().SetTimer(H, [A, B] { A->Destroy(); B->Destroy(); }, 0.01f, false);
	Loop.Tick(0.1f);
	Loop.Tick(0.1f);
	EXPECT_FALSE(IsValid(A));
	EXPECT_FALSE(IsValid(B));
	int32 N = 0;
	for (TActorIterator<AEngineTestActor> It(World()); It; ++It)
	{
		It->Destroy();
		++N;
	}
	EXPECT_EQ(N, 1);
	EXPECT_FALSE(IsValid(C));
	Loop.Tick(0.1f);
}

TEST_F(FEngineWorldTest, ScratchLifeSpan)
{
	ASSERT_TRUE(Start());
	AEngineTestActor* A = Spawn<AEngineTestActor>();
	A->SetLifeSpan(0.25f);
	EXPECT_NEAR(A->GetLifeSpan(), 0.25f, 1e-4);
	A->SetLifeSpan(0.f);
	for (int i = 0; i < 10; ++i) Loop.Tick(0.1f);
	EXPECT_TRUE(IsValid(A)) << "SetLifeSpan(0) cancels";
	A->SetLifeSpan(0.25f);
	Loop.Tick(0.1f);
	EXPECT_NEAR(A->GetLifeSpan(), 0.15f, 1e-3);
	Loop.Tick(0.1f);
	EXPECT_TRUE(IsValid(A));
	Loop.Tick(0.1f);
	EXPECT_FALSE(IsValid(A));
}

TEST_F(FEngineWorldTest, ScratchAttachment)
{
	ASSERT_TRUE(Start());
	AEngineTestActor* Parent = Spawn<AEngineTestActor>(FVector(100, 0, 0));
	AEngineTestActor* Child = Spawn<AEngineTestActor>(FVector(100, 50, 0));
	Parent->SetActorRotation(FRotator(0, 90, 0));
	Child->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(100, 50, 0), 1e-3)) << *Child->GetActorLocation().ToString();
	EXPECT_TRUE(Child->GetRootComponent()->GetRelativeLocation().Equals(FVector(50, 0, 0), 1e-3)) << *Child->GetRootComponent()->GetRelativeLocation().ToString();
	Parent->SetActorLocation(FVector(0, 0, 0));
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(0, 50, 0), 1e-3)) << *Child->GetActorLocation().ToString();
	Parent->SetActorScale3D(FVector(2));
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(0, 100, 0), 1e-3)) << *Child->GetActorLocation().ToString();
	FHitResult Hit;
	Child->GetRootComponent()->K2_SetWorldLocation(FVector(0, 0, 10), false, Hit, false);
	EXPECT_TRUE(Child->GetRootComponent()->GetRelativeLocation().Equals(FVector(0, 0, 5), 1e-3)) << *Child->GetRootComponent()->GetRelativeLocation().ToString();
	Child->GetRootComponent()->K2_AddLocalOffset(FVector(10, 0, 0), false, Hit, false);
	// child relative rotation is -90 (so world rot 0); local X offset 10 in child frame = world X 10
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(10, 0, 10), 1e-3)) << *Child->GetActorLocation().ToString();
	Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(10, 0, 10), 1e-3)) << *Child->GetActorLocation().ToString();
	Child->AttachToActor(Parent, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	EXPECT_TRUE(Child->GetActorLocation().Equals(FVector(0, 0, 0), 1e-3)) << *Child->GetActorLocation().ToString();
}

TEST_F(FEngineWorldTest, ScratchHiddenAndVisibility)
{
	ASSERT_TRUE(Start());
	AEngineTestActor* A = Spawn<AEngineTestActor>();
	USceneComponent* Root = A->GetRootComponent();
	A->SetActorHiddenInGame(true);
	EXPECT_TRUE(A->IsHidden());
	printf("root hidden in game %d visible %d flag %d\n", Root->bHiddenInGame ? 1 : 0, Root->IsVisible() ? 1 : 0, Root->GetVisibleFlag() ? 1 : 0);
	A->SetActorHiddenInGame(false);
	Root->SetVisibility(false, true);
	for (USceneComponent* C : Root->GetAttachChildren()) printf("child %s vis %d\n", *C->GetName(), C->GetVisibleFlag());
	Root->SetHiddenInGame(true, true);
	for (USceneComponent* C : Root->GetAttachChildren()) printf("child %s hig %d\n", *C->GetName(), C->bHiddenInGame ? 1 : 0);
}

TEST_F(FEngineWorldTest, ScratchLateComponent)
{
	ASSERT_TRUE(Start());
	AEngineTestActor* A = Spawn<AEngineTestActor>();
	UEngineTestLogComponent* Late = NewObject<UEngineTestLogComponent>(A, TEXT("Late"));
	Late->SetupAttachment(A->GetRootComponent());
	A->AddInstanceComponent(Late);
	Late->RegisterComponent();
	EXPECT_TRUE(Late->HasBegunPlay());
	TArray<UEngineTestLogComponent*> Comps;
	A->GetComponents(Comps);
	for (auto* C : Comps) printf("comp %s\n", *C->GetName());
	Loop.Tick(0.1f);
	EXPECT_EQ(Late->NumTicks, 1);
	Late->DestroyComponent();
	EXPECT_FALSE(IsValid(Late));
	Loop.Tick(0.1f);
	A->Destroy();
	for (auto& E : GetEngineTestLog()) if (E.Contains(TEXT("EndPlay"))) printf("%s\n", *E);
}

TEST_F(FEngineWorldTest, ScratchMessagesAndQuit)
{
	ASSERT_TRUE(Start());
	GEngine->AddOnScreenDebugMessage(3, 1.f, FColor::Red, TEXT("a"));
	GEngine->AddOnScreenDebugMessage(3, 1.f, FColor::Red, TEXT("b"));
	EXPECT_EQ(GEngine->GetActiveOnScreenMessages().Num(), 1);
	EXPECT_FALSE(GEngine->Exec(World(), TEXT("quit")));
}
