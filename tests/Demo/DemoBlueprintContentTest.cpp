#include "DemoPlaythroughFixture.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "DemoSpider.h"
#include "DemoSpiderAnimBlueprint.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "Headless/AnimationRecords.h"
#include "RampageAnimBlueprint.h"
#include "RampageEnemy.h"
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

namespace
{
	ARampageEnemy* FindBoss(UWorld* World)
	{
		for (TActorIterator<ARampageEnemy> It(World); It; ++It)
		{
			return *It;
		}
		return nullptr;
	}

	ASpiderEnemy* FirstSpider(UWorld* World)
	{
		for (TActorIterator<ASpiderEnemy> It(World); It; ++It)
		{
			return *It;
		}
		return nullptr;
	}

	/// The most recent slot montage the instance was asked to play, or null.
	const FAnimationRequestRecord* LastSlotPlay(const UAnimInstance* Instance)
	{
		const TRenderRecordLog<FAnimationRequestRecord>& Records = FAnimationRecords::Get();
		for (int32 Index = Records.Num() - 1; Index >= 0; --Index)
		{
			const FAnimationRequestRecord& Record = Records[Index];
			if (Record.Kind == EAnimationRequestKind::PlaySlotAnimation && Record.Instance.Get() == Instance)
			{
				return &Record;
			}
		}
		return nullptr;
	}
} // namespace

// The default level's content is the demo's: its spawn volumes spawn the spider Blueprint, whose spiders carry the
// pumpkin spider mesh and their animation Blueprint and play their animations through its "DefaultSlot", and the boss
// binds its animation Blueprint and plays its montages in the fight through the graph's "UpperBody" slot for their
// full length.
TEST_F(FDemoPlaythroughTest, TheSpidersAndTheBossPlayThroughTheirBlueprints)
{
	ASSERT_TRUE(StartDemo(1));
	for (TActorIterator<ASpiderSpawnVolume> It(World()); It; ++It)
	{
		EXPECT_EQ(It->SpiderClass.Get(), ADemoSpider::StaticClass()) << *It->GetName();
	}

	ASSERT_TRUE(PlayUntil([this]() { return FirstSpider(World()) != nullptr; }, 30.f)) << "no spider spawned";
	ASpiderEnemy* Spider = FirstSpider(World());
	EXPECT_TRUE(Spider->IsA(ADemoSpider::StaticClass()));
	ASSERT_NE(Spider->Mesh, nullptr);
	ASSERT_NE(Spider->Mesh->GetSkeletalMeshAsset(), nullptr);
	EXPECT_EQ(Spider->Mesh->GetSkeletalMeshAsset()->GetName(), TEXT("SK_PumpkinSpider"));
	// Body and legs: the slots the hit flash and the dying glow write to.
	EXPECT_EQ(Spider->Mesh->GetNumMaterials(), 2);
	const UDemoSpiderAnimBlueprint* SpiderAnim = Cast<UDemoSpiderAnimBlueprint>(Spider->Mesh->GetAnimInstance());
	ASSERT_NE(SpiderAnim, nullptr) << "the spider's mesh runs its animation Blueprint";
	EXPECT_TRUE(SpiderAnim->HasGraphSlot(Spider->AnimSlot));
	EXPECT_NE(Spider->JumpStartAnim, nullptr);
	EXPECT_NE(Spider->JumpAirAnim, nullptr);
	EXPECT_NE(Spider->DeathAnim, nullptr);
	// The base's update runs on the Blueprint: a crawling spider's state reaches it.
	ASSERT_TRUE(PlayUntil([SpiderAnim]() { return SpiderAnim->SpiderState == ESpiderState::Crawling; }, 5.f));

	// A spider's wind-up, leap or death plays its animation in the slot its Blueprint's graph has, for its length.
	const FAnimationRequestRecord* SpiderPlay = nullptr;
	ASSERT_TRUE(PlayUntil(
		[&SpiderPlay]()
		{
			const TRenderRecordLog<FAnimationRequestRecord>& Records = FAnimationRecords::Get();
			for (int32 Index = 0; Index < Records.Num(); ++Index)
			{
				if (Records[Index].Kind == EAnimationRequestKind::PlaySlotAnimation &&
					Cast<UDemoSpiderAnimBlueprint>(Records[Index].Instance.Get()))
				{
					SpiderPlay = &Records[Index];
					return true;
				}
			}
			return false;
		},
		30.f))
		<< "no spider played a slot animation";
	EXPECT_EQ(SpiderPlay->SlotName, FName(TEXT("DefaultSlot")));
	const UAnimSequenceBase* SpiderSequence = Cast<UAnimSequenceBase>(SpiderPlay->Asset.Get());
	ASSERT_NE(SpiderSequence, nullptr);
	ASSERT_NE(SpiderPlay->Montage.Get(), nullptr);
	EXPECT_GT(SpiderSequence->GetPlayLength(), 0.f);
	EXPECT_FLOAT_EQ(SpiderPlay->Montage->GetPlayLength(), SpiderSequence->GetPlayLength() * SpiderPlay->LoopCount);

	ARampageEnemy* Boss = FindBoss(World());
	ASSERT_NE(Boss, nullptr) << "the default level places the boss";
	const URampageAnimBlueprint* BossAnim = Cast<URampageAnimBlueprint>(Boss->GetMesh()->GetAnimInstance());
	ASSERT_NE(BossAnim, nullptr) << "the boss's mesh runs its animation Blueprint";
	EXPECT_TRUE(BossAnim->HasGraphSlot(Boss->AnimSlot));

	ASSERT_TRUE(PlayUntilPhase(ETKVDemoPhase::Boss, 60.f)) << "stuck in phase " << *PhaseName(Phase());
	// The fight's first throw: the rip animation plays in the slot as a montage of its own length.
	ASSERT_TRUE(PlayUntil([Boss]() { return Boss->GetRampageState() == ERampageState::Throwing; }, 20.f));
	const UAnimInstance* FightAnim = Boss->GetMesh()->GetAnimInstance();
	ASSERT_NE(FightAnim, nullptr);
	EXPECT_TRUE(FightAnim->IsA(URampageAnimBlueprint::StaticClass()));
	const FAnimationRequestRecord* Play = LastSlotPlay(FightAnim);
	ASSERT_NE(Play, nullptr) << "the boss played no slot animation";
	EXPECT_EQ(Play->SlotName, FName(TEXT("UpperBody")));
	EXPECT_EQ(Play->Asset.Get(), Boss->RipAnim.Get());
	UAnimMontage* Montage = Play->Montage.Get();
	ASSERT_NE(Montage, nullptr);
	ASSERT_NE(Boss->RipAnim, nullptr);
	EXPECT_GT(Boss->RipAnim->GetPlayLength(), 0.f);
	EXPECT_FLOAT_EQ(Montage->GetPlayLength(), Boss->RipAnim->GetPlayLength());
	EXPECT_TRUE(FightAnim->Montage_IsPlaying(Montage));
}
