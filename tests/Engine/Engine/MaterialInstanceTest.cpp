/*
 * Checks how material parameters are stored, looked up and recorded on material instances. A base
 * UMaterial holds the defaults, constant and dynamic instances hold overrides above a parent, and
 * a lookup walks from the instance towards the base until it finds the name. Setters on a dynamic
 * instance also leave write records: a count by name and type, and a log in call order. Values and
 * records are separate stores, so clearing one leaves the other alone.
 */
#include "DuskvaleTestWorld.h"
#include <gtest/gtest.h>

#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"

// These cases read the layer's records, which the base test world switches on.
namespace
{
	// The empty class gives these tests their own suite name, while set-up comes from the base
	// fixture.
	class MaterialInstanceTest : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	// Builds the bottom of the parent chain. It declares two scalars and one vector but no
	// Roughness and no texture, so the tests can tell a default from an override and from a miss.
	UMaterial* MakeBaseMaterial()
	{
		UMaterial* Material = NewObject<UMaterial>(GetTransientPackage());
		FScalarParameterValue Opacity;
		Opacity.ParameterInfo = FMaterialParameterInfo(TEXT("Opacity"));
		Opacity.ParameterValue = 0.5f;
		Material->ScalarParameterDefaults.Add(Opacity);
		FScalarParameterValue Emissive;
		Emissive.ParameterInfo = FMaterialParameterInfo(TEXT("EmissiveIntensity"));
		Emissive.ParameterValue = 1.f;
		Material->ScalarParameterDefaults.Add(Emissive);
		FVectorParameterValue Tint;
		Tint.ParameterInfo = FMaterialParameterInfo(TEXT("Tint"));
		Tint.ParameterValue = FLinearColor(1.f, 0.f, 0.f, 1.f);
		Material->VectorParameterDefaults.Add(Tint);
		return Material;
	}
} // namespace

// The lookup order the system relies on: an instance's own value, then its parents, then the base default.
TEST_F(MaterialInstanceTest, ScalarLookupFallsBackThroughTheParentChain)
{
	UMaterial* Base = MakeBaseMaterial();
	UMaterialInstanceConstant* Constant = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	Constant->SetParentEditorOnly(Base);
	// Hides the base default of 1, so reading 4 through the dynamic instance shows that the middle
	// level answered.
	Constant->SetScalarParameterValueEditorOnly(TEXT("EmissiveIntensity"), 4.f);
	// The chain is now Dynamic, Constant, Base, and each level supplies a value that the cases
	// below look for.
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Constant, nullptr);
	Dynamic->SetScalarParameterValue(TEXT("Roughness"), 0.25f);

	struct FCase
	{
		const TCHAR* Name;
		bool bFound;
		float Expected;
	};
	const FCase Cases[] = {
		{TEXT("Roughness"), true, 0.25f},		// the dynamic instance's own override
		{TEXT("EmissiveIntensity"), true, 4.f}, // the constant parent's override
		{TEXT("emissiveintensity"), true, 4.f}, // names compare without case
		{TEXT("Opacity"), true, 0.5f},			// the base material's default
		{TEXT("Missing"), false, -7.f},			// nowhere: not found, output untouched
	};
	for (const FCase& Case : Cases)
	{
		// Reset for each case to a value that no level holds, so the Missing row can show that a
		// failed lookup leaves the output alone.
		float Value = -7.f;
		EXPECT_EQ(Dynamic->GetScalarParameterValue(FMaterialParameterInfo(Case.Name), Value), Case.bFound) << Case.Name;
		EXPECT_FLOAT_EQ(Value, Case.Expected) << Case.Name;
	}

	float Overridden = -1.f;
	// With the last argument true, base defaults do not count. Opacity exists just on the base and
	// is not found, while EmissiveIntensity is found because an override on a parent instance
	// still qualifies.
	EXPECT_FALSE(Dynamic->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Opacity")), Overridden, true));
	EXPECT_TRUE(Dynamic->GetScalarParameterValue(FMaterialParameterInfo(TEXT("EmissiveIntensity")), Overridden, true));
	// GetBaseMaterial follows the chain down to the UMaterial, whereas Parent is a single step.
	EXPECT_EQ(Dynamic->GetBaseMaterial(), Base);
	EXPECT_EQ(Dynamic->Parent, Constant);
}

TEST_F(MaterialInstanceTest, VectorAndTextureParametersReadBack)
{
	UMaterial* Base = MakeBaseMaterial();
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Base, nullptr);
	UTexture2D* Texture = UTexture2D::CreateTransient(4, 4);

	FLinearColor Tint;
	ASSERT_TRUE(Dynamic->GetVectorParameterValue(FMaterialParameterInfo(TEXT("Tint")), Tint));
	EXPECT_EQ(Tint, FLinearColor(1.f, 0.f, 0.f, 1.f));

	Dynamic->SetVectorParameterValue(TEXT("Tint"), FLinearColor(0.f, 1.f, 0.f, 1.f));
	// The base material does not declare this name, yet the instance stores the value and gives it
	// back.
	Dynamic->SetTextureParameterValue(TEXT("ShadowMapNear"), Texture);
	EXPECT_EQ(Dynamic->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor(0.f, 1.f, 0.f, 1.f));
	EXPECT_EQ(Dynamic->K2_GetTextureParameterValue(TEXT("ShadowMapNear")), Texture);

	// Null is a value: the slot is bound to nothing, which is not the same as never written.
	Dynamic->SetTextureParameterValue(TEXT("ShadowMapNear"), nullptr);
	// Starts non-null, so the null checked below must have been written by the lookup.
	UTexture* Bound = Texture;
	EXPECT_TRUE(Dynamic->GetTextureParameterValue(FMaterialParameterInfo(TEXT("ShadowMapNear")), Bound));
	EXPECT_EQ(Bound, nullptr);

	// Clearing removes the overrides. Tint falls back to the base's red, but ShadowMapNear has no
	// default to fall back to, so its lookup now returns false, unlike the bound null above.
	Dynamic->ClearParameterValues();
	EXPECT_EQ(Dynamic->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor(1.f, 0.f, 0.f, 1.f));
	UTexture* Cleared = Texture;
	EXPECT_FALSE(Dynamic->GetTextureParameterValue(FMaterialParameterInfo(TEXT("ShadowMapNear")), Cleared));
}

// Tests of the system assert "written", "not written" and "written again": every set counts, even unchanged.
TEST_F(MaterialInstanceTest, WritesAreCountedPerNameAndLogged)
{
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(MakeBaseMaterial(), nullptr);
	Dynamic->SetScalarParameterValue(TEXT("ShadowOpacity"), 0.f);
	Dynamic->SetScalarParameterValue(TEXT("ShadowOpacity"), 0.f);
	Dynamic->SetVectorParameterValue(TEXT("LightCameraPositionNear"), FLinearColor(1.f, 2.f, 3.f, 1.f));
	Dynamic->SetTextureParameterValue(TEXT("ShadowMapFar"), nullptr);

	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("ShadowOpacity")), 2);
	// The same name is counted separately by type: the two scalar writes do not appear under
	// Vector.
	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("ShadowOpacity"), EMaterialParameterType::Vector), 0);
	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("LightCameraPositionNear"), EMaterialParameterType::Vector), 1);
	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("BackgroundCoverage")), 0);

	const TRenderRecordLog<FMaterialParameterWrite>& Log = Dynamic->GetParameterWriteLog();
	// Four sets give four entries in call order, so index 2 is the vector write and index 3 the
	// texture write, which is logged although its value is null.
	ASSERT_EQ(Log.Num(), 4);
	EXPECT_EQ(Log[2].Name, FName(TEXT("LightCameraPositionNear")));
	EXPECT_EQ(Log[2].Type, EMaterialParameterType::Vector);
	EXPECT_EQ(Log[2].VectorValue, FLinearColor(1.f, 2.f, 3.f, 1.f));
	EXPECT_EQ(Log[3].Type, EMaterialParameterType::Texture);

	// Clearing values is not a write; forgetting records keeps the values.
	Dynamic->ClearParameterValues();
	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("ShadowOpacity")), 2);
	Dynamic->SetScalarParameterValue(TEXT("ShadowOpacity"), 1.f);
	// The write of 1 comes before the reset so that both halves can be seen afterwards: the count
	// is back to 0 while the value still reads 1.
	Dynamic->ResetParameterWriteRecords();
	EXPECT_EQ(Dynamic->GetParameterWriteCount(TEXT("ShadowOpacity")), 0);
	EXPECT_FLOAT_EQ(Dynamic->K2_GetScalarParameterValue(TEXT("ShadowOpacity")), 1.f);
}

// A given outer and name are used as they are, and a null outer falls back to the transient
// package. A null parent is accepted too, but such an instance has no base material, so even
// Opacity is not found.
TEST_F(MaterialInstanceTest, CreateUsesTheOuterAndKeepsAFreeName)
{
	UMaterial* Base = MakeBaseMaterial();
	UMaterialInstanceDynamic* Owned = NewObject<UMaterialInstanceDynamic>(GetTransientPackage());
	UMaterialInstanceDynamic* Named = UMaterialInstanceDynamic::Create(Base, Owned, FName(TEXT("MI_Splat_Dynamic")));
	EXPECT_EQ(Named->GetOuter(), Owned);
	EXPECT_EQ(Named->GetName(), FString(TEXT("MI_Splat_Dynamic")));
	EXPECT_EQ(Named->Parent, Base);

	UMaterialInstanceDynamic* Orphan = UMaterialInstanceDynamic::Create(nullptr, nullptr);
	ASSERT_NE(Orphan, nullptr);
	EXPECT_EQ(Orphan->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Orphan->GetBaseMaterial(), nullptr);
	float Value = 0.f;
	EXPECT_FALSE(Orphan->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Opacity")), Value));
}

// Bad content can make a parent chain loop; a lookup must end instead of spinning.
TEST_F(MaterialInstanceTest, ParentCycleEndsTheLookup)
{
	UMaterialInstanceConstant* A = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	UMaterialInstanceConstant* B = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	A->SetParentEditorOnly(B);
	// This closes the loop, so the chain never reaches a UMaterial. A lookup goes from A to B and
	// back to A, and must then report not found and leave the 3 in the output.
	B->SetParentEditorOnly(A);
	float Value = 3.f;
	EXPECT_FALSE(A->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Anything")), Value));
	EXPECT_FLOAT_EQ(Value, 3.f);
	// The search for the base walks the same loop and must end as well, with null because neither
	// parent leads to a UMaterial.
	EXPECT_EQ(A->GetBaseMaterial(), nullptr);
}
