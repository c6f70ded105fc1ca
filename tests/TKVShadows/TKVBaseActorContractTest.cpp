// The demo game reaches the splat actor only through reflection and names. These tests read the actor the same
// way: by class name, by property lookup and by component names, never through the actor's header.
#include "TKVShadowsTestFixture.h"
#include "ReflectedPropertyChecks.h"

#include "TKVBaseActor.h"
#include "Materials/MaterialInstanceConstant.h"
#include "TKVShadowsTestTypes.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	/// The game's test: some class of the chain is named "TKVBaseActor", compared without regard to case.
	bool IsSplatActorClass(const UClass* Class)
	{
		// The walk starts at the class itself, so the exact class matches as well as its
		// subclasses. A null class, or reaching the end of the chain, falls through to false.
		for (; Class; Class = Class->GetSuperClass())
		{
			// Equals compares the whole name, so a class whose name merely begins with or contains
			// this text is refused. Reflected names carry no leading "A", which is why the literal
			// has none either.
			if (Class->GetName().Equals(TEXT("tkvbaseactor"), ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// Returns the first match in iteration order, or null when the world holds none. A test with
	// several splat actors can't choose among them here and must keep its own pointer, as the
	// emissive test does for its second actor.
	AActor* FindSplatActor(UWorld* World)
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (IsSplatActorClass(It->GetClass()))
			{
				return *It;
			}
		}
		return nullptr;
	}

	/// MI_SplatBase's "EmissiveIntensity" read the game's way; false when any step misses.
	bool ReadEmissiveIntensity(const AActor* Actor, float& OutValue)
	{
		// FNAME_Find only looks the name up and never adds it to the name table. A name that
		// nobody has registered comes back as None, which the next check turns into a plain
		// failure.
		const FName PropertyName(TEXT("MI_SplatBase"), FNAME_Find);
		if (PropertyName.IsNone())
		{
			return false;
		}
		// The property is looked up on the actor's runtime class, and the search includes
		// inherited properties, so it works for a subclass too. CastField yields null both for a
		// missing property and for one that isn't an object reference.
		const FObjectPropertyBase* Property =
			CastField<FObjectPropertyBase>(Actor->GetClass()->FindPropertyByName(PropertyName));
		if (!Property)
		{
			return false;
		}
		// An empty property gives a null Material, and the && below then returns false before any
		// parameter is read.
		const UMaterialInterface* Material =
			Cast<UMaterialInterface>(Property->GetObjectPropertyValue_InContainer(Actor));
		return Material &&
			   Material->GetScalarParameterValue(FHashedMaterialParameterInfo(TEXT("EmissiveIntensity")), OutValue);
	}

	// The names keep the order in which GetComponents hands the components out. The caller
	// compares whole arrays, so that order is part of what is checked.
	TArray<FString> PointCloudComponentNames(const AActor* Actor)
	{
		TArray<UNiagaraComponent*> Components;
		Actor->GetComponents(Components);
		TArray<FString> Names;
		for (const UNiagaraComponent* Component : Components)
		{
			// The filter looks at the name of the Niagara asset, not of the component, so a
			// component is collected by what it plays. One without an asset is skipped first,
			// which also keeps the name lookup from dereferencing null.
			if (Component->GetAsset() &&
				Component->GetAsset()->GetName().Contains(TEXT("ns_pc"), ESearchCase::IgnoreCase))
			{
				Names.Add(Component->GetName());
			}
		}
		return Names;
	}
} // namespace

TEST_F(FSplatWorldTest, TheGameFindsTheSplatActorAndItsSubclassesByClassName)
{
	// The lookalike is spawned alone first: if the name match were looser than whole-name
	// equality, the search would return it instead of null.
	World()->SpawnActor<ATKVBaseActorLookalike>();
	EXPECT_EQ(FindSplatActor(World()), nullptr);

	FActorSpawnParameters Params;
	AActor* Derived =
		World()->SpawnActor(ATKVSplatTestSubclass::StaticClass(), (const FVector*)nullptr, nullptr, Params);
	ASSERT_NE(Derived, nullptr);
	// The lookalike is still in the world here, so this also shows that the search passes over it
	// and reaches the subclass through its parent's name.
	EXPECT_EQ(FindSplatActor(World()), Derived);

	UClass* ByName = UClass::FindByName(TEXT("TKVBaseActor"));
	ASSERT_NE(ByName, nullptr);
	EXPECT_EQ(ByName, ATKVBaseActor::StaticClass());
	EXPECT_EQ(ByName->GetSuperClass()->GetName(), FString(TEXT("Actor")));
	// The config name decides which ini family the class's config properties are read from, so
	// changing it would detach values already stored under Engine.
	EXPECT_EQ(ByName->GetConfigName(), FName(TEXT("Engine")));
}

TEST_F(FSplatWorldTest, TheGameReadsEmissiveIntensityThroughMI_SplatBase)
{
	SpawnSplat([&](ATKVBaseActor& A) { A.MI_SplatBase = SplatMaterial; });
	float Emissive = 0.f;
	// This must run before the second splat is spawned, while the search by name has just one
	// candidate.
	ASSERT_TRUE(ReadEmissiveIntensity(FindSplatActor(World()), Emissive));
	// Exact comparison is fine because 2.5 has an exact float representation and is passed through
	// without arithmetic.
	EXPECT_EQ(Emissive, 2.5f);

	// This splat gets no setup, so no material is assigned by the test. It is passed directly
	// because a search by class name could return the first splat, whose read succeeds.
	const AActor* Empty = SpawnSplat();
	EXPECT_FALSE(ReadEmissiveIntensity(Empty, Emissive));
}

TEST_F(FSplatWorldTest, TheGameCollectsThePointCloudComponentsWithTheirClones)
{
	const AActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
	// Two chunks on top of the actor's own cloud make three components. Clones take the original's
	// name plus a two-digit suffix counted from 01, and array equality also demands this order.
	EXPECT_EQ(PointCloudComponentNames(Actor),
			  TArray<FString>({TEXT("PCNiagaraComponent"), TEXT("PCNiagaraComponent_Chunk01"),
							   TEXT("PCNiagaraComponent_Chunk02")}));

	TArray<UStaticMeshComponent*> Meshes;
	Actor->GetComponents(Meshes);
	TArray<FString> SphereNames;
	for (const UStaticMeshComponent* Mesh : Meshes)
	{
		if (Mesh->GetName().Contains(TEXT("backgroundsphere"), ESearchCase::IgnoreCase))
		{
			SphereNames.Add(Mesh->GetName());
		}
	}
	// The sphere is matched by component name rather than by asset, and exactly one is expected
	// even with two extra chunks: it isn't cloned per chunk.
	EXPECT_EQ(SphereNames, TArray<FString>({TEXT("BackgroundSphereComponent")}));
}

TEST_F(FSplatWorldTest, TheGamesPointCloudSettingsHoldDuringPlay)
{
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
	TArray<UNiagaraComponent*> Components;
	Actor->GetComponents(Components);
	int32 PointClouds = 0;
	for (UNiagaraComponent* Component : Components)
	{
		if (Component->GetAsset() == PointCloudSystem)
		{
			// The variables are set from outside the actor, as the game would do it, and are read
			// back after some frames to show that the actor's own ticking doesn't overwrite them.
			Component->SetVariableBool(TEXT("bSprite"), true);
			Component->SetVariableFloat(TEXT("ColorBrightness"), 3.f);
			++PointClouds;
		}
	}
	// One original and two chunk clones give 3. Without this stop, a filter that matched nothing
	// would let the second loop pass without checking anything.
	ASSERT_EQ(PointClouds, 3);
	Frames(3);
	for (UNiagaraComponent* Component : Components)
	{
		if (Component->GetAsset() == PointCloudSystem)
		{
			// Both locals start at values that differ from the expected ones, so a read that fails
			// or leaves them untouched can't pass.
			bool bSprite = false;
			float Brightness = 0.f;
			EXPECT_TRUE(Component->GetVariableBool(TEXT("bSprite"), bSprite) && bSprite) << *Component->GetName();
			EXPECT_TRUE(Component->GetVariableFloat(TEXT("ColorBrightness"), Brightness) && Brightness == 3.f);
		}
	}
}

TEST(TKVShadowsReflection, PropertiesAreRegisteredInDeclarationOrderWithTheirExposure)
{
	const UClass* Class = ATKVBaseActor::StaticClass();
	TArray<FString> Names;
	// Just the properties declared by this class are listed, not those inherited from its parent.
	for (const FProperty* Property : Class->GetOwnProperties())
	{
		Names.Add(Property->GetName());
	}
	const TArray<FString> Expected = {"GSNiagaraComponent",
									  "PCNiagaraComponent",
									  "SceneCaptureComponentNear",
									  "SceneCaptureComponentFar",
									  "SceneCaptureComponentDynamic",
									  "BackgroundSphereComponent",
									  "bPerformanceMode",
									  "bShadow",
									  "DirectionalLight",
									  "ShadowOpacity",
									  "ShadowColor",
									  "ShadowRange",
									  "DirectionalStrength",
									  "ShadowRecaptureAngle",
									  "ShadowRecaptureDistance",
									  "ShadowCenterTierTexels",
									  "ShadowPixelTierTexels",
									  "DynamicShadowRange",
									  "DynamicShadowResolution",
									  "MovingObjectScanInterval",
									  "bUseBackgroundSphere",
									  "BackgroundCubeSize",
									  "BackgroundSphereMaterial",
									  "BackgroundColorCube",
									  "BackgroundCoverageCube",
									  "BackgroundCenter",
									  "BackgroundRadius",
									  "OrthoWidthNear",
									  "OrthoWidthFar",
									  "ShadowBiasNear",
									  "ShadowMaskFalloffNear",
									  "ShadowMaskContrastNear",
									  "DefaultShadowMapNear",
									  "ShadowBiasFar",
									  "ShadowMaskFalloffFar",
									  "ShadowMaskContrastFar",
									  "DefaultShadowMapFar",
									  "GaussianSplatingNiagaraSystem",
									  "MI_SplatBase",
									  "MI_Splat_Dynamic",
									  "DefaultMI_SplatBase",
									  "DefaultGSColorTexture",
									  "GSColorTexture",
									  "DefaultGSPositionTexture",
									  "GSPositionTexture",
									  "DefaultGSRotationTexture",
									  "GSRotationTexture",
									  "DefaultGSScaleTexture",
									  "GSScaleTexture",
									  "TextureWidth",
									  "TextureHeight",
									  "MaxBoundsPos",
									  "MinBoundsPos",
									  "SplatCount",
									  "SplatBounds",
									  "bCullWithSplatBounds",
									  "AdditionalChunks",
									  "ChunkSplits",
									  "ChunkSortGap",
									  "bReorderChunksForCamera",
									  "bHideBackgroundChunks",
									  "ChunkGSComponents",
									  "ChunkPCComponents",
									  "PointCloudNiagaraSystem",
									  "UseMesh",
									  "UseSprite",
									  "PointCloudScaleFactor",
									  "DefaultMI_PCSpriteBase",
									  "MI_PCSpriteBase",
									  "MI_PCSprite_Dynamic",
									  "DefaultMI_PCMeshBase",
									  "MI_PCMeshBase",
									  "MI_PCMesh_Dynamic",
									  "DynamicShadowMap",
									  "BackgroundSphereDynamic"};
	// The comparison is of whole arrays, so a renamed, added, removed or moved property fails it,
	// and the list above must change together with the class. In the table below, the first set of
	// flags is required and the second must be absent.
	EXPECT_EQ(Names, Expected);

	// Where exposure matters: what the game and levels may write, what only the actor writes, what is never saved.
	ExpectProperties(
		Class,
		{
			{TEXT("MI_SplatBase"), CPF_Edit | CPF_BlueprintVisible, CPF_BlueprintReadOnly | CPF_EditConst},
			{TEXT("MI_Splat_Dynamic"), CPF_Edit | CPF_EditConst | CPF_BlueprintReadOnly, CPF_Transient},
			{TEXT("GSNiagaraComponent"), CPF_Edit | CPF_InstancedReference, CPF_EditConst},
			{TEXT("BackgroundSphereComponent"), CPF_EditConst | CPF_InstancedReference, CPF_None},
			{TEXT("ChunkGSComponents"), CPF_EditConst | CPF_DisableEditOnTemplate | CPF_AdvancedDisplay, CPF_Transient},
			{TEXT("ChunkSplits"), CPF_EditConst | CPF_BlueprintReadOnly, CPF_None},
			{TEXT("ShadowOpacity"), CPF_Interp, CPF_None},
			{TEXT("ShadowRecaptureAngle"), CPF_AdvancedDisplay, CPF_None},
			{TEXT("DefaultMI_SplatBase"), CPF_BlueprintReadOnly, CPF_Edit},
			{TEXT("DynamicShadowMap"), CPF_Transient, CPF_Edit | CPF_BlueprintVisible},
			{TEXT("BackgroundSphereDynamic"), CPF_Transient, CPF_Edit | CPF_BlueprintVisible},
		});
}

TEST(TKVShadowsReflection, CallableFunctionsAreRegisteredInOrderWithTheirParameters)
{
	// Scripts bind the pins by parameter name, so the names are part of the contract.
	struct FRow
	{
		const char* Name;
		TArray<FString> Params;
	};
	const FRow Expected[] = {
		{"RecaptureBackground", {}},
		{"RefreshShadow", {}},
		{"SetPlayerDirectionToNiagara", {"NiagaraComponentIn"}},
		{"SetPlayerLocationToNiagara", {"NiagaraComponentIn"}},
		{"UpdateDirectionalLightParam", {"DirectionalLightIn", "MI_Splat_DynamicIn"}},
		{"UpdateShadowMap",
		 {"DirectionalLightIn", "MI_Splat_DynamicIn", "SceneCaptureComponentNearIn", "SceneCaptureComponentFarIn",
		  "OrthoWidthNearIn", "OrthoWidthFarIn"}},
	};
	const UClass* Class = ATKVBaseActor::StaticClass();
	const TArray<UFunction*>& Functions = Class->GetOwnFunctions();
	// The loop below indexes Expected with the function index, so a difference in count has to end
	// the test here, before it could read past the table.
	ASSERT_EQ(Functions.Num(), int32(UE_ARRAY_COUNT(Expected)));
	for (int32 Index = 0; Index < Functions.Num(); ++Index)
	{
		const UFunction* Function = Functions[Index];
		const FRow& Row = Expected[Index];
		SCOPED_TRACE(Row.Name);
		EXPECT_EQ(Function->GetName(), FString(Row.Name));
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Final | FUNC_Native | FUNC_Public));
		// Row 0, RecaptureBackground, is the one function that Blueprints can't call. The check
		// goes by position, so a row inserted before it needs this condition changed as well.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable), Index != 0);
		TArray<FString> Params;
		for (const FFunctionParam& Param : Function->GetParams())
		{
			Params.Add(Param.Name.ToString());
			// None returns a value.
			EXPECT_FALSE((Param.PropertyFlags & CPF_ReturnParm) != 0);
		}
		EXPECT_EQ(Params, Row.Params);
	}
}

TEST(TKVShadowsReflection, TheStructsAreRegisteredByNameWithTheirFieldsInOrder)
{
	struct FRow
	{
		const UScriptStruct* Struct;
		const char* Name;
		TArray<FString> Fields;
		TArray<FString> ReadOnly;
	};
	const FRow Rows[] = {
		{FTKVSplatChunk::StaticStruct(),
		 "TKVSplatChunk",
		 {"PositionTexture", "RotationTexture", "ScaleTexture", "ColorTexture", "TextureWidth", "TextureHeight",
		  "SplatCount", "MinBoundsPos", "MaxBoundsPos", "LocalBounds", "SortDistanceOffset"},
		 {"MinBoundsPos", "MaxBoundsPos", "LocalBounds", "SortDistanceOffset"}},
		{FTKVChunkSplit::StaticStruct(),
		 "TKVChunkSplit",
		 {"PlaneNormal", "PlaneDistance", "Back", "Front"},
		 {"PlaneNormal", "PlaneDistance", "Back", "Front"}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		ASSERT_NE(Row.Struct, nullptr);
		EXPECT_EQ(Row.Struct->GetName(), FString(Row.Name));
		TArray<FPropertyRow> Fields;
		for (const FString& Field : Row.Fields)
		{
			// Fields named in the row's ReadOnly list must be read-only to Blueprints; the
			// remaining ones must be writable there.
			const EPropertyFlags ReadOnly = Row.ReadOnly.Contains(Field) ? CPF_BlueprintReadOnly : CPF_None;
			// For "PlaneNormal" the required flags are visible plus read-only and the forbidden
			// set is empty. For "SplatCount" only visible is required, and the read-only flag
			// moves to the forbidden set.
			Fields.Add({Field, CPF_BlueprintVisible | ReadOnly, CPF_BlueprintReadOnly & ~ReadOnly});
		}
		ExpectOwnProperties(Row.Struct, Fields);
	}
	// The partition is shown, never edited; the chunk data is editable.
	EXPECT_TRUE(FTKVChunkSplit::StaticStruct()
					->FindPropertyByName(TEXT("Front"))
					->HasAllPropertyFlags(CPF_Edit | CPF_EditConst));
	// SortDistanceOffset is read-only to Blueprints according to the table above, yet not locked
	// in the details panel. The two flags are independent, so both are checked.
	EXPECT_FALSE(FTKVSplatChunk::StaticStruct()
					 ->FindPropertyByName(TEXT("SortDistanceOffset"))
					 ->HasAnyPropertyFlags(CPF_EditConst));
}
