#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "Engine/World.h"
#include "NiagaraComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/DirectionalLight.h"
#include "GameFramework/Pawn.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	FVector VectorOf(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		FVector Value(-99.0, -99.0, -99.0);
		EXPECT_TRUE(Component->GetVariableVec3(Name, Value)) << Name << " on " << *Component->GetName();
		return Value;
	}
} // namespace

TEST_F(FSplatWorldTest, LightDirectionReachesOnlyTheSplatComponentsAndOnlyWhenItMoves)
{
	ADirectionalLight* Light = SpawnLight(FRotator(-40.0, 30.0, 0.0));
	const ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
	Frame();
	const FVector Forward = Light->GetRootComponent()->GetForwardVector();
	EXPECT_TRUE(VectorOf(Actor->GSNiagaraComponent, TEXT("LightDirection")).Equals(Forward, 1e-9));
	for (const UNiagaraComponent* Clone : Actor->ChunkGSComponents)
	{
		EXPECT_TRUE(VectorOf(Clone, TEXT("LightDirection")).Equals(Forward, 1e-9));
	}
	EXPECT_EQ(Actor->PCNiagaraComponent->GetVariableWriteCount(TEXT("LightDirection")), 0);
	for (const UNiagaraComponent* Clone : Actor->ChunkPCComponents)
	{
		EXPECT_EQ(Clone->GetVariableWriteCount(TEXT("LightDirection")), 0);
	}
	// Pushed exactly as the light's forward vector.
	EXPECT_EQ(VectorOf(Actor->GSNiagaraComponent, TEXT("LightDirection")), Forward);

	// A turn of yaw by D degrees moves the forward vector by about D * 0.01745 * cos(pitch) sideways.
	struct FRow
	{
		double YawStep;
		bool bPushed;
	};
	const FRow Rows[] = {{0.0, false}, {0.005, false}, {0.02, true}, {-0.004, false}, {1.0, true}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.YawStep);
		const int32 Before = Actor->GSNiagaraComponent->GetVariableWriteCount(TEXT("LightDirection"));
		const FVector Last = VectorOf(Actor->GSNiagaraComponent, TEXT("LightDirection"));
		Light->SetActorRotation(Light->GetActorRotation() + FRotator(0.0, Row.YawStep, 0.0));
		Frame();
		EXPECT_EQ(Actor->GSNiagaraComponent->GetVariableWriteCount(TEXT("LightDirection")),
				  Before + (Row.bPushed ? 1 : 0));
		if (!Row.bPushed)
		{
			// The pushed direction stays, so slow turns add up until they are pushed.
			EXPECT_EQ(VectorOf(Actor->GSNiagaraComponent, TEXT("LightDirection")), Last);
		}
	}
}

TEST_F(FSplatWorldTest, ShadowOpacityIsWrittenOnlyWhenShadowsAreSwitched)
{
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			A.ShadowOpacity = 0.7f;
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
			A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
		});
	Frames(3);
	for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
	{
		EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("ShadowOpacity")), 0);
	}
	struct FRow
	{
		bool bShadow;
		float Expected;
	};
	int32 Writes = 0;
	for (const FRow& Row : {FRow{false, 0.f}, FRow{false, 0.f}, FRow{true, 0.7f}})
	{
		const bool bToggles = Row.bShadow != Actor->bShadow;
		Actor->bShadow = Row.bShadow;
		Frame();
		Writes += bToggles ? 1 : 0;
		for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
		{
			EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("ShadowOpacity")), Writes);
			EXPECT_EQ(Instance->K2_GetScalarParameterValue(TEXT("ShadowOpacity")), Row.Expected);
		}
	}
}

TEST_F(FSplatWorldTest, ShadowsOffAtBeginPlayHideTheCapturesAndFreezeThePlayerParameters)
{
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			A.bShadow = false;
			AddTwoChunks(A);
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
		});
	Frame();
	EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("ShadowOpacity")), 1);
	EXPECT_EQ(Actor->MI_Splat_Dynamic->K2_GetScalarParameterValue(TEXT("ShadowOpacity")), 0.f);
	EXPECT_FALSE(Actor->SceneCaptureComponentNear->GetVisibleFlag());
	EXPECT_FALSE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
	Frames(2);
	for (const UNiagaraComponent* Component : {Actor->GSNiagaraComponent.Get(), Actor->PCNiagaraComponent.Get(),
											   Actor->ChunkGSComponents[0].Get(), Actor->ChunkPCComponents[1].Get()})
	{
		EXPECT_EQ(Component->GetVariableWriteCount(TEXT("PlayerLocation")), 0);
		EXPECT_EQ(Component->GetVariableWriteCount(TEXT("PlayerForwardVector")), 0);
	}
	EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("DirectionalLightSunVector")), 0);
	// Stopping a dynamic shadow that never ran writes nothing.
	EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("UseDynamicShadowMap")), 0);
	EXPECT_EQ(Messages().Num(), 0);
	// The light direction is still pushed: it belongs to the splat shading, not to the shadow.
	EXPECT_EQ(Actor->GSNiagaraComponent->GetVariableWriteCount(TEXT("LightDirection")), 1);
}

TEST_F(FSplatWorldTest, ShadowsOnShowTheCapturesByModeAndFeedThePlayerToEveryComponent)
{
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			AddTwoChunks(A);
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
			A.SceneCaptureComponentNear->SetVisibility(false);
		});
	ASSERT_NE(PlayerPawn(), nullptr);
	PlayerPawn()->SetActorLocationAndRotation(FVector(120.0, -40.0, 90.0), FRotator(0.0, 90.0, 0.0));
	Frame();
	EXPECT_TRUE(Actor->SceneCaptureComponentNear->GetVisibleFlag());
	EXPECT_TRUE(Actor->SceneCaptureComponentFar->GetVisibleFlag());

	const FVector Location = PlayerPawn()->GetRootComponent()->GetComponentLocation();
	const FVector Forward = PlayerPawn()->GetRootComponent()->GetForwardVector();
	for (const UNiagaraComponent* Component :
		 {Actor->GSNiagaraComponent.Get(), Actor->PCNiagaraComponent.Get(), Actor->ChunkGSComponents[0].Get(),
		  Actor->ChunkGSComponents[1].Get(), Actor->ChunkPCComponents[0].Get(), Actor->ChunkPCComponents[1].Get()})
	{
		EXPECT_EQ(VectorOf(Component, TEXT("PlayerLocation")), Location);
		EXPECT_TRUE(VectorOf(Component, TEXT("PlayerForwardVector")).Equals(Forward, 1e-9));
		EXPECT_EQ(Component->GetVariableWriteCount(TEXT("PlayerLocation")), 1);
	}

	Actor->bPerformanceMode = true;
	Frame();
	EXPECT_TRUE(Actor->SceneCaptureComponentNear->GetVisibleFlag());
	EXPECT_FALSE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
	Actor->bPerformanceMode = false;
	Frame();
	EXPECT_TRUE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
}

TEST_F(FSplatWorldTest, TheSplatMaterialGetsTheLightAxesEveryTick)
{
	ADirectionalLight* Light = SpawnLight(FRotator(-30.0, 60.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
			A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
			A.MI_PCMesh_Dynamic = MakeSavedInstance(&A);
		});
	Frames(2);
	const FVector Forward = Light->GetRootComponent()->GetForwardVector();
	for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
	{
		EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("DirectionalLightSunVector")), 2);
		const FLinearColor Sun = Instance->K2_GetVectorParameterValue(TEXT("DirectionalLightSunVector"));
		EXPECT_NEAR(Sun.R, Forward.X, 1e-6);
		EXPECT_NEAR(Sun.G, Forward.Y, 1e-6);
		EXPECT_NEAR(Sun.B, Forward.Z, 1e-6);
		EXPECT_EQ(Sun.A, 1.f);
	}
	EXPECT_EQ(Actor->MI_PCMesh_Dynamic->GetParameterWriteCount(TEXT("DirectionalLightSunVector")), 0);
}

TEST_F(FSplatWorldTest, EndPlayOfAStoppedShadowWritesNothing)
{
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat([&](ATKVBaseActor& A) { A.MI_Splat_Dynamic = MakeSavedInstance(&A); });
	Frame();
	UMaterialInstanceDynamic* Instance = Actor->MI_Splat_Dynamic;
	Actor->Destroy();
	EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("UseDynamicShadowMap")), 0);
	EXPECT_FALSE(Actor->SceneCaptureComponentDynamic->GetVisibleFlag());
}
