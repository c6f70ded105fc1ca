/*
 * Checks line traces, sweeps, overlaps and closest-point queries against geometry worked out by
 * hand, then radial damage and projectile arcs. Most tests place shapes in an FCollisionTestWorld
 * through its Add helpers, query its World and compare the result with a table row, whose name is
 * printed on failure. One test compares traces through a crowded scene with the same traces made
 * against one shape at a time. The last two cover the query record, which is global state that has
 * to be reset and switched off again, and shapes too large to have finite bounds.
 */
#include "DuskvaleTestWorld.h"
#include "WorldCollisionTestFixture.h"

#include "DamageTestTypes.h"
#include "Kismet/GameplayStatics.h"
#include "Headless/CollisionQueryLog.h"
#include "Headless/LogCapture.h"
#include "Headless/RandomSource.h"

#include <random>

// These cases read the layer's records, which the base test world switches on.
namespace
{
	// Adds nothing to the base; it gives these tests a suite name of their own.
	class WorldCollision : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	// Default slack per axis, used for positions and unit normals alike; the projectile test
	// passes its own bounds.
	constexpr double Tol = 1e-3;

	// Compares axis by axis with EXPECT rather than ASSERT, so a failure names each axis that is
	// off and the caller carries on.
	void ExpectVec(const FVector& Actual, const FVector& Expected, const char* What, double Tolerance = Tol)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
	}

	enum class EShape
	{
		Box,
		RotatedBox,
		Sphere,
		Capsule
	};

	// Centres each shape on the origin, which the expected points in the trace table rely on. The
	// capsule has radius 30 and half-height 80, so its straight side runs from Z -50 to 50 and the
	// round caps fill the rest. The default branch builds the capsule and also gives every path a
	// return value.
	UPrimitiveComponent* AddShape(FCollisionTestWorld& W, EShape Shape)
	{
		switch (Shape)
		{
			case EShape::Box:
				return W.AddBox(FVector::ZeroVector, FVector(50.0));
			case EShape::RotatedBox:
				return W.AddBox(FVector::ZeroVector, FVector(50.0), FRotator(0.0, 45.0, 0.0));
			case EShape::Sphere:
				return W.AddSphere(FVector::ZeroVector, 50.f);
			default:
				return W.AddCapsule(FVector::ZeroVector, 30.f, 80.f);
		}
	}
} // namespace

TEST_F(WorldCollision, LineTraceAgainstEachShapeTable)
{
	// Sine and cosine of 45 degrees, about 0.7071, for the yawed box. The face it turns towards
	// the trace satisfies (Y - X) * S2 = 50, so at Y = 10 the hit lies at X = 10 - 50 / S2, about
	// -60.71.
	const double S2 = FMath::Sqrt(0.5);
	// The upper cap is a sphere of radius 30 around Z = 50. A trace at Z = 70 passes 20 above that
	// centre and enters at X = -sqrt(30² - 20²) = -sqrt(500), about -22.36. Dividing the offset
	// from the centre by 30 gives the expected normal.
	const double CapX = -FMath::Sqrt(500.0);
	struct FRow
	{
		const char* Name;
		EShape Shape;
		FVector Start;
		FVector End;
		bool bHit;
		FVector ImpactPoint;
		FVector Normal;
	};
	// The rows sit close to the limits on purpose. At Y = 49.9 the box is hit, while a trace
	// running exactly in the face plane at Y = 50 counts as a miss.
	const FRow Rows[] = {
		{"box face", EShape::Box, FVector(-200, 0, 0), FVector(200, 0, 0), true, FVector(-50, 0, 0), FVector(-1, 0, 0)},
		{"box near its edge", EShape::Box, FVector(-200, 49.9, 49.9), FVector(200, 49.9, 49.9), true,
		 FVector(-50, 49.9, 49.9), FVector(-1, 0, 0)},
		{"box grazed along a face plane", EShape::Box, FVector(-200, 50, 0), FVector(200, 50, 0), false, FVector(),
		 FVector()},
		{"box just outside its edge", EShape::Box, FVector(-200, 50.01, 0), FVector(200, 50.01, 0), false, FVector(),
		 FVector()},
		{"box from above", EShape::Box, FVector(10, 20, 300), FVector(10, 20, -300), true, FVector(10, 20, 50),
		 FVector(0, 0, 1)},
		{"rotated box", EShape::RotatedBox, FVector(-200, 10, 0), FVector(200, 10, 0), true,
		 FVector(10 - 50 / S2, 10, 0), FVector(-S2, S2, 0)},
		{"sphere", EShape::Sphere, FVector(-200, 0, 0), FVector(200, 0, 0), true, FVector(-50, 0, 0),
		 FVector(-1, 0, 0)},
		{"sphere missed", EShape::Sphere, FVector(-200, 0, 50.5), FVector(200, 0, 50.5), false, FVector(), FVector()},
		{"capsule side", EShape::Capsule, FVector(-200, 0, 40), FVector(200, 0, 40), true, FVector(-30, 0, 40),
		 FVector(-1, 0, 0)},
		{"capsule cap", EShape::Capsule, FVector(-200, 0, 70), FVector(200, 0, 70), true, FVector(CapX, 0, 70),
		 FVector(CapX / 30, 0, 20.0 / 30)},
		{"capsule over its tip", EShape::Capsule, FVector(-200, 0, 80.5), FVector(200, 0, 80.5), false, FVector(),
		 FVector()},
	};
	for (const FRow& Row : Rows)
	{
		// A new world for each row keeps the shapes of earlier rows out of the trace.
		FCollisionTestWorld W;
		UPrimitiveComponent* Target = AddShape(W, Row.Shape);
		FHitResult Hit;
		const bool bHit = W.World->LineTraceSingleByChannel(Hit, Row.Start, Row.End, ECC_Visibility);
		ASSERT_EQ(bHit, Row.bHit) << Row.Name;
		// The trace's end points are filled in on a miss as well, so they are checked before the
		// branch.
		EXPECT_EQ(Hit.TraceStart, Row.Start) << Row.Name;
		EXPECT_EQ(Hit.TraceEnd, Row.End) << Row.Name;
		if (!Row.bHit)
		{
			// A miss reads as a full-length trace: Time 1 and no component.
			EXPECT_FLOAT_EQ(Hit.Time, 1.f) << Row.Name;
			EXPECT_EQ(Hit.GetComponent(), nullptr) << Row.Name;
			continue;
		}
		// A line has no thickness, so Location and ImpactPoint coincide, and so do the two
		// normals. The sweep test below shows where they part.
		ExpectVec(Hit.ImpactPoint, Row.ImpactPoint, Row.Name);
		ExpectVec(Hit.Location, Row.ImpactPoint, Row.Name);
		ExpectVec(Hit.ImpactNormal, Row.Normal, Row.Name);
		ExpectVec(Hit.Normal, Row.Normal, Row.Name);
		const double Length = (Row.End - Row.Start).Size();
		// Time is the fraction of the trace covered and Distance the same stretch in units. For
		// "box face" that is 150 of 400, so 0.375 and 150.
		EXPECT_NEAR(Hit.Time, (Row.ImpactPoint - Row.Start).Size() / Length, 1e-5) << Row.Name;
		EXPECT_NEAR(Hit.Distance, (Row.ImpactPoint - Row.Start).Size(), 1e-3) << Row.Name;
		EXPECT_TRUE(Hit.IsValidBlockingHit()) << Row.Name;
		EXPECT_EQ(Hit.GetComponent(), Target) << Row.Name;
		EXPECT_EQ(Hit.GetActor(), Target->GetOwner()) << Row.Name;
	}
}

TEST_F(WorldCollision, LineTraceStartingInsideReportsAnInitialOverlapUnlessAskedNotTo)
{
	FCollisionTestWorld W;
	W.AddBox(FVector::ZeroVector, FVector(50.0));
	FHitResult Hit;
	// A start inside the box still returns true, but as a penetrating hit at time 0, which
	// IsValidBlockingHit rejects. Callers that need a real surface have to test for that.
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(200, 0, 0), ECC_Visibility));
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_FALSE(Hit.IsValidBlockingHit());
	EXPECT_FLOAT_EQ(Hit.Time, 0.f);
	// No surface was crossed, so the normal is the reversed trace direction.
	ExpectVec(Hit.Normal, FVector(-1, 0, 0), "normal against the trace");

	FCollisionQueryParams Params;
	// With initial overlaps off the same trace finds nothing at all: the face at X = 50, met from
	// inside on the way out, is not reported either.
	Params.bFindInitialOverlaps = false;
	EXPECT_FALSE(W.World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(200, 0, 0), ECC_Visibility, Params));
}

TEST_F(WorldCollision, ChannelResponsesAndObjectTypesTable)
{
	struct FRow
	{
		const char* Name;
		ECollisionResponse TargetResponse;		  // the box's response to Visibility
		ECollisionResponse QueryResponseToStatic; // the query's response to WorldStatic
		bool bSingleHit;
		int32 MultiHits;
		bool bMultiBlocked;
	};
	// The weaker of the two responses wins, so a block needs Block on both sides. The single trace
	// reports blocks alone. The multi trace also lists overlaps, yet returns true just for a
	// block: "overlap target" gives one hit and a false result.
	const FRow Rows[] = {
		{"block/block", ECR_Block, ECR_Block, true, 1, true},
		{"overlap target", ECR_Overlap, ECR_Block, false, 1, false},
		{"ignore target", ECR_Ignore, ECR_Block, false, 0, false},
		{"query overlaps statics", ECR_Block, ECR_Overlap, false, 1, false},
		{"query ignores statics", ECR_Block, ECR_Ignore, false, 0, false},
	};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		UBoxComponent* Box = W.AddBox(FVector::ZeroVector, FVector(50.0));
		Box->SetCollisionResponseToChannel(ECC_Visibility, Row.TargetResponse);
		FCollisionResponseParams Responses;
		// Applies to the box because its object type is WorldStatic, as the object-type queries
		// below confirm.
		Responses.CollisionResponse.SetResponse(ECC_WorldStatic, Row.QueryResponseToStatic);
		FHitResult Hit;
		EXPECT_EQ(W.World->LineTraceSingleByChannel(Hit, FVector(-200, 0, 0), FVector(200, 0, 0), ECC_Visibility,
													FCollisionQueryParams::DefaultQueryParam, Responses),
				  Row.bSingleHit)
			<< Row.Name;
		TArray<FHitResult> Hits;
		EXPECT_EQ(W.World->LineTraceMultiByChannel(Hits, FVector(-200, 0, 0), FVector(200, 0, 0), ECC_Visibility,
												   FCollisionQueryParams::DefaultQueryParam, Responses),
				  Row.bMultiBlocked)
			<< Row.Name;
		EXPECT_EQ(Hits.Num(), Row.MultiHits) << Row.Name;
		// Object-type queries look at the object type only.
		EXPECT_TRUE(W.World->LineTraceSingleByObjectType(Hit, FVector(-200, 0, 0), FVector(200, 0, 0),
														 FCollisionObjectQueryParams(ECC_WorldStatic)))
			<< Row.Name;
		// The box is not WorldDynamic, so this misses in each row whatever the channel responses
		// are.
		EXPECT_FALSE(W.World->LineTraceSingleByObjectType(Hit, FVector(-200, 0, 0), FVector(200, 0, 0),
														  FCollisionObjectQueryParams(ECC_WorldDynamic)))
			<< Row.Name;
	}
}

TEST_F(WorldCollision, MultiTraceListsTouchesBeforeTheBlockAndDropsThoseBehindIt)
{
	FCollisionTestWorld W;
	UBoxComponent* Near = W.AddBox(FVector(-100, 0, 0), FVector(10.0));
	UBoxComponent* Wall = W.AddBox(FVector(0, 0, 0), FVector(10.0));
	UBoxComponent* Behind = W.AddBox(FVector(100, 0, 0), FVector(10.0));
	// Near and Behind merely touch the trace, while Wall keeps its blocking response and ends it
	// at X = -10. Behind starts at X = 90, past that end.
	Near->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	Behind->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
	TArray<FHitResult> Hits;
	ASSERT_TRUE(W.World->LineTraceMultiByChannel(Hits, FVector(-300, 0, 0), FVector(300, 0, 0), ECC_Visibility));
	// Asserted before indexing. The touch comes first and the block closes the list.
	ASSERT_EQ(Hits.Num(), 2);
	EXPECT_EQ(Hits[0].GetComponent(), Near);
	EXPECT_FALSE(Hits[0].bBlockingHit);
	EXPECT_EQ(Hits[1].GetComponent(), Wall);
	EXPECT_TRUE(Hits[1].bBlockingHit);
}

TEST_F(WorldCollision, DisabledCollisionIgnoreListsAndActorSwitchTable)
{
	struct FRow
	{
		const char* Name;
		ECollisionEnabled::Type Enabled;
		bool bActorCollision;
		bool bIgnoreActor;
		bool bIgnoreComponent;
		bool bHit;
	};
	// A query finds the box if its component takes part in queries, its actor has collision on and
	// neither is on the ignore list. Each failing row breaks one of these conditions. PhysicsOnly
	// fails because it leaves queries out.
	const FRow Rows[] = {
		{"query and physics", ECollisionEnabled::QueryAndPhysics, true, false, false, true},
		{"query only", ECollisionEnabled::QueryOnly, true, false, false, true},
		{"physics only", ECollisionEnabled::PhysicsOnly, true, false, false, false},
		{"no collision", ECollisionEnabled::NoCollision, true, false, false, false},
		{"actor collision off", ECollisionEnabled::QueryAndPhysics, false, false, false, false},
		{"ignored actor", ECollisionEnabled::QueryAndPhysics, true, true, false, false},
		{"ignored component", ECollisionEnabled::QueryAndPhysics, true, false, true, false},
	};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		UBoxComponent* Box = W.AddBox(FVector::ZeroVector, FVector(50.0));
		Box->SetCollisionEnabled(Row.Enabled);
		Box->GetOwner()->SetActorEnableCollision(Row.bActorCollision);
		// The arguments are the trace tag, the complex-trace flag and the actor to ignore; null
		// leaves the actor in play.
		FCollisionQueryParams Params(FName(TEXT("Test")), false, Row.bIgnoreActor ? Box->GetOwner() : nullptr);
		if (Row.bIgnoreComponent)
		{
			Params.AddIgnoredComponent(Box);
		}
		FHitResult Hit;
		EXPECT_EQ(
			W.World->LineTraceSingleByChannel(Hit, FVector(-200, 0, 0), FVector(200, 0, 0), ECC_Visibility, Params),
			Row.bHit)
			<< Row.Name;
		EXPECT_EQ(W.World->LineTraceSingleByObjectType(Hit, FVector(-200, 0, 0), FVector(200, 0, 0),
													   FCollisionObjectQueryParams::DefaultObjectQueryParam, Params),
				  Row.bHit)
			<< Row.Name;
		// The small sphere lies wholly inside the box, so the filters alone decide the result.
		// Overlaps must obey the same ones as traces.
		EXPECT_EQ(W.World->OverlapAnyTestByObjectType(FVector::ZeroVector, FQuat::Identity,
													  FCollisionObjectQueryParams::DefaultObjectQueryParam,
													  FCollisionShape::MakeSphere(10.f), Params),
				  Row.bHit)
			<< Row.Name;
	}
	FCollisionTestWorld W;
	UBoxComponent* Box = W.AddBox(FVector::ZeroVector, FVector(50.0));
	// Switching the actor off and on again must bring the shape back into queries, not just
	// restore the flag.
	Box->GetOwner()->SetActorEnableCollision(false);
	Box->GetOwner()->SetActorEnableCollision(true);
	EXPECT_TRUE(W.World->LineTraceTestByChannel(FVector(-200, 0, 0), FVector(200, 0, 0), ECC_Visibility))
		<< "collision back on";
}

TEST_F(WorldCollision, MovedComponentIsFoundAtItsNewPlaceAndADestroyedOneIsGone)
{
	FCollisionTestWorld W;
	UBoxComponent* Box = W.AddBox(FVector::ZeroVector, FVector(50.0), FRotator::ZeroRotator, true);
	// The scene has to follow the move: the old place must be empty and the new one occupied,
	// without the box being registered again by hand.
	Box->SetWorldLocation(FVector(0, 500, 0));
	EXPECT_FALSE(W.World->LineTraceTestByChannel(FVector(-200, 0, 0), FVector(200, 0, 0), ECC_Visibility));
	FHitResult Hit;
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, FVector(-200, 500, 0), FVector(200, 500, 0), ECC_Visibility));
	ExpectVec(Hit.ImpactPoint, FVector(-50, 500, 0), "moved");
	// Doubling X stretches the half-extent from 50 to 100, which moves the near face from X = -50
	// to -100. Scaling must update the scene just as moving does.
	Box->SetWorldScale3D(FVector(2.0, 1.0, 1.0));
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, FVector(-200, 500, 0), FVector(200, 500, 0), ECC_Visibility));
	ExpectVec(Hit.ImpactPoint, FVector(-100, 500, 0), "scaled");
	EXPECT_TRUE(W.World->GetPhysicsScene()->Validate());

	Box->GetOwner()->Destroy();
	EXPECT_FALSE(W.World->LineTraceTestByChannel(FVector(-200, 500, 0), FVector(200, 500, 0), ECC_Visibility));
	// The scene must drop its entry as well; a trace that misses would not prove that.
	EXPECT_EQ(W.World->GetPhysicsScene()->FindEntry(Box), nullptr);
	EXPECT_TRUE(W.World->GetPhysicsScene()->Validate());
}

TEST_F(WorldCollision, SweepsKeepLocationAndImpactPointApart)
{
	FCollisionTestWorld W;
	W.AddBox(FVector::ZeroVector, FVector(50.0));
	// The sphere of radius 10 travels at Y = 55, 5 beyond the edge at Y = 50. Its centre stops
	// sqrt(10² - 5²) = sqrt(75), about 8.66, short of X = -50, so EdgeX is about -58.66.
	const double EdgeX = -50.0 - FMath::Sqrt(75.0);
	struct FRow
	{
		const char* Name;
		FCollisionShape Shape;
		FQuat Rotation;
		FVector Start;
		FVector End;
		FVector Location;
		FVector ImpactPoint;
		FVector Normal;
		FVector ImpactNormal;
	};
	// Location is the centre of the swept shape at contact, ImpactPoint the spot on the box. The
	// capsule of half-height 30 stops at Z = 80 above the top at 50. On the edge the normals
	// differ: Normal points from the edge to the sphere's centre, about (-0.866, 0.5, 0), while
	// ImpactNormal is that of the face, (-1, 0, 0).
	const FRow Rows[] = {
		{"sphere on a face", FCollisionShape::MakeSphere(10.f), FQuat::Identity, FVector(-200, 0, 0),
		 FVector(200, 0, 0), FVector(-60, 0, 0), FVector(-50, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0)},
		{"sphere on an edge", FCollisionShape::MakeSphere(10.f), FQuat::Identity, FVector(-200, 55, 0),
		 FVector(200, 55, 0), FVector(EdgeX, 55, 0), FVector(-50, 50, 0), FVector((EdgeX + 50) / 10, 0.5, 0),
		 FVector(-1, 0, 0)},
		{"capsule falling on the top", FCollisionShape::MakeCapsule(10.f, 30.f), FQuat::Identity, FVector(0, 0, 200),
		 FVector(0, 0, 0), FVector(0, 0, 80), FVector(0, 0, 50), FVector(0, 0, 1), FVector(0, 0, 1)},
		{"box on a face", FCollisionShape::MakeBox(FVector(10.0)), FQuat::Identity, FVector(-200, 0, 0),
		 FVector(200, 0, 0), FVector(-60, 0, 0), FVector(-50, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0)},
	};
	for (const FRow& Row : Rows)
	{
		FHitResult Hit;
		ASSERT_TRUE(W.World->SweepSingleByChannel(Hit, Row.Start, Row.End, Row.Rotation, ECC_Visibility, Row.Shape))
			<< Row.Name;
		ExpectVec(Hit.Location, Row.Location, Row.Name);
		// Spheres and capsules meet the box here in a single point. Two flat faces meet over an
		// area, where any point would be a valid answer, so the box row fixes X alone.
		if (Row.Shape.IsSphere() || Row.Shape.IsCapsule())
		{
			ExpectVec(Hit.ImpactPoint, Row.ImpactPoint, Row.Name);
		}
		else
		{
			EXPECT_NEAR(Hit.ImpactPoint.X, Row.ImpactPoint.X, Tol) << Row.Name;
		}
		ExpectVec(Hit.Normal, Row.Normal, Row.Name);
		ExpectVec(Hit.ImpactNormal, Row.ImpactNormal, Row.Name);
		// Distance is how far the centre travelled: 140 for "sphere on a face", from X = -200 to
		// -60.
		EXPECT_NEAR(Hit.Distance, (Row.Location - Row.Start).Size(), Tol) << Row.Name;
	}
	// A zero-size shape sweeps as a line.
	FHitResult Hit;
	// With radius 0 the location is the surface itself, X = -50, with no offset.
	ASSERT_TRUE(W.World->SweepSingleByObjectType(Hit, FVector(-200, 0, 0), FVector(200, 0, 0), FQuat::Identity,
												 FCollisionObjectQueryParams::DefaultObjectQueryParam,
												 FCollisionShape::MakeSphere(0.f)));
	ExpectVec(Hit.Location, FVector(-50, 0, 0), "line");
}

TEST_F(WorldCollision, SweepStartingInPenetrationGivesTheWayOut)
{
	FCollisionTestWorld W;
	W.AddBox(FVector::ZeroVector, FVector(50.0));
	FHitResult Hit;
	// The sphere starts with its centre inside the box, 5 behind the face at X = 50, and sweeps
	// along Y. Moving sideways keeps the sweep direction distinct from the shortest way out.
	ASSERT_TRUE(W.World->SweepSingleByChannel(Hit, FVector(45, 0, 0), FVector(45, 200, 0), FQuat::Identity,
											  ECC_Visibility, FCollisionShape::MakeSphere(10.f)));
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_FLOAT_EQ(Hit.Time, 0.f);
	// Unlike the line trace above, the normal is the direction of the shortest exit, +X, and not
	// the reversed sweep.
	ExpectVec(Hit.Normal, FVector(1, 0, 0), "MTD");
	// To come free the centre must go from X = 45 to 60, the face plus the radius: 15.
	EXPECT_NEAR(Hit.PenetrationDepth, 15.f, 1e-4);
	ExpectVec(Hit.Location, FVector(45, 0, 0), "stays at start");
}

TEST_F(WorldCollision, OverlapsTreatRestingContactAsApart)
{
	FCollisionTestWorld W;
	// The floor's top is at Z = 0 and the crate stands on it, reaching up to Z = 60. The two
	// differ in object type and in their response to Pawn, so each query below can tell them
	// apart.
	UBoxComponent* Floor = W.AddBox(FVector(0, 0, -50), FVector(500, 500, 50));
	UBoxComponent* Crate = W.AddBox(FVector(0, 0, 30), FVector(30.0));
	Crate->SetCollisionObjectType(ECC_WorldDynamic);
	Crate->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
	const FCollisionObjectQueryParams Statics(ECC_WorldStatic);
	// At X = 200 the sphere is clear of the crate. With its centre at Z = 10 it touches the floor
	// exactly, which is no overlap; at 9.9 it sinks in by 0.1, which is one.
	EXPECT_FALSE(W.World->OverlapAnyTestByObjectType(FVector(200, 0, 10), FQuat::Identity, Statics,
													 FCollisionShape::MakeSphere(10.f)))
		<< "resting on the floor";
	EXPECT_TRUE(W.World->OverlapAnyTestByObjectType(FVector(200, 0, 9.9), FQuat::Identity, Statics,
													FCollisionShape::MakeSphere(10.f)));

	TArray<FOverlapResult> Overlaps;
	// Radius 20 around the origin reaches into the floor below and the crate above.
	EXPECT_TRUE(W.World->OverlapMultiByObjectType(Overlaps, FVector(0, 0, 0), FQuat::Identity,
												  FCollisionObjectQueryParams::DefaultObjectQueryParam,
												  FCollisionShape::MakeSphere(20.f)));
	EXPECT_EQ(Overlaps.Num(), 2);
	EXPECT_TRUE(
		W.World->OverlapMultiByObjectType(Overlaps, FVector(0, 0, 0), FQuat::Identity,
										  FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllDynamicObjects),
										  FCollisionShape::MakeSphere(20.f)));
	// One result after a query that left two shows that the array is refilled for each call, not
	// appended to.
	ASSERT_EQ(Overlaps.Num(), 1);
	EXPECT_EQ(Overlaps[0].GetComponent(), Crate);
	EXPECT_EQ(Overlaps[0].GetActor(), Crate->GetOwner());

	// On the Pawn channel the crate overlaps and the floor blocks.
	EXPECT_TRUE(W.World->OverlapMultiByChannel(Overlaps, FVector(0, 0, 0), FQuat::Identity, ECC_Pawn,
											   FCollisionShape::MakeSphere(20.f)));
	ASSERT_EQ(Overlaps.Num(), 2);
	for (const FOverlapResult& Overlap : Overlaps)
	{
		// The flag is set per result, so one query can return blocking and merely overlapping
		// shapes side by side.
		EXPECT_EQ(bool(Overlap.bBlockingHit), Overlap.GetComponent() == Floor);
	}
	// From Z = 35 to 45 the sphere is inside the crate and clear of the floor. The crate overlaps
	// on Pawn, which the blocking test passes over and the any test below counts.
	EXPECT_FALSE(W.World->OverlapBlockingTestByChannel(FVector(0, 0, 40), FQuat::Identity, ECC_Pawn,
													   FCollisionShape::MakeSphere(5.f)));
	EXPECT_TRUE(W.World->OverlapAnyTestByChannel(FVector(0, 0, 40), FQuat::Identity, ECC_Pawn,
												 FCollisionShape::MakeSphere(5.f)));
}

TEST_F(WorldCollision, ClosestPointOnCollisionTable)
{
	FCollisionTestWorld W;
	UBoxComponent* Box = W.AddBox(FVector(0, 0, 0), FVector(50.0));
	// Lying along X, the capsule reaches from 420 to 580 with radius 35. The point at X = 700 is
	// therefore 120 from its end, and the one at Z = 100 is 65 from its side.
	UCapsuleComponent* Capsule = W.AddCapsule(FVector(500, 0, 0), 35.f, 80.f, FRotator(90.0, 0.0, 0.0));
	struct FRow
	{
		const char* Name;
		UPrimitiveComponent* Component;
		FVector Point;
		float Distance;
		FVector Closest;
	};
	// "Outside a corner" is 10 off along both X and Y, so sqrt(200), about 14.14. A point inside
	// is at distance 0 and is its own closest point.
	const FRow Rows[] = {
		{"outside a face", Box, FVector(100, 0, 0), 50.f, FVector(50, 0, 0)},
		{"outside a corner", Box, FVector(60, 60, 0), float(FMath::Sqrt(200.0)), FVector(50, 50, 0)},
		{"inside", Box, FVector(10, 10, 10), 0.f, FVector(10, 10, 10)},
		// Pitched 90: the capsule's axis lies along X.
		{"beyond the capsule's end", Capsule, FVector(700, 0, 0), 120.f, FVector(580, 0, 0)},
		{"beside the capsule", Capsule, FVector(500, 0, 100), 65.f, FVector(500, 0, 35)},
	};
	for (const FRow& Row : Rows)
	{
		FVector Closest;
		EXPECT_NEAR(Row.Component->GetClosestPointOnCollision(Row.Point, Closest), Row.Distance, 1e-3) << Row.Name;
		ExpectVec(Closest, Row.Closest, Row.Name);
	}
	Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	FVector Closest;
	// Without collision the result is negative, which sets it apart from the 0 of a point inside,
	// and the output is the query point itself.
	EXPECT_LT(Capsule->GetClosestPointOnCollision(FVector(700, 0, 0), Closest), 0.f);
	EXPECT_EQ(Closest, FVector(700, 0, 0));
}

TEST_F(WorldCollision, TracesMatchABruteForceScanOfRandomScenes)
{
	// The fixed seed gives a build the same scene on each run, so a failing query number can be
	// replayed.
	std::mt19937 Random(1234);
	std::uniform_real_distribution<double> Coord(-1000.0, 1000.0);
	std::uniform_real_distribution<double> Size(5.0, 80.0);
	FCollisionTestWorld W;
	TArray<UPrimitiveComponent*> Shapes;
	for (int32 Index = 0; Index < 120; ++Index)
	{
		// Z is squeezed to -200..200, and to -300..300 for the queries, so that shapes and lines
		// share a flat slab and meet more often.
		const FVector Where(Coord(Random), Coord(Random), Coord(Random) * 0.2);
		switch (Index % 3)
		{
			case 0:
				Shapes.Add(W.AddBox(Where, FVector(Size(Random), Size(Random), Size(Random)),
									FRotator(Coord(Random) * 0.1, Coord(Random) * 0.1, 0.0)));
				break;
			case 1:
				Shapes.Add(W.AddSphere(Where, float(Size(Random))));
				break;
			default:
				// The radius stays at or below 40 and the half-height at or above 45, so the
				// capsule is never shorter than its own width.
				Shapes.Add(W.AddCapsule(Where, float(Size(Random) * 0.5), float(Size(Random) + 40.0),
										FRotator(Coord(Random) * 0.1, 0.0, 0.0), true));
				break;
		}
	}
	for (int32 Query = 0; Query < 200; ++Query)
	{
		const FVector Start(Coord(Random), Coord(Random), Coord(Random) * 0.3);
		const FVector End(Coord(Random), Coord(Random), Coord(Random) * 0.3);
		FHitResult Hit;
		const bool bHit = W.World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
		// Brute force: every component traced on its own, ignoring all the others.
		float BestTime = 2.f;
		UPrimitiveComponent* Best = nullptr;
		for (UPrimitiveComponent* Shape : Shapes)
		{
			// Built anew for each shape, with the 119 others ignored. The work grows with the
			// square of the shape count for every query, so raise the counts with care.
			FCollisionQueryParams Params;
			for (UPrimitiveComponent* Other : Shapes)
			{
				if (Other != Shape)
				{
					Params.AddIgnoredComponent(Other);
				}
			}
			FHitResult One;
			// BestTime starts at 2, above the largest hit time of 1, so the first hit is taken
			// whatever its time.
			if (W.World->LineTraceSingleByChannel(One, Start, End, ECC_Visibility, Params) && One.Time < BestTime)
			{
				BestTime = One.Time;
				Best = Shape;
			}
		}
		ASSERT_EQ(bHit, Best != nullptr) << "query " << Query;
		if (bHit)
		{
			// Times are compared and not components: where shapes overlap, two can tie, for
			// instance at time 0 when both contain the start, and either would be right.
			EXPECT_FLOAT_EQ(Hit.Time, BestTime) << "query " << Query;
		}
	}
	EXPECT_TRUE(W.World->GetPhysicsScene()->Validate());
}

TEST_F(WorldCollision, RadialDamageFallsOffAndIsBlockedByWalls)
{
	struct FRow
	{
		const char* Name;
		FVector Victim;
		bool bWall;
		float Expected; // < 0: no damage
	};
	// Damage falls in a straight line from 30 at the centre to 0 at radius 200: 30 * (1 - 100 /
	// 200) = 15 and 30 * (1 - 150 / 200) = 7.5. The distance runs to the pawn's location; measured
	// to the capsule's side, 80 away, the first row would give 18. At 260 even the near side, at
	// 240, is out of reach.
	const FRow Rows[] = {
		{"a pawn at 100 of 200", FVector(100, 0, 0), false, 15.f},
		{"a pawn at 150", FVector(150, 0, 0), false, 7.5f},
		{"behind a wall", FVector(100, 0, 0), true, -1.f},
		{"out of range", FVector(260, 0, 0), false, -1.f},
	};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		AActor* Victim = nullptr;
		UCapsuleComponent* Body = W.Add<UCapsuleComponent>(Row.Victim, FRotator::ZeroRotator, true, &Victim);
		Body->SetCapsuleSize(20.f, 40.f);
		// Pawns ignore the Visibility channel: the trace passes through and the hit is at the pawn's location.
		Body->SetCollisionProfileName(FName(TEXT("Pawn")));
		if (Row.bWall)
		{
			// Spans X 45 to 55, between the blast at the origin and the victim at 100, and is wide
			// and tall enough to cover the direct line.
			W.AddBox(FVector(50, 0, 0), FVector(5, 100, 100));
		}
		UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>(GetTransientPackage());
		Recorder->BindTo(Victim);
		const TArray<AActor*> NoIgnore;
		UGameplayStatics::ApplyRadialDamage(W.World, 30.f, FVector::ZeroVector, 200.f, nullptr, NoIgnore);
		// A blocked or distant victim gets no damage event at all, not one with an amount of 0.
		if (Row.Expected < 0.f)
		{
			EXPECT_EQ(Recorder->AnyDamage.Num(), 0) << Row.Name;
			continue;
		}
		ASSERT_EQ(Recorder->AnyDamage.Num(), 1) << Row.Name;
		EXPECT_NEAR(Recorder->AnyDamage[0].Damage, Row.Expected, 1e-4) << Row.Name;
	}
}

TEST_F(WorldCollision, SuggestProjectileVelocityCustomArcReachesTheTarget)
{
	FCollisionTestWorld W;
	struct FRow
	{
		const char* Name;
		FVector Start;
		FVector End;
		float GravityZ;
		float Arc;
		bool bSolved;
	};
	// Arc blends the launch direction from straight up at 0 to straight at the end at 1. Gravity
	// bends the path down, so the launch must be steeper than the line to the end. With arc 1.5
	// the slope is about 6.65 against the line's 10, so it fails, as arc 1 does. The last two rows
	// have no horizontal distance to cover.
	const FRow Rows[] = {
		{"level, medium arc", FVector(0, 0, 0), FVector(1000, 0, 0), 0.f, 0.5f, true},
		{"uphill, high arc", FVector(0, 0, 0), FVector(300, 400, 200), -980.f, 0.3f, true},
		{"downhill, override gravity", FVector(0, 0, 500), FVector(-600, 0, 0), -2000.f, 0.6f, true},
		{"straight at the end", FVector(0, 0, 0), FVector(1000, 0, 0), 0.f, 1.f, false},
		{"aimed below a higher end (arc past 1)", FVector(0, 0, 0), FVector(100, 0, 1000), 0.f, 1.5f, false},
		{"straight up", FVector(0, 0, 0), FVector(0, 0, 500), 0.f, 0.5f, false},
		{"start on the end", FVector(5, 5, 5), FVector(5, 5, 5), 0.f, 0.5f, false},
	};
	for (const FRow& Row : Rows)
	{
		// Starts non-zero so that the check for failed rows proves the function wrote the zero
		// vector itself.
		FVector V(1, 2, 3);
		const bool bSolved = UGameplayStatics::SuggestProjectileVelocity_CustomArc(W.World, V, Row.Start, Row.End,
																				   Row.GravityZ, Row.Arc);
		ASSERT_EQ(bSolved, Row.bSolved) << Row.Name;
		if (!bSolved)
		{
			EXPECT_EQ(V, FVector::ZeroVector) << Row.Name;
			continue;
		}
		// A GravityZ of 0 stands for the world's own gravity, so the check has to make the same
		// choice.
		const double G = Row.GravityZ != 0.f ? Row.GravityZ : W.World->GetGravityZ();
		const FVector Delta = Row.End - Row.Start;
		// Gravity leaves horizontal speed alone, so horizontal distance over horizontal speed is
		// the flight time. The solved rows all have a horizontal part, which keeps the divisor off
		// zero.
		const double T = Delta.Size2D() / V.Size2D();
		// Flies the suggested velocity for that time; landing on the end checks its size, and the
		// comparison below its direction.
		const FVector Reached = Row.Start + V * T + FVector(0, 0, 0.5 * G * T * T);
		ExpectVec(Reached, Row.End, Row.Name, 1e-2);
		// On level ground with arc 0.5 this is halfway between up and +X, a launch at 45 degrees.
		const FVector Expected = FMath::Lerp(FVector::UpVector, Delta.GetSafeNormal(), double(Row.Arc)).GetSafeNormal();
		ExpectVec(V.GetSafeNormal(), Expected, Row.Name, 1e-6);
	}
}

TEST_F(WorldCollision, QueryRecordKeepsTagsOnlyWhileRecording)
{
	FCollisionTestWorld W;
	// The log is shared by the whole process, so entries from earlier tests have to go first.
	GetCollisionQueryLog().Reset();
	W.World->LineTraceTestByChannel(FVector(0, 0, 0), FVector(1, 0, 0), ECC_Visibility,
									FCollisionQueryParams(FName(TEXT("Unrecorded"))));
	EXPECT_EQ(GetCollisionQueryLog().Num(), 0) << "off by default";
	SetCollisionQueryRecording(true);
	W.World->LineTraceTestByObjectType(FVector(0, 0, 0), FVector(1, 0, 0), FCollisionObjectQueryParams(ECC_WorldStatic),
									   FCollisionQueryParams(FName(TEXT("SpiderLOS"))));
	W.World->SweepTestByChannel(FVector(0, 0, 0), FVector(0, 1, 0), FQuat::Identity, ECC_Pawn,
								FCollisionShape::MakeSphere(5.f), FCollisionQueryParams(FName(TEXT("SpiderSurface"))));
	W.World->OverlapAnyTestByObjectType(FVector(0, 0, 7), FQuat::Identity, FCollisionObjectQueryParams(ECC_WorldStatic),
										FCollisionShape::MakeSphere(5.f),
										FCollisionQueryParams(FName(TEXT("RampageRockOverlap"))));
	// Switched off before the first ASSERT, which leaves the test on failure and would otherwise
	// keep the global switch on for later tests.
	SetCollisionQueryRecording(false);
	const TArray<FCollisionQueryRecord> Records = GetCollisionQueryLog().ToArray();
	// Records come in the order of the queries, and the earlier trace made with recording off must
	// not be among them.
	ASSERT_EQ(Records.Num(), 3);
	EXPECT_EQ(Records[0].Kind, ECollisionQueryKind::LineTrace);
	EXPECT_EQ(Records[0].TraceTag, FName(TEXT("SpiderLOS")));
	EXPECT_EQ(Records[1].Kind, ECollisionQueryKind::Sweep);
	EXPECT_EQ(Records[1].End, FVector(0, 1, 0));
	EXPECT_EQ(Records[2].Kind, ECollisionQueryKind::Overlap);
	EXPECT_EQ(Records[2].Start, FVector(0, 0, 7));
	EXPECT_EQ(Records[2].World.Get(), W.World);
}

// A cube scaled beyond double range has infinite bounds and a NaN centre, which the tree cannot bin: the scene
// leaves such a shape out, warning with the component's name, whether it is registered that way or moved there.
TEST_F(WorldCollision, ShapesWithNonFiniteBoundsAreLeftOutNamingTheComponent)
{
	FCollisionTestWorld W;
	FPhysScene* Scene = W.World->GetPhysicsScene();
	ASSERT_NE(Scene, nullptr);
	const int32 ShapesBefore = Scene->GetNumComponents();

	FLogCapture Log;
	// Starts at a finite size so that it does enter the scene; the count going up by one proves
	// that the later drop is a removal.
	UBoxComponent* Moved = W.AddBox(FVector::ZeroVector, FVector(1.0));
	EXPECT_EQ(Scene->GetNumComponents(), ShapesBefore + 1);
	// 1e308 is itself a finite double, but a full width of twice that passes the largest double,
	// about 1.8e308.
	Moved->SetWorldScale3D(FVector(1e308));
	EXPECT_EQ(Scene->GetNumComponents(), ShapesBefore);
	EXPECT_EQ(Log.CountContaining(*Moved->GetName()), 1);

	AActor* Actor = W.World->SpawnActor<AActor>(AActor::StaticClass(), FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
	UBoxComponent* Registered = NewObject<UBoxComponent>(Actor, TEXT("HugeBox"));
	Registered->SetBoxExtent(FVector(1.0));
	Registered->SetCollisionProfileName(FName(TEXT("BlockAll")));
	// Scaled before RegisterComponent, so this box is already too large when the scene first sees
	// it. That is the second way in, next to growing after registration.
	Registered->SetWorldScale3D(FVector(1e308));
	Actor->SetRootComponent(Registered);
	Registered->RegisterComponent();
	EXPECT_EQ(Scene->GetNumComponents(), ShapesBefore);
	EXPECT_EQ(Log.CountContaining(TEXT("HugeBox")), 1);
	// One warning for each box, since a single capture covers both.
	EXPECT_EQ(Log.CountContaining(TEXT("not finite")), 2);
	EXPECT_TRUE(Scene->Validate());

	// The trace runs through the origin, where the first box was placed, and must not find it.
	FHitResult Hit;
	EXPECT_FALSE(
		W.World->LineTraceSingleByChannel(Hit, FVector(-1000.0, 0.0, 0.0), FVector(1000.0, 0.0, 0.0), ECC_Visibility));
}
