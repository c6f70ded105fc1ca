#include "Engine/World.h"
#include "SpiderCrawlMovementComponent.h"
#include "SpiderCrawlVectors.h"
#include "SpiderEnemy.h"
#include "TKVSoundSet.h"

namespace
{
	// Thresholds on normals and dot products are the single-precision decimals, compared in double.
	constexpr double FloorZ = double(0.7f);
	constexpr double CeilingAttackZ = -0.5;
	constexpr double CeilingFallZ = double(-0.7f);
	constexpr double OverhangZ = double(-0.3f);
	constexpr double BeyondDot = double(-0.2f);
	constexpr double EdgeCommitDot = double(0.87f);
	constexpr float GoalAlongNormalFraction = 0.3f;
	constexpr float DegToRad = 0.017453292f;
	const FVector Up(0.0, 0.0, 1.0);
	const FVector Down(0.0, 0.0, -1.0);

	FVector RotateAbout(const FVector& Axis, float AngleDeg, const FVector& V)
	{
		return FQuat(Axis, double(AngleDeg * DegToRad)).RotateVector(V);
	}
} // namespace

void ASpiderEnemy::Fall()
{
	CrawlMovement->bFaceVelocityInAir = false;
	CrawlMovement->StartFalling(0.f);
}

void ASpiderEnemy::UpdateCrawl(float DeltaSeconds, AActor* Target)
{
	if (!CrawlMovement)
	{
		return;
	}
	// 1. Without a target the spider stops and nothing else runs.
	if (!Target)
	{
		CrawlMovement->SetDesiredDirection(FVector::ZeroVector, 0.f);
		return;
	}
	const FVector P = GetActorLocation();
	const FVector T = TargetLocationOf(Target);

	// 2. No steering while falling or flying; despawn after too long off a surface or far below the target.
	if (CrawlMovement->MoveMode != ESpiderMoveMode::Crawl)
	{
		OffSurfaceTime += DeltaSeconds;
		if (OffSurfaceTime > 5.f || P.Z < T.Z - 2000.0)
		{
			Destroy();
		}
		return;
	}
	OffSurfaceTime = 0.f;

	// 3. Measures and reach.
	const FVector N = CrawlMovement->SurfaceNormal;
	const double Dz = T.Z - P.Z;
	const float Distance = float((T - P).Size());
	const double Horizontal = FVector(T.X - P.X, T.Y - P.Y, 0.0).Size();
	const float Range = N.Z > FloorZ ? AttackRange : FMath::Max(WallCeilingAttackRange, AttackRange);
	const bool bHeightOk = Dz >= 0.0 ? Dz <= double(MaxAttackHeight) : -Dz <= double(MaxDropAttackHeight);
	const bool bInReach = Horizontal <= double(Range) && bHeightOk;
	const bool bCeilingWaivesSight = N.Z < CeilingAttackZ && !bCeilingAttackNeedsSight;

	// 4. Drop edge: only the leap range counts here.
	const bool bAtDropEdge = CrawlMovement->bAtDropEdge;
	CrawlMovement->bAtDropEdge = false;
	if (bAtDropEdge)
	{
		if (Distance > LeapFromEdgeRange)
		{
			Fall();
		}
		else if (bCeilingWaivesSight || HasLineOfSight(Target))
		{
			BeginWindUp(T);
		}
		else
		{
			Fall();
		}
		return;
	}

	// Under a ceiling whose top holds the target: let go. This runs before the attack test, or a ceiling spider
	// (which skips the sight test) would leap into the platform between it and the target.
	if (N.Z < CeilingFallZ && Dz > 100.0)
	{
		Fall();
		return;
	}

	// 5. Attack test, every 0.2 s while in reach; a failed sight test goes on steering.
	AttackCheckTimer -= DeltaSeconds;
	if (bInReach && AttackCheckTimer <= 0.f)
	{
		AttackCheckTimer = 0.2f;
		if (bCeilingWaivesSight || HasLineOfSight(Target))
		{
			BeginWindUp(T);
			return;
		}
	}

	// 6. Stuck test: a pausing spider is never stuck.
	StuckTimer += DeltaSeconds;
	if (PauseRemaining > 0.f)
	{
		StuckReference = P;
		StuckTimer = 0.f;
	}
	else if (StuckTimer >= StuckCheckInterval)
	{
		const float Expected = CrawlMovement->CrawlSpeed * SpeedFactor * StuckTimer * StuckProgressFraction;
		if ((P - StuckReference).Size() < double(Expected) && DetourTime <= 0.f && EscapeTime <= 0.f)
		{
			DetourTime = 1.f + FMath::FRand();
			DetourSign = -DetourSign;
		}
		StuckReference = P;
		StuckTimer = 0.f;
	}

	// 8. Steering inputs.
	const bool bOnWall = FMath::Abs(N.Z) < FloorZ;
	const FVector DownSlope = SpiderCrawl::ProjectOnPlane(Down, N).GetSafeNormal();
	const FVector ToGoal = (T + TargetOffset) - P;
	const float GoalLength = FMath::Max(float(ToGoal.Size()), 1.f);
	const FVector GoalOnSurface = SpiderCrawl::ProjectOnPlane(ToGoal, N);

	// 9.
	UpdateSpinCheck(DeltaSeconds, T);

	FVector Direction;
	if (EscapeTime > 0.f)
	{
		// 10. A running escape replaces goal steering, the over-the-top bias, the detour and the wander.
		EscapeTime -= DeltaSeconds;
		const FVector Escape = SpiderCrawl::ProjectOnPlane(EscapeDirection, N);
		if (Escape.Size() < 0.3)
		{
			EscapeTime = 0.f;
		}
		Direction = Escape.GetSafeNormal();
	}
	else
	{
		// 11. Goal direction; a goal straight through the surface keeps going (or goes up or down a wall).
		if (GoalOnSurface.Size() >= double(GoalAlongNormalFraction * GoalLength))
		{
			Direction = GoalOnSurface.GetSafeNormal();
		}
		else if (bOnWall)
		{
			Direction = Dz >= 50.0 ? -DownSlope : DownSlope;
		}
		else
		{
			Direction = GetActorForwardVector();
		}

		// 12. Over-the-top bias toward a target beyond the surface, else a lean downhill on walls.
		const FVector ToTarget = (T - P).GetSafeNormal();
		bool bBeyond;
		if (N.Z < OverhangZ)
		{
			bBeyond = T.Z > P.Z + 50.0;
		}
		else if (N.Z > FloorZ)
		{
			bBeyond = T.Z < P.Z - 150.0 && (N | ToTarget) < BeyondDot;
		}
		else
		{
			bBeyond = (N | ToTarget) < BeyondDot;
		}
		if (bBeyond)
		{
			Direction = Direction + 1.5 * SpiderCrawl::ProjectOnPlane(Up, N).GetSafeNormal();
		}
		else if (bOnWall && Dz < -150.0)
		{
			Direction = Direction.GetSafeNormal() + double(WallDescendBias) * DownSlope;
		}

		// 13. Stuck detour.
		if (DetourTime > 0.f)
		{
			DetourTime -= DeltaSeconds;
			Direction = RotateAbout(N, DetourSign * 75.f, Direction);
		}

		// 14. Wander: full beyond 2.5 attack ranges, 30 % within the attack range.
		const float Divisor = 2.5f * AttackRange - AttackRange;
		float Far;
		if (FMath::Abs(Divisor) <= 1e-8f)
		{
			Far = Distance >= 2.5f * AttackRange ? 1.f : 0.f;
		}
		else
		{
			Far = FMath::Clamp((Distance - AttackRange) / Divisor, 0.f, 1.f);
		}
		const float Wander = FMath::Clamp(2.f * FMath::PerlinNoise1D(Age * WanderFrequency + NoiseSeed), -1.f, 1.f);
		Direction = RotateAbout(N, Wander * WanderAngleDeg * (0.3f + 0.7f * Far), Direction);
	}

	// 15. Edge commitment after moving onto a new surface that is not a floor.
	if ((N | LastSurfaceNormal) < EdgeCommitDot && N.Z < FloorZ)
	{
		EdgeCommitRemaining = EdgeCommitTime;
	}
	LastSurfaceNormal = N;
	if (EdgeCommitRemaining > 0.f && EscapeTime <= 0.f)
	{
		EdgeCommitRemaining -= DeltaSeconds;
		const FVector Forward = SpiderCrawl::ProjectOnPlane(GetActorForwardVector(), N);
		if (Forward.SizeSquared() > 0.01)
		{
			Direction = Forward.GetSafeNormal();
		}
		PauseRemaining = 0.f;
	}

	// 16. Speed noise.
	float Speed =
		(1.f + SpeedNoise * FMath::Clamp(2.f * FMath::PerlinNoise1D(Age * 1.7f + NoiseSeed + 57.f), -1.f, 1.f)) *
		SpeedFactor;

	// 17. Pauses; one starts on the update that draws it.
	TimeToNextPause -= DeltaSeconds;
	if (TimeToNextPause <= 0.f && EscapeTime <= 0.f)
	{
		PauseRemaining = float(PauseDuration.X) + FMath::FRand() * float(PauseDuration.Y - PauseDuration.X);
		TimeToNextPause =
			PauseRemaining + float(PauseInterval.X) + FMath::FRand() * float(PauseInterval.Y - PauseInterval.X);
	}
	if (PauseRemaining > 0.f)
	{
		PauseRemaining -= DeltaSeconds;
		Speed = 0.f;
	}

	// 18. The crawl step's edge decisions use the target itself, not the spread goal.
	CrawlMovement->SetGoalLocation(T);
	CrawlMovement->SetDesiredDirection(Direction, Speed);

	// 19. Skitter, rate-limited by world time.
	if (Speed > 0.05f && SkitterSounds.Num() > 0 && Distance <= SkitterRange)
	{
		const float Now = GetWorld() ? float(GetWorld()->GetTimeSeconds()) : 0.f;
		if (Now >= NextSkitterTime)
		{
			NextSkitterTime =
				Now + float(SkitterInterval.X) + FMath::FRand() * float(SkitterInterval.Y - SkitterInterval.X);
			PlayRandomSound(this, SkitterSounds, P, SkitterVolume, 0.85f, 1.35f);
		}
	}
}

void ASpiderEnemy::UpdateSpinCheck(float DeltaSeconds, const FVector& TargetLocation)
{
	const FVector Forward = GetActorForwardVector();
	SpinTurnAccum += float(FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Forward | LastForward, -1.0, 1.0))));
	SpinWindowTime += DeltaSeconds;
	LastForward = Forward;
	if (SpinWindowTime < SpinWindow)
	{
		return;
	}
	const FVector P = GetActorLocation();
	if (EscapeTime <= 0.f && SpinTurnAccum > SpinThresholdDeg && FVector::DistSquared(P, SpinWindowStart) < 22500.0)
	{
		const FVector N = CrawlMovement ? CrawlMovement->SurfaceNormal : Up;
		if (FMath::Abs(N.Z) >= FloorZ)
		{
			const float Side = FMath::FRand() < 0.5f ? 1.f : -1.f;
			const float Angle = 60.f + 60.f * FMath::FRand();
			EscapeDirection = RotateAbout(N, Side * Angle, Forward);
		}
		else
		{
			EscapeDirection = P.Z + 50.0 > TargetLocation.Z ? Down : Up;
		}
		PauseRemaining = 0.f;
		EscapeTime = 1.f + 0.8f * FMath::FRand();
	}
	SpinWindowStart = P;
	SpinTurnAccum = 0.f;
	SpinWindowTime = 0.f;
}
