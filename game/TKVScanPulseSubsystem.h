#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "TKVScanPulseSubsystem.generated.h"

class UMaterialParameterCollection;
class USoundBase;

/// One expanding scan ring: plain native data, written to the parameter collection every frame it grows.
struct FScanPulseSlot
{
	/// Centre of the ring, world units.
	FVector Origin = FVector::ZeroVector;
	/// Ring colour; its alpha never reaches the collection.
	FLinearColor Color = FLinearColor(0.f, 0.f, 0.f, 1.f);
	/// Brightness factor, stored as given.
	float Intensity = 0.f;
	/// Growth of the radius in units per second; at least 1 once started.
	float Speed = 0.f;
	/// Radius at which the ring ends; at least 1 once started.
	float MaxRadius = 0.f;
	/// Current radius in units.
	float Radius = 0.f;
	/// Whether the ring is growing.
	bool bActive = false;
};

/**
 * The one writer of the demo's material parameter collection: four ring pulses, the intro reveal, camera culling,
 * the pulse shape, the reveal colour and the background intensity, in the packing the level's materials read. Also
 * plays the pulse sound at a ring's origin, at most once per 0.12 s of game time. One per game or play-in-editor
 * world.
 */
UCLASS()
class DUSKVALE_API UTKVScanPulseSubsystem : public UTickableWorldSubsystem
{
	GENERATED_BODY()

public:
	/// Number of pulse slots (and of "PulseN"/"PulseColorN" parameter pairs).
	static constexpr int32 NumPulseSlots = 4;

	UTKVScanPulseSubsystem();
	virtual ~UTKVScanPulseSubsystem() override;

	/// The creation test shared by the demo's world subsystems: true only for a world (Outer) of type Game or PIE.
	static bool ShouldCreateForWorld(const UObject* Outer);

	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	/// Loads the collection and the pulse sound by path and clears the pulse parameters.
	virtual void OnWorldBeginPlay(UWorld& InWorld) override;
	/// Grows the active rings by DeltaTime * Speed and writes the pulse parameters while any was active.
	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override;

	/// Starts a ring at Origin (takes the first free slot, else the slots in rotation); Speed and MaxRadius are
	/// raised to at least 1. Plays the pulse sound unless it started within the last 0.12 s of game time.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void TriggerPulse(FVector Origin, FLinearColor Color, float Intensity, float Speed, float MaxRadius);

	/// Writes "RevealOrigin" (Origin, 0) and "RevealParams" (SplatRadius, PointRadius, bActive, EdgeWidth).
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void SetReveal(bool bActive, FVector Origin, float SplatRadius, float PointRadius, float EdgeWidth);

	/// Writes "RevealColor" (Color.RGB, Glow); the colour's alpha is dropped.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void SetRevealColor(FLinearColor Color, float Glow);

	/// Writes "CullParams" (Distance, max(FadeLength, 1), bEnabled, 0).
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void SetCameraCulling(bool bEnabled, float Distance, float FadeLength);

	/// Writes "PulseSettings" (Width, ScatterStrength, 0, 0).
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void SetPulseShape(float Width, float ScatterStrength);

	/// Writes the scalar "BackgroundIntensity" = max(Intensity, 0).
	UFUNCTION(BlueprintCallable, Category = "TKVDemo|Scan")
	void SetBackgroundIntensity(float Intensity);

	/// TriggerPulse on the subsystem of the context's world; nothing for a null context, no world or no subsystem.
	static void PulseAt(const UObject* WorldContextObject, FVector Origin, FLinearColor Color, float Intensity,
						float Speed, float MaxRadius);

	/// The slot at Index (0..3).
	const FScanPulseSlot& GetPulse(int32 Index) const { return Pulses[Index]; }
	/// The slot taken over next when all four are active.
	int32 GetNextPulseIndex() const { return NextPulseIndex; }
	/// Game time of the last pulse sound; -1 before the first.
	double GetLastPulseSoundTime() const { return LastPulseSoundTime; }
	/// The loaded collection, or null.
	UMaterialParameterCollection* GetCollection() const { return Collection; }
	/// The loaded pulse sound, or null.
	USoundBase* GetPulseSound() const { return PulseSound; }

private:
	/// Writes "Pulse0..3" and "PulseColor0..3" from the four slots (inactive ones with an A of 0).
	void PushPulseParams();
	void PlayPulseSound(const FScanPulseSlot& Pulse);

	UPROPERTY()
	TObjectPtr<UMaterialParameterCollection> Collection = nullptr;

	UPROPERTY()
	TObjectPtr<USoundBase> PulseSound = nullptr;

	double LastPulseSoundTime = -1.0;
	FScanPulseSlot Pulses[NumPulseSlots];
	int32 NextPulseIndex = 0;

	// Made once at start-up so the per-frame write builds no names.
	static const FName PulseParamNames[NumPulseSlots];
	static const FName PulseColorParamNames[NumPulseSlots];
};
