#include "TKVDemoProgressSubsystem.h"

#include "GameFramework/GameUserSettings.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"

const TCHAR* const UTKVDemoProgressSubsystem::ConfigSection = TEXT("/Script/Duskvale.TKVDemo");
const TCHAR* const UTKVDemoProgressSubsystem::AutoDetectedKey = TEXT("bScalabilityAutoDetected");

UTKVDemoProgressSubsystem::~UTKVDemoProgressSubsystem() {}

void UTKVDemoProgressSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);

	const bool bForce = FParse::Param(FCommandLine::Get(), TEXT("TKVDetectScalability"));
	if (FParse::Param(FCommandLine::Get(), TEXT("TKVNoAutoScalability")))
	{
		return;
	}

	// A missing file, section or key reads as "not detected yet".
	bool bDone = false;
	GConfig->GetBool(ConfigSection, AutoDetectedKey, bDone, GGameUserSettingsIni);
	if (bDone && !bForce)
	{
		return;
	}

	DetectAndApplyScalability();
	// Recorded even without a settings object, so later starts do not retry unless forced.
	GConfig->SetBool(ConfigSection, AutoDetectedKey, true, GGameUserSettingsIni);
	GConfig->Flush(false, GGameUserSettingsIni);
}

int32 UTKVDemoProgressSubsystem::DetectAndApplyScalability()
{
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	if (!Settings)
	{
		return -1;
	}
	Settings->RunHardwareBenchmark(2, 1.0f, 1.0f);
	const int32 Level = ScalabilityLevelForGPUIndex(Settings->LastGPUBenchmarkResult);
	Settings->SetOverallScalabilityLevel(Level);
	Settings->ApplySettings(false);
	Settings->SaveSettings();
	return Level;
}

int32 UTKVDemoProgressSubsystem::ScalabilityLevelForGPUIndex(float GPUIndex)
{
	// Each bound belongs to the higher level; every comparison fails for not-a-number, which gives 0.
	if (GPUIndex >= 75.f)
	{
		return 3;
	}
	if (GPUIndex >= 28.f)
	{
		return 2;
	}
	if (GPUIndex >= 12.f)
	{
		return 1;
	}
	return 0;
}
