/*
 * Checks that the collision of shape components, static meshes and blocking volumes is what world
 * queries see. Tests build an FCollisionTestWorld, add or change a component, then shoot a ray
 * along +X with HitX and compare the X of the first surface met with a hand-worked value. For a
 * shape centred on X = 0, a hit at -20 means that it reaches 20 units towards the start of the
 * ray. A miss comes back as NaN, so the tests for absent collision ask std::isnan instead of
 * comparing numbers.
 */
#include "WorldCollisionTestFixture.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/StaticMesh.h"

namespace
{
	/// Where a trace along +X at height Z and offset Y first hits, or NaN.
	double HitX(UWorld* World, double Y, double Z, ECollisionChannel Channel = ECC_Visibility)
	{
		FHitResult Hit;
		// The ray covers X from -1000 to 1000 only, so a shape under test has to lie inside that
		// span.
		if (!World->LineTraceSingleByChannel(Hit, FVector(-1000, Y, Z), FVector(1000, Y, Z), Channel))
		{
			// NaN is within no tolerance of any number, so an unexpected miss fails EXPECT_NEAR
			// instead of passing as some coordinate.
			return std::numeric_limits<double>::quiet_NaN();
		}
		return Hit.ImpactPoint.X;
	}
} // namespace

TEST(ShapeComponent, ScaledShapesCollideAsTheEngineScalesThemTable)
{
	struct FRow
	{
		const char* Name;
		int32 Kind; // 0 sphere r 10, 1 box 10, 2 capsule r 10 hh 30
		FVector Scale;
		double Y;
		double Z;
		double ExpectedX;
	};
	// Sphere: 10 * min(2, 3, 4) = 20, and a scale of -3 counts as 3. Box: half extents become (20,
	// 30, 40), so a ray at Y 29, Z 39 hits only if Y and Z take their own scale. Capsule: the
	// radius is 10 * min(2, 3) = 20. With Z scaled by 2 the half height is 60 and the cap centre
	// is at 60 - 10 = 50, where the full radius of 10 is met.
	const FRow Rows[] = {
		{"sphere: smallest scale", 0, FVector(2, 3, 4), 0, 0, -20},
		{"sphere: negative scale", 0, FVector(-3, 3, 3), 0, 0, -30},
		{"box: per axis", 1, FVector(2, 3, 4), 29, 39, -20},
		{"capsule: radius by min(X, Y)", 2, FVector(2, 3, 1), 0, 0, -20},
		{"capsule: half height by Z (cap centre at 50)", 2, FVector(1, 1, 2), 0, 50, -10},
	};
	for (const FRow& Row : Rows)
	{
		// A new world for each row keeps the shape of the previous row out of the ray's way.
		FCollisionTestWorld W;
		UPrimitiveComponent* Shape = nullptr;
		switch (Row.Kind)
		{
			case 0:
				Shape = W.AddSphere(FVector::ZeroVector, 10.f, true);
				break;
			case 1:
				Shape = W.AddBox(FVector::ZeroVector, FVector(10.0), FRotator::ZeroRotator, true);
				break;
			default:
				Shape = W.AddCapsule(FVector::ZeroVector, 10.f, 30.f, FRotator::ZeroRotator, true);
				break;
		}
		// The shape is already in the world here, so the row also proves that a later change of
		// scale reaches the scene.
		Shape->SetWorldScale3D(Row.Scale);
		EXPECT_NEAR(HitX(W.World, Row.Y, Row.Z), Row.ExpectedX, 1e-3) << Row.Name;
		const FCollisionShape Query = Shape->GetCollisionShape();
		// The shape is centred on the origin, so its X extent is the hit position with the sign
		// turned.
		EXPECT_NEAR(Query.GetExtent().X, -Row.ExpectedX, 1e-3) << Row.Name;
	}
}

TEST(ShapeComponent, SizeChangesReachTheScene)
{
	// The three shapes share one world but sit 500 units apart in Y, so each ray can meet only its
	// own shape.
	FCollisionTestWorld W;
	USphereComponent* Sphere = W.AddSphere(FVector::ZeroVector, 10.f);
	Sphere->SetSphereRadius(25.f);
	EXPECT_NEAR(HitX(W.World, 0, 0), -25.0, 1e-3);
	EXPECT_FLOAT_EQ(Sphere->GetScaledSphereRadius(), 25.f);
	UCapsuleComponent* Capsule = W.AddCapsule(FVector(0, 500, 0), 10.f, 30.f);
	// The radius of 40 wins over the requested half height of 20, which is raised to 40 and leaves
	// a capsule with no straight part.
	Capsule->SetCapsuleSize(40.f, 20.f);
	EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 40.f) << "half height never below the radius";
	EXPECT_NEAR(HitX(W.World, 500, 0), -40.0, 1e-3);
	UBoxComponent* Box = W.AddBox(FVector(0, -500, 0), FVector(10.0));
	Box->SetBoxExtent(FVector(60, 10, 10));
	EXPECT_NEAR(HitX(W.World, -500, 0), -60.0, 1e-3);
	EXPECT_EQ(Box->GetScaledBoxExtent(), FVector(60, 10, 10));
	EXPECT_TRUE(W.World->GetPhysicsScene()->Validate());
}

TEST(ShapeComponent, DefaultsAndProfiles)
{
	FCollisionTestWorld W;
	// Not added to the world: the values read below are those a new component starts with.
	USphereComponent* Sphere = NewObject<USphereComponent>(GetTransientPackage());
	EXPECT_EQ(Sphere->GetCollisionProfileName(), FName(TEXT("OverlapAllDynamic")));
	EXPECT_EQ(Sphere->GetCollisionObjectType(), ECC_WorldDynamic);
	EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 32.f);

	UCapsuleComponent* Body = W.AddCapsule(FVector::ZeroVector, 20.f, 50.f);
	Body->SetCollisionProfileName(FName(TEXT("Pawn")));
	EXPECT_TRUE(std::isnan(HitX(W.World, 0, 0, ECC_Visibility))) << "pawns ignore visibility";
	// The hit on the camera channel shows that the body is in the scene, so the miss above comes
	// from the channel response and not from a missing shape.
	EXPECT_NEAR(HitX(W.World, 0, 0, ECC_Camera), -20.0, 1e-3);
	Body->SetCollisionProfileName(FName(TEXT("NoCollision")));
	EXPECT_TRUE(std::isnan(HitX(W.World, 0, 0, ECC_Camera)));
}

TEST(ShapeComponent, StaticMeshTakesItsSimpleCollision)
{
	struct FRow
	{
		const char* Name;
		EStaticMeshCollisionShape Shape;
		double ExpectedX; // NaN: no hit
	};
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	// The component stands at X = 100 with scale 2, which also doubles the offset of 5. Box: the
	// centre is at 110 and the half size is 40, so the near face is at 70. Sphere: the radius is
	// 30, so the near point is at 80.
	const FRow Rows[] = {
		{"box offset by its centre, scaled 2", EStaticMeshCollisionShape::Box, 100.0 + 2 * (5 - 20)},
		{"sphere", EStaticMeshCollisionShape::Sphere, 100.0 + 2 * 5 - 2 * 15},
		{"none", EStaticMeshCollisionShape::None, NaN},
	};
	for (const FRow& Row : Rows)
	{
		FCollisionTestWorld W;
		UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
		Mesh->SimpleCollision.Shape = Row.Shape;
		Mesh->SimpleCollision.Center = FVector(5, 0, 0);
		Mesh->SimpleCollision.BoxExtent = FVector(20, 20, 20);
		Mesh->SimpleCollision.Radius = 15.f;
		UStaticMeshComponent* Component = W.Add<UStaticMeshComponent>(FVector(100, 0, 0));
		Component->SetWorldScale3D(FVector(2.0));
		// The mesh is set after location and scale, so its collision has to be built with the
		// transform the component already has.
		Component->SetStaticMesh(Mesh);
		const double X = HitX(W.World, 0, 0);
		if (std::isnan(Row.ExpectedX))
		{
			EXPECT_TRUE(std::isnan(X)) << Row.Name;
			EXPECT_FALSE(Component->HasCollisionSceneShape()) << Row.Name;
			continue;
		}
		EXPECT_NEAR(X, Row.ExpectedX, 1e-3) << Row.Name;
		Component->SetStaticMesh(nullptr);
		EXPECT_TRUE(std::isnan(HitX(W.World, 0, 0))) << Row.Name << ": gone with the mesh";
	}
}

TEST(ShapeComponent, BlockingVolumeIsAnInvisibleStaticWall)
{
	FCollisionTestWorld W;
	ABlockingVolume* Volume = W.World->SpawnActor<ABlockingVolume>(FVector(0, 0, 0), FRotator::ZeroRotator);
	ASSERT_NE(Volume, nullptr);
	EXPECT_EQ(Volume->GetBrushComponent()->GetCollisionObjectType(), ECC_WorldStatic);
	EXPECT_TRUE(std::isnan(HitX(W.World, 0, 0, ECC_Visibility)));
	EXPECT_NEAR(HitX(W.World, 0, 0, ECC_Pawn), -100.0, 1e-3);
	// A query by object type looks at what the volume is, not at how it responds to a channel, so
	// it finds the wall that the visibility trace passed through.
	FHitResult Hit;
	EXPECT_TRUE(W.World->LineTraceSingleByObjectType(Hit, FVector(-1000, 0, 0), FVector(1000, 0, 0),
													 FCollisionObjectQueryParams(ECC_WorldStatic)));
	EXPECT_TRUE(Hit.GetActor()->IsA(ABlockingVolume::StaticClass()));
	EXPECT_TRUE(Volume->EncompassesPoint(FVector(50, 50, 50)));
	EXPECT_FALSE(Volume->EncompassesPoint(FVector(150, 0, 0)));
	// The point is 50 units beyond the face at X = 100, so a sphere of radius 60 around it still
	// reaches the volume.
	EXPECT_TRUE(Volume->EncompassesPoint(FVector(150, 0, 0), 60.f));
}
