/*
 * Checks the values that USpiderAnimInstance derives from its spider: crawl flag, state, speed,
 * walk play rate and walk blend. The parameterised test sets up the crawl movement by hand and
 * calls the update once with a chosen time step, so the results can be worked out exactly. The
 * other two tests let the world tick, one with a spider on a floor and one with a mesh whose owner
 * is no spider.
 */
#include "SpiderTestFixture.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "SpiderAnimInstance.h"
#include "SpiderCrawlMovementComponent.h"

namespace
{
	struct FAnimCase
	{
		const char* Name;
		double Speed;
		double MeshScale;
		ESpiderMoveMode Mode;
		float DeltaSeconds;
		float StartAlpha;
		float ExpectedSpeed;
		float ExpectedRate;
		float ExpectedAlpha;
	};

	class FSpiderAnimInstanceTest : public FSpiderWorldTest, public testing::WithParamInterface<FAnimCase>
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			const FTransform At(FVector(0.0, 0.0, 5000.0));
			Spider = World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), At);
			// Set between the deferred spawn and FinishSpawning, so that the mesh already knows
			// the class when its animation instance is created.
			Spider->Mesh->SetAnimInstanceClass(USpiderAnimInstance::StaticClass());
			Spider->FinishSpawning(At);
			Instance = Cast<USpiderAnimInstance>(Spider->Mesh->GetAnimInstance());
		}

		ASpiderEnemy* Spider = nullptr;
		USpiderAnimInstance* Instance = nullptr;
	};

	// 12 * dt of the approach: 0.2 at 1/60 s.
	constexpr float Step = 1.f / 60.f;
} // namespace

TEST_P(FSpiderAnimInstanceTest, OutputsFollowStateSpeedAndScale)
{
	const FAnimCase& Case = GetParam();
	ASSERT_NE(Instance, nullptr);
	Spider->Mesh->SetRelativeScale3D(FVector(Case.MeshScale));
	Spider->CrawlMovement->MoveMode = Case.Mode;
	Spider->CrawlMovement->Velocity = FVector(Case.Speed, 0.0, 0.0);
	// Velocity is the movement component's own field; this call publishes it to the component
	// being moved, where the actor's velocity is read from.
	Spider->CrawlMovement->UpdateComponentVelocity();
	Instance->WalkAlpha = Case.StartAlpha;
	Instance->NativeUpdateAnimation(Case.DeltaSeconds);
	EXPECT_EQ(Instance->bIsCrawling, Case.Mode == ESpiderMoveMode::Crawl);
	EXPECT_EQ(Instance->SpiderState, Spider->GetSpiderState());
	EXPECT_NEAR(Instance->Speed, Case.ExpectedSpeed, 1e-3f);
	EXPECT_NEAR(Instance->WalkPlayRate, Case.ExpectedRate, 1e-3f);
	EXPECT_NEAR(Instance->WalkAlpha, Case.ExpectedAlpha, 1e-4f);
}

// The play rate is speed / (192 * scale), held between 0.6 and 2.5: 190 at half scale gives 190 /
// 96 = 1.979, while 600 at full scale gives 3.125 and is cut to 2.5. WalkAlpha closes 12 * dt of
// the gap to its target, so at speed 20 the step from 0 to 0.1 means a target of 0.5. Leaping
// counts as speed 0, and its alpha falls from 1 to 0.8.
INSTANTIATE_TEST_SUITE_P(
	Cases, FSpiderAnimInstanceTest,
	testing::Values(FAnimCase{"Walking", 190.0, 1.0, ESpiderMoveMode::Crawl, Step, 0.f, 190.f, 190.f / 192.f, 0.2f},
					FAnimCase{"HalfScale", 190.0, 0.5, ESpiderMoveMode::Crawl, Step, 1.f, 190.f, 190.f / 96.f, 1.f},
					FAnimCase{"Fast", 600.0, 1.0, ESpiderMoveMode::Crawl, Step, 1.f, 600.f, 2.5f, 1.f},
					FAnimCase{"Slow", 20.0, 1.0, ESpiderMoveMode::Crawl, Step, 0.f, 20.f, 0.6f, 0.1f},
					FAnimCase{"Leaping", 600.0, 1.0, ESpiderMoveMode::Ballistic, Step, 1.f, 0.f, 0.6f, 0.8f},
					FAnimCase{"LongFrame", 190.0, 1.0, ESpiderMoveMode::Crawl, 1.f / 12.f, 0.f, 190.f, 190.f / 192.f,
							  1.f},
					FAnimCase{"NearlyThere", 40.0, 1.0, ESpiderMoveMode::Crawl, Step, 0.99995f, 40.f, 0.6f, 1.f}),
	[](const testing::TestParamInfo<FAnimCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderWorldTest, TheSpiderMeshUpdatesItsAnimationInstanceEveryTick)
{
	AddFloor();
	const FTransform At(FVector(0.0, 0.0, 40.0));
	ASpiderEnemy* Spider = World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), At);
	Spider->Mesh->SetAnimInstanceClass(USpiderAnimInstance::StaticClass());
	Spider->FinishSpawning(At);
	// Far enough away that the spider is still crawling after 60 frames and has not begun a
	// wind-up.
	PlacePlayer(FVector(2000.0, 0.0, 90.0));
	USpiderAnimInstance* Instance = Cast<USpiderAnimInstance>(Spider->Mesh->GetAnimInstance());
	ASSERT_NE(Instance, nullptr);
	Frames(60);
	EXPECT_EQ(Instance->SpiderState, ESpiderState::Crawling);
	EXPECT_TRUE(Instance->bIsCrawling);
	EXPECT_GT(Instance->Speed, 0.f);
	EXPECT_GT(Instance->WalkAlpha, 0.f);
}

TEST_F(FSpiderWorldTest, AnInstanceOnAMeshThatIsNotASpiderKeepsItsDefaults)
{
	AActor* Plain = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Plain);
	Plain->SetRootComponent(Mesh);
	Mesh->SetAnimInstanceClass(USpiderAnimInstance::StaticClass());
	Mesh->RegisterComponent();
	USpiderAnimInstance* Instance = Cast<USpiderAnimInstance>(Mesh->GetAnimInstance());
	ASSERT_NE(Instance, nullptr);
	Frames(10);
	// Shows that updates did run, so the defaults below were left alone by them. The play rate of
	// 1 also tells this apart from a spider at speed 0, which gets 0.6.
	EXPECT_GT(Instance->GetUpdateCount(), 0);
	EXPECT_FLOAT_EQ(Instance->Speed, 0.f);
	EXPECT_FLOAT_EQ(Instance->WalkAlpha, 0.f);
	EXPECT_FLOAT_EQ(Instance->WalkPlayRate, 1.f);
	EXPECT_FALSE(Instance->bIsCrawling);
	EXPECT_EQ(Instance->SpiderState, ESpiderState::Spawning);
}
