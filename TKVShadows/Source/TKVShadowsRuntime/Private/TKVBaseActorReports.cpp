#include "TKVBaseActor.h"

#include "TKVConfigurationReports.h"
#include "TKVSplatRules.h"
#include "NiagaraComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "GameFramework/Pawn.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName PlayerForwardVectorName(TEXT("PlayerForwardVector"));
	const FName PlayerLocationName(TEXT("PlayerLocation"));
	const FName DirectionalLightSunVectorName(TEXT("DirectionalLightSunVector"));
	const FName DirectionalLightSunRightVectorName(TEXT("DirectionalLightSunRightVector"));
} // namespace

namespace
{
	/// Seconds a configuration report stays on screen.
	constexpr float ReportSeconds = 10.f;
	/// Seconds a message of the one-shot shadow map call stays on screen.
	constexpr float ShadowMapMessageSeconds = 5.f;
	/// Adds a new line instead of replacing a keyed message.
	constexpr int32 NewLineKey = -1;

	FLinearColor AsParameterVector(const FVector& Vector)
	{
		return FLinearColor(float(Vector.X), float(Vector.Y), float(Vector.Z), 1.f);
	}

	void ShowShadowMapMessage(const TCHAR* Message)
	{
		if (GEngine)
		{
			GEngine->AddOnScreenDebugMessage(NewLineKey, ShadowMapMessageSeconds, FColor::Red, Message);
		}
	}
} // namespace

void ATKVBaseActor::RecaptureBackground() {}

void ATKVBaseActor::RefreshShadow()
{
	bRefreshRequested = true;
}

void ATKVBaseActor::SetPlayerDirectionToNiagara(UNiagaraComponent* NiagaraComponentIn)
{
	const APawn* Pawn = TKVSplatRules::GetPlayerPawn(GetWorld());
	if (!NiagaraComponentIn || !Pawn)
	{
		return;
	}
	const USceneComponent* Root = Pawn->GetRootComponent();
	NiagaraComponentIn->SetVariableVec3(PlayerForwardVectorName,
										Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0));
}

void ATKVBaseActor::SetPlayerLocationToNiagara(UNiagaraComponent* NiagaraComponentIn)
{
	const APawn* Pawn = TKVSplatRules::GetPlayerPawn(GetWorld());
	if (!NiagaraComponentIn || !Pawn)
	{
		return;
	}
	const USceneComponent* Root = Pawn->GetRootComponent();
	NiagaraComponentIn->SetVariableVec3(PlayerLocationName,
										Root ? Root->GetComponentLocation() : FVector(0.0, 0.0, 0.0));
}

void ATKVBaseActor::UpdateDirectionalLightParam(ADirectionalLight* DirectionalLightIn,
												UMaterialInstanceDynamic* MI_Splat_DynamicIn)
{
	// The light is checked first, so a missing light hides a missing material instance from the reports.
	if (!DirectionalLightIn || !DirectionalLightIn->GetLightComponent())
	{
		ReportIssueOnce(TKVConfigurationReports::NoLightBit, TKVConfigurationReports::NoLightText);
		return;
	}
	if (!MI_Splat_DynamicIn)
	{
		ReportIssueOnce(TKVConfigurationReports::NoMaterialBit, TKVConfigurationReports::NoMaterialText);
		return;
	}
	const USceneComponent* LightRoot = DirectionalLightIn->GetRootComponent();
	const FVector Forward = LightRoot ? LightRoot->GetForwardVector() : FVector(1.0, 0.0, 0.0);
	const FVector Right = LightRoot ? LightRoot->GetRightVector() : FVector(0.0, 1.0, 0.0);
	MI_Splat_DynamicIn->SetVectorParameterValue(DirectionalLightSunVectorName, AsParameterVector(Forward));
	MI_Splat_DynamicIn->SetVectorParameterValue(DirectionalLightSunRightVectorName, AsParameterVector(Right));
}

void ATKVBaseActor::UpdateShadowMap(ADirectionalLight* DirectionalLightIn, UMaterialInstanceDynamic* MI_Splat_DynamicIn,
									USceneCaptureComponent2D* SceneCaptureComponentNearIn,
									USceneCaptureComponent2D* SceneCaptureComponentFarIn, float OrthoWidthNearIn,
									float OrthoWidthFarIn)
{
	if (!DirectionalLightIn)
	{
		ShowShadowMapMessage(TEXT("DirectionalLight is invalid. Set a valid light."));
		return;
	}
	const APawn* Pawn = TKVSplatRules::GetPlayerPawn(GetWorld());
	if (!Pawn)
	{
		ShowShadowMapMessage(TEXT("PlayerPawn is invalid."));
		return;
	}

	const USceneComponent* LightRoot = DirectionalLightIn->GetRootComponent();
	const FRotator LightRotation = LightRoot ? LightRoot->GetComponentRotation() : FRotator(0.0, 0.0, 0.0);
	const USceneComponent* PawnRoot = Pawn->GetRootComponent();
	const FVector PlayerLocation = PawnRoot ? PawnRoot->GetComponentLocation() : FVector(0.0, 0.0, 0.0);

	struct FShadowMapPass
	{
		USceneCaptureComponent2D* Capture;
		double Offset;
		float Width;
		const TCHAR* LocationParameter;
		const TCHAR* WidthParameter;
	};
	const FShadowMapPass Passes[] = {
		{SceneCaptureComponentNearIn, -5000.0, OrthoWidthNearIn, TEXT("LightCameraPositionNear"),
		 TEXT("OrthoWidthNear")},
		{SceneCaptureComponentFarIn, -15000.0, OrthoWidthFarIn, TEXT("LightCameraPositionFar"), TEXT("OrthoWidthFar")},
	};
	for (const FShadowMapPass& Pass : Passes)
	{
		if (!Pass.Capture)
		{
			continue;
		}
		FHitResult Hit;
		Pass.Capture->K2_SetWorldRotation(LightRotation, false, Hit, false);
		Pass.Capture->K2_SetWorldLocation(PlayerLocation, false, Hit, false);
		// Along the capture's own forward axis, which is the light direction: the capture backs away from the player.
		Pass.Capture->K2_AddLocalOffset(FVector(Pass.Offset, 0.0, 0.0), false, Hit, false);
		Pass.Capture->OrthoWidth = Pass.Width;
		Pass.Capture->CaptureSceneDeferred();
		if (MI_Splat_DynamicIn)
		{
			MI_Splat_DynamicIn->SetVectorParameterValue(Pass.LocationParameter,
														AsParameterVector(Pass.Capture->GetComponentLocation()));
			MI_Splat_DynamicIn->SetScalarParameterValue(Pass.WidthParameter, Pass.Width);
		}
	}
}

void ATKVBaseActor::ReportIssueOnce(uint8 IssueBit, const FString& Text)
{
	if ((ReportedIssues & IssueBit) != 0)
	{
		return;
	}
	// Remembered even when nothing can be shown, so that the problem stays reported once per begin play.
	ReportedIssues |= IssueBit;
	if (!GEngine)
	{
		return;
	}
	// The actor name is an argument, never part of the format: an object name may hold a '%'.
	const FString Line = FString::Printf(TEXT("TKV Rerovez, %s: %s"), *GetName(), *Text);
	GEngine->AddOnScreenDebugMessage(NewLineKey, ReportSeconds, FColor(255, 0, 0, 255), Line, true);
}
