/*
 * Ticks a world holding a pawn with a skeletal mesh and checks what its animation instance,
 * montages and single-asset playback report after a known number of frames. The fixture spawns the
 * pawn and takes the instance from its mesh; the tests then start playback, advance time through
 * Frames and compare positions worked out from frame count, step and play rate. Requests also land
 * in FAnimationRecords, which SetUp clears so that a test can count its own. Instance is the
 * object made at spawn, so code that changes the mesh's animation mode has to fetch the new one.
 */
#include "AnimationTestTypes.h"
#include "DuskvaleTestWorld.h"
#include "WorldCollisionTestFixture.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/AnimSingleNodeInstance.h"
#include "Headless/AnimationRecords.h"

#include <gtest/gtest.h>

namespace
{
	// Six steps make 0.1 s, which is how the frame counts below turn into seconds.
	constexpr float Step = 1.f / 60.f;

	class FAnimationTest : public FDuskvaleTestWorld
	{
	protected:
		void SetUp() override
		{
			FDuskvaleTestWorld::SetUp();
			// The records are reached through static calls and outlive a single test, so entries
			// left by an earlier one would break the exact count and the index 0 used below.
			FAnimationRecords::Reset();
			Pawn = Scene.World->SpawnActor<AAnimationTestPawn>(AAnimationTestPawn::StaticClass(), FVector::ZeroVector,
															   FRotator::ZeroRotator);
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
			// Pawn and Instance without checking them again.
			ASSERT_NE(Pawn, nullptr);
			Instance = Cast<UAnimationTestInstance>(Pawn->Mesh->GetAnimInstance());
			ASSERT_NE(Instance, nullptr);
		}

		// The length is the only thing set on the sequence; it is what the expected positions and
		// end times are computed from.
		UAnimSequence* MakeSequence(float Length)
		{
			UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
			Sequence->SequenceLength = Length;
			return Sequence;
		}

		// Ticks the whole world rather than the mesh alone, so the order of montage advance and
		// native update is the one the world tick gives.
		void Frames(int32 Count, float Delta = Step)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Scene.World->Tick(LEVELTICK_All, Delta);
			}
		}

		FCollisionTestWorld Scene;
		AAnimationTestPawn* Pawn = nullptr;
		UAnimationTestInstance* Instance = nullptr;
	};
} // namespace

TEST_F(FAnimationTest, InstanceIsMadeFromTheAnimClassAndUpdatedOncePerMeshTick)
{
	// Both calls have already happened when the spawn returns, before any frame has run.
	EXPECT_EQ(Instance->InitCount, 1);
	EXPECT_EQ(Instance->BeginPlayCount, 1);
	EXPECT_EQ(Instance->GetOwningComponent(), Pawn->Mesh);
	Frames(3);
	EXPECT_EQ(Instance->NativeUpdateCount, 3);
	EXPECT_FLOAT_EQ(Instance->LastDelta, Step);
	EXPECT_EQ(Instance->SeenPawn, Pawn);
}

TEST_F(FAnimationTest, OnlyTickPoseWhenRenderedSkipsHiddenMeshes)
{
	Pawn->Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
	Frames(2);
	EXPECT_EQ(Instance->NativeUpdateCount, 2);
	Pawn->Mesh->SetVisibility(false);
	Frames(2);
	EXPECT_EQ(Instance->NativeUpdateCount, 2);
	// The mesh is still hidden here, so the count going from 2 to 3 comes from the option alone.
	Pawn->Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
	Frames(1);
	EXPECT_EQ(Instance->NativeUpdateCount, 3);
}

TEST_F(FAnimationTest, TryGetPawnOwnerIsNullForANonPawnOwner)
{
	AActor* Plain = Scene.World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Plain);
	Plain->SetRootComponent(Mesh);
	// Setting the class makes no instance yet; RegisterComponent does, so the class has to be set
	// before it.
	Mesh->SetAnimInstanceClass(UAnimationTestInstance::StaticClass());
	EXPECT_EQ(Mesh->GetAnimInstance(), nullptr) << "no instance before registration";
	Mesh->RegisterComponent();
	UAnimationTestInstance* Own = Cast<UAnimationTestInstance>(Mesh->GetAnimInstance());
	ASSERT_NE(Own, nullptr);
	EXPECT_EQ(Own->TryGetPawnOwner(), nullptr);
	EXPECT_EQ(Own->GetOwningActor(), Plain);
}

TEST_F(FAnimationTest, SlotMontageRecordsItsArgumentsAndLastsItsLengthOverTheRate)
{
	UAnimSequence* Sequence = MakeSequence(1.2f);
	// The play length stays 1.2 s whatever the rate; at rate 2 it takes 0.6 s to play. The trigger
	// time of -1 makes the blend-out end together with the montage, so it starts at 0.6 - 0.15 =
	// 0.45 s, which is frame 27.
	UAnimMontage* Montage =
		Instance->PlaySlotAnimationAsDynamicMontage(Sequence, TEXT("DefaultSlot"), 0.1f, 0.15f, 2.f, 1, -1.f, 0.f);
	ASSERT_NE(Montage, nullptr);
	EXPECT_FLOAT_EQ(Montage->GetPlayLength(), 1.2f);
	EXPECT_FLOAT_EQ(Montage->BlendIn.GetBlendTime(), 0.1f);
	EXPECT_FLOAT_EQ(Montage->BlendOut.GetBlendTime(), 0.15f);
	EXPECT_EQ(Montage->GetGroupSlotName(), FName(TEXT("DefaultSlot")));
	EXPECT_TRUE(Instance->Montage_IsPlaying(Montage));
	EXPECT_FLOAT_EQ(Instance->Montage_GetPlayRate(Montage), 2.f);
	ASSERT_EQ(FAnimationRecords::Get().Num(), 1);
	const FAnimationRequestRecord& Record = FAnimationRecords::Get()[0];
	EXPECT_EQ(Record.Kind, EAnimationRequestKind::PlaySlotAnimation);
	EXPECT_EQ(Record.Asset.Get(), Sequence);
	EXPECT_FLOAT_EQ(Record.PlayRate, 2.f);
	EXPECT_EQ(Record.LoopCount, 1);

	Frames(24); // 0.4 s at rate 2: position 0.8, 0.2 s left, the blend-out (0.15 s) not yet started
	EXPECT_NEAR(Instance->Montage_GetPosition(Montage), 0.8f, 1e-4f);
	// Had the update run before the advance, it would have seen 23 frames' worth, about 0.767,
	// well outside the tolerance.
	EXPECT_NEAR(Instance->MontagePositionAtUpdate, 0.8f, 1e-4f) << "montages advance before the native update";
	EXPECT_TRUE(Instance->Montage_IsPlaying(Montage));
	Frames(6); // 0.5 s: blending out, no longer active, still playing as far as IsAnyMontagePlaying knows
	EXPECT_FALSE(Instance->Montage_IsPlaying(Montage));
	EXPECT_FALSE(Instance->Montage_IsActive(Montage));
	EXPECT_NE(Instance->GetInstanceForMontage(Montage), nullptr);
	EXPECT_TRUE(Instance->IsAnyMontagePlaying());
	// The position is reported for an active montage only: once the blend-out has begun it reads
	// 0, not the 1.0 s that 30 frames at rate 2 would give.
	EXPECT_FLOAT_EQ(Instance->Montage_GetPosition(Montage), 0.f);
	Frames(6); // 0.6 s: ended, blend-out finished
	EXPECT_EQ(Instance->GetInstanceForMontage(Montage), nullptr);
	EXPECT_FALSE(Instance->IsAnyMontagePlaying());
	EXPECT_EQ(Instance->GetCurrentActiveMontage(), nullptr);
}

TEST_F(FAnimationTest, AutoBlendOutOffHoldsTheLastFrameUntilStopped)
{
	UAnimMontage* Montage = Instance->PlaySlotAnimationAsDynamicMontage(MakeSequence(0.5f), TEXT("DefaultSlot"), 0.1f,
																		0.15f, 1.f, 1, -1.f, 0.f);
	ASSERT_NE(Montage, nullptr);
	// Set after playback has started and still in time, because the end of the montage is 30
	// frames away.
	Montage->bEnableAutoBlendOut = false;
	// One second is twice the montage's length, so the position must be held at 0.5 and not run on
	// or wrap.
	Frames(60);
	EXPECT_TRUE(Instance->Montage_IsPlaying(Montage));
	EXPECT_FLOAT_EQ(Instance->Montage_GetPosition(Montage), 0.5f);
	Instance->Montage_Stop(0.1f, Montage);
	EXPECT_FALSE(Instance->Montage_IsPlaying(Montage));
	EXPECT_FALSE(Instance->Montage_IsActive(Montage));
	EXPECT_NE(Instance->GetInstanceForMontage(Montage), nullptr) << "blending out";
	// Six frames equal the 0.1 s blend exactly; the seventh keeps float rounding from deciding the
	// result.
	Frames(7);
	EXPECT_EQ(Instance->GetInstanceForMontage(Montage), nullptr);
}

TEST_F(FAnimationTest, LoopCountMultipliesTheLengthAndANewMontageInTheSlotReplacesTheOld)
{
	UAnimSequence* Sequence = MakeSequence(0.4f);
	// 1000 loops of 0.4 s give the 400 s checked below, so Air cannot end by itself during this
	// test.
	UAnimMontage* Air =
		Instance->PlaySlotAnimationAsDynamicMontage(Sequence, TEXT("DefaultSlot"), 0.08f, 0.15f, 1.f, 1000, -1.f, 0.f);
	ASSERT_NE(Air, nullptr);
	EXPECT_FLOAT_EQ(Air->GetPlayLength(), 400.f);
	UAnimMontage* Upper =
		Instance->PlaySlotAnimationAsDynamicMontage(Sequence, TEXT("UpperBody"), 0.1f, 0.1f, 1.f, 1, -1.f, 0.f);
	EXPECT_TRUE(Instance->Montage_IsPlaying(Air)) << "another slot leaves it alone";
	UAnimMontage* Next =
		Instance->PlaySlotAnimationAsDynamicMontage(Sequence, TEXT("DefaultSlot"), 0.05f, 0.1f, 1.f, 1, -1.f, 0.f);
	EXPECT_FALSE(Instance->Montage_IsPlaying(Air));
	EXPECT_TRUE(Instance->Montage_IsPlaying(Next));
	EXPECT_TRUE(Instance->IsPlayingSlotAnimation(Sequence, TEXT("UpperBody")));
	// With a blend time of 0 there is nothing to fade, so one frame is enough to remove the
	// instance.
	Instance->StopSlotAnimation(0.f, TEXT("UpperBody"));
	Frames(1);
	EXPECT_EQ(Instance->GetInstanceForMontage(Upper), nullptr);
	EXPECT_TRUE(Instance->Montage_IsPlaying(Next));
}

TEST_F(FAnimationTest, PlaySlotAnimationRefusesNullAndMontageAssets)
{
	EXPECT_EQ(Instance->PlaySlotAnimationAsDynamicMontage(nullptr, TEXT("DefaultSlot")), nullptr);
	UAnimMontage* Asset = NewObject<UAnimMontage>(GetTransientPackage());
	Asset->SequenceLength = 1.f;
	EXPECT_EQ(Instance->PlaySlotAnimationAsDynamicMontage(Asset, TEXT("DefaultSlot")), nullptr);
	// The return type picks the result: Duration gives length over rate, 1 / 2 = 0.5, while the
	// default gives the montage length, 1. A refused play, for a null montage or a rate of 0,
	// returns 0.
	EXPECT_FLOAT_EQ(Instance->Montage_Play(Asset, 2.f, EMontagePlayReturnType::Duration), 0.5f);
	EXPECT_FLOAT_EQ(Instance->Montage_Play(Asset, 2.f), 1.f);
	EXPECT_FLOAT_EQ(Instance->Montage_Play(nullptr), 0.f);
	EXPECT_FLOAT_EQ(Instance->Montage_Play(Asset, 0.f), 0.f);
}

TEST_F(FAnimationTest, RootMotionModeIsHeldAndRecorded)
{
	EXPECT_EQ(Instance->RootMotionMode, ERootMotionMode::RootMotionFromMontagesOnly);
	Instance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
	EXPECT_EQ(Instance->GetRootMotionMode(), ERootMotionMode::IgnoreRootMotion);
	ASSERT_NE(FAnimationRecords::Get().Last(), nullptr);
	EXPECT_EQ(FAnimationRecords::Get().Last()->Kind, EAnimationRequestKind::SetRootMotionMode);
}

TEST_F(FAnimationTest, SingleAnimationPlaysOnceThenReturnsToTheBlueprint)
{
	UAnimSequence* Roar = MakeSequence(0.5f);
	// PlayAnimation also switches the mesh to single-node mode, so the play rate set next applies
	// to the single-node instance.
	Pawn->Mesh->PlayAnimation(Roar, false);
	Pawn->Mesh->SetPlayRate(2.f);
	EXPECT_EQ(Pawn->Mesh->GetAnimationMode(), EAnimationMode::AnimationSingleNode);
	UAnimSingleNodeInstance* Single = Pawn->Mesh->GetSingleNodeInstance();
	ASSERT_NE(Single, nullptr);
	EXPECT_EQ(Single->GetAnimationAsset(), Roar);
	EXPECT_TRUE(Pawn->Mesh->IsPlaying());
	Frames(12); // 0.2 s at rate 2
	EXPECT_NEAR(Pawn->Mesh->GetPosition(), 0.4f, 1e-4f);
	// 18 frames at rate 2 would reach 0.6; without looping the position stops at the length, 0.5,
	// and playing ends.
	Frames(6);
	EXPECT_FALSE(Pawn->Mesh->IsPlaying());
	EXPECT_FLOAT_EQ(Pawn->Mesh->GetPosition(), 0.5f);

	// Going back to the Blueprint mode builds a new instance and initialises it again. The
	// fixture's Instance is no longer valid from here on, so use Fresh.
	Pawn->Mesh->SetAnimationMode(EAnimationMode::AnimationBlueprint);
	UAnimationTestInstance* Fresh = Cast<UAnimationTestInstance>(Pawn->Mesh->GetAnimInstance());
	ASSERT_NE(Fresh, nullptr);
	EXPECT_NE(Fresh, Instance);
	EXPECT_EQ(Fresh->InitCount, 1);
	EXPECT_FALSE(IsValid(Instance));
}

TEST_F(FAnimationTest, LoopingSingleAnimationWraps)
{
	Pawn->Mesh->PlayAnimation(MakeSequence(0.5f), true);
	// 0.7 s is one full pass of 0.5 s plus 0.2 s into the second.
	Frames(42); // 0.7 s
	EXPECT_TRUE(Pawn->Mesh->IsPlaying());
	EXPECT_NEAR(Pawn->Mesh->GetPosition(), 0.2f, 1e-3f);
}
