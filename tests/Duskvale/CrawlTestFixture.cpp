#include "CrawlTestFixture.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "SpiderCrawlMovementComponent.h"
#include "TKVSoundSet.h"

namespace
{
	FString GNextSoundBase;
	int32 GNextSoundCount = 0;
	TArray<USoundBase*> GNextSoundPrefill;
} // namespace

ACrawlTestBox::ACrawlTestBox()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
}

ACrawlTestPawn::ACrawlTestPawn()
{
	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	RootComponent = Collision;
	Collision->InitSphereRadius(CrawlTestRadius);
	Collision->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Collision->SetCollisionObjectType(ECC_Pawn);
	Collision->SetCollisionResponseToAllChannels(ECR_Ignore);
	Collision->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);

	Mesh = CreateDefaultSubobject<USceneComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(Collision);
	Mesh->SetRelativeLocation(FVector(0.0, 0.0, -30.0));

	CrawlMovement = CreateDefaultSubobject<USpiderCrawlMovementComponent>(TEXT("CrawlMovement"));
	CrawlMovement->SetUpdatedComponent(Collision);
}

void ACrawlTestPawn::BeginPlay()
{
	Super::BeginPlay();
	CrawlMovement->OnBallisticHit.AddDynamic(this, &ACrawlTestPawn::HandleBallisticHit);
}

void ACrawlTestPawn::HandleBallisticHit(const FHitResult& Hit)
{
	BallisticHits.Add(Hit);
	if (!RelaunchVelocity.IsZero())
	{
		CrawlMovement->Launch(RelaunchVelocity);
		return;
	}
	if (bAttachOnHit && CrawlMovement->CanCrawlOn(Hit))
	{
		CrawlMovement->AttachToSurfaceHit(Hit);
	}
}

UCrawlTestSoundOwner::UCrawlTestSoundOwner()
{
	if (GNextSoundBase.IsEmpty())
	{
		return;
	}
	for (USoundBase* Sound : GNextSoundPrefill)
	{
		Sounds.Add(Sound);
	}
	LoadSoundSet(Sounds, GNextSoundBase, GNextSoundCount);
}

void UCrawlTestSoundOwner::SetNextSoundSet(const FString& BaseName, int32 Count, const TArray<USoundBase*>& Prefill)
{
	GNextSoundBase = BaseName;
	GNextSoundCount = Count;
	GNextSoundPrefill = Prefill;
}

void FCrawlWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	ASSERT_TRUE(StartEngine());
}

void FCrawlWorldTest::TearDown()
{
	UCrawlTestSoundOwner::SetNextSoundSet(FString(), 0);
	FDuskvaleTestWorld::TearDown();
}

ACrawlTestBox* FCrawlWorldTest::AddBox(const FVector& Center, const FVector& Extent, const FRotator& Rotation,
									   FName Tag)
{
	ACrawlTestBox* Block = World()->SpawnActor<ACrawlTestBox>(ACrawlTestBox::StaticClass(), Center, Rotation);
	Block->Box->SetBoxExtent(Extent);
	if (!Tag.IsNone())
	{
		Block->Tags.Add(Tag);
	}
	return Block;
}

ACrawlTestPawn* FCrawlWorldTest::SpawnPawn(const FVector& Location, const FRotator& Rotation)
{
	return World()->SpawnActor<ACrawlTestPawn>(ACrawlTestPawn::StaticClass(), Location, Rotation);
}

ACrawlTestBox* FCrawlWorldTest::AddRamp(const FVector& LowEdge, double AngleDeg, double HalfLength, double HalfWidth)
{
	// Positive pitch turns +X toward +Z, so the top face rises along +X; its low edge runs through LowEdge.
	const FRotator Rotation(AngleDeg, 0.0, 0.0);
	const FQuat Quat = Rotation.Quaternion();
	const double HalfThickness = 50.0;
	const FVector Center = LowEdge + Quat.GetAxisX() * HalfLength - Quat.GetAxisZ() * HalfThickness;
	return AddBox(Center, FVector(HalfLength, HalfWidth, HalfThickness), Rotation);
}

void FCrawlWorldTest::BuildCourse()
{
	// Floor, top at z 0.
	AddBox(FVector(0.0, 0.0, -50.0), FVector(1500.0, 1500.0, 50.0));
	// East wall: inner face at x 1000, outer face at x 1100, top at z 650.
	AddBox(FVector(1050.0, 0.0, 275.0), FVector(50.0, 1500.0, 375.0));
	// Ceiling against the wall: underside at z 600, its free edge at x 600, top flush with the wall's.
	AddBox(FVector(800.0, 0.0, 625.0), FVector(200.0, 1500.0, 25.0));
	// Slab: top at z 100.
	AddBox(FVector(-500.0, 0.0, 50.0), FVector(200.0, 200.0, 50.0));
	// Ramp: 20 degrees, rising along +X from its low edge on the floor.
	AddRamp(FVector(-300.0, -700.0, 0.0), 20.0, 300.0, 200.0);
	// A block nothing may crawl on.
	AddBox(FVector(0.0, 600.0, 50.0), FVector(50.0, 50.0, 50.0), FRotator::ZeroRotator, FName(TEXT("NoCrawl")));
}
