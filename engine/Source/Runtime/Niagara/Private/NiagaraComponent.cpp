/*
 * Keeps a Niagara component's user parameters and life-cycle state without simulating particles.
 * The typed setters tag a value and pass it to WriteVariable, which stores it under its plain name
 * and records the write; the getters look it up by the same plain name and check the tag. Activate
 * sets up an instance, Deactivate marks it inactive for a later tick to finish, and Complete
 * announces the end and may destroy the component. A shared controller exposes the state to
 * callers and is detached when the instance is dropped.
 */
#include "NiagaraComponent.h"

#include "Engine/Texture.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "NiagaraSystem.h"

DEFINE_LOG_CATEGORY_STATIC(LogNiagara, Log, All);

namespace
{
	/// The engine accepts user parameters with or without their namespace; the store keeps the plain name.
	FName PlainParameterName(FName InVariableName)
	{
		// Only one leading prefix is removed, in any letter case: "user.Color" becomes "Color",
		// while "User.User.Color" becomes "User.Color".
		const FString Name = InVariableName.ToString();
		const FString Prefix(TEXT("User."));
		if (Name.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			return FName(*Name.RightChop(Prefix.Len()));
		}
		return InVariableName;
	}

	FNiagaraUserParameterValue MakeValue(ENiagaraUserParameterType Type)
	{
		FNiagaraUserParameterValue Value;
		Value.Type = Type;
		return Value;
	}
} // namespace

// A null Component means the instance was dropped or the component destroyed. It reads as
// Disabled, the same state DropSystemInstance sets.
ENiagaraExecutionState FNiagaraSystemInstanceController::GetActualExecutionState() const
{
	return Component ? Component->GetExecutionState() : ENiagaraExecutionState::Disabled;
}

ENiagaraExecutionState FNiagaraSystemInstanceController::GetRequestedExecutionState() const
{
	return Component ? Component->GetRequestedExecutionState() : ENiagaraExecutionState::Disabled;
}

UNiagaraComponent::UNiagaraComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = true;
	static const FName NoCollisionProfile(TEXT("NoCollision"));
	SetCollisionProfileName(NoCollisionProfile, false);
}

UNiagaraComponent::~UNiagaraComponent()
{
	// A controller the caller kept must not reach into freed memory.
	ReleaseSystemInstanceController();
}

void UNiagaraComponent::ReleaseSystemInstanceController()
{
	if (SystemInstanceController)
	{
		SystemInstanceController->Component = nullptr;
		SystemInstanceController.Reset();
	}
}

// Setting the asset already in use does nothing, so bResetExistingOverrideParameters has no effect
// then. A null asset ends the instance and leaves the component without one.
void UNiagaraComponent::SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters)
{
	if (InAsset == Asset)
	{
		return;
	}
	// Read before DropSystemInstance, which deactivates the component.
	const bool bWasActive = IsActive();
	DropSystemInstance();
	Asset = InAsset;
	if (bResetExistingOverrideParameters)
	{
		OverrideParameters.Empty();
	}
	if (bWasActive && Asset)
	{
		Activate(true);
	}
}

UFXSystemAsset* UNiagaraComponent::GetFXSystemAsset() const
{
	return Asset;
}

// Linear search by plain name. The pointer refers into OverrideParameters, so it must not be kept
// across a write that adds a parameter or a SetAsset that empties the store.
FNiagaraUserParameterValue* UNiagaraComponent::FindUserParameter(FName InPlainName)
{
	for (FUserParameter& Parameter : OverrideParameters)
	{
		if (Parameter.Name == InPlainName)
		{
			return &Parameter.Value;
		}
	}
	return nullptr;
}

const FNiagaraUserParameterValue* UNiagaraComponent::FindUserParameter(FName InPlainName) const
{
	return const_cast<UNiagaraComponent*>(this)->FindUserParameter(InPlainName);
}

void UNiagaraComponent::GetUserParameterNames(TArray<FName>& OutNames) const
{
	OutNames.Reset();
	for (const FUserParameter& Parameter : OverrideParameters)
	{
		OutNames.Add(Parameter.Name);
	}
}

// Remembers recent conversions in a small ring to avoid building strings on each access. It stores
// results even though it is const, so plain reads can change the cache too. The next slot wraps to
// 0 after the last, overwriting the oldest entry.
FName UNiagaraComponent::PlainName(FName InVariableName) const
{
	for (int32 Slot = 0; Slot < PlainNameCacheSize; ++Slot)
	{
		if (PlainNameKeys[Slot] == InVariableName)
		{
			return PlainNameValues[Slot];
		}
	}
	const FName Plain = PlainParameterName(InVariableName);
	PlainNameKeys[NextPlainNameSlot] = InVariableName;
	PlainNameValues[NextPlainNameSlot] = Plain;
	NextPlainNameSlot = (NextPlainNameSlot + 1) % PlainNameCacheSize;
	return Plain;
}

// Replaces value and type together: after a float write to "Size", an int write to "User.Size"
// hits the same entry, and GetVariableFloat then returns false.
void UNiagaraComponent::WriteVariable(FName InVariableName, const FNiagaraUserParameterValue& Value)
{
	const FName Name = PlainName(InVariableName);
	// Overwritten in place: most writes repeat a parameter already in the store.
	if (FNiagaraUserParameterValue* Existing = FindUserParameter(Name))
	{
		*Existing = Value;
	}
	else
	{
		OverrideParameters.Add(FUserParameter{Name, Value});
	}
	if (!UE::Headless::AreRecordsEnabled())
	{
		// Counted, not kept: a normal run pays for the parameter store alone.
		WriteLog.CountOnly();
		return;
	}
	// Reached only while records are enabled, so GetVariableWriteCount leaves out writes made
	// while they were off. A new entry starts at 0 and becomes 1.
	WriteCounts.FindOrAdd(Name) += 1;
	FNiagaraVariableWrite Write;
	Write.Name = Name;
	Write.Value = Value;
	WriteLog.Add(Write);
}

void UNiagaraComponent::SetVariableBool(FName InVariableName, bool InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Bool);
	Value.BoolValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableInt(FName InVariableName, int32 InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Int);
	Value.IntValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableFloat(FName InVariableName, float InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Float);
	Value.FloatValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableVec2(FName InVariableName, FVector2D InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Vec2);
	// Vec2, Vec3, Vec4 and Position share VectorValue; components a type lacks are zeroed, and the
	// type tag tells them apart.
	Value.VectorValue = FVector4(InValue.X, InValue.Y, 0.0, 0.0);
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableVec3(FName InVariableName, FVector InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Vec3);
	Value.VectorValue = FVector4(InValue.X, InValue.Y, InValue.Z, 0.0);
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableVec4(FName InVariableName, const FVector4& InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Vec4);
	Value.VectorValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::LinearColor);
	Value.ColorValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableQuat(FName InVariableName, const FQuat& InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Quat);
	Value.QuatValue = InValue;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariablePosition(FName InVariableName, FVector InValue)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Position);
	Value.VectorValue = FVector4(InValue.X, InValue.Y, InValue.Z, 0.0);
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableTexture(FName InVariableName, UTexture* Texture)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Texture);
	// Texture, material, object and actor writes share ObjectValue. A null is stored like any
	// other value, so the parameter then exists and its getter returns true with null.
	Value.ObjectValue = Texture;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableMaterial(FName InVariableName, UMaterialInterface* Object)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Material);
	Value.ObjectValue = Object;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableObject(FName InVariableName, UObject* Object)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Object);
	Value.ObjectValue = Object;
	WriteVariable(InVariableName, Value);
}

void UNiagaraComponent::SetVariableActor(FName InVariableName, AActor* Actor)
{
	FNiagaraUserParameterValue Value = MakeValue(ENiagaraUserParameterType::Actor);
	Value.ObjectValue = Actor;
	WriteVariable(InVariableName, Value);
}

const FNiagaraUserParameterValue* UNiagaraComponent::FindVariable(FName InVariableName) const
{
	return FindUserParameter(PlainName(InVariableName));
}

// The typed getters follow one pattern: a missing parameter or an unaccepted type returns false
// and leaves OutValue untouched. Nothing is converted, so an int parameter cannot be read as a
// float or a bool.
bool UNiagaraComponent::GetVariableBool(FName InVariableName, bool& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Bool)
	{
		return false;
	}
	OutValue = Value->BoolValue;
	return true;
}

bool UNiagaraComponent::GetVariableInt(FName InVariableName, int32& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Int)
	{
		return false;
	}
	OutValue = Value->IntValue;
	return true;
}

bool UNiagaraComponent::GetVariableFloat(FName InVariableName, float& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Float)
	{
		return false;
	}
	OutValue = Value->FloatValue;
	return true;
}

bool UNiagaraComponent::GetVariableVec2(FName InVariableName, FVector2D& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Vec2)
	{
		return false;
	}
	OutValue = FVector2D(Value->VectorValue.X, Value->VectorValue.Y);
	return true;
}

bool UNiagaraComponent::GetVariableVec3(FName InVariableName, FVector& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	// A position has the same three components as a Vec3, so both tags are accepted here.
	if (!Value ||
		(Value->Type != ENiagaraUserParameterType::Vec3 && Value->Type != ENiagaraUserParameterType::Position))
	{
		return false;
	}
	OutValue = FVector(Value->VectorValue.X, Value->VectorValue.Y, Value->VectorValue.Z);
	return true;
}

bool UNiagaraComponent::GetVariableVec4(FName InVariableName, FVector4& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Vec4)
	{
		return false;
	}
	OutValue = Value->VectorValue;
	return true;
}

bool UNiagaraComponent::GetVariableLinearColor(FName InVariableName, FLinearColor& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::LinearColor)
	{
		return false;
	}
	OutValue = Value->ColorValue;
	return true;
}

bool UNiagaraComponent::GetVariableQuat(FName InVariableName, FQuat& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Quat)
	{
		return false;
	}
	OutValue = Value->QuatValue;
	return true;
}

bool UNiagaraComponent::GetVariableTexture(FName InVariableName, UTexture*& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Texture)
	{
		return false;
	}
	OutValue = Cast<UTexture>(Value->ObjectValue.Get());
	return true;
}

bool UNiagaraComponent::GetVariableMaterial(FName InVariableName, UMaterialInterface*& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	if (!Value || Value->Type != ENiagaraUserParameterType::Material)
	{
		return false;
	}
	OutValue = Cast<UMaterialInterface>(Value->ObjectValue.Get());
	return true;
}

bool UNiagaraComponent::GetVariableObject(FName InVariableName, UObject*& OutValue) const
{
	const FNiagaraUserParameterValue* Value = FindVariable(InVariableName);
	// Accepts all four object-like types, so an actor parameter can be read back here. The reverse
	// does not hold: a texture written through SetVariableObject is tagged Object, and
	// GetVariableTexture refuses it.
	if (!Value ||
		(Value->Type != ENiagaraUserParameterType::Object && Value->Type != ENiagaraUserParameterType::Texture &&
		 Value->Type != ENiagaraUserParameterType::Material && Value->Type != ENiagaraUserParameterType::Actor))
	{
		return false;
	}
	OutValue = Value->ObjectValue.Get();
	return true;
}

int32 UNiagaraComponent::GetVariableWriteCount(FName InVariableName) const
{
	const int32* Found = WriteCounts.Find(PlainName(InVariableName));
	return Found ? *Found : 0;
}

// Clears the records only; the parameter values stay.
void UNiagaraComponent::ResetVariableWriteRecords()
{
	WriteCounts.Empty();
	WriteLog.Reset();
}

void UNiagaraComponent::SetSystemFixedBounds(FBox LocalBounds)
{
	FixedBoundsOverride = LocalBounds;
	// A separate flag marks the override, so even an invalid box counts as set until
	// ClearSystemFixedBounds.
	bHasFixedBoundsOverride = true;
}

FBox UNiagaraComponent::GetSystemFixedBounds() const
{
	if (bHasFixedBoundsOverride)
	{
		return FixedBoundsOverride;
	}
	// Without an override or an asset the result is an invalid box, so callers need to check its
	// validity.
	return Asset ? Asset->GetFixedBounds() : FBox(ForceInit);
}

void UNiagaraComponent::ClearSystemFixedBounds()
{
	FixedBoundsOverride = FBox(ForceInit);
	bHasFixedBoundsOverride = false;
}

void UNiagaraComponent::Activate(bool bReset)
{
	if (!Asset)
	{
		UE_LOG(LogNiagara, Verbose, TEXT("%s: cannot activate without a Niagara system asset."), *GetName());
		return;
	}
	if (IsActive() && !bReset)
	{
		return;
	}
	// Must be worked out before the state below is overwritten. It is false when Deactivate was
	// called and no tick has completed the instance yet: one stopped at age 1.5 then resumes at
	// 1.5 instead of 0.
	const bool bRestart = bReset || !bHasSystemInstance || ExecutionState == ENiagaraExecutionState::Complete;
	Super::Activate(true);
	bHasSystemInstance = true;
	// A restart keeps the existing controller, so handles that callers hold stay connected.
	if (!SystemInstanceController)
	{
		SystemInstanceController = MakeShared<FNiagaraSystemInstanceController, ESPMode::ThreadSafe>(this);
	}
	ExecutionState = ENiagaraExecutionState::Active;
	RequestedExecutionState = ENiagaraExecutionState::Active;
	if (bRestart)
	{
		Age = 0.f;
	}
}

// Ends in two steps: the state goes Inactive here and the next unpaused tick completes it, so
// OnSystemFinished fires from the tick and not from this call.
void UNiagaraComponent::Deactivate()
{
	if (!IsActive())
	{
		return;
	}
	Super::Deactivate();
	if (!bHasSystemInstance)
	{
		return;
	}
	ExecutionState = ENiagaraExecutionState::Inactive;
	RequestedExecutionState = ENiagaraExecutionState::Inactive;
	// The base deactivation stops the tick, but completing takes one more.
	SetComponentTickEnabled(true);
}

// Completes within the call, also for a component that Deactivate has left waiting for its tick.
// OnSystemFinished may fire and the component may be destroyed before this returns.
void UNiagaraComponent::DeactivateImmediate()
{
	if (IsActive())
	{
		Super::Deactivate();
	}
	// Prevents a second OnSystemFinished for an instance that has already completed.
	if (!bHasSystemInstance || ExecutionState == ENiagaraExecutionState::Complete)
	{
		return;
	}
	RequestedExecutionState = ENiagaraExecutionState::Complete;
	Complete();
}

void UNiagaraComponent::ResetSystem()
{
	Activate(true);
}

// Unlike ResetSystem, this drops the instance: controllers held by callers are detached and read
// Disabled, and an inactive component stays inactive. No OnSystemFinished is sent.
void UNiagaraComponent::ReinitializeSystem()
{
	const bool bWasActive = IsActive();
	DropSystemInstance();
	if (bWasActive)
	{
		Activate(true);
	}
}

bool UNiagaraComponent::IsComplete() const
{
	// Also true before the first activation and after a drop, but false while an Inactive instance
	// waits for its tick.
	return !bHasSystemInstance || ExecutionState == ENiagaraExecutionState::Complete;
}

void UNiagaraComponent::TickSimulation(float DeltaSeconds)
{
	if (!bHasSystemInstance || bPaused)
	{
		return;
	}
	if (ExecutionState == ENiagaraExecutionState::Inactive || ExecutionState == ENiagaraExecutionState::InactiveClear)
	{
		Complete();
		return;
	}
	if (ExecutionState != ENiagaraExecutionState::Active)
	{
		return;
	}
	Age += DeltaSeconds;
	// A lifetime of 0 or less runs until stopped. With a lifetime of 2 and ticks of 0.5, the
	// fourth tick reaches 2.0 and completes.
	if (Asset && Asset->SystemLifetime > 0.f && Age >= Asset->SystemLifetime)
	{
		// Calls the base version because this class's own Deactivate would only mark the state
		// Inactive and wait for another tick.
		Super::Deactivate();
		Complete();
	}
}

void UNiagaraComponent::TickComponent(float DeltaTime, ELevelTick TickType,
									  FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickSimulation(DeltaTime);
}

// A silent teardown: neither OnSystemFinished nor auto-destruction runs, and the user parameters
// stay.
void UNiagaraComponent::DropSystemInstance()
{
	if (IsActive())
	{
		Super::Deactivate();
	}
	bHasSystemInstance = false;
	ReleaseSystemInstanceController();
	ExecutionState = ENiagaraExecutionState::Disabled;
	RequestedExecutionState = ENiagaraExecutionState::Disabled;
	Age = 0.f;
}

// The state and tick are settled before the broadcast, so listeners see IsComplete as true, and
// the tick is not switched off after a listener has reactivated the component. Destruction comes
// last, and callers do no further work on the component after this returns.
void UNiagaraComponent::Complete()
{
	ExecutionState = ENiagaraExecutionState::Complete;
	RequestedExecutionState = ENiagaraExecutionState::Complete;
	SetComponentTickEnabled(false);
	OnSystemFinished.Broadcast(this);
	if (bAutoDestroy || PoolingMethod == ENCPoolMethod::AutoRelease)
	{
		DestroyComponent();
	}
}
