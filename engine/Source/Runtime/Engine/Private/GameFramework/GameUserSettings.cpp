#include "GameFramework/GameUserSettings.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Headless/ProcessCaches.h"

#include "Engine/Engine.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"

namespace
{
	const TCHAR* const ScalabilitySection = TEXT("ScalabilityGroups");
	const TCHAR* const SettingsSection = TEXT("/Script/Engine.GameUserSettings");

	// The integer groups as the engine names their console variables, in FQualityLevels order.
	const TCHAR* const GroupNames[] = {
		TEXT("sg.ViewDistanceQuality"), TEXT("sg.AntiAliasingQuality"),
		TEXT("sg.ShadowQuality"),		TEXT("sg.GlobalIlluminationQuality"),
		TEXT("sg.ReflectionQuality"),	TEXT("sg.PostProcessQuality"),
		TEXT("sg.TextureQuality"),		TEXT("sg.EffectsQuality"),
		TEXT("sg.FoliageQuality"),		TEXT("sg.ShadingQuality"),
	};
	constexpr int32 NumGroups = int32(UE_ARRAY_COUNT(GroupNames));
	constexpr int32 MaxQualityLevel = 4;

	// Benchmark groups that use the lower of CPU and GPU (the rest use the GPU result alone).
	bool GroupUsesMinOfCpuAndGpu(int32 GroupIndex)
	{
		return GroupIndex == 0 || GroupIndex == 2 || GroupIndex == 7;
	}

	int32 LevelFromThresholds(float Value, float T1, float T2, float T3)
	{
		// NaN meets no threshold, so it gives the lowest level.
		return Value >= T3 ? 3 : (Value >= T2 ? 2 : (Value >= T1 ? 1 : 0));
	}

	TAutoConsoleVariable<int32> CVarViewDistanceQuality(TEXT("sg.ViewDistanceQuality"), 3,
														TEXT("Scalability quality of the view distance group (0..4)."));
	TAutoConsoleVariable<int32> CVarAntiAliasingQuality(TEXT("sg.AntiAliasingQuality"), 3,
														TEXT("Scalability quality of the anti-aliasing group (0..4)."));
	TAutoConsoleVariable<int32> CVarShadowQuality(TEXT("sg.ShadowQuality"), 3,
												  TEXT("Scalability quality of the shadow group (0..4)."));
	TAutoConsoleVariable<int32>
		CVarGlobalIlluminationQuality(TEXT("sg.GlobalIlluminationQuality"), 3,
									  TEXT("Scalability quality of the global illumination group (0..4)."));
	TAutoConsoleVariable<int32> CVarReflectionQuality(TEXT("sg.ReflectionQuality"), 3,
													  TEXT("Scalability quality of the reflection group (0..4)."));
	TAutoConsoleVariable<int32> CVarPostProcessQuality(TEXT("sg.PostProcessQuality"), 3,
													   TEXT("Scalability quality of the post-process group (0..4)."));
	TAutoConsoleVariable<int32> CVarTextureQuality(TEXT("sg.TextureQuality"), 3,
												   TEXT("Scalability quality of the texture group (0..4)."));
	TAutoConsoleVariable<int32> CVarEffectsQuality(TEXT("sg.EffectsQuality"), 3,
												   TEXT("Scalability quality of the effects group (0..4)."));
	TAutoConsoleVariable<int32> CVarFoliageQuality(TEXT("sg.FoliageQuality"), 3,
												   TEXT("Scalability quality of the foliage group (0..4)."));
	TAutoConsoleVariable<int32> CVarShadingQuality(TEXT("sg.ShadingQuality"), 3,
												   TEXT("Scalability quality of the shading group (0..4)."));

	struct FGameUserSettingsGlobals
	{
		UGameUserSettings* Instance = nullptr;
		bool bAvailable = true;
		float BenchmarkCPU = 100.f;
		float BenchmarkGPU = 100.f;
	};

	FGameUserSettingsGlobals& Globals()
	{
		static FGameUserSettingsGlobals Value;
		return Value;
	}
} // namespace

void FQualityLevels::SetFromSingleQualityLevel(int32 Level)
{
	const int32 Clamped = FMath::Clamp(Level, 0, MaxQualityLevel);
	for (int32* Group : GetGroups())
	{
		*Group = Clamped;
	}
	ResolutionQuality = 100.f;
}

int32 FQualityLevels::GetSingleQualityLevel() const
{
	const TArray<int32> Values = GetGroupValues();
	for (int32 Index = 1; Index < Values.Num(); ++Index)
	{
		if (Values[Index] != Values[0])
		{
			return -1;
		}
	}
	return Values[0];
}

TArray<int32*> FQualityLevels::GetGroups()
{
	return {&ViewDistanceQuality, &AntiAliasingQuality, &ShadowQuality,	 &GlobalIlluminationQuality,
			&ReflectionQuality,	  &PostProcessQuality,	&TextureQuality, &EffectsQuality,
			&FoliageQuality,	  &ShadingQuality};
}

TArray<int32> FQualityLevels::GetGroupValues() const
{
	return {ViewDistanceQuality, AntiAliasingQuality, ShadowQuality,  GlobalIlluminationQuality,
			ReflectionQuality,	 PostProcessQuality,  TextureQuality, EffectsQuality,
			FoliageQuality,		 ShadingQuality};
}

UGameUserSettings::UGameUserSettings()
{
	LastCPUBenchmarkResult = -1.f;
	LastGPUBenchmarkResult = -1.f;
	LastGPUBenchmarkMultiplier = 1.f;
}

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
	FGameUserSettingsGlobals& G = Globals();
	if (!G.bAvailable)
	{
		return nullptr;
	}
	if (G.Instance == nullptr || !IsValid(G.Instance))
	{
		UClass* SettingsClass = UGameUserSettings::StaticClass();
		if (GEngine != nullptr && GEngine->GameUserSettingsClass != nullptr &&
			GEngine->GameUserSettingsClass->IsChildOf(UGameUserSettings::StaticClass()))
		{
			SettingsClass = GEngine->GameUserSettingsClass;
		}
		G.Instance =
			NewObject<UGameUserSettings>(GetTransientPackage(), SettingsClass, FName(TEXT("GameUserSettings")));
		G.Instance->LoadSettings(true);
	}
	return G.Instance;
}

void UGameUserSettings::SetGameUserSettingsInstance(UGameUserSettings* InSettings)
{
	Globals().Instance = InSettings;
}

void UGameUserSettings::SetHardwareBenchmarkResultsForTesting(float CPUResult, float GPUResult)
{
	Globals().BenchmarkCPU = CPUResult;
	Globals().BenchmarkGPU = GPUResult;
}

void UGameUserSettings::ResetGameUserSettingsForTesting()
{
	FGameUserSettingsGlobals& G = Globals();
	G.Instance = nullptr;
	G.bAvailable = true;
	G.BenchmarkCPU = 100.f;
	G.BenchmarkGPU = 100.f;
}

void UGameUserSettings::SetGameUserSettingsAvailableForTesting(bool bAvailable)
{
	Globals().bAvailable = bAvailable;
}

void UGameUserSettings::SetOverallScalabilityLevel(int32 Value)
{
	CallLog.Add(FString::Printf(TEXT("SetOverallScalabilityLevel(%d)"), Value));
	ScalabilityQuality.SetFromSingleQualityLevel(Value);
}

int32 UGameUserSettings::GetOverallScalabilityLevel() const
{
	return ScalabilityQuality.GetSingleQualityLevel();
}

void UGameUserSettings::SetGroup(int32 FQualityLevels::*Group, const TCHAR* Name, int32 Value)
{
	CallLog.Add(FString::Printf(TEXT("%s(%d)"), Name, Value));
	ScalabilityQuality.*Group = FMath::Clamp(Value, 0, MaxQualityLevel);
}

void UGameUserSettings::SetViewDistanceQuality(int32 Value)
{
	SetGroup(&FQualityLevels::ViewDistanceQuality, TEXT("SetViewDistanceQuality"), Value);
}
void UGameUserSettings::SetAntiAliasingQuality(int32 Value)
{
	SetGroup(&FQualityLevels::AntiAliasingQuality, TEXT("SetAntiAliasingQuality"), Value);
}
void UGameUserSettings::SetShadowQuality(int32 Value)
{
	SetGroup(&FQualityLevels::ShadowQuality, TEXT("SetShadowQuality"), Value);
}
void UGameUserSettings::SetGlobalIlluminationQuality(int32 Value)
{
	SetGroup(&FQualityLevels::GlobalIlluminationQuality, TEXT("SetGlobalIlluminationQuality"), Value);
}
void UGameUserSettings::SetReflectionQuality(int32 Value)
{
	SetGroup(&FQualityLevels::ReflectionQuality, TEXT("SetReflectionQuality"), Value);
}
void UGameUserSettings::SetPostProcessingQuality(int32 Value)
{
	SetGroup(&FQualityLevels::PostProcessQuality, TEXT("SetPostProcessingQuality"), Value);
}
void UGameUserSettings::SetTextureQuality(int32 Value)
{
	SetGroup(&FQualityLevels::TextureQuality, TEXT("SetTextureQuality"), Value);
}
void UGameUserSettings::SetVisualEffectQuality(int32 Value)
{
	SetGroup(&FQualityLevels::EffectsQuality, TEXT("SetVisualEffectQuality"), Value);
}
void UGameUserSettings::SetFoliageQuality(int32 Value)
{
	SetGroup(&FQualityLevels::FoliageQuality, TEXT("SetFoliageQuality"), Value);
}
void UGameUserSettings::SetShadingQuality(int32 Value)
{
	SetGroup(&FQualityLevels::ShadingQuality, TEXT("SetShadingQuality"), Value);
}

void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
	CallLog.Add(
		FString::Printf(TEXT("ApplySettings(%s)"), bCheckForCommandLineOverrides ? TEXT("true") : TEXT("false")));
	ApplyNonResolutionSettings();
	SaveSettings();
}

void UGameUserSettings::ApplyNonResolutionSettings()
{
	AppliedQuality = ScalabilityQuality;
	const TArray<int32> Values = AppliedQuality.GetGroupValues();
	for (int32 Index = 0; Index < NumGroups; ++Index)
	{
		if (IConsoleVariable* CVar = IConsoleManager::Get().FindConsoleVariable(GroupNames[Index]))
		{
			CVar->Set(Values[Index], ECVF_SetByGameSetting);
		}
	}
}

void UGameUserSettings::SaveSettings()
{
	CallLog.Add(TEXT("SaveSettings"));
	if (GConfig == nullptr)
	{
		return;
	}
	const TArray<int32> Values = ScalabilityQuality.GetGroupValues();
	for (int32 Index = 0; Index < NumGroups; ++Index)
	{
		GConfig->SetInt(ScalabilitySection, GroupNames[Index], Values[Index], GGameUserSettingsIni);
	}
	GConfig->SetFloat(ScalabilitySection, TEXT("sg.ResolutionQuality"), ScalabilityQuality.ResolutionQuality,
					  GGameUserSettingsIni);
	GConfig->SetFloat(SettingsSection, TEXT("LastCPUBenchmarkResult"), LastCPUBenchmarkResult, GGameUserSettingsIni);
	GConfig->SetFloat(SettingsSection, TEXT("LastGPUBenchmarkResult"), LastGPUBenchmarkResult, GGameUserSettingsIni);
	GConfig->SetFloat(SettingsSection, TEXT("LastGPUBenchmarkMultiplier"), LastGPUBenchmarkMultiplier,
					  GGameUserSettingsIni);
	GConfig->Flush(false, GGameUserSettingsIni);
}

void UGameUserSettings::LoadSettings(bool bForceReload)
{
	SetToDefaults();
	if (GConfig == nullptr)
	{
		return;
	}
	TArray<int32*> Groups = ScalabilityQuality.GetGroups();
	for (int32 Index = 0; Index < NumGroups; ++Index)
	{
		int32 Value = *Groups[Index];
		if (GConfig->GetInt(ScalabilitySection, GroupNames[Index], Value, GGameUserSettingsIni))
		{
			*Groups[Index] = FMath::Clamp(Value, 0, MaxQualityLevel);
		}
	}
	GConfig->GetFloat(ScalabilitySection, TEXT("sg.ResolutionQuality"), ScalabilityQuality.ResolutionQuality,
					  GGameUserSettingsIni);
	GConfig->GetFloat(SettingsSection, TEXT("LastCPUBenchmarkResult"), LastCPUBenchmarkResult, GGameUserSettingsIni);
	GConfig->GetFloat(SettingsSection, TEXT("LastGPUBenchmarkResult"), LastGPUBenchmarkResult, GGameUserSettingsIni);
	GConfig->GetFloat(SettingsSection, TEXT("LastGPUBenchmarkMultiplier"), LastGPUBenchmarkMultiplier,
					  GGameUserSettingsIni);
	// The engine applies the loaded levels at start-up.
	ApplyNonResolutionSettings();
}

void UGameUserSettings::SetToDefaults()
{
	ScalabilityQuality = FQualityLevels();
	AppliedQuality = FQualityLevels();
	LastCPUBenchmarkResult = -1.f;
	LastGPUBenchmarkResult = -1.f;
	LastGPUBenchmarkMultiplier = 1.f;
}

void UGameUserSettings::RunHardwareBenchmark(int32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
	CallLog.Add(FString::Printf(TEXT("RunHardwareBenchmark(%d,%.2f,%.2f)"), WorkScale, CPUMultiplier, GPUMultiplier));
	LastCPUBenchmarkResult = Globals().BenchmarkCPU * CPUMultiplier;
	LastGPUBenchmarkResult = Globals().BenchmarkGPU * GPUMultiplier;
	LastGPUBenchmarkMultiplier = GPUMultiplier;

	const float MinResult = FMath::Min(LastCPUBenchmarkResult, LastGPUBenchmarkResult);
	TArray<int32*> Groups = ScalabilityQuality.GetGroups();
	for (int32 Index = 0; Index < NumGroups; ++Index)
	{
		*Groups[Index] = GroupUsesMinOfCpuAndGpu(Index)
							 ? LevelFromThresholds(MinResult, 20.f, 50.f, 70.f)
							 : LevelFromThresholds(LastGPUBenchmarkResult, 18.f, 42.f, 115.f);
	}
}

void UGameUserSettings::ApplyHardwareBenchmarkResults()
{
	CallLog.Add(TEXT("ApplyHardwareBenchmarkResults"));
	ApplySettings(false);
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GGameUserSettingsReset(TEXT("GameUserSettings"),
											  []() { UGameUserSettings::ResetGameUserSettingsForTesting(); });
} // namespace
