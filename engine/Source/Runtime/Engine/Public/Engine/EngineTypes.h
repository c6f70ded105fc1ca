#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "EngineTypes.generated.h"

/// The kinds of world.
namespace EWorldType
{
	enum Type
	{
		/// No type yet.
		None,
		/// A game world (the executable and tests).
		Game,
		/// The editor's world.
		Editor,
		/// A play-in-editor world.
		PIE,
		/// An editor preview world (asset editors).
		EditorPreview,
		/// A game preview world.
		GamePreview,
		/// A game-only runtime world without a level.
		GameRPC,
		/// A world that is loaded but not in use.
		Inactive,
	};
}

/// Why an actor or component ends play.
namespace EEndPlayReason
{
	enum Type : int
	{
		/// The actor or component was destroyed.
		Destroyed,
		/// The world is left for another level (OpenLevel travel).
		LevelTransition,
		/// The play-in-editor session ended.
		EndPlayInEditor,
		/// The level was removed from the world (streaming).
		RemovedFromWorld,
		/// The application is shutting down.
		Quit,
	};
}

/// Whether characters may stand on (step up onto) a component.
UENUM(BlueprintType)
enum ECanBeCharacterBase : int
{
	/// Characters cannot step up onto it.
	ECB_No,
	/// Characters can step up onto it.
	ECB_Yes,
	/// Its owner decides (treated as yes).
	ECB_Owner,
	ECB_MAX,
};

/// How a transform part is handled when attaching.
UENUM()
enum class EAttachmentRule : uint8
{
	/// Keeps the current relative value (the world value changes with the parent).
	KeepRelative,
	/// Keeps the current world value (the relative value is recomputed).
	KeepWorld,
	/// Snaps to the attach point (relative identity).
	SnapToTarget,
};

/// Rules for AttachToComponent / AttachToActor.
USTRUCT()
struct ENGINE_API FAttachmentTransformRules
{
	GENERATED_BODY()

	/// Keeps the relative transform.
	static FAttachmentTransformRules KeepRelativeTransform;
	/// Keeps the world transform.
	static FAttachmentTransformRules KeepWorldTransform;
	/// Snaps location and rotation, keeps the world scale.
	static FAttachmentTransformRules SnapToTargetNotIncludingScale;
	/// Snaps location, rotation and scale.
	static FAttachmentTransformRules SnapToTargetIncludingScale;

	/// Rule for the location.
	EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
	/// Rule for the rotation.
	EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
	/// Rule for the scale.
	EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
	/// Accepted and ignored (no physics bodies).
	bool bWeldSimulatedBodies = false;

	FAttachmentTransformRules() = default;
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}
	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
							  EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
		  bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}
};

/// How a transform part is handled when detaching.
UENUM()
enum class EDetachmentRule : uint8
{
	/// Keeps the relative value as the new world value.
	KeepRelative,
	/// Keeps the world value.
	KeepWorld,
};

/// Rules for DetachFromComponent / DetachFromActor.
USTRUCT()
struct ENGINE_API FDetachmentTransformRules
{
	GENERATED_BODY()

	/// Keeps the relative transform (becomes the world transform).
	static FDetachmentTransformRules KeepRelativeTransform;
	/// Keeps the world transform.
	static FDetachmentTransformRules KeepWorldTransform;

	/// Rule for the location.
	EDetachmentRule LocationRule = EDetachmentRule::KeepRelative;
	/// Rule for the rotation.
	EDetachmentRule RotationRule = EDetachmentRule::KeepRelative;
	/// Rule for the scale.
	EDetachmentRule ScaleRule = EDetachmentRule::KeepRelative;
	/// Accepted and ignored.
	bool bCallModify = true;

	FDetachmentTransformRules() = default;
	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
	{
	}
	FDetachmentTransformRules(EDetachmentRule InLocationRule, EDetachmentRule InRotationRule,
							  EDetachmentRule InScaleRule, bool bInCallModify)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bCallModify(bInCallModify)
	{
	}
};

/// How a spawned, attached component is placed (SpawnSystemAttached, SpawnSoundAttached).
namespace EAttachLocation
{
	enum Type : int
	{
		/// The location is an offset from the attach point (relative).
		KeepRelativeOffset,
		/// The location is a world position (kept).
		KeepWorldPosition,
		/// Snaps to the attach point; the location is ignored.
		SnapToTarget,
		/// Snaps to the attach point, scale included.
		SnapToTargetIncludingScale,
	};
}

/// Whether a move teleports physics state (stored and passed on; no physics here).
UENUM()
enum class ETeleportType : uint8
{
	/// A normal move.
	None,
	/// Teleports physics bodies, keeping velocity.
	TeleportPhysics,
	/// Teleports and resets physics state.
	ResetPhysics,
};

/// Flags of MoveComponent.
enum EMoveComponentFlags
{
	MOVECOMP_NoFlags = 0x0000,
	MOVECOMP_IgnoreBases = 0x0001,
	MOVECOMP_SkipPhysicsMove = 0x0002,
	MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
	MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

/// What a spawn does when the new actor would collide (decided by the collision code through UWorld's hook).
UENUM()
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	/// The actor class's default.
	Undefined,
	/// Spawns where asked, colliding or not.
	AlwaysSpawn,
	/// Tries to move out of collision; spawns anyway.
	AdjustIfPossibleButAlwaysSpawn,
	/// Tries to move out of collision; refuses when it cannot.
	AdjustIfPossibleButDontSpawnIfColliding,
	/// Refuses when colliding.
	DontSpawnIfColliding,
};

/// How a component may move at run time.
UENUM()
namespace EComponentMobility
{
	enum Type : int
	{
		/// Never moves.
		Static,
		/// Moves rarely; lighting may change.
		Stationary,
		/// Moves freely.
		Movable,
	};
}

/// Collision channels: object types and trace channels.
UENUM(BlueprintType)
enum ECollisionChannel : int
{
	ECC_WorldStatic UMETA(DisplayName = "WorldStatic"),
	ECC_WorldDynamic UMETA(DisplayName = "WorldDynamic"),
	ECC_Pawn UMETA(DisplayName = "Pawn"),
	ECC_Visibility UMETA(DisplayName = "Visibility"),
	ECC_Camera UMETA(DisplayName = "Camera"),
	ECC_PhysicsBody UMETA(DisplayName = "PhysicsBody"),
	ECC_Vehicle UMETA(DisplayName = "Vehicle"),
	ECC_Destructible UMETA(DisplayName = "Destructible"),
	ECC_EngineTraceChannel1 UMETA(Hidden),
	ECC_EngineTraceChannel2 UMETA(Hidden),
	ECC_EngineTraceChannel3 UMETA(Hidden),
	ECC_EngineTraceChannel4 UMETA(Hidden),
	ECC_EngineTraceChannel5 UMETA(Hidden),
	ECC_EngineTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel1 UMETA(Hidden),
	ECC_GameTraceChannel2 UMETA(Hidden),
	ECC_GameTraceChannel3 UMETA(Hidden),
	ECC_GameTraceChannel4 UMETA(Hidden),
	ECC_GameTraceChannel5 UMETA(Hidden),
	ECC_GameTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel7 UMETA(Hidden),
	ECC_GameTraceChannel8 UMETA(Hidden),
	ECC_GameTraceChannel9 UMETA(Hidden),
	ECC_GameTraceChannel10 UMETA(Hidden),
	ECC_GameTraceChannel11 UMETA(Hidden),
	ECC_GameTraceChannel12 UMETA(Hidden),
	ECC_GameTraceChannel13 UMETA(Hidden),
	ECC_GameTraceChannel14 UMETA(Hidden),
	ECC_GameTraceChannel15 UMETA(Hidden),
	ECC_GameTraceChannel16 UMETA(Hidden),
	ECC_GameTraceChannel17 UMETA(Hidden),
	ECC_GameTraceChannel18 UMETA(Hidden),
	ECC_OverlapAll_Deprecated UMETA(Hidden),
	ECC_MAX UMETA(Hidden),
};

/// How a component responds to a channel.
UENUM(BlueprintType)
enum ECollisionResponse : int
{
	/// Not seen by queries on that channel.
	ECR_Ignore UMETA(DisplayName = "Ignore"),
	/// Overlaps: reported, does not stop.
	ECR_Overlap UMETA(DisplayName = "Overlap"),
	/// Blocks.
	ECR_Block UMETA(DisplayName = "Block"),
	ECR_MAX UMETA(Hidden),
};

/// Which kinds of collision a component takes part in.
UENUM(BlueprintType)
namespace ECollisionEnabled
{
	enum Type : int
	{
		/// No queries, no physics.
		NoCollision UMETA(DisplayName = "No Collision"),
		/// Queries only (traces, sweeps, overlaps).
		QueryOnly UMETA(DisplayName = "Query Only"),
		/// Physics only.
		PhysicsOnly UMETA(DisplayName = "Physics Only"),
		/// Queries and physics.
		QueryAndPhysics UMETA(DisplayName = "Collision Enabled"),
		/// Probe only (treated as physics only).
		ProbeOnly UMETA(Hidden),
		/// Queries and probe (treated as query only).
		QueryAndProbe UMETA(Hidden),
	};
}

/// Whether a collision-enabled value takes part in queries.
ENGINE_API bool CollisionEnabledHasQuery(ECollisionEnabled::Type CollisionEnabled);
/// Whether a collision-enabled value takes part in physics.
ENGINE_API bool CollisionEnabledHasPhysics(ECollisionEnabled::Type CollisionEnabled);

/// Which lighting channels a primitive is in, or a light affects: a light lights a primitive only when they share
/// a channel. Headless: stored for the code that sets and reads them. Default: channel 0 only.
USTRUCT(BlueprintType)
struct ENGINE_API FLightingChannels
{
	GENERATED_BODY()

	FLightingChannels() : bChannel0(true), bChannel1(false), bChannel2(false) {}

	/// The default channel of every primitive and light.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Channels)
	uint8 bChannel0 : 1;
	/// The first custom channel.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Channels)
	uint8 bChannel1 : 1;
	/// The second custom channel.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Channels)
	uint8 bChannel2 : 1;
};

/// A response for every channel. Default: block on every channel.
USTRUCT(BlueprintType)
struct ENGINE_API FCollisionResponseContainer
{
	GENERATED_BODY()

	/// One response per channel, indexed by ECollisionChannel.
	uint8 EnumArray[32];

	/// Every channel blocks.
	FCollisionResponseContainer();
	/// Every channel gets DefaultResponse.
	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse);

	/// Sets one channel; returns whether it changed.
	bool SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse);
	/// Sets every channel; returns whether any changed.
	bool SetAllChannels(ECollisionResponse NewResponse);
	/// Replaces every channel with ResponseToReplace by NewResponse.
	bool ReplaceChannels(ECollisionResponse ResponseToReplace, ECollisionResponse NewResponse);
	/// The response to a channel (ECR_Ignore for an out-of-range channel).
	ECollisionResponse GetResponse(ECollisionChannel Channel) const;
	/// Every channel, indexed by ECollisionChannel.
	bool operator==(const FCollisionResponseContainer& Other) const;
	bool operator!=(const FCollisionResponseContainer& Other) const { return !(*this == Other); }

	/// The container with every response ECR_Block (engine's default).
	static const FCollisionResponseContainer& GetDefaultResponseContainer();
};
