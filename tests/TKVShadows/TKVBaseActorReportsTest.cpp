/*
 * Puts a splat actor into a small test world with parts missing or present and checks what it
 * shows on screen, what it writes to Niagara and the material, and which captures it asks for.
 * Problems found while ticking are reported once per begin play and carry the actor's name; direct
 * UpdateShadowMap calls complain each time with texts of their own. The tests share the global
 * engine's message log, so counts hold only from a known starting point. Where a method is called
 * directly, some tests switch bShadow off first, so the actor's own shadow work can't add messages
 * or captures.
 */
#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "TKVBaseActorTestAccess.h"
#include "Engine/World.h"
#include "Components/StaticMeshComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "NiagaraComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Engine.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// These texts are compared in full with the actor's messages, so a change of wording there has
	// to be repeated here.
	const FString NoLight = TEXT("no Directional Light: set Directional Light on the actor or place one in the level. "
								 "The splats get no shadow.");
	const FString NoPawn =
		TEXT("no player pawn: the shadow map follows the player, so it isn't captured until a pawn is possessed.");
	const FString NoMaterial = TEXT("no splat material instance (MI_SplatBase is empty).");

	FString Report(const ATKVBaseActor* Actor, const FString& Text)
	{
		// Joins the parts instead of formatting them, so percent signs in an actor name stay as
		// they are.
		return TEXT("TKV Rerovez, ") + Actor->GetName() + TEXT(": ") + Text;
	}

	// Runs a second begin play on the same actor. Play must be ended first, since begin play is
	// meant for an actor that isn't already playing. It clears the memory of reported problems and
	// makes the actor look for its light again.
	void RestartPlay(ATKVBaseActor* Actor)
	{
		Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
		Actor->DispatchBeginPlay();
	}
} // namespace

TEST_F(FSplatWorldTest, EachProblemIsReportedOncePerBeginPlayWithItsText)
{
	struct FRow
	{
		const char* Name;
		bool bLight;
		bool bLightComponent;
		bool bPawn;
		bool bMaterial;
		// The texts without the actor prefix, in the order in which they must appear.
		TArray<FString> Expected;
	};
	// A missing light hides everything else: the second row lacks material and pawn too, yet
	// expects only NoLight. With a light present, material and pawn are reported independently,
	// material first.
	const FRow Rows[] = {
		{"everything set", true, true, true, true, {}},
		{"no light hides the missing material and the pawn", false, true, false, false, {NoLight}},
		{"a light without its component", true, false, true, true, {NoLight}},
		{"no material", true, true, true, false, {NoMaterial}},
		{"no pawn", true, true, false, true, {NoPawn}},
		{"two problems in one tick", true, true, false, false, {NoMaterial, NoPawn}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		GEngine->ResetOnScreenMessageLog();
		ADirectionalLight* Light = Row.bLight ? SpawnLight(FRotator(-45.0, 0.0, 0.0)) : nullptr;
		if (Light && !Row.bLightComponent)
		{
			// The light actor stays in the level and only its component goes, which must count as
			// having no light at all.
			Light->GetComponent()->DestroyComponent();
		}
		// Remembered before UnPossess, because the controller has to get the same pawn back at the
		// end of the row.
		APawn* Possessed = PlayerPawn();
		if (!Row.bPawn)
		{
			PC()->UnPossess();
		}
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				if (Row.bMaterial)
				{
					A.MI_Splat_Dynamic = MakeSavedInstance(&A);
				}
			});

		// Several frames, so a report repeated on each tick would show up as extra entries.
		Frames(3);
		TArray<FString> Expected;
		for (const FString& Text : Row.Expected)
		{
			Expected.Add(Report(Actor, Text));
		}
		EXPECT_EQ(MessageTexts(), Expected);
		for (const FOnScreenMessageRecord& Record : Messages())
		{
			// Unreal treats key -1 as "no key": a message with it is added as a new line and
			// doesn't replace an earlier one. Two problems in one tick therefore both stay
			// visible.
			EXPECT_EQ(Record.Key, uint64(-1));
			EXPECT_EQ(Record.TimeToDisplay, 10.f);
			EXPECT_EQ(Record.DisplayColor, FColor(255, 0, 0, 255));
			EXPECT_TRUE(Record.bNewerOnTop);
		}

		// The next begin play reports the same problems once more.
		RestartPlay(Actor);
		Frames(2);
		// The log is not reset in between, so the two-problem row must have grown from two entries
		// to four.
		EXPECT_EQ(Messages().Num(), 2 * Expected.Num());

		// Actor, light and pawn are put back before the next row; a light left over would be there
		// for a row that expects none.
		Actor->Destroy();
		if (Light)
		{
			Light->Destroy();
		}
		if (!Row.bPawn)
		{
			PC()->Possess(Possessed);
		}
		Frame();
	}
}

TEST_F(FSplatWorldTest, ReportsNameTheActorAsTextEvenWhenItLooksLikeAFormat)
{
	const ATKVBaseActor* Actor = SpawnSplat(FSplatSetup(), nullptr, TEXT("Splat%s%d%n"));
	// Makes sure the world kept the odd name, otherwise the test would pass without trying any
	// format characters.
	ASSERT_EQ(Actor->GetName(), FString(TEXT("Splat%s%d%n")));
	Frame();
	ASSERT_EQ(Messages().Num(), 1);
	EXPECT_EQ(Messages()[0].Message, Report(Actor, NoLight));
}

TEST_F(FSplatWorldTest, AProblemIsRememberedEvenWhenNothingCanShowIt)
{
	ATKVBaseActor* Actor = SpawnSplat();
	UEngine* Engine = GEngine;
	// Without an engine there is no place to show a message. The pointer is put back right after
	// the frame, before anything reads the log again.
	GEngine = nullptr;
	Frame();
	GEngine = Engine;
	// The lowest bit stands for the missing light, the problem this world has. Since it was set
	// during the silent frame, the later frames with an engine show nothing.
	EXPECT_EQ(FTKVBaseActorTestAccess::ReportedIssues(*Actor) & 1, 1);
	Frames(2);
	EXPECT_EQ(Messages().Num(), 0);
}

TEST_F(FSplatWorldTest, NothingIsReportedWhileShadowsAreOff)
{
	// There is no light in this world, so with shadows on the same frames would bring a report.
	SpawnSplat([](ATKVBaseActor& A) { A.bShadow = false; });
	Frames(3);
	EXPECT_EQ(Messages().Num(), 0);
}

TEST_F(FSplatWorldTest, PlayerParametersComeFromThePawnRoot)
{
	ATKVBaseActor* Actor = SpawnSplat();
	UNiagaraComponent* Target = Actor->PCNiagaraComponent;
	struct FRow
	{
		const char* Name;
		bool bPawn;
		bool bRoot;
	};
	const FRow Rows[] = {
		{"a pawn with a root", true, true}, {"a pawn without a root", true, false}, {"no pawn", false, false}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		// Values and write records of the previous row must go, or they could satisfy this row's
		// checks.
		Target->ClearOverrideParameters();
		Target->ResetVariableWriteRecords();
		APawn* Player = nullptr;
		if (Row.bPawn)
		{
			// A bare pawn has no root component; the default pawn has one.
			const FVector Where(10.0, 20.0, 30.0);
			// A yaw of 90 degrees points forward along Y, so it can't be confused with the (1,0,0)
			// expected for a pawn without a root.
			const FRotator Facing(0.0, 90.0, 0.0);
			Player = Row.bRoot ? static_cast<APawn*>(World()->SpawnActor<ADefaultPawn>(Where, Facing))
							   : World()->SpawnActor<APawn>(Where, Facing);
			PC()->Possess(Player);
		}
		else
		{
			PC()->UnPossess();
		}
		ASSERT_EQ(Row.bRoot, Player && Player->GetRootComponent() != nullptr) << "fixture";
		Actor->SetPlayerLocationToNiagara(Target);
		Actor->SetPlayerDirectionToNiagara(Target);
		// A null component must simply be accepted, whatever the pawn's state.
		Actor->SetPlayerLocationToNiagara(nullptr);
		Actor->SetPlayerDirectionToNiagara(nullptr);
		// Without a pawn nothing may be written at all, not even defaults. A pawn without a root
		// is different: it gives location zero and forward along X.
		if (!Row.bPawn)
		{
			EXPECT_EQ(Target->GetVariableWriteLog().Num(), 0);
			continue;
		}
		FVector Location;
		FVector Forward;
		ASSERT_TRUE(Target->GetVariableVec3(TEXT("PlayerLocation"), Location));
		ASSERT_TRUE(Target->GetVariableVec3(TEXT("PlayerForwardVector"), Forward));
		if (Row.bRoot)
		{
			EXPECT_EQ(Location, Player->GetRootComponent()->GetComponentLocation());
			EXPECT_TRUE(Forward.Equals(Player->GetRootComponent()->GetForwardVector(), 1e-9));
		}
		else
		{
			EXPECT_EQ(Location, FVector(0.0, 0.0, 0.0));
			EXPECT_EQ(Forward, FVector(1.0, 0.0, 0.0));
		}
	}
}

TEST_F(FSplatWorldTest, LightAxesAreWrittenAsVectorsWithOneInW)
{
	// Pitch and yaw are both turned so that the axes are distinct: forward is about (0.66, 0.66,
	// -0.34) and right about (-0.71, 0.71, 0). Swapped vectors would fail.
	ADirectionalLight* Light = SpawnLight(FRotator(-20.0, 45.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { A.bShadow = false; });
	UMaterialInstanceDynamic* Instance = MakeSavedInstance(Actor);
	Actor->UpdateDirectionalLightParam(Light, Instance);
	const USceneComponent* Root = Light->GetRootComponent();
	struct FRow
	{
		const TCHAR* Name;
		FVector Expected;
	};
	for (const FRow& Row : {FRow{TEXT("DirectionalLightSunVector"), Root->GetForwardVector()},
							FRow{TEXT("DirectionalLightSunRightVector"), Root->GetRightVector()}})
	{
		const FLinearColor Value = Instance->K2_GetVectorParameterValue(Row.Name);
		EXPECT_NEAR(Value.R, Row.Expected.X, 1e-6) << Row.Name;
		EXPECT_NEAR(Value.G, Row.Expected.Y, 1e-6) << Row.Name;
		EXPECT_NEAR(Value.B, Row.Expected.Z, 1e-6) << Row.Name;
		EXPECT_EQ(Value.A, 1.f);
	}
	// Each missing argument brings its own report, in call order. No frame is run here, so both
	// come from these calls.
	Actor->UpdateDirectionalLightParam(nullptr, Instance);
	Actor->UpdateDirectionalLightParam(Light, nullptr);
	EXPECT_EQ(MessageTexts(), TArray<FString>({Report(Actor, NoLight), Report(Actor, NoMaterial)}));
}

TEST_F(FSplatWorldTest, UpdateShadowMapPlacesBothCapturesBehindThePlayerOnce)
{
	ADirectionalLight* Light = SpawnLight(FRotator(-45.0, 30.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { A.bShadow = false; });
	PlayerPawn()->SetActorLocation(FVector(500.0, 250.0, 100.0));
	UMaterialInstanceDynamic* Instance = MakeSavedInstance(Actor);
	USceneCaptureComponent2D* Near = Actor->SceneCaptureComponentNear;
	USceneCaptureComponent2D* Far = Actor->SceneCaptureComponentFar;
	const int32 NearBefore = Near->GetDeferredCaptureCount();
	const int32 FarBefore = Far->GetDeferredCaptureCount();

	Actor->UpdateShadowMap(Light, Instance, Near, Far, 1500.f, 9000.f);

	const FVector Player = PlayerPawn()->GetRootComponent()->GetComponentLocation();
	const FVector Forward = Light->GetRootComponent()->GetForwardVector();
	struct FRow
	{
		USceneCaptureComponent2D* Capture;
		int32 Before;
		// Distance along the light's forward axis. It is negative, so the capture sits up-light of
		// the player: with forward about (0.61, 0.35, -0.71), the near one is at about (-2562,
		// -1518, 3636) for a player at (500, 250, 100).
		double Offset;
		float Width;
		const TCHAR* LocationName;
		const TCHAR* WidthName;
	};
	for (const FRow& Row :
		 {FRow{Near, NearBefore, -5000.0, 1500.f, TEXT("LightCameraPositionNear"), TEXT("OrthoWidthNear")},
		  FRow{Far, FarBefore, -15000.0, 9000.f, TEXT("LightCameraPositionFar"), TEXT("OrthoWidthFar")}})
	{
		SCOPED_TRACE(Row.WidthName);
		const FVector Expected = Player + Forward * Row.Offset;
		EXPECT_TRUE(Row.Capture->GetComponentLocation().Equals(Expected, 1e-6));
		EXPECT_TRUE(Row.Capture->GetComponentQuat().Equals(Light->GetRootComponent()->GetComponentQuat(), 1e-9));
		EXPECT_EQ(Row.Capture->OrthoWidth, Row.Width);
		// One deferred capture per call and none immediate, so the render happens later and not
		// inside the call.
		EXPECT_EQ(Row.Capture->GetDeferredCaptureCount(), Row.Before + 1);
		EXPECT_EQ(Row.Capture->GetImmediateCaptureCount(), 0);
		const FLinearColor Location = Instance->K2_GetVectorParameterValue(Row.LocationName);
		// The material must hold the capture's actual location converted to float. Reading it back
		// allows an exact comparison, which the computed Expected would not.
		const FVector Placed = Row.Capture->GetComponentLocation();
		EXPECT_EQ(Location, FLinearColor(float(Placed.X), float(Placed.Y), float(Placed.Z), 1.f));
		EXPECT_EQ(Instance->K2_GetScalarParameterValue(Row.WidthName), Row.Width);
	}
	EXPECT_EQ(Messages().Num(), 0);

	// A missing far capture still handles the near one; no material instance writes nothing.
	Actor->UpdateShadowMap(Light, nullptr, Near, nullptr, 1500.f, 9000.f);
	// Counted from before the first call: the near capture now has two requests, while the far one
	// keeps the single request from the first call.
	EXPECT_EQ(Near->GetDeferredCaptureCount(), NearBefore + 2);
	EXPECT_EQ(Far->GetDeferredCaptureCount(), FarBefore + 1);
}

TEST_F(FSplatWorldTest, UpdateShadowMapComplainsOnEveryCallWithoutALightOrPawn)
{
	ADirectionalLight* Light = SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { A.bShadow = false; });
	USceneCaptureComponent2D* Near = Actor->SceneCaptureComponentNear;
	// The same call twice must give two messages, unlike the reports from ticking, which are
	// remembered until the next begin play.
	Actor->UpdateShadowMap(nullptr, nullptr, Near, nullptr, 1.f, 1.f);
	Actor->UpdateShadowMap(nullptr, nullptr, Near, nullptr, 1.f, 1.f);
	PC()->UnPossess();
	Actor->UpdateShadowMap(Light, nullptr, Near, nullptr, 1.f, 1.f);
	const FString NoLightMessage = TEXT("DirectionalLight is invalid. Set a valid light.");
	const FString NoPawnMessage = TEXT("PlayerPawn is invalid.");
	EXPECT_EQ(MessageTexts(), TArray<FString>({NoLightMessage, NoLightMessage, NoPawnMessage}));
	for (const FOnScreenMessageRecord& Record : Messages())
	{
		EXPECT_EQ(Record.Key, uint64(-1));
		EXPECT_EQ(Record.TimeToDisplay, 5.f);
		EXPECT_EQ(Record.DisplayColor, FColor::Red);
	}
	// The near capture was passed in each time, yet without a light or a pawn no capture may be
	// requested.
	EXPECT_EQ(Near->GetCaptureRequestCount(), 0);
}

TEST_F(FSplatWorldTest, ARefreshRequestWaitsForALightAndAPawn)
{
	ATKVBaseActor* Actor = SpawnSplat();
	Actor->RefreshShadow();
	EXPECT_TRUE(FTKVBaseActorTestAccess::RefreshRequested(*Actor));
	// Frames without a light must leave the request pending, so it isn't lost before it can be
	// served.
	Frames(2);
	EXPECT_TRUE(FTKVBaseActorTestAccess::RefreshRequested(*Actor));
	// The light is found at the next begin play.
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	RestartPlay(Actor);
	Frame();
	EXPECT_FALSE(FTKVBaseActorTestAccess::RefreshRequested(*Actor));
}

TEST_F(FSplatWorldTest, RecaptureBackgroundChangesNothing)
{
	SpawnLight(FRotator(-45.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			AddTwoChunks(A);
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
		});
	Frame();
	// Taken after one frame, when begin play and the first tick have done their writes. No frame
	// runs between here and the checks, so a changed total could come only from
	// RecaptureBackground.
	const int64 SplatWrites = Actor->GSNiagaraComponent->GetVariableWriteLog().GetTotalAdded();
	const int64 PointWrites = Actor->PCNiagaraComponent->GetVariableWriteLog().GetTotalAdded();
	const int64 MaterialWrites = Actor->MI_Splat_Dynamic->GetParameterWriteLog().GetTotalAdded();
	const int32 Captures = Actor->SceneCaptureComponentNear->GetCaptureRequestCount();
	const bool bSphereVisible = Actor->BackgroundSphereComponent->GetVisibleFlag();
	Actor->RecaptureBackground();
	EXPECT_EQ(Actor->GSNiagaraComponent->GetVariableWriteLog().GetTotalAdded(), SplatWrites);
	EXPECT_EQ(Actor->PCNiagaraComponent->GetVariableWriteLog().GetTotalAdded(), PointWrites);
	EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteLog().GetTotalAdded(), MaterialWrites);
	EXPECT_EQ(Actor->SceneCaptureComponentNear->GetCaptureRequestCount(), Captures);
	EXPECT_EQ(Actor->BackgroundSphereComponent->GetVisibleFlag(), bSphereVisible);
	// The two clones made for the added chunks must still be there, neither dropped nor made again
	// on top.
	EXPECT_EQ(Actor->ChunkGSComponents.Num(), 2);
}
