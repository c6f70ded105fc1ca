/*
 * Stages one boss step per row, clears the debug draw log just before the part that should draw,
 * and inspects what was logged. RunStep builds the scene and returns the records; the test body
 * then compares them with positions read from the boss and the target, so no frame may run between
 * the two. Rows come in pairs: with bDebugDraw off, the same step must log nothing.
 */
#include "BossTestFixture.h"

#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Headless/DebugDrawRecords.h"
#include "TableTests.h"

using Access = FRampageEnemyTestAccess;

// With bDebugDraw the boss draws the rest of its intro path, where it came back from a teleport, the melee hit
// volume and the rock's aim; without it nothing is drawn.

namespace
{
	const FVector BossStart(0.0, 0.0, 132.0);

	enum class EDrawnStep : uint8
	{
		IntroPath,
		TeleportResult,
		MeleeVolume,
		RockAim,
	};

	struct FDebugDrawRow
	{
		std::string Name;
		EDrawnStep Step;
		bool bDebugDraw;
	};

	// Direction counts: A must lie at From and B at To, each within Tolerance, so a line drawn the
	// other way round does not match.
	bool IsLineBetween(const FDebugDrawRecord& Record, const FVector& From, const FVector& To, double Tolerance)
	{
		return Record.Kind == EDebugDrawKind::Line && FVector::Dist(Record.A, From) <= Tolerance &&
			   FVector::Dist(Record.B, To) <= Tolerance;
	}
} // namespace

class FBossDebugDrawTest : public FBossWorldTest, public testing::WithParamInterface<FDebugDrawRow>
{
protected:
	/// Runs the row's step; the records made during it.
	TArray<FDebugDrawRecord> RunStep(const FDebugDrawRow& Row)
	{
		const bool bFlag = Row.bDebugDraw;
		switch (Row.Step)
		{
		case EDrawnStep::IntroPath:
		{
			// No nav bounds here; the intro then walks straight toward its waypoint, which is
			// enough to have a path to draw.
			Arena(false);
			ARampageEnemy* B = SpawnBoss(BossStart, true, false,
										 [bFlag](ARampageEnemy& R)
										 {
											 R.bDebugDraw = bFlag;
											 R.IntroWaypoints = {FVector(600.0, 0.0, 0.0), FVector(600.0, 600.0, 0.0)};
										 });
			// Spawning already starts the intro, so the log is emptied here and the records come
			// from the one frame below.
			FDebugDrawRecords::Reset();
			Frame(Dt);
			EXPECT_EQ(B->GetRampageState(), ERampageState::IntroWalk);
			break;
		}
		case EDrawnStep::TeleportResult:
		{
			Arena();
			BuildNav();
			ARampageEnemy* B = SpawnBoss(BossStart, true, false, [bFlag](ARampageEnemy& R) { R.bDebugDraw = bFlag; });
			PlaceTarget(300.0, 300.0);
			Access::BeginTeleport(*B, false);
			FDebugDrawRecords::Reset();
			// StepUntil tests the condition before each frame, so it stops right after the frame
			// that ends the teleport and the boss has not yet moved on from where it came back.
			EXPECT_TRUE(StepUntil([B]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 2.f));
			break;
		}
		case EDrawnStep::MeleeVolume:
		{
			Arena();
			ARampageEnemy* B = SpawnBoss(BossStart, true, false, [bFlag](ARampageEnemy& R) { R.bDebugDraw = bFlag; });
			PlaceTarget(200.0, 0.0);
			FDebugDrawRecords::Reset();
			Access::MeleeHit(*B, Target());
			break;
		}
		case EDrawnStep::RockAim:
		{
			Arena();
			PlaceTarget(1400.0, 500.0);
			ARampageEnemy* B = SpawnBoss(BossStart, true, false, [bFlag](ARampageEnemy& R) { R.bDebugDraw = bFlag; });
			// This frame runs before the reset, so whatever it draws is not mistaken for the
			// rock's aim.
			Frame(Dt);
			FDebugDrawRecords::Reset();
			Access::ReleaseRock(*B, Target());
			break;
		}
		}
		return FDebugDrawRecords::Get().ToArray();
	}
};

TEST_P(FBossDebugDrawTest, DrawsOnlyWithTheFlag)
{
	const FDebugDrawRow& Row = GetParam();
	const TArray<FDebugDrawRecord> Drawn = RunStep(Row);
	// An off row stops here: the shapes below are only worth looking for when something was drawn.
	if (!Row.bDebugDraw)
	{
		EXPECT_EQ(Drawn.Num(), 0);
		return;
	}
	ASSERT_GT(Drawn.Num(), 0);
	// One matching record anywhere in the log is enough, so extra shapes or another drawing order
	// do not fail a row.
	const auto Any = [&Drawn](const TFunction<bool(const FDebugDrawRecord&)>& Match)
	{
		return Drawn.ContainsByPredicate([&Match](const FDebugDrawRecord& Record) { return Match(Record); });
	};
	const FVector BossAt = Boss->GetActorLocation();
	const FVector TargetAt = Target()->GetActorLocation();
	switch (Row.Step)
	{
	case EDrawnStep::IntroPath:
	{
		// From the boss to the first waypoint, then on to the second.
		const TArray<FVector>& Path = Access::IntroPath(*Boss);
		ASSERT_EQ(Path.Num(), 2);
		// The boss end of this line moves as the boss walks, and its location is read after the
		// frame, so 20 units are allowed. The waypoints stay put, so the next line must match to
		// 0.01.
		EXPECT_TRUE(Any([&](const FDebugDrawRecord& R) { return IsLineBetween(R, BossAt, Path[0], 20.0); }));
		EXPECT_TRUE(Any([&](const FDebugDrawRecord& R) { return IsLineBetween(R, Path[0], Path[1], 0.01); }));
		break;
	}
	case EDrawnStep::TeleportResult:
		EXPECT_TRUE(Any(
			[&](const FDebugDrawRecord& R)
			{ return R.Kind == EDebugDrawKind::Capsule && FVector::Dist(R.A, BossAt) < 0.01 && R.Color == FColor::Green; }));
		EXPECT_TRUE(Any([&](const FDebugDrawRecord& R) { return IsLineBetween(R, BossAt, TargetAt, 0.01); }));
		break;
	case EDrawnStep::MeleeVolume:
	{
		// The cone's edges leave the boss at the bottom and the top of the vertical reach, MeleeRange long.
		const double Reach = Boss->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight() + 100.0;
		for (const double Z : {-Reach, Reach})
		{
			const FVector Apex = BossAt + FVector(0.0, 0.0, Z);
			EXPECT_TRUE(Any(
				[&](const FDebugDrawRecord& R)
				{
					// Only the start and the length are checked, because the edges fan out in
					// different directions from the same apex.
					return R.Kind == EDebugDrawKind::Line && FVector::Dist(R.A, Apex) < 0.01 &&
						   FMath::IsNearlyEqual(FVector::Dist(R.A, R.B), double(Boss->MeleeRange), 0.01);
				}))
				<< Z;
		}
		break;
	}
	case EDrawnStep::RockAim:
	{
		// The target stands still, so the aim point is where it stands.
		const FVector Release = Boss->HeldRock->GetComponentLocation();
		// No frame has run since the release, so the rock's component is still at the point it was
		// thrown from.
		EXPECT_TRUE(Any([&](const FDebugDrawRecord& R) { return IsLineBetween(R, Release, TargetAt, 0.01); }));
		EXPECT_TRUE(Any([&](const FDebugDrawRecord& R) { return R.Kind == EDebugDrawKind::DirectionalArrow; }));
		break;
	}
	}
}

INSTANTIATE_TEST_SUITE_P(Rows, FBossDebugDrawTest,
						 testing::Values(FDebugDrawRow{"IntroPath", EDrawnStep::IntroPath, true},
										 FDebugDrawRow{"IntroPathOff", EDrawnStep::IntroPath, false},
										 FDebugDrawRow{"TeleportResult", EDrawnStep::TeleportResult, true},
										 FDebugDrawRow{"TeleportResultOff", EDrawnStep::TeleportResult, false},
										 FDebugDrawRow{"MeleeVolume", EDrawnStep::MeleeVolume, true},
										 FDebugDrawRow{"MeleeVolumeOff", EDrawnStep::MeleeVolume, false},
										 FDebugDrawRow{"RockAim", EDrawnStep::RockAim, true},
										 FDebugDrawRow{"RockAimOff", EDrawnStep::RockAim, false}),
						 FRowName());
