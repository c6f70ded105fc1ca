#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameFramework/PawnMovementComponent.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "SpiderCrawlMovementComponent.generated.h"

class USceneComponent;

/// How the crawl movement moves its component this frame.
UENUM(BlueprintType)
enum class ESpiderMoveMode : uint8
{
	/// Not moving; the velocity is held at zero.
	None,
	/// Glued to a surface and crawling along it.
	Crawl,
	/// Flying under gravity after a leap or a fall.
	Ballistic,
};

/// Raised for every blocking hit of a ballistic step.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSpiderBallisticHitSignature, const FHitResult&, Hit);

/**
 * Carries a spider's collision sphere over floors, walls and ceilings in any orientation, flies it on a ballistic
 * path when it leaps or falls, and keeps the visible mesh from jumping when the collision is moved abruptly. It has
 * no goals of its own: its owner steers it with a desired direction, a speed fraction and a goal location.
 */
UCLASS(ClassGroup = (Duskvale), meta = (BlueprintSpawnableComponent))
class DUSKVALE_API USpiderCrawlMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	USpiderCrawlMovementComponent();

	// Crawling

	/// Crawl speed at speed fraction 1, cm/s; also the maximum speed. Default 190.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float CrawlSpeed = 190.f;
	/// Largest turn of the heading on the surface, degrees per second. Default 150.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float TurnRateDeg = 150.f;
	/// Speed fraction kept while the heading points 90 degrees or more away from the desired direction. Default 0.65.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float MinTurnSpeedFactor = 0.65f;
	/// Rate at which the up axis turns toward the surface normal while crawling, degrees per second. Default 300.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float SurfaceAlignRateDeg = 300.f;
	/// Decay rate of the visual offset, per second; 0 or less turns smoothing off. Default 10.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float VisualSmoothingSpeed = 10.f;
	/// How far beyond the collision radius the surface under the sphere is looked for, cm. Default 25.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float StickProbeDistance = 25.f;
	/// A blocking face whose normal differs from the surface normal by more than this (degrees) is climbed. Default 10.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float MinCornerAngleDeg = 10.f;
	/// World-dynamic geometry is crawlable too (otherwise world-static only). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	bool bCrawlOnWorldDynamic = false;
	/// At a convex edge, decide with the goal location whether to wrap, hold, turn or drop. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	bool bSmartEdgeWrap = true;
	/// A wrap leads toward the goal when the cosine of the new normal and the goal direction exceeds this. Default
	/// -0.15.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	float EdgeWrapMinFacing = -0.15f;
	/// On walls and ceilings, hold at a drop edge and raise bAtDropEdge instead of dropping off. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	bool bHoldAtDropEdges = true;
	/// Blocking volumes are crawlable. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	bool bCrawlOnBlockingVolumes = true;
	/// Actors carrying this tag are never crawled on; None turns the test off. Default "NoCrawl".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Crawl")
	FName NoCrawlTag;

	// Flight

	/// Multiplier of the world's gravity in ballistic flight. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ballistic")
	float GravityScale = 1.f;
	/// Rate at which the up axis returns to world up in flight, degrees per second. Default 360.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ballistic")
	float AirUprightRateDeg = 360.f;
	/// In flight the heading follows the horizontal velocity; an unhandled hit keeps all (true) or half (false) of
	/// the tangential speed. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ballistic")
	bool bFaceVelocityInAir = true;
	/// Raised synchronously for the blocking hit of a ballistic step (at most once per step).
	UPROPERTY(BlueprintAssignable, Category = "Ballistic")
	FSpiderBallisticHitSignature OnBallisticHit;

	// Run-time state, read and written by the owner

	/// Current mode. Default None.
	ESpiderMoveMode MoveMode = ESpiderMoveMode::None;
	/// Unit normal of the surface being crawled on. Default (0, 0, 1).
	FVector SurfaceNormal = FVector(0.0, 0.0, 1.0);
	/// Unit up axis given to the moved component; turns toward a target normal at a rate. Default (0, 0, 1).
	FVector CurrentUp = FVector(0.0, 0.0, 1.0);
	/// Unit heading; on a surface it lies in the surface plane. Default (1, 0, 0).
	FVector CrawlForward = FVector(1.0, 0.0, 0.0);
	/// Unit or zero world direction asked for by SetDesiredDirection (not yet projected). Default zero.
	FVector DesiredDirection = FVector::ZeroVector;
	/// World point the owner heads for, used at convex edges. Default zero.
	FVector GoalLocation = FVector::ZeroVector;
	/// GoalLocation has been set; nothing clears it again. Default false.
	bool bHasGoal = false;
	/// Set when the crawl step holds at a drop edge on a wall or ceiling; only the owner clears it. Default false.
	bool bAtDropEdge = false;
	/// The visible mesh placed by the visual smoothing. Default empty.
	TWeakObjectPtr<USceneComponent> VisualComponent;
	/// Where VisualComponent sits relative to the moved component, in its local space (cm). Default zero.
	FVector VisualBaseOffset = FVector::ZeroVector;
	/// World offset (cm) of the visible mesh from its base place; teleports add to it, the smoothing decays it.
	FVector VisualOffset = FVector::ZeroVector;
	/// Speed fraction, at least 0, no upper limit. Default 0.
	float SpeedScale = 0.f;

	// Commands and getters

	/// Attaches to the nearest crawlable surface within MaxDistance cm, trying PreferredDown first (it wins whenever
	/// it hits), then -Z, +Z, +X, -X, +Y, -Y; false and Ballistic when none is found. Up to seven line traces.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	bool AttachToNearestSurface(const FVector& PreferredDown, float MaxDistance);
	/// Attaches to the surface of Hit (without testing whether it is crawlable): places the sphere 0.5 cm clear of
	/// the impact point, mode Crawl, zero velocity, up axis snapped to the surface.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void AttachToSurfaceHit(const FHitResult& Hit);
	/// Flies with LaunchVelocity (cm/s); when crawling, first lifts the sphere 8 cm off its surface (one sweep).
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void Launch(const FVector& LaunchVelocity);
	/// Stores the normalised direction (zero when degenerate) and the speed fraction clamped to at least 0.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void SetDesiredDirection(const FVector& WorldDirection, float SpeedScale);
	/// Sets GoalLocation and bHasGoal.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void SetGoalLocation(const FVector& InGoal);
	/// Stores the mode and nothing else.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void SetMoveMode(ESpiderMoveMode NewMode);
	/// Falls: from Crawl with PushOffSpeed (cm/s) along the surface normal, from other modes with the velocity kept.
	UFUNCTION(BlueprintCallable, Category = "Crawl")
	void StartFalling(float PushOffSpeed);
	/// The current mode.
	UFUNCTION(BlueprintPure, Category = "Crawl")
	ESpiderMoveMode GetMoveMode() const { return MoveMode; }
	/// The current surface normal.
	UFUNCTION(BlueprintPure, Category = "Crawl")
	FVector GetSurfaceNormal() const { return SurfaceNormal; }
	/// Whether the mode is Crawl.
	UFUNCTION(BlueprintPure, Category = "Crawl")
	bool IsCrawling() const { return MoveMode == ESpiderMoveMode::Crawl; }

	// Engine overrides

	/// Seeds CurrentUp, SurfaceNormal and CrawlForward from the moved component; the mode stays as it is.
	virtual void BeginPlay() override;
	/// One step of at most 0.05 s per frame (never sub-stepped), then the velocity and the visual smoothing.
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;
	/// CrawlSpeed.
	virtual float GetMaxSpeed() const override { return CrawlSpeed; }
	/// The engine's stop (zero velocity, published), then SpeedScale 0; the mode is kept.
	virtual void StopMovementImmediately() override;

	// Operations shared by the steps

	/// The surface rules: blocking, of a crawlable object type, not a pawn or held by one, not tagged, and a
	/// blocking volume only when allowed. A hit whose component or actor is gone counts as crawlable.
	bool CanCrawlOn(const FHitResult& Hit) const;
	/// A line trace by object type (tag "SpiderSurface", owner ignored); true when it hit and the hit is crawlable.
	/// OutHit holds the trace's hit either way. One trace.
	bool SurfaceTrace(const FVector& Start, const FVector& End, FHitResult& OutHit) const;
	/// Radius of the moved sphere in cm (scaled), else its bounds radius, else 30.
	float GetCollisionRadius() const;
	/// Teleports the moved component to Location and adds the jump to VisualOffset, so the mesh glides after it.
	void MoveToSurfacePoint(const FVector& Location);
	/// Turns CurrentUp toward TargetUp by at most RateDeg * DeltaTime degrees (all of it when bInstant) and gives
	/// the moved component the rotation with that up and CrawlForward as forward. CrawlForward is not changed.
	void UpdateOrientation(float DeltaTime, const FVector& TargetUp, float RateDeg, bool bInstant);
	/// One crawl step: turn, sweep, climb or slide, stick, and wrap, hold or let go at convex edges.
	void CrawlMove(float DeltaTime);
	/// One ballistic step: gravity, sweep, report the hit, slide, face the velocity, turn upright.
	void BallisticMove(float DeltaTime);
	/// Decays VisualOffset and places VisualComponent at its base place plus the offset.
	void UpdateVisualSmoothing(float DeltaTime);

private:
	/// Lets go of the surface: zero velocity, mode Ballistic.
	void LetGo();

	// Counts launches, so a ballistic step notices a hit handler that launched again.
	uint32 LaunchSerial = 0;
};
