#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

// What the captures would render: the layer turns each orthographic depth capture into real depths when the map
// is read. The light points straight down, so the maps look down on the level from above the player.
class FShadowDepthMapTest : public FSplatWorldTest
{
protected:
	void SetUp() override
	{
		FSplatWorldTest::SetUp();
		PlayerPawn()->SetActorLocation(FVector(0.0, 0.0, 0.0));
		SpawnLight(FRotator(-90.0, 0.0, 0.0));
		Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
		ASSERT_NE(Cube, nullptr);
		// A 4000 x 4000 floor whose top is at z = 0.
		SpawnBox(FVector(0.0, 0.0, -50.0), FVector(40.0, 40.0, 1.0), EComponentMobility::Static);
	}

	UStaticMeshComponent* SpawnBox(const FVector& Location, const FVector& Scale, EComponentMobility::Type Mobility)
	{
		AStaticMeshActor* Box = World()->SpawnActor<AStaticMeshActor>(Location, FRotator::ZeroRotator);
		UStaticMeshComponent* Mesh = Box->GetStaticMeshComponent();
		Mesh->SetMobility(Mobility);
		Mesh->SetStaticMesh(Cube);
		Box->SetActorScale3D(Scale);
		return Mesh;
	}

	static UTextureRenderTarget2D* MakeDepthTarget(UObject* Outer, int32 Side)
	{
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Outer);
		Target->RenderTargetFormat = RTF_R32f;
		Target->ClearColor = FLinearColor(1e9f, 1e9f, 1e9f, 1.f);
		Target->InitAutoFormat(Side, Side);
		return Target;
	}

	/// The depth (cm) the capture's target holds where World projects: columns run along the capture's right axis,
	/// rows down its up axis.
	static float DepthAt(const USceneCaptureComponent2D* Capture, const FVector& World)
	{
		UTextureRenderTarget2D* Target = Capture->TextureTarget;
		const double Texel = Capture->OrthoWidth / Target->GetSurfaceWidth();
		const FVector Offset = World - Capture->GetComponentLocation();
		const int32 X = int32(FMath::FloorToDouble(
			(FVector::DotProduct(Offset, Capture->GetRightVector()) + Capture->OrthoWidth * 0.5) / Texel));
		const int32 Y = int32(FMath::FloorToDouble(
			(Capture->OrthoWidth * 0.5 - FVector::DotProduct(Offset, Capture->GetUpVector())) / Texel));
		FLinearColor Value(-1.f, -1.f, -1.f, -1.f);
		EXPECT_TRUE(Target->ReadPixel(X, Y, Value)) << X << ", " << Y;
		return Value.R;
	}

	UStaticMesh* Cube = nullptr;
};

TEST_F(FShadowDepthMapTest, AnOccluderShowsInTheNearMapAtItsTexelsAndDepth)
{
	// 100 cm cube whose top is at z = 350.
	SpawnBox(FVector(500.0, 300.0, 300.0), FVector(1.0), EComponentMobility::Static);
	ATKVBaseActor* Actor =
		SpawnSplat([](ATKVBaseActor& A) { A.SceneCaptureComponentNear->TextureTarget = MakeDepthTarget(&A, 64); });
	Frame();
	const USceneCaptureComponent2D* Near = Actor->SceneCaptureComponentNear;
	ASSERT_TRUE(Near->GetComponentLocation().Equals(FVector(0.0, 0.0, 5000.0), 1e-6));
	EXPECT_TRUE(Near->TextureTarget->HasPendingCapture());
	// Texels are 2000 / 64 = 31.25 cm: look well inside the cube's top and well outside it.
	EXPECT_FLOAT_EQ(DepthAt(Near, FVector(500.0, 300.0, 0.0)), 4650.f);
	EXPECT_FLOAT_EQ(DepthAt(Near, FVector(470.0, 270.0, 0.0)), 4650.f);
	EXPECT_FLOAT_EQ(DepthAt(Near, FVector(500.0, 400.0, 0.0)), 5000.f);
	EXPECT_FLOAT_EQ(DepthAt(Near, FVector(380.0, 300.0, 0.0)), 5000.f);
	EXPECT_FLOAT_EQ(DepthAt(Near, FVector(-700.0, -800.0, 0.0)), 5000.f);
	// The floor ends at 2000 cm, inside the far map's 12500 cm view: beyond it nothing is seen.
	Actor->SceneCaptureComponentFar->TextureTarget = MakeDepthTarget(Actor, 125);
	Frame();
	EXPECT_FLOAT_EQ(DepthAt(Actor->SceneCaptureComponentFar, FVector(1500.0, 0.0, 0.0)), 15000.f);
	EXPECT_FLOAT_EQ(DepthAt(Actor->SceneCaptureComponentFar, FVector(3000.0, 0.0, 0.0)), 1e9f);
}

TEST_F(FShadowDepthMapTest, AMovingCasterShowsInTheDynamicMapAndLeavesItWhenItGoes)
{
	UStaticMeshComponent* Caster = SpawnBox(FVector(500.0, 300.0, 300.0), FVector(1.0), EComponentMobility::Movable);
	ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			A.bPerformanceMode = true;
			A.DynamicShadowResolution = 64;
			A.SceneCaptureComponentNear->TextureTarget = MakeDepthTarget(&A, 64);
		});
	Frames(2);
	const USceneCaptureComponent2D* Dynamic = Actor->SceneCaptureComponentDynamic;
	ASSERT_NE(Dynamic->TextureTarget, nullptr);
	ASSERT_TRUE(Dynamic->GetComponentLocation().Equals(FVector(0.0, 0.0, 15000.0), 1e-6));
	// 2500 / 64 = 39 cm texels; only the caster is drawn, the floor is not on the show-only list.
	EXPECT_FLOAT_EQ(DepthAt(Dynamic, FVector(500.0, 300.0, 0.0)), 14650.f);
	EXPECT_FLOAT_EQ(DepthAt(Dynamic, FVector(-500.0, 300.0, 0.0)), 1e9f);
	// The cached near map leaves the moving caster out and sees the floor under it.
	EXPECT_FLOAT_EQ(DepthAt(Actor->SceneCaptureComponentNear, FVector(500.0, 300.0, 0.0)), 15000.f);

	// It moves within the square: the map follows.
	Caster->SetWorldLocation(FVector(-500.0, 300.0, 400.0));
	Frame();
	EXPECT_FLOAT_EQ(DepthAt(Dynamic, FVector(-500.0, 300.0, 0.0)), 14550.f);
	EXPECT_FLOAT_EQ(DepthAt(Dynamic, FVector(500.0, 300.0, 0.0)), 1e9f);

	// It goes far away: after the next scan the map is cleared.
	Caster->SetWorldLocation(FVector(20000.0, 0.0, 300.0));
	Frames(20);
	TArray<FLinearColor> Texels;
	Dynamic->TextureTarget->ReadLinearColorPixels(Texels);
	ASSERT_EQ(Texels.Num(), 64 * 64);
	for (const FLinearColor& Texel : Texels)
	{
		ASSERT_FLOAT_EQ(Texel.R, 1e9f);
	}
}
