#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameUserSettings.generated.h"

/** Quality level per scalability group: 0 low, 1 medium, 2 high, 3 epic, 4 cinematic. */
struct FQualityLevels
{
	/// Screen percentage the resolution group gives, 10..100. Default 100.
	float ResolutionQuality = 100.f;
	int32 ViewDistanceQuality = 3;
	int32 AntiAliasingQuality = 3;
	int32 ShadowQuality = 3;
	int32 GlobalIlluminationQuality = 3;
	int32 ReflectionQuality = 3;
	int32 PostProcessQuality = 3;
	int32 TextureQuality = 3;
	int32 EffectsQuality = 3;
	int32 FoliageQuality = 3;
	int32 ShadingQuality = 3;

	/// Sets every group to Level, clamped to 0..4 (resolution stays 100).
	void SetFromSingleQualityLevel(int32 Level);
	/// The level all groups share, or -1 when they differ.
	int32 GetSingleQualityLevel() const;
	/// Pointers to the ten integer groups, in the order above.
	TArray<int32*> GetGroups();
	/// The ten integer groups' values, in the order above.
	TArray<int32> GetGroupValues() const;
};

/**
 * The player's settings kept in the per-user game settings ini (GGameUserSettingsIni): the scalability levels and
 * the last hardware benchmark. One object per program run, loaded from the file on first use.
 *
 * Headless, the benchmark measures nothing: it reports the results set with SetHardwareBenchmarkResultsForTesting
 * (default CPU 100, GPU 100) times the multipliers. Every call of the scalability and benchmark functions is
 * appended to a call log tests can read.
 */
UCLASS(config = GameUserSettings)
class ENGINE_API UGameUserSettings : public UObject
{
	GENERATED_BODY()

public:
	UGameUserSettings();

	/// The process-wide settings object, created and loaded from the ini on first use; null while a test has
	/// made it unavailable.
	static UGameUserSettings* GetGameUserSettings();

	// Scalability

	/// Sets all groups to one level (0..4, clamped); applied by ApplySettings.
	void SetOverallScalabilityLevel(int32 Value);
	/// The level all groups share, or -1 when they differ.
	int32 GetOverallScalabilityLevel() const;
	/// View distance group level.
	int32 GetViewDistanceQuality() const { return ScalabilityQuality.ViewDistanceQuality; }
	void SetViewDistanceQuality(int32 Value);
	/// Anti-aliasing group level.
	int32 GetAntiAliasingQuality() const { return ScalabilityQuality.AntiAliasingQuality; }
	void SetAntiAliasingQuality(int32 Value);
	/// Shadow group level.
	int32 GetShadowQuality() const { return ScalabilityQuality.ShadowQuality; }
	void SetShadowQuality(int32 Value);
	/// Global illumination group level.
	int32 GetGlobalIlluminationQuality() const { return ScalabilityQuality.GlobalIlluminationQuality; }
	void SetGlobalIlluminationQuality(int32 Value);
	/// Reflection group level.
	int32 GetReflectionQuality() const { return ScalabilityQuality.ReflectionQuality; }
	void SetReflectionQuality(int32 Value);
	/// Post-process group level.
	int32 GetPostProcessingQuality() const { return ScalabilityQuality.PostProcessQuality; }
	void SetPostProcessingQuality(int32 Value);
	/// Texture group level.
	int32 GetTextureQuality() const { return ScalabilityQuality.TextureQuality; }
	void SetTextureQuality(int32 Value);
	/// Effects group level.
	int32 GetVisualEffectQuality() const { return ScalabilityQuality.EffectsQuality; }
	void SetVisualEffectQuality(int32 Value);
	/// Foliage group level.
	int32 GetFoliageQuality() const { return ScalabilityQuality.FoliageQuality; }
	void SetFoliageQuality(int32 Value);
	/// Shading group level.
	int32 GetShadingQuality() const { return ScalabilityQuality.ShadingQuality; }
	void SetShadingQuality(int32 Value);
	/// All levels as set (not necessarily applied).
	const FQualityLevels& GetQualityLevels() const { return ScalabilityQuality; }
	/// The levels the last ApplySettings put into effect.
	const FQualityLevels& GetAppliedQualityLevels() const { return AppliedQuality; }

	// Apply, save, load

	/// Puts the levels into effect (console variables "sg.<Group>") and saves.
	virtual void ApplySettings(bool bCheckForCommandLineOverrides);
	/// Puts the levels into effect without saving.
	virtual void ApplyNonResolutionSettings();
	/// Writes levels and benchmark results to GGameUserSettingsIni and flushes that file.
	virtual void SaveSettings();
	/// Reads levels and benchmark results from GGameUserSettingsIni; missing keys keep their defaults.
	virtual void LoadSettings(bool bForceReload = false);
	/// Back to the defaults (all groups epic, no benchmark).
	virtual void SetToDefaults();

	// Benchmark

	/// Runs the (scripted) hardware benchmark: stores its results and sets (does not apply) the levels they give,
	/// per group as the engine's defaults do: GPU result against 18/42/115 for most groups, the lower of CPU and
	/// GPU against 20/50/70 for view distance, shadows and effects.
	virtual void RunHardwareBenchmark(int32 WorkScale = 10, float CPUMultiplier = 1.0f, float GPUMultiplier = 1.0f);
	/// Applies the levels the last benchmark gave (ApplySettings(false)).
	virtual void ApplyHardwareBenchmarkResults();
	/// Last CPU result; -1 before any benchmark.
	float GetLastCPUBenchmarkResult() const { return LastCPUBenchmarkResult; }
	/// Last GPU result; -1 before any benchmark.
	float GetLastGPUBenchmarkResult() const { return LastGPUBenchmarkResult; }

	/// Last CPU benchmark result (100 = the reference machine); -1 when never run.
	UPROPERTY(config)
	float LastCPUBenchmarkResult;
	/// Last GPU benchmark result (100 = the reference machine); -1 when never run.
	UPROPERTY(config)
	float LastGPUBenchmarkResult;
	/// The GPU multiplier of the last benchmark.
	UPROPERTY(config)
	float LastGPUBenchmarkMultiplier;

	// Test hooks

	/// Sets what the next benchmarks report before multipliers (defaults 100, 100).
	static void SetHardwareBenchmarkResultsForTesting(float CPUResult, float GPUResult);
	/// Forgets the process-wide object (the next GetGameUserSettings loads a fresh one from the ini on disk),
	/// restores the benchmark defaults and availability: a fresh program start.
	static void ResetGameUserSettingsForTesting();
	/// Replaces the process-wide object (null: the next GetGameUserSettings creates one). UEngine forwards here.
	static void SetGameUserSettingsInstance(UGameUserSettings* InSettings);
	/// Makes GetGameUserSettings answer null (false) or the object (true, the default).
	static void SetGameUserSettingsAvailableForTesting(bool bAvailable);
	/// The calls made on this object, in order: "RunHardwareBenchmark(2,1.00,1.00)",
	/// "SetOverallScalabilityLevel(3)", "ApplySettings(false)", "SaveSettings", ...
	const TArray<FString>& GetCallLog() const { return CallLog; }
	/// Empties the call log.
	void ClearCallLog() { CallLog.Reset(); }

protected:
	/// The levels as set.
	FQualityLevels ScalabilityQuality;
	/// The levels last put into effect.
	FQualityLevels AppliedQuality;

private:
	void SetGroup(int32 FQualityLevels::*Group, const TCHAR* Name, int32 Value);
	TArray<FString> CallLog;
};
