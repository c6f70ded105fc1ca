#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystemComponent.h"
#include "Headless/RenderRecordLog.h"
#include "NiagaraCommon.h"
#include "NiagaraSystemInstanceController.h"
#include "NiagaraTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "NiagaraComponent.generated.h"

class AActor;
class UMaterialInterface;
class UNiagaraComponent;
class UNiagaraSystem;
class UTexture;

/// Fired when the component's system completes.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnNiagaraSystemFinished, UNiagaraComponent*, PSystem);

/// One user-parameter value as it was written: the type and the matching field.
struct FNiagaraUserParameterValue
{
	/// The type it was written with.
	ENiagaraUserParameterType Type = ENiagaraUserParameterType::Float;
	/// Bool value.
	bool BoolValue = false;
	/// Int value.
	int32 IntValue = 0;
	/// Float value.
	float FloatValue = 0.f;
	/// Vec2 (X, Y), Vec3 and Position (X, Y, Z) and Vec4 values, at the precision given.
	FVector4 VectorValue = FVector4(0.0, 0.0, 0.0, 0.0);
	/// LinearColor value.
	FLinearColor ColorValue = FLinearColor(0.f, 0.f, 0.f, 0.f);
	/// Quat value.
	FQuat QuatValue = FQuat::Identity;
	/// Texture, material, object or actor value (null once the object is gone, or when null was written).
	TWeakObjectPtr<UObject> ObjectValue;
};

/// One recorded user-parameter write.
struct FNiagaraVariableWrite
{
	/// The parameter's name without a "User." prefix.
	FName Name;
	/// The value written.
	FNiagaraUserParameterValue Value;
};

/**
 * Runs a Niagara system asset. Nothing is simulated headless; what is real is the asset, the user parameters (a
 * typed store by name with read-back, a per-name write count and a log), the fixed bounds, and the activation model:
 *
 *   - Activate(bReset): needs an asset (otherwise nothing happens). Makes a system instance when there is none and
 *     sets the state Active; an active component is left alone unless bReset, which restarts it.
 *   - Deactivate(): Active -> Inactive (completing): IsActive() is false at once; the next tick (TickSimulation)
 *     completes it (Complete, OnSystemFinished).
 *   - DeactivateImmediate(): Active or Inactive -> Complete at once (OnSystemFinished). The instance is kept.
 *   - An active instance whose asset has a SystemLifetime > 0 completes after that much ticked time.
 *   - Completion destroys the component when bAutoDestroy is set or it was spawned with AutoRelease pooling.
 *   - SetAsset with a different asset drops the instance (restarting at once when the component was active) and,
 *     with bResetExistingOverrideParameters, clears the user parameters (the write log and counts are history and
 *     stay).
 *   - Auto-activation follows the engine's component rule: with bAutoActivate (default true here) the component
 *     activates when its owner initializes its components, or when it is registered later (run-time components).
 *   - Scalability-manager registration is a flag tests set; no manager exists.
 *
 * Without an instance GetExecutionState() answers Disabled. User-parameter names are plain ("T_Pos"); a "User."
 * prefix is accepted and dropped. Overrides persist on unregistered components.
 */
UCLASS(ClassGroup = (Rendering), BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class NIAGARA_API UNiagaraComponent : public UFXSystemComponent
{
	GENERATED_BODY()

public:
	UNiagaraComponent();
	virtual ~UNiagaraComponent() override;

	/// Whether the component destroys itself when its system completes. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Niagara")
	bool bAutoDestroy = false;

	/// How a spawned component is pooled; AutoRelease destroys it on completion here. Default None.
	ENCPoolMethod PoolingMethod = ENCPoolMethod::None;

	/// Fired when the system completes.
	UPROPERTY(BlueprintAssignable, Category = "Niagara")
	FOnNiagaraSystemFinished OnSystemFinished;

	// Asset

	/// Replaces the system; the same asset changes nothing. See the class comment for the reset rules.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters = true);
	/// The system run, or null.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	UNiagaraSystem* GetAsset() const { return Asset; }
	virtual UFXSystemAsset* GetFXSystemAsset() const override;
	/// Sets bAutoDestroy.
	void SetAutoDestroy(bool bInAutoDestroy) { bAutoDestroy = bInAutoDestroy; }

	// User parameters (every call counts as a write)

	/// Writes a bool user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableBool(FName InVariableName, bool InValue);
	/// Writes an int user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableInt(FName InVariableName, int32 InValue);
	/// Writes a float user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableFloat(FName InVariableName, float InValue);
	/// Writes a 2D vector user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableVec2(FName InVariableName, FVector2D InValue);
	/// Writes a 3D vector user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableVec3(FName InVariableName, FVector InValue);
	/// Writes a 4D vector user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableVec4(FName InVariableName, const FVector4& InValue);
	/// Writes a colour user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableLinearColor(FName InVariableName, const FLinearColor& InValue);
	/// Writes a quaternion user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableQuat(FName InVariableName, const FQuat& InValue);
	/// Writes a world-position user parameter.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariablePosition(FName InVariableName, FVector InValue);
	/// Writes a texture user parameter (null allowed).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableTexture(FName InVariableName, UTexture* Texture);
	/// Writes a material user parameter (null allowed).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableMaterial(FName InVariableName, UMaterialInterface* Object);
	/// Writes an object user parameter (null allowed).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableObject(FName InVariableName, UObject* Object);
	/// Writes an actor user parameter (null allowed).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetVariableActor(FName InVariableName, AActor* Actor);

	/// Legacy name of SetVariableBool.
	void SetNiagaraVariableBool(const FString& InVariableName, bool InValue)
	{
		SetVariableBool(FName(*InVariableName), InValue);
	}
	/// Legacy name of SetVariableInt.
	void SetNiagaraVariableInt(const FString& InVariableName, int32 InValue)
	{
		SetVariableInt(FName(*InVariableName), InValue);
	}
	/// Legacy name of SetVariableFloat.
	void SetNiagaraVariableFloat(const FString& InVariableName, float InValue)
	{
		SetVariableFloat(FName(*InVariableName), InValue);
	}
	/// Legacy name of SetVariableVec3.
	void SetNiagaraVariableVec3(const FString& InVariableName, FVector InValue)
	{
		SetVariableVec3(FName(*InVariableName), InValue);
	}
	/// Legacy name of SetVariableLinearColor.
	void SetNiagaraVariableLinearColor(const FString& InVariableName, const FLinearColor& InValue)
	{
		SetVariableLinearColor(FName(*InVariableName), InValue);
	}

	virtual void SetFloatParameter(FName ParameterName, float Param) override
	{
		SetVariableFloat(ParameterName, Param);
	}
	virtual void SetVectorParameter(FName ParameterName, FVector Param) override
	{
		SetVariableVec3(ParameterName, Param);
	}
	virtual void SetColorParameter(FName ParameterName, FLinearColor Param) override
	{
		SetVariableLinearColor(ParameterName, Param);
	}
	virtual void SetActorParameter(FName ParameterName, AActor* Param) override
	{
		SetVariableActor(ParameterName, Param);
	}
	virtual void SetBoolParameter(FName ParameterName, bool Param) override { SetVariableBool(ParameterName, Param); }
	virtual void SetIntParameter(FName ParameterName, int Param) override { SetVariableInt(ParameterName, Param); }

	// Read-back (tests): false when the parameter is not set or was written with another type

	/// The stored value of that parameter, or null.
	const FNiagaraUserParameterValue* FindVariable(FName InVariableName) const;
	/// Whether the parameter is set.
	bool HasVariable(FName InVariableName) const { return FindVariable(InVariableName) != nullptr; }
	/// Bool read-back.
	bool GetVariableBool(FName InVariableName, bool& OutValue) const;
	/// Int read-back.
	bool GetVariableInt(FName InVariableName, int32& OutValue) const;
	/// Float read-back.
	bool GetVariableFloat(FName InVariableName, float& OutValue) const;
	/// Vec2 read-back.
	bool GetVariableVec2(FName InVariableName, FVector2D& OutValue) const;
	/// Vec3 read-back (Vec3 or Position writes).
	bool GetVariableVec3(FName InVariableName, FVector& OutValue) const;
	/// Vec4 read-back.
	bool GetVariableVec4(FName InVariableName, FVector4& OutValue) const;
	/// Colour read-back.
	bool GetVariableLinearColor(FName InVariableName, FLinearColor& OutValue) const;
	/// Quat read-back.
	bool GetVariableQuat(FName InVariableName, FQuat& OutValue) const;
	/// Texture read-back (may be null).
	bool GetVariableTexture(FName InVariableName, UTexture*& OutValue) const;
	/// Material read-back (may be null).
	bool GetVariableMaterial(FName InVariableName, UMaterialInterface*& OutValue) const;
	/// Object read-back of texture, material, object or actor writes (may be null).
	bool GetVariableObject(FName InVariableName, UObject*& OutValue) const;

	/// How many times that parameter was written (all types), since creation or the last records reset.
	int32 GetVariableWriteCount(FName InVariableName) const;
	/// The most recent writes, oldest first (up to 4096).
	const TRenderRecordLog<FNiagaraVariableWrite>& GetVariableWriteLog() const { return WriteLog; }
	/// Forgets write counts and the log (values stay).
	void ResetVariableWriteRecords();
	/// Clears every user parameter value (as SetAsset with a reset does).
	void ClearOverrideParameters() { OverrideParameters.Empty(); }
	/// The names of the user parameters that hold a value, in the order they were first written (the layer's own
	/// read-out for the headless report, which must not depend on the records being on).
	void GetUserParameterNames(TArray<FName>& OutNames) const;

	// Bounds

	/// Overrides the system's bounds with a fixed local box.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetSystemFixedBounds(FBox LocalBounds);
	/// The component's fixed bounds when set, else the asset's when it has them, else an invalid box.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	FBox GetSystemFixedBounds() const;
	/// Drops the component's fixed bounds.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void ClearSystemFixedBounds();
	/// Whether the component's own fixed bounds are set.
	bool HasSystemFixedBoundsOverride() const { return bHasFixedBoundsOverride; }

	// Activation

	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void DeactivateImmediate() override;
	/// Restarts the system (Activate(true)).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void ResetSystem();
	/// Drops the instance and, when the component was active, starts a new one.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void ReinitializeSystem();

	/// The instance's state; Disabled without an instance.
	ENiagaraExecutionState GetExecutionState() const
	{
		return bHasSystemInstance ? ExecutionState : ENiagaraExecutionState::Disabled;
	}
	/// The state last asked for; Disabled without an instance.
	ENiagaraExecutionState GetRequestedExecutionState() const
	{
		return bHasSystemInstance ? RequestedExecutionState : ENiagaraExecutionState::Disabled;
	}
	/// Whether the system is complete (Complete, or no instance).
	bool IsComplete() const;
	/// Whether a system instance exists.
	bool HasSystemInstance() const { return bHasSystemInstance; }
	/// The controller of the instance; null without one.
	FNiagaraSystemInstanceControllerPtr GetSystemInstanceController() { return SystemInstanceController; }
	/// The controller of the instance, read-only; null without one.
	FNiagaraSystemInstanceControllerConstPtr GetSystemInstanceController() const { return SystemInstanceController; }
	/// Seconds of ticks since the instance last (re)started.
	float GetSystemAge() const { return Age; }

	/// Advances the system by DeltaSeconds: completes a completing instance, ages an active one (TickComponent calls
	/// it; tests may call it directly without a world).
	void TickSimulation(float DeltaSeconds);

	/// Whether a scalability manager culls this component (tests set it; no manager exists). Default false.
	bool IsRegisteredWithScalabilityManager() const { return bRegisteredWithScalabilityManager; }
	/// Sets the scalability-manager registration flag.
	void SetRegisteredWithScalabilityManager(bool bRegistered) { bRegisteredWithScalabilityManager = bRegistered; }

	/// Whether the system renders (held). Default true.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetRenderingEnabled(bool bInRenderingEnabled) { bRenderingEnabled = bInRenderingEnabled; }
	/// Whether the system renders.
	bool IsRenderingEnabled() const { return bRenderingEnabled; }

	/// Pauses or resumes the simulation (a paused system does not age or complete).
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }
	/// Whether the simulation is paused.
	bool IsPaused() const { return bPaused; }

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

private:
	void WriteVariable(FName InVariableName, const FNiagaraUserParameterValue& Value);
	void DropSystemInstance();
	void ReleaseSystemInstanceController();
	void Complete();

	UPROPERTY(EditAnywhere, Category = "Niagara", meta = (DisplayName = "Niagara System Asset"))
	TObjectPtr<UNiagaraSystem> Asset = nullptr;

	/// The user parameters in the order first written: a short flat array, searched by name index, so a write is a
	/// scan of a few contiguous entries rather than a hash walk through separate allocations.
	struct FUserParameter
	{
		FName Name;
		FNiagaraUserParameterValue Value;
	};
	TArray<FUserParameter> OverrideParameters;
	FNiagaraUserParameterValue* FindUserParameter(FName PlainName);
	const FNiagaraUserParameterValue* FindUserParameter(FName PlainName) const;
	TMap<FName, int32> WriteCounts;
	TRenderRecordLog<FNiagaraVariableWrite> WriteLog;

	FBox FixedBoundsOverride = FBox(ForceInit);
	bool bHasFixedBoundsOverride = false;

	bool bHasSystemInstance = false;
	/// Made with the instance, let go (its component link cut) when the instance is dropped.
	FNiagaraSystemInstanceControllerPtr SystemInstanceController;
	ENiagaraExecutionState ExecutionState = ENiagaraExecutionState::Disabled;
	ENiagaraExecutionState RequestedExecutionState = ENiagaraExecutionState::Disabled;
	float Age = 0.f;
	bool bRegisteredWithScalabilityManager = false;
	bool bRenderingEnabled = true;
	bool bPaused = false;

	// The plain names (namespace dropped) of the last few names written or read: every write asks, mostly with the
	// same one or two names, and a hit costs two integer compares instead of copying and searching the text.
	FName PlainName(FName InVariableName) const;
	static constexpr int32 PlainNameCacheSize = 4;
	mutable FName PlainNameKeys[PlainNameCacheSize];
	mutable FName PlainNameValues[PlainNameCacheSize];
	mutable int32 NextPlainNameSlot = 0;
};
