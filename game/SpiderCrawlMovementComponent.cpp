#include "SpiderCrawlMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Math/RotationMatrix.h"
#include "SpiderCrawlVectors.h"
#include "WorldCollision.h"

namespace
{
	// One frame moves by at most this much time: a long frame moves less instead of tunnelling or sub-stepping.
	constexpr float MaxStepSeconds = 0.05f;
} // namespace

USpiderCrawlMovementComponent::USpiderCrawlMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	bUpdateOnlyIfRendered = false;
	bAutoActivate = true;
	NoCrawlTag = FName(TEXT("NoCrawl"));
}

void USpiderCrawlMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!UpdatedComponent)
	{
		return;
	}
	CurrentUp = UpdatedComponent->GetUpVector();
	SurfaceNormal = CurrentUp;
	CrawlForward = UpdatedComponent->GetForwardVector();
}

void USpiderCrawlMovementComponent::TickComponent(float DeltaTime, enum ELevelTick TickType,
												  FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!UpdatedComponent || ShouldSkipUpdate(DeltaTime) || !(DeltaTime > 0.f))
	{
		return;
	}

	const float Step = FMath::Min(DeltaTime, MaxStepSeconds);
	switch (MoveMode)
	{
		case ESpiderMoveMode::Crawl:
			CrawlMove(Step);
			break;
		case ESpiderMoveMode::Ballistic:
			BallisticMove(Step);
			break;
		default:
			Velocity = FVector::ZeroVector;
			break;
	}

	// A hit handler may have destroyed the owner during the step.
	if (!IsValid(UpdatedComponent))
	{
		return;
	}
	UpdateComponentVelocity();
	UpdateVisualSmoothing(Step);
}

void USpiderCrawlMovementComponent::StopMovementImmediately()
{
	Super::StopMovementImmediately();
	SpeedScale = 0.f;
}

bool USpiderCrawlMovementComponent::AttachToNearestSurface(const FVector& PreferredDown, float MaxDistance)
{
	if (!UpdatedComponent)
	{
		return false;
	}

	const FVector Start = UpdatedComponent->GetComponentLocation();
	const FVector Directions[] = {
		PreferredDown.GetSafeNormal(), // wins whenever it hits
		-FVector::UpVector,			   // then the nearest of down, up and the four horizontal axes
		FVector::UpVector,
		FVector::ForwardVector,
		-FVector::ForwardVector,
		FVector::RightVector,
		-FVector::RightVector,
	};

	bool bFound = false;
	FHitResult Best;
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Directions)); ++Index)
	{
		const FVector& Direction = Directions[Index];
		if (Direction.IsNearlyZero())
		{
			continue;
		}
		FHitResult Hit;
		if (!SurfaceTrace(Start, Start + Direction * MaxDistance, Hit))
		{
			continue;
		}
		if (Index == 0)
		{
			AttachToSurfaceHit(Hit);
			return true;
		}
		// Strictly nearer only, so on equal distances the earlier direction keeps the win.
		if (!bFound || Hit.Distance < Best.Distance)
		{
			Best = Hit;
			bFound = true;
		}
	}

	if (bFound)
	{
		AttachToSurfaceHit(Best);
		return true;
	}

	if (MoveMode == ESpiderMoveMode::Crawl)
	{
		Velocity = FVector::ZeroVector;
	}
	MoveMode = ESpiderMoveMode::Ballistic;
	return false;
}

void USpiderCrawlMovementComponent::AttachToSurfaceHit(const FHitResult& Hit)
{
	if (!UpdatedComponent)
	{
		return;
	}
	SurfaceNormal = Hit.ImpactNormal.GetSafeNormal();
	MoveToSurfacePoint(Hit.ImpactPoint + SurfaceNormal * double(GetCollisionRadius() + 0.5f));

	CrawlForward = SpiderCrawl::ProjectOnPlane(CrawlForward, SurfaceNormal).GetSafeNormal();
	if (CrawlForward.IsNearlyZero())
	{
		CrawlForward = SpiderCrawl::FallbackHeading(SurfaceNormal);
	}
	Velocity = FVector::ZeroVector;
	MoveMode = ESpiderMoveMode::Crawl;
	UpdateOrientation(0.f, SurfaceNormal, 0.f, true);
}

void USpiderCrawlMovementComponent::Launch(const FVector& LaunchVelocity)
{
	if (MoveMode == ESpiderMoveMode::Crawl && UpdatedComponent)
	{
		// Lift off first, so the first ballistic sweep does not start on the surface it leaves.
		FHitResult Hit;
		SafeMoveUpdatedComponent(SurfaceNormal * 8.0, UpdatedComponent->GetComponentQuat(), true, Hit);
	}
	Velocity = LaunchVelocity;
	MoveMode = ESpiderMoveMode::Ballistic;
	++LaunchSerial;
}

// The parameter keeps the member's name: scripts see it as the node's pin.
void USpiderCrawlMovementComponent::SetDesiredDirection(const FVector& WorldDirection, float SpeedScale)
{
	DesiredDirection = WorldDirection.GetSafeNormal();
	this->SpeedScale = FMath::Max(SpeedScale, 0.f);
}

void USpiderCrawlMovementComponent::SetGoalLocation(const FVector& InGoal)
{
	GoalLocation = InGoal;
	bHasGoal = true;
}

void USpiderCrawlMovementComponent::SetMoveMode(ESpiderMoveMode NewMode)
{
	MoveMode = NewMode;
}

void USpiderCrawlMovementComponent::StartFalling(float PushOffSpeed)
{
	if (MoveMode == ESpiderMoveMode::Crawl)
	{
		Velocity = SurfaceNormal * double(PushOffSpeed);
	}
	MoveMode = ESpiderMoveMode::Ballistic;
}

bool USpiderCrawlMovementComponent::CanCrawlOn(const FHitResult& Hit) const
{
	if (!Hit.bBlockingHit)
	{
		return false;
	}
	const UPrimitiveComponent* Component = Hit.GetComponent();
	if (!Component)
	{
		return true;
	}
	const ECollisionChannel ObjectType = Component->GetCollisionObjectType();
	const bool bCrawlableType =
		ObjectType == ECC_WorldStatic || (ObjectType == ECC_WorldDynamic && bCrawlOnWorldDynamic);
	if (!bCrawlableType)
	{
		return false;
	}
	const AActor* Actor = Hit.GetActor();
	if (!Actor)
	{
		return true;
	}
	// Never onto the player, the boss, each other, or anything a pawn carries.
	const AActor* Parent = Actor->GetAttachParentActor();
	if (Actor->IsA(APawn::StaticClass()) || (Parent && Parent->IsA(APawn::StaticClass())))
	{
		return false;
	}
	if (!NoCrawlTag.IsNone() && Actor->ActorHasTag(NoCrawlTag))
	{
		return false;
	}
	return bCrawlOnBlockingVolumes || !Actor->IsA(ABlockingVolume::StaticClass());
}

bool USpiderCrawlMovementComponent::SurfaceTrace(const FVector& Start, const FVector& End, FHitResult& OutHit) const
{
	OutHit = FHitResult(Start, End);
	UWorld* World = GetWorld();
	if (!World)
	{
		return false;
	}
	static const FName SurfaceTraceTag(TEXT("SpiderSurface"));
	FCollisionObjectQueryParams ObjectParams(ECC_WorldStatic);
	if (bCrawlOnWorldDynamic)
	{
		ObjectParams.AddObjectTypesToQuery(ECC_WorldDynamic);
	}
	const FCollisionQueryParams QueryParams(SurfaceTraceTag, false, GetOwner());
	const bool bHit = World->LineTraceSingleByObjectType(OutHit, Start, End, ObjectParams, QueryParams);
	return bHit && CanCrawlOn(OutHit);
}

float USpiderCrawlMovementComponent::GetCollisionRadius() const
{
	if (const USphereComponent* Sphere = Cast<USphereComponent>(UpdatedComponent))
	{
		const FVector Scale = Sphere->GetComponentScale();
		const double MinScale = FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
		return Sphere->GetUnscaledSphereRadius() * float(MinScale);
	}
	if (UpdatedComponent)
	{
		return float(UpdatedComponent->Bounds.SphereRadius);
	}
	return 30.f;
}

void USpiderCrawlMovementComponent::MoveToSurfacePoint(const FVector& Location)
{
	if (!UpdatedComponent)
	{
		return;
	}
	const FVector Before = UpdatedComponent->GetComponentLocation();
	UpdatedComponent->SetWorldLocation(Location, false, nullptr, ETeleportType::TeleportPhysics);
	VisualOffset += Before - UpdatedComponent->GetComponentLocation();
}

void USpiderCrawlMovementComponent::UpdateOrientation(float DeltaTime, const FVector& TargetUp, float RateDeg,
													  bool bInstant)
{
	if (!UpdatedComponent)
	{
		return;
	}

	if (bInstant)
	{
		CurrentUp = TargetUp;
	}
	else
	{
		const float MaxStep = FMath::DegreesToRadians(RateDeg) * DeltaTime;
		const double Remaining = FMath::Acos(FMath::Clamp(CurrentUp | TargetUp, -1.0, 1.0));
		if (Remaining <= double(MaxStep))
		{
			CurrentUp = TargetUp;
		}
		else
		{
			const FVector Axis = FQuat::FindBetweenNormals(CurrentUp, TargetUp).GetRotationAxis();
			CurrentUp = FQuat(Axis, double(MaxStep)).RotateVector(CurrentUp).GetSafeNormal();
		}
	}

	FVector Forward = SpiderCrawl::ProjectOnPlane(CrawlForward, CurrentUp);
	if (Forward.IsNearlyZero())
	{
		Forward = SpiderCrawl::FallbackHeading(CurrentUp);
	}
	// A quaternion, not a rotator: a spider climbing straight up a wall faces pitch 90, where rotators lose yaw.
	UpdatedComponent->SetWorldRotation(FRotationMatrix::MakeFromZX(CurrentUp, Forward).ToQuat());
}

void USpiderCrawlMovementComponent::LetGo()
{
	Velocity = FVector::ZeroVector;
	MoveMode = ESpiderMoveMode::Ballistic;
}
