#include "SpiderCrawlMovementComponent.h"

#include "Components/SceneComponent.h"
#include "SpiderCrawlEdgeDecision.h"
#include "SpiderCrawlVectors.h"

namespace
{
	// Snaps smaller than this (cm) are left alone: the sphere rests 0.5 cm clear of its surface after an attach.
	constexpr float SnapTolerance = 0.5f;
	// Snaps larger than this (cm) are glided over by the mesh instead of shown as a jump.
	constexpr float SnapCompensation = 3.f;
} // namespace

void USpiderCrawlMovementComponent::CrawlMove(float DeltaTime)
{
	if (!UpdatedComponent)
	{
		return;
	}

	const float Radius = GetCollisionRadius();
	FVector Normal = SurfaceNormal;

	// Heading and desired direction, both on the surface.
	FVector Forward = SpiderCrawl::ProjectOnPlane(CrawlForward, Normal).GetSafeNormal();
	if (Forward.IsNearlyZero())
	{
		Forward = SpiderCrawl::FallbackHeading(Normal);
	}
	const FVector Desired = SpiderCrawl::ProjectOnPlane(DesiredDirection, Normal).GetSafeNormal();

	// Turn at a limited rate; the speed drops while the heading points away from where it should go.
	float SpeedFactor = 1.f;
	if (!Desired.IsNearlyZero())
	{
		const float MaxTurn = FMath::DegreesToRadians(TurnRateDeg) * DeltaTime;
		const float SignedAngle = FMath::Atan2(float((Forward ^ Desired) | Normal), float(Forward | Desired));
		const float Turn = FMath::Clamp(SignedAngle, -MaxTurn, MaxTurn);
		Forward = FQuat(Normal, double(Turn)).RotateVector(Forward).GetSafeNormal();
		SpeedFactor =
			MinTurnSpeedFactor + (1.f - MinTurnSpeedFactor) * FMath::Clamp(float(Forward | Desired), 0.f, 1.f);
	}

	const float Speed = SpeedScale * CrawlSpeed * SpeedFactor;
	CrawlForward = Forward;
	const FVector Delta = Forward * double(Speed) * double(DeltaTime);

	// Sweep forward: climb concave corners, slide over small slope changes and refused faces.
	if (!Delta.IsNearlyZero())
	{
		FHitResult Hit(1.f);
		SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
		if (Hit.bBlockingHit && !Hit.bStartPenetrating)
		{
			const FVector HitNormal = Hit.ImpactNormal.GetSafeNormal();
			const float CornerDeg =
				float(FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(HitNormal | Normal, -1.0, 1.0))));
			if (CornerDeg > MinCornerAngleDeg && CanCrawlOn(Hit))
			{
				CrawlForward = SpiderCrawl::RotateByArc(Normal, HitNormal, Forward).GetSafeNormal();
				SurfaceNormal = HitNormal;
				Normal = HitNormal;
			}
			else
			{
				SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
			}
		}
	}

	Velocity = CrawlForward * double(Speed);

	// Stay glued: probe under the sphere and snap back onto the surface when it drifted.
	const FVector Location = UpdatedComponent->GetComponentLocation();
	FHitResult Probe;
	if (SurfaceTrace(Location, Location - Normal * double(Radius + StickProbeDistance), Probe))
	{
		const FVector ProbeNormal = Probe.ImpactNormal.GetSafeNormal();
		const float Gap = Probe.Distance - Radius;
		if (FMath::Abs(Gap) > SnapTolerance)
		{
			const FVector BeforeSnap = UpdatedComponent->GetComponentLocation();
			FHitResult SnapHit;
			SafeMoveUpdatedComponent(Normal * double(-Gap), UpdatedComponent->GetComponentQuat(), true, SnapHit);
			if (FMath::Abs(Gap) > SnapCompensation)
			{
				VisualOffset += BeforeSnap - UpdatedComponent->GetComponentLocation();
			}
		}
		SurfaceNormal = ProbeNormal;
	}
	else
	{
		// The surface ended under the sphere: a convex edge. Look back below the old surface for the edge's other face.
		const FVector BackStart = Location - Normal * double(StickProbeDistance + Radius);
		const FVector BackEnd = BackStart - CrawlForward * double(3.f * Radius + StickProbeDistance);
		FHitResult Back;
		if (!SurfaceTrace(BackStart, BackEnd, Back))
		{
			LetGo();
			return;
		}
		const FVector WrapNormal = Back.ImpactNormal.GetSafeNormal();
		const FVector WrapPoint = Back.ImpactPoint;

		SpiderCrawl::FEdgeSituation Edge;
		Edge.SurfaceNormal = Normal;
		Edge.Location = Location;
		Edge.WrapNormal = WrapNormal;
		Edge.WrapPoint = WrapPoint;
		Edge.bHasGoal = bHasGoal;
		Edge.GoalLocation = GoalLocation;
		Edge.bSmartEdgeWrap = bSmartEdgeWrap;
		Edge.bHoldAtDropEdges = bHoldAtDropEdges;
		Edge.EdgeWrapMinFacing = EdgeWrapMinFacing;
		const SpiderCrawl::EEdgeAction Action = SpiderCrawl::DecideConvexEdge(Edge);
		if (Action == SpiderCrawl::EEdgeAction::LetGo)
		{
			LetGo();
			return;
		}
		if (Action == SpiderCrawl::EEdgeAction::TurnBack || Action == SpiderCrawl::EEdgeAction::HoldAtDropEdge)
		{
			FHitResult BackOffHit;
			SafeMoveUpdatedComponent(CrawlForward * double(-0.5f * Radius), UpdatedComponent->GetComponentQuat(), true,
									 BackOffHit);
			if (Action == SpiderCrawl::EEdgeAction::TurnBack)
			{
				CrawlForward = -CrawlForward;
			}
			else
			{
				// The owner decides between a drop attack and a fall.
				bAtDropEdge = true;
			}
		}
		const bool bWrap = Action == SpiderCrawl::EEdgeAction::Wrap;

		if (bWrap)
		{
			CrawlForward = SpiderCrawl::RotateByArc(Normal, WrapNormal, CrawlForward).GetSafeNormal();
			SurfaceNormal = WrapNormal;
			MoveToSurfacePoint(WrapPoint + WrapNormal * double(Radius + 0.5f));
		}
	}

	UpdateOrientation(DeltaTime, SurfaceNormal, SurfaceAlignRateDeg, false);
}
