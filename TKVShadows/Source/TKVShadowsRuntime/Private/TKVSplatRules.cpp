#include "TKVSplatRules.h"

#include "TKVBaseActor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystemInstanceController.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

#include <limits>

namespace
{
	// Parameter names, made once instead of on every write.
	const FName TRotationName(TEXT("T_Rotation"));
	const FName TScaleName(TEXT("T_Scale"));
} // namespace

namespace TKVSplatRules
{
	int32 SplatCountFromTextureSize(int32 Width, int32 Height)
	{
		const int64 Texels = int64(FMath::Max(Width, 0)) * int64(FMath::Max(Height, 0));
		return int32(FMath::Min(Texels, int64(std::numeric_limits<int32>::max())));
	}

	int32 ChunkSplatCount(const FTKVSplatChunk& Chunk)
	{
		if (Chunk.SplatCount >= 1)
		{
			return Chunk.SplatCount;
		}
		return SplatCountFromTextureSize(Chunk.TextureWidth, Chunk.TextureHeight);
	}

	APawn* GetPlayerPawn(const UWorld* World)
	{
		const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		return Controller ? Controller->GetPawn() : nullptr;
	}

	bool IsLive(const UObject* Object)
	{
		return IsValid(Object);
	}

	bool HasSystemAsset(const UNiagaraComponent* Component)
	{
		return Component != nullptr && Component->GetAsset() != nullptr;
	}

	bool IsSystemComplete(const UNiagaraComponent* Component)
	{
		const FNiagaraSystemInstanceControllerConstPtr Instance = Component->GetSystemInstanceController();
		if (!Instance.IsValid())
		{
			return true;
		}
		const ENiagaraExecutionState State = Instance->GetActualExecutionState();
		return State == ENiagaraExecutionState::Complete || State == ENiagaraExecutionState::Disabled;
	}

	void PushRotationAndScale(UNiagaraComponent* Component, const FTKVSplatChunk& Chunk)
	{
		if (Chunk.RotationTexture)
		{
			Component->SetVariableTexture(TRotationName, Chunk.RotationTexture);
		}
		if (Chunk.ScaleTexture)
		{
			Component->SetVariableTexture(TScaleName, Chunk.ScaleTexture);
		}
	}

	void ApplyShadowShowFlags(USceneCaptureComponent2D* Capture)
	{
		FEngineShowFlags& Flags = Capture->ShowFlags;
		Flags.SetBloom(false);
		Flags.SetLocalExposure(false);
		Flags.SetAntiAliasing(false);
		Flags.SetTemporalAA(false);
		Flags.SetAmbientCubemap(false);
		Flags.SetEyeAdaptation(false);
		Flags.SetGlobalIllumination(false);
		Flags.SetAmbientOcclusion(false);
		Flags.SetDecals(false);
		Flags.SetMotionBlur(false);
		Flags.SetToneCurve(false);
		Flags.SetReflectionEnvironment(false);
		Flags.SetScreenSpaceReflections(false);
		Flags.SetLumenReflections(false);
		Flags.SetTexturedLightProfiles(false);
		Flags.SetLightFunctions(false);
		Flags.SetDynamicShadows(false);
		Flags.SetParticles(false);
		Flags.SetTranslucency(false);
		Flags.SetLighting(false);
		Flags.SetDeferredLighting(false);
		Flags.SetLightShafts(false);
		Flags.SetAtmosphere(false);
		Flags.SetCloud(false);
		Flags.SetSkyLighting(false);
		Flags.SetDistanceFieldAO(false);
		Flags.SetLumenGlobalIllumination(false);
		Flags.SetVolumetricFog(false);

		Flags.SetSkeletalMeshes(true);
		Flags.SetStaticMeshes(true);
		Flags.SetLandscape(true);
		Flags.SetBSP(true);
	}
} // namespace TKVSplatRules
