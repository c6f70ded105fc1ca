#include "TKVBaseActor.h"

#include "TKVSplatRules.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName TPosName(TEXT("T_Pos"));
	const FName TColorName(TEXT("T_Color"));
	const FName TextureWidthName(TEXT("TextureWidth"));
	const FName TextureHeightName(TEXT("TextureHeight"));
	const FName SplatCountName(TEXT("SplatCount"));
	const FName MinBoundsPosName(TEXT("MinBoundsPos"));
	const FName MaxBoundsPosName(TEXT("MaxBoundsPos"));
	const FName MaterialName(TEXT("Material"));
	const FName DirectionalStrengthName(TEXT("DirectionalStrength"));
	const FName SpriteMaterialName(TEXT("SpriteMaterial"));
	const FName MeshMaterialName(TEXT("MeshMaterial"));
	const FName MeshFlagName(TEXT("bMesh"));
	const FName SpriteFlagName(TEXT("bSprite"));
	const FName PointCloudScaleName(TEXT("PointCloudScale"));
} // namespace

namespace
{
	/// With bCullWithSplatBounds off, the fixed bounds are widened this far (cm) on every side: in effect no culling.
	constexpr double UnculledBoundsPadding = 1e7;
} // namespace

void ATKVBaseActor::PushSplatChunkToNiagara(UNiagaraComponent* Component, const FTKVSplatChunk& Chunk, int32 Count)
{
	if (!Component)
	{
		return;
	}
	if (Chunk.PositionTexture)
	{
		Component->SetVariableTexture(TPosName, Chunk.PositionTexture);
	}
	if (Chunk.ColorTexture)
	{
		Component->SetVariableTexture(TColorName, Chunk.ColorTexture);
	}
	Component->SetVariableInt(TextureWidthName, Chunk.TextureWidth);
	Component->SetVariableInt(TextureHeightName, Chunk.TextureHeight);
	Component->SetVariableInt(SplatCountName, FMath::Max(Count, 0));
	Component->SetVariableVec3(MinBoundsPosName, FVector(Chunk.MinBoundsPos));
	Component->SetVariableVec3(MaxBoundsPosName, FVector(Chunk.MaxBoundsPos));

	if (Chunk.LocalBounds.IsValid)
	{
		Component->SetSystemFixedBounds(bCullWithSplatBounds ? Chunk.LocalBounds
															 : Chunk.LocalBounds.ExpandBy(UnculledBoundsPadding));
	}
	else
	{
		Component->ClearSystemFixedBounds();
	}

	// Without chunks there is nothing to order, and the component keeps the offset saved on it.
	if (AdditionalChunks.Num() > 0)
	{
		Component->SetTranslucencySortDistanceOffset(Chunk.SortDistanceOffset);
	}
}

void ATKVBaseActor::PushMainSplatData()
{
	if (SplatCount < 1)
	{
		// Only the count: the components keep the textures, sizes and bounds saved on them.
		const int32 Count = TKVSplatRules::SplatCountFromTextureSize(TextureWidth, TextureHeight);
		if (Count < 2)
		{
			return;
		}
		for (UNiagaraComponent* Component : {GSNiagaraComponent.Get(), PCNiagaraComponent.Get()})
		{
			if (TKVSplatRules::HasSystemAsset(Component))
			{
				Component->SetVariableInt(SplatCountName, Count);
			}
		}
		return;
	}

	FTKVSplatChunk Main;
	Main.PositionTexture = GSPositionTexture;
	Main.RotationTexture = GSRotationTexture;
	Main.ScaleTexture = GSScaleTexture;
	Main.ColorTexture = GSColorTexture;
	Main.TextureWidth = TextureWidth;
	Main.TextureHeight = TextureHeight;
	Main.SplatCount = SplatCount;
	Main.MinBoundsPos = MinBoundsPos;
	Main.MaxBoundsPos = MaxBoundsPos;
	Main.LocalBounds = SplatBounds;
	Main.SortDistanceOffset = 0.f;

	if (TKVSplatRules::HasSystemAsset(GSNiagaraComponent))
	{
		PushSplatChunkToNiagara(GSNiagaraComponent, Main, SplatCount);
		TKVSplatRules::PushRotationAndScale(GSNiagaraComponent, Main);
	}
	if (TKVSplatRules::HasSystemAsset(PCNiagaraComponent))
	{
		PushSplatChunkToNiagara(PCNiagaraComponent, Main, SplatCount);
	}
}

void ATKVBaseActor::PushNiagaraMaterialParams(UNiagaraComponent* SplatComponent, UNiagaraComponent* PointCloudComponent)
{
	if (TKVSplatRules::HasSystemAsset(SplatComponent))
	{
		if (MI_Splat_Dynamic)
		{
			SplatComponent->SetVariableMaterial(MaterialName, MI_Splat_Dynamic);
		}
		SplatComponent->SetVariableFloat(DirectionalStrengthName, bPerformanceMode ? DirectionalStrength : 0.f);
	}
	if (TKVSplatRules::HasSystemAsset(PointCloudComponent))
	{
		if (MI_PCSprite_Dynamic)
		{
			PointCloudComponent->SetVariableMaterial(SpriteMaterialName, MI_PCSprite_Dynamic);
		}
		if (MI_PCMesh_Dynamic)
		{
			PointCloudComponent->SetVariableMaterial(MeshMaterialName, MI_PCMesh_Dynamic);
		}
		PointCloudComponent->SetVariableBool(MeshFlagName, UseMesh);
		PointCloudComponent->SetVariableBool(SpriteFlagName, UseSprite);
		PointCloudComponent->SetVariableFloat(PointCloudScaleName, PointCloudScaleFactor);
	}
}

UNiagaraComponent* ATKVBaseActor::CreateChunkComponent(UNiagaraComponent* Template, const FString& BaseName,
													   int32 Number)
{
	if (!TKVSplatRules::HasSystemAsset(Template))
	{
		return nullptr;
	}
	// The base name is an argument, never the format: a component name could carry a '%'.
	const FString WantedName = FString::Printf(TEXT("%s_Chunk%02d"), *BaseName, Number);
	const FName UniqueName = MakeUniqueObjectName(this, UNiagaraComponent::StaticClass(), FName(*WantedName));

	UNiagaraComponent* Component = NewObject<UNiagaraComponent>(this, UniqueName);
	Component->CreationMethod = EComponentCreationMethod::Instance;
	Component->SetupAttachment(Template, NAME_None);
	Component->SetAutoActivate(Template->bAutoActivate);
	Component->SetAsset(Template->GetAsset(), true);
	// Registered later by SyncChunkComponent, once the actor is in a world.
	AddInstanceComponent(Component);
	return Component;
}

void ATKVBaseActor::EnsureChunkComponents()
{
	const int32 NumChunks = AdditionalChunks.Num();
	bool bKeep = ChunkGSComponents.Num() == NumChunks && ChunkPCComponents.Num() == NumChunks;
	for (int32 Index = 0; bKeep && Index < NumChunks; ++Index)
	{
		// An entry only has to be live when its template exists to be cloned from.
		if ((GSNiagaraComponent && !TKVSplatRules::IsLive(ChunkGSComponents[Index])) ||
			(PCNiagaraComponent && !TKVSplatRules::IsLive(ChunkPCComponents[Index])))
		{
			bKeep = false;
		}
	}
	if (bKeep)
	{
		SyncChunkComponents();
		return;
	}

	for (TArray<TObjectPtr<UNiagaraComponent>>* Components : {&ChunkGSComponents, &ChunkPCComponents})
	{
		for (UNiagaraComponent* Component : *Components)
		{
			if (TKVSplatRules::IsLive(Component))
			{
				RemoveInstanceComponent(Component);
				Component->DestroyComponent();
			}
		}
		Components->Empty();
	}

	// Null results are kept so that both arrays stay index-aligned with the chunks.
	for (int32 Number = 1; Number <= NumChunks; ++Number)
	{
		ChunkGSComponents.Add(CreateChunkComponent(GSNiagaraComponent, TEXT("GSNiagaraComponent"), Number));
		ChunkPCComponents.Add(CreateChunkComponent(PCNiagaraComponent, TEXT("PCNiagaraComponent"), Number));
	}
	SyncChunkComponents();
}

void ATKVBaseActor::SyncChunkComponent(UNiagaraComponent* ChunkComponent, UNiagaraComponent* Template,
									   const FTKVSplatChunk& Chunk, bool bSplatComponent)
{
	if (!TKVSplatRules::IsLive(ChunkComponent) || !Template)
	{
		return;
	}
	if (ChunkComponent->GetAsset() != Template->GetAsset())
	{
		ChunkComponent->SetAsset(Template->GetAsset(), true);
	}

	const int32 Count = TKVSplatRules::ChunkSplatCount(Chunk);
	if (TKVSplatRules::HasSystemAsset(ChunkComponent))
	{
		PushSplatChunkToNiagara(ChunkComponent, Chunk, Count);
		if (bSplatComponent)
		{
			TKVSplatRules::PushRotationAndScale(ChunkComponent, Chunk);
		}
	}
	if (bSplatComponent)
	{
		PushNiagaraMaterialParams(ChunkComponent, nullptr);
	}
	else
	{
		PushNiagaraMaterialParams(nullptr, ChunkComponent);
	}

	if (ChunkComponent->GetVisibleFlag() != Template->GetVisibleFlag())
	{
		ChunkComponent->SetVisibility(Template->GetVisibleFlag(), true);
	}
	if (ChunkComponent->bHiddenInGame != Template->bHiddenInGame)
	{
		ChunkComponent->SetHiddenInGame(Template->bHiddenInGame, true);
	}
	if (!ChunkComponent->IsRegistered() && GetWorld())
	{
		ChunkComponent->RegisterComponent();
	}
}

void ATKVBaseActor::SyncChunkComponents()
{
	for (int32 Index = 0; Index < AdditionalChunks.Num(); ++Index)
	{
		const FTKVSplatChunk& Chunk = AdditionalChunks[Index];
		UNiagaraComponent* SplatClone =
			ChunkGSComponents.IsValidIndex(Index) ? ChunkGSComponents[Index].Get() : nullptr;
		UNiagaraComponent* PointCloudClone =
			ChunkPCComponents.IsValidIndex(Index) ? ChunkPCComponents[Index].Get() : nullptr;
		SyncChunkComponent(SplatClone, GSNiagaraComponent, Chunk, true);
		SyncChunkComponent(PointCloudClone, PCNiagaraComponent, Chunk, false);
	}
	const bool bBackgroundActive = IsBackgroundSphereActive();
	UpdateChunkActivationAndVisibility(GSNiagaraComponent, ChunkGSComponents, bBackgroundActive);
	UpdateChunkActivationAndVisibility(PCNiagaraComponent, ChunkPCComponents, bBackgroundActive);
}

void ATKVBaseActor::UpdateChunkActivationAndVisibility(UNiagaraComponent* Main,
													   const TArray<TObjectPtr<UNiagaraComponent>>& ChunkComponents,
													   bool bBackgroundActive)
{
	if (!Main)
	{
		return;
	}
	const bool bMainActive = Main->IsActive();
	// A component that the scalability manager switched off is culled on purpose: its clones are left alone.
	const bool bMirror = bMainActive || !Main->IsRegisteredWithScalabilityManager();
	const bool bMainDone = !bMainActive && TKVSplatRules::IsSystemComplete(Main);

	for (int32 Index = 0; Index < ChunkComponents.Num(); ++Index)
	{
		UNiagaraComponent* Clone = ChunkComponents[Index];
		if (!TKVSplatRules::IsLive(Clone))
		{
			continue;
		}
		const bool bBackground = (bHideBackgroundChunks || bBackgroundActive) && AdditionalChunks.IsValidIndex(Index) &&
								 AdditionalChunks[Index].SortDistanceOffset > 0.f;
		const bool bVisible = Main->GetVisibleFlag() && !bBackground;

		if (bMirror && (Clone->IsActive() || !Clone->IsRegisteredWithScalabilityManager()))
		{
			if (bMainActive && !Clone->IsActive())
			{
				Clone->Activate(false);
			}
			else if (bMainDone && !TKVSplatRules::IsSystemComplete(Clone))
			{
				// The clones keep running while the main one completes, then stop with it at once.
				Clone->DeactivateImmediate();
			}
		}
		if (Clone->GetVisibleFlag() != bVisible)
		{
			Clone->SetVisibility(bVisible, true);
		}
		if (Clone->bHiddenInGame != Main->bHiddenInGame)
		{
			Clone->SetHiddenInGame(Main->bHiddenInGame, true);
		}
	}
}
