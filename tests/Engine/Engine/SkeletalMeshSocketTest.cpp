/*
 * Loads skeletal meshes from JSON text and checks how a mesh component resolves sockets, bones and
 * LOD levels from them. Each test first registers its text under MeshPath and then calls
 * LoadObject on that path, so the order of these two steps matters. The socket test goes on to
 * place a pawn, pose a bone and attach a component, following one transform chain from world to
 * socket.
 */
#include "AnimationTestTypes.h"
#include "WorldCollisionTestFixture.h"

#include "Engine/SkeletalMesh.h"
#include "Engine/SkeletalMeshSocket.h"
#include "Headless/AssetFiles.h"
#include "Headless/ProcessCaches.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* MeshPath = TEXT("/Game/Tests/SK_SocketTest.SK_SocketTest");

	class FSkeletalMeshSocketTest : public testing::Test
	{
	protected:
		// The tests register different text under the same path, so process-wide caches are reset
		// between them. This runs before Scene is destroyed, because fixture members outlive
		// TearDown.
		void TearDown() override { FProcessCaches::ResetAll(); }
		FCollisionTestWorld Scene;
	};
} // namespace

TEST_F(FSkeletalMeshSocketTest, SocketsFromTheAssetFileFollowTheirBoneAndTheComponent)
{
	FAssetFiles::RegisterAssetText(MeshPath, TEXT(R"({ "class": "SkeletalMesh",
		"properties": { "BoneNames": ["root", "hand"], "LODInfo": [ {}, {}, {} ] },
		"sockets": [ { "SocketName": "RockAttachPoint", "BoneName": "hand", "RelativeLocation": [0, 0, 10] } ] })"));
	USkeletalMesh* Asset = LoadObject<USkeletalMesh>(nullptr, MeshPath);
	ASSERT_NE(Asset, nullptr);
	ASSERT_NE(Asset->FindSocket(TEXT("RockAttachPoint")), nullptr);
	EXPECT_EQ(Asset->GetLODNum(), 3);

	AAnimationTestPawn* Pawn = Scene.World->SpawnActor<AAnimationTestPawn>(
		AAnimationTestPawn::StaticClass(), FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
	Pawn->Mesh->SetSkeletalMesh(Asset);
	// Index 1 is "hand", the second entry of BoneNames. Actor, bone and socket each move along a
	// different axis, so the socket belongs at (100, 50, 10) and a lost step shows up in its own
	// coordinate.
	Pawn->Mesh->SetComponentSpaceTransform(1, FTransform(FVector(0.0, 50.0, 0.0)));
	EXPECT_TRUE(Pawn->Mesh->DoesSocketExist(TEXT("RockAttachPoint")));
	// Bone names are accepted as socket names too.
	EXPECT_TRUE(Pawn->Mesh->DoesSocketExist(TEXT("hand")));
	EXPECT_FALSE(Pawn->Mesh->DoesSocketExist(TEXT("foot")));
	const FVector Socket = Pawn->Mesh->GetSocketLocation(TEXT("RockAttachPoint"));
	EXPECT_NEAR(Socket.X, 100.0, 1e-6);
	EXPECT_NEAR(Socket.Y, 50.0, 1e-6);
	EXPECT_NEAR(Socket.Z, 10.0, 1e-6);
	EXPECT_NEAR(Pawn->Mesh->GetBoneLocation(TEXT("hand")).Y, 50.0, 1e-6);
	// An unknown name falls back to the location of the component, not to the world origin.
	EXPECT_EQ(Pawn->Mesh->GetSocketLocation(TEXT("foot")), Pawn->Mesh->GetComponentLocation());

	USceneComponent* Held = NewObject<USceneComponent>(Pawn);
	Held->RegisterComponent();
	Held->AttachToComponent(Pawn->Mesh, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
							TEXT("RockAttachPoint"));
	EXPECT_NEAR(FVector::Dist(Held->GetComponentLocation(), Socket), 0.0, 1e-6);
}

TEST_F(FSkeletalMeshSocketTest, ForcedLODIsClampedToTheMeshLevels)
{
	FAssetFiles::RegisterAssetText(MeshPath,
								   TEXT(R"({ "class": "SkeletalMesh", "properties": { "LODInfo": [ {}, {} ] } })"));
	AAnimationTestPawn* Pawn = Scene.World->SpawnActor<AAnimationTestPawn>(AAnimationTestPawn::StaticClass(),
																		   FVector::ZeroVector, FRotator::ZeroRotator);
	// Without a mesh the component still reports one level.
	EXPECT_EQ(Pawn->Mesh->GetNumLODs(), 1);
	Pawn->Mesh->SetSkeletalMesh(LoadObject<USkeletalMesh>(nullptr, MeshPath));
	EXPECT_EQ(Pawn->Mesh->GetNumLODs(), 2);
	// With two levels the request for 4 is cut to 2, the number of levels, not to a last index of
	// 1. Zero is kept as it is below.
	Pawn->Mesh->SetForcedLOD(4);
	EXPECT_EQ(Pawn->Mesh->GetForcedLOD(), 2);
	Pawn->Mesh->SetForcedLOD(0);
	EXPECT_EQ(Pawn->Mesh->GetForcedLOD(), 0);
}

TEST_F(FSkeletalMeshSocketTest, MalformedSocketListMakesTheAssetMissing)
{
	// The entry has a bone but no SocketName. One bad socket makes the whole load return null, not
	// just a mesh without that socket.
	FAssetFiles::RegisterAssetText(MeshPath,
								   TEXT(R"({ "class": "SkeletalMesh", "sockets": [ { "BoneName": "x" } ] })"));
	EXPECT_EQ(LoadObject<USkeletalMesh>(nullptr, MeshPath), nullptr);
}
