#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// The engine's ease in-out: a power curve mirrored about the middle.
	float EaseInOut(float Alpha, float Exp)
	{
		if (Alpha < 0.5f)
		{
			return 0.5f * FMath::Pow(2.f * Alpha, Exp);
		}
		return 1.f - 0.5f * FMath::Pow(2.f * (1.f - Alpha), Exp);
	}

	// Rotator axis to [0, 360), as the engine stores clamped view rotations.
	double ClampAxis(double Angle)
	{
		Angle = FMath::Fmod(Angle, 360.0);
		if (Angle < 0.0)
		{
			Angle += 360.0;
		}
		return Angle;
	}

	// Rotator axis to (-180, 180].
	double NormalizeAxis(double Angle)
	{
		Angle = ClampAxis(Angle);
		if (Angle > 180.0)
		{
			Angle -= 360.0;
		}
		return Angle;
	}

	// The engine's ClampAngle: clamps an angle to a range given in degrees, going the short way round.
	double ClampAngle(double Angle, double Min, double Max)
	{
		const double MaxDelta = ClampAxis(Max - Min) * 0.5;
		const double RangeCenter = ClampAxis(Min + MaxDelta);
		const double DeltaFromCenter = NormalizeAxis(Angle - RangeCenter);
		if (DeltaFromCenter > MaxDelta)
		{
			return NormalizeAxis(RangeCenter + MaxDelta);
		}
		if (DeltaFromCenter < -MaxDelta)
		{
			return NormalizeAxis(RangeCenter - MaxDelta);
		}
		return NormalizeAxis(Angle);
	}
} // namespace

float FViewTargetTransitionParams::GetBlendAlpha(float TimePct) const
{
	switch (BlendFunction)
	{
		case VTBlend_Linear:
			return FMath::Lerp(0.f, 1.f, TimePct);
		case VTBlend_Cubic:
			// The engine's cubic blend: a Hermite curve from 0 to 1 with flat ends, 3t^2 - 2t^3.
			return TimePct * TimePct * (3.f - 2.f * TimePct);
		case VTBlend_EaseIn:
			return FMath::Lerp(0.f, 1.f, FMath::Pow(TimePct, BlendExp));
		case VTBlend_EaseOut:
			return FMath::Lerp(0.f, 1.f, FMath::Pow(TimePct, 1.f / BlendExp));
		case VTBlend_EaseInOut:
			return EaseInOut(TimePct, BlendExp);
		default:
			return 1.f;
	}
}

APlayerCameraManager::APlayerCameraManager()
{
	// Updated by its controller after the frame's ticks, never by the tick groups.
	PrimaryActorTick.bCanEverTick = false;
	FadeColor = FLinearColor::Black;
	bEnableFading = false;
	bFadeAudio = false;
	bAutoAnimateFade = false;
	bHoldFadeWhenFinished = false;
	ViewPitchMin = -89.9f;
	ViewPitchMax = 89.9f;
	ViewYawMin = 0.f;
	ViewYawMax = 359.998993f;
	ViewRollMin = -89.9f;
	ViewRollMax = 89.9f;
	DefaultFOV = 90.f;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	CameraCachePOV.FOV = DefaultFOV;
	SetViewTarget(PC ? PC->GetViewTarget() : nullptr);
	UpdateCamera(0.f);
}

AActor* APlayerCameraManager::ResolveTarget(AActor* Target, APlayerController* Owner)
{
	if (IsValid(Target))
	{
		return Target;
	}
	return IsValid(Owner) ? Owner : nullptr;
}

void APlayerCameraManager::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	AActor* NewTarget = ResolveTarget(NewViewTarget, PCOwner);
	BlendParams = TransitionParams;

	if (TransitionParams.BlendTime <= 0.f || NewTarget == nullptr)
	{
		ViewTarget.Target = NewTarget;
		PendingViewTarget = FTViewTarget();
		BlendTimeToGo = 0.f;
		return;
	}
	if (NewTarget == ViewTarget.Target && PendingViewTarget.Target == nullptr)
	{
		return;
	}
	// A blend that starts while another runs starts from the view as it is now.
	if (PendingViewTarget.Target != nullptr)
	{
		ViewTarget.POV = CameraCachePOV;
	}
	PendingViewTarget.Target = NewTarget;
	BlendTimeToGo = TransitionParams.BlendTime;
}

AActor* APlayerCameraManager::GetViewTarget() const
{
	return ResolveTarget(ViewTarget.Target, PCOwner);
}

void APlayerCameraManager::LockCameraPOVForTesting(const FMinimalViewInfo& InPOV)
{
	CameraCachePOV = InPOV;
	bCameraPOVLocked = true;
}

void APlayerCameraManager::UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime)
{
	AActor* Target = ResolveTarget(OutVT.Target, PCOwner);
	OutVT.Target = Target;
	if (Target == nullptr)
	{
		return;
	}

	FMinimalViewInfo View;
	View.FOV = DefaultFOV;
	// The engine looks for the first active camera component of the view target, then falls back to its eyes.
	TArray<UCameraComponent*> Cameras;
	Target->GetComponents<UCameraComponent>(Cameras);
	UCameraComponent* Camera = nullptr;
	for (UCameraComponent* Candidate : Cameras)
	{
		if (Candidate && Candidate->IsActive())
		{
			Camera = Candidate;
			break;
		}
	}
	if (Camera != nullptr)
	{
		Camera->GetCameraView(DeltaTime, View);
	}
	else
	{
		Target->GetActorEyesViewPoint(View.Location, View.Rotation);
	}
	OutVT.POV = View;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	if (!bCameraPOVLocked)
	{
		// The outgoing view follows its target unless the blend locked it.
		if (PendingViewTarget.Target == nullptr || !BlendParams.bLockOutgoing)
		{
			UpdateViewTarget(ViewTarget, DeltaTime);
		}
		FMinimalViewInfo NewPOV = ViewTarget.POV;

		if (PendingViewTarget.Target != nullptr)
		{
			BlendTimeToGo -= DeltaTime;
			UpdateViewTarget(PendingViewTarget, DeltaTime);
			if (BlendTimeToGo > 0.f && BlendParams.BlendTime > 0.f)
			{
				const float DurationPct = (BlendParams.BlendTime - BlendTimeToGo) / BlendParams.BlendTime;
				NewPOV.BlendViewInfo(PendingViewTarget.POV, BlendParams.GetBlendAlpha(DurationPct));
			}
			else
			{
				ViewTarget = PendingViewTarget;
				PendingViewTarget = FTViewTarget();
				BlendTimeToGo = 0.f;
				NewPOV = ViewTarget.POV;
			}
		}
		CameraCachePOV = NewPOV;
	}

	if (bEnableFading && bAutoAnimateFade)
	{
		FadeTimeRemaining = FMath::Max(FadeTimeRemaining - DeltaTime, 0.f);
		if (FadeTime > 0.f)
		{
			FadeAmount = FadeAlpha.X + (1.f - FadeTimeRemaining / FadeTime) * (FadeAlpha.Y - FadeAlpha.X);
		}
		else
		{
			FadeAmount = float(FadeAlpha.Y);
		}
		if (!bHoldFadeWhenFinished && FadeTimeRemaining <= 0.f)
		{
			StopCameraFade();
		}
	}
}

FVector APlayerCameraManager::GetCameraLocation() const
{
	return CameraCachePOV.Location;
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
	return CameraCachePOV.Rotation;
}

float APlayerCameraManager::GetFOVAngle() const
{
	return CameraCachePOV.FOV;
}

void APlayerCameraManager::StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color,
										   bool bShouldFadeAudio, bool bHoldWhenFinished)
{
	bEnableFading = true;
	FadeColor = Color;
	FadeAlpha = FVector2D(FromAlpha, ToAlpha);
	FadeTime = Duration;
	FadeTimeRemaining = Duration;
	bFadeAudio = bShouldFadeAudio;
	bAutoAnimateFade = true;
	bHoldFadeWhenFinished = bHoldWhenFinished;
	FadeAmount = FromAlpha;
}

void APlayerCameraManager::StopCameraFade()
{
	if (!bEnableFading)
	{
		return;
	}
	// The engine leaves the amount at the fade's target, so a finished fade to black stays black if read.
	FadeAmount = float(FadeAlpha.Y);
	bEnableFading = false;
	bFadeAudio = false;
}

void APlayerCameraManager::SetManualCameraFade(float InFadeAmount, FLinearColor Color, bool bInFadeAudio)
{
	bEnableFading = true;
	FadeColor = Color;
	FadeAmount = InFadeAmount;
	bFadeAudio = bInFadeAudio;
	bAutoAnimateFade = false;
	FadeTimeRemaining = 0.f;
}

void APlayerCameraManager::ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	OutViewRotation += OutDeltaRot;
	OutDeltaRot = FRotator::ZeroRotator;
	LimitViewPitch(OutViewRotation, ViewPitchMin, ViewPitchMax);
	LimitViewYaw(OutViewRotation, ViewYawMin, ViewYawMax);
	LimitViewRoll(OutViewRotation, ViewRollMin, ViewRollMax);
}

void APlayerCameraManager::LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax)
{
	ViewRotation.Pitch = ClampAxis(ClampAngle(ViewRotation.Pitch, InViewPitchMin, InViewPitchMax));
}

void APlayerCameraManager::LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax)
{
	ViewRotation.Yaw = ClampAxis(ClampAngle(ViewRotation.Yaw, InViewYawMin, InViewYawMax));
}

void APlayerCameraManager::LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax)
{
	ViewRotation.Roll = ClampAxis(ClampAngle(ViewRotation.Roll, InViewRollMin, InViewRollMax));
}
