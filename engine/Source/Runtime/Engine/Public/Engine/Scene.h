#pragma once

#include "CoreMinimal.h"

class UObject;

/** One post-process blendable (a material or other blendable object) with its weight. */
struct FWeightedBlendable
{
	/// Weight of the blendable, 0..1; 1 is full effect.
	float Weight = -1.f;
	/// The blendable object (a material interface); may be null.
	UObject* Object = nullptr;

	FWeightedBlendable() = default;
	/// A blendable with its weight.
	FWeightedBlendable(float InWeight, UObject* InObject) : Weight(InWeight), Object(InObject) {}
};

/** The blendables of a post-process volume or camera, in the order they were added. */
struct FWeightedBlendables
{
	/// The blendables.
	TArray<FWeightedBlendable> Array;
};

/** Post-process settings: only the blendables list is kept in this layer. */
struct FPostProcessSettings
{
	/// Materials (and other blendables) applied to the view.
	FWeightedBlendables WeightedBlendables;

	/// Appends a blendable with its weight (the engine's AddBlendable).
	void AddBlendable(UObject* InBlendableObject, float InWeight)
	{
		WeightedBlendables.Array.Add(FWeightedBlendable(InWeight, InBlendableObject));
	}
	/// Removes every entry holding the object.
	void RemoveBlendable(UObject* InBlendableObject)
	{
		WeightedBlendables.Array.RemoveAll([InBlendableObject](const FWeightedBlendable& Entry)
										   { return Entry.Object == InBlendableObject; });
	}
};
