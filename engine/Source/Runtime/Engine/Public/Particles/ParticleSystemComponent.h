#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/EngineTypes.h"
#include "Headless/EffectSpawn.h"
#include "Headless/RenderRecordLog.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "ParticleSystemComponent.generated.h"

class AActor;
class UFXSystemAsset;
class UParticleSystem;
class UParticleSystemComponent;
class USceneComponent;

/// How a spawned legacy effect component is pooled. The layer has no pool: AutoRelease behaves as auto-destroy.
UENUM()
enum class EPSCPoolMethod : uint8
{
	None,
	AutoRelease,
	ManualRelease,
	ManualRelease_OnComplete,
	FreeInPool,
};

/// Fired when a legacy effect completes.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FParticleSysFinishedSignature, UParticleSystemComponent*, PSystem);

/**
 * Base of effect components (legacy particles and Niagara). The parameter setters are the engine's common ones;
 * each subclass keeps them in its own store.
 */
UCLASS(Abstract)
class ENGINE_API UFXSystemComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	/// Sets a float parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetFloatParameter(FName ParameterName, float Param) {}
	/// Sets a vector parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetVectorParameter(FName ParameterName, FVector Param) {}
	/// Sets a colour parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetColorParameter(FName ParameterName, FLinearColor Param) {}
	/// Sets an actor parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetActorParameter(FName ParameterName, AActor* Param) {}
	/// Sets a bool parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetBoolParameter(FName ParameterName, bool Param) {}
	/// Sets an int parameter of the effect.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void SetIntParameter(FName ParameterName, int Param) {}
	/// Stops the effect at once (no completing phase).
	UFUNCTION(BlueprintCallable, Category = "Effects|Components")
	virtual void DeactivateImmediate() { Deactivate(); }
	/// The effect asset, or null.
	virtual UFXSystemAsset* GetFXSystemAsset() const { return nullptr; }
	/// Returns a pooled component to its pool; the layer has no pool and destroys it.
	virtual void ReleaseToPool() { DestroyComponent(); }
};

/// One legacy-effect parameter set through the common setters.
struct FParticleSysParam
{
	/// The parameter's name.
	FName Name;
	/// 0 float, 1 vector, 2 colour, 3 actor, 4 bool, 5 int.
	int32 ParamType = 0;
	/// Float, bool (0/1) or int value.
	float Scalar = 0.f;
	/// Vector value.
	FVector Vector = FVector(0.0, 0.0, 0.0);
	/// Colour value.
	FLinearColor Color = FLinearColor(0.f, 0.f, 0.f, 0.f);
	/// Actor value (null once gone).
	TWeakObjectPtr<AActor> Actor;
};

/// One call of the legacy spawn functions.
struct FParticleSpawnRecord : FEffectSpawnRecord
{
	/// The template passed (null allowed).
	TWeakObjectPtr<UParticleSystem> Template;
	/// The component made, or null when none was.
	TWeakObjectPtr<UParticleSystemComponent> Component;
	/// Pool method as passed.
	EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None;
};

/**
 * A legacy (Cascade) effect. Activation: Activate makes it active; Deactivate lets it complete at its next tick;
 * DeactivateImmediate completes it at once; an active effect whose template has a SystemLifetime completes after
 * that much ticked time. Completion fires OnSystemFinished and, with bAutoDestroy (or AutoRelease pooling), destroys
 * the component.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UParticleSystemComponent : public UFXSystemComponent
{
	GENERATED_BODY()

public:
	UParticleSystemComponent();

	/// The effect drawn; null by default.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Particles")
	TObjectPtr<UParticleSystem> Template = nullptr;

	/// Whether the component destroys itself when the effect completes. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Particles")
	bool bAutoDestroy = false;

	/// How a spawned component is pooled (AutoRelease destroys it on completion here).
	EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None;

	/// Fired when the effect completes.
	UPROPERTY(BlueprintAssignable, Category = "Particles")
	FParticleSysFinishedSignature OnSystemFinished;

	/// Replaces the effect; an active component restarts with the new one.
	UFUNCTION(BlueprintCallable, Category = "Effects|Components|ParticleSystem")
	virtual void SetTemplate(UParticleSystem* NewTemplate);
	virtual UFXSystemAsset* GetFXSystemAsset() const override;

	/// Starts the effect (with bReset, restarts it); needs a template.
	virtual void Activate(bool bReset = false) override;
	/// Stops spawning; the effect completes at its next tick.
	virtual void Deactivate() override;
	/// Completes the effect at once.
	virtual void DeactivateImmediate() override;
	/// Whether the effect completed (and was not started again).
	bool HasCompleted() const { return bCompleted; }
	/// Advances the effect by DeltaSeconds: a completing effect completes; a timed one ages (TickComponent calls it).
	void TickEffect(float DeltaSeconds);

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

	virtual void SetFloatParameter(FName ParameterName, float Param) override;
	virtual void SetVectorParameter(FName ParameterName, FVector Param) override;
	virtual void SetColorParameter(FName ParameterName, FLinearColor Param) override;
	virtual void SetActorParameter(FName ParameterName, AActor* Param) override;
	virtual void SetBoolParameter(FName ParameterName, bool Param) override;
	virtual void SetIntParameter(FName ParameterName, int Param) override;
	/// The parameter of that name, or null.
	const FParticleSysParam* FindInstanceParameter(FName ParameterName) const;

	/// Spawns a legacy effect at a world location (component owned by the world's settings actor, registered, and
	/// activated when bAutoActivateSystem). Null for a null template or no world; recorded either way.
	static UParticleSystemComponent*
	SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location,
						   FRotator Rotation = FRotator(0.0, 0.0, 0.0), FVector Scale = FVector(1.0, 1.0, 1.0),
						   bool bAutoDestroy = true, EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None,
						   bool bAutoActivateSystem = true);

	/// Spawns a legacy effect attached to a component (KeepWorldPosition: Location and Rotation are world values;
	/// otherwise relative). Null for a null template or parent; recorded either way.
	static UParticleSystemComponent*
	SpawnEmitterAttached(UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent,
						 FName AttachPointName = NAME_None, FVector Location = FVector(0.0, 0.0, 0.0),
						 FRotator Rotation = FRotator(0.0, 0.0, 0.0), FVector Scale = FVector(1.0, 1.0, 1.0),
						 EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset,
						 bool bAutoDestroy = true, EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None,
						 bool bAutoActivate = true);

	/// Every spawn call since the last reset (the most recent 4096). Process-wide.
	static const TRenderRecordLog<FParticleSpawnRecord>& GetSpawnRecords();
	/// Forgets the spawn records.
	static void ResetSpawnRecords();

private:
	void Complete();
	FParticleSysParam& FindOrAddParameter(FName ParameterName, int32 ParamType);

	TArray<FParticleSysParam> InstanceParameters;
	float Age = 0.f;
	bool bCompleting = false;
	bool bCompleted = false;
};
