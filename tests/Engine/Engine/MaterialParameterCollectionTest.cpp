/*
 * Checks that values written to a material parameter collection belong to one world, and that
 * writes which match nothing are dropped but still recorded. MakeCollection builds a collection
 * with one scalar and one vector default. The tests write and read through UKismetMaterialLibrary,
 * then look at the per-world instance behind it. The library's call records outlive a single test,
 * so each test resets them before it writes.
 */
#include "DuskvaleTestWorld.h"
#include <gtest/gtest.h>

#include "Engine/World.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UObject/Package.h"

// These cases read the layer's records, which the base test world switches on.
namespace
{
	class MaterialParameterCollectionTest : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	// Builds the collection afresh for each caller, with PulseRadius 5 and PulseCenter (1, 2, 3,
	// 1) as the defaults the tests compare against. It lives in the transient package and belongs
	// to no world, so two worlds can share it.
	UMaterialParameterCollection* MakeCollection()
	{
		UMaterialParameterCollection* Collection = NewObject<UMaterialParameterCollection>(GetTransientPackage());
		FCollectionScalarParameter Radius;
		Radius.ParameterName = FName(TEXT("PulseRadius"));
		Radius.DefaultValue = 5.f;
		Collection->ScalarParameters.Add(Radius);
		FCollectionVectorParameter Center;
		Center.ParameterName = FName(TEXT("PulseCenter"));
		Center.DefaultValue = FLinearColor(1.f, 2.f, 3.f, 1.f);
		Collection->VectorParameters.Add(Center);
		return Collection;
	}
} // namespace

TEST_F(MaterialParameterCollectionTest, EachWorldHasItsOwnInstanceStartingAtTheDefaults)
{
	UKismetMaterialLibrary::ResetCallRecords();
	UMaterialParameterCollection* Collection = MakeCollection();
	UWorld* WorldA = UWorld::CreateWorld(EWorldType::Game);
	UWorld* WorldB = UWorld::CreateWorld(EWorldType::Game);

	// Looking up does not create: the instance is null until something asks for it with
	// FindOrCreateParameterCollectionInstance.
	EXPECT_EQ(FindParameterCollectionInstance(WorldA, Collection), nullptr);
	UMaterialParameterCollectionInstance* InstanceA = FindOrCreateParameterCollectionInstance(WorldA, Collection);
	ASSERT_NE(InstanceA, nullptr);
	EXPECT_EQ(InstanceA->GetOuter(), WorldA);
	EXPECT_EQ(FindOrCreateParameterCollectionInstance(WorldA, Collection), InstanceA);
	EXPECT_EQ(FindOrCreateParameterCollectionInstance(nullptr, Collection), nullptr);
	EXPECT_EQ(FindOrCreateParameterCollectionInstance(WorldA, nullptr), nullptr);

	UKismetMaterialLibrary::SetScalarParameterValue(WorldA, Collection, TEXT("PulseRadius"), 250.f);
	UKismetMaterialLibrary::SetVectorParameterValue(WorldA, Collection, TEXT("PulseCenter"),
													FLinearColor(9.f, 8.f, 7.f, 1.f));

	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(WorldA, Collection, TEXT("PulseRadius")), 250.f);
	// World B was never written to, so it must still read the default 5 although the same
	// collection holds 250 in world A.
	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(WorldB, Collection, TEXT("PulseRadius")), 5.f);
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(WorldA, Collection, TEXT("PulseCenter")),
			  FLinearColor(9.f, 8.f, 7.f, 1.f));
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(WorldB, Collection, TEXT("PulseCenter")),
			  FLinearColor(1.f, 2.f, 3.f, 1.f));
	EXPECT_NE(FindParameterCollectionInstance(WorldB, Collection), InstanceA);
}

TEST_F(MaterialParameterCollectionTest, UnknownNamesAndMissingCollectionsAreIgnoredButRecorded)
{
	// The count check below expects exactly one record per case, so records from earlier calls
	// have to go first.
	UKismetMaterialLibrary::ResetCallRecords();
	UMaterialParameterCollection* Collection = MakeCollection();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);

	struct FCase
	{
		UMaterialParameterCollection* Collection;
		const TCHAR* Name;
		bool bVector;
		bool bApplied;
	};
	// Records are matched to cases by index, so the order here must stay the order of the calls.
	const FCase Cases[] = {
		{Collection, TEXT("PulseRadius"), false, true},
		{Collection, TEXT("pulseradius"), false, true}, // names compare without case
		{Collection, TEXT("NotThere"), false, false},	// unknown scalar
		{Collection, TEXT("PulseRadius"), true, false}, // a scalar's name is not a vector
		{Collection, TEXT("PulseCenter"), true, true},
		{nullptr, TEXT("PulseRadius"), false, false}, // no collection
	};
	for (const FCase& Case : Cases)
	{
		if (Case.bVector)
		{
			UKismetMaterialLibrary::SetVectorParameterValue(World, Case.Collection, Case.Name,
															FLinearColor(0.f, 0.f, 0.f, 1.f));
		}
		else
		{
			UKismetMaterialLibrary::SetScalarParameterValue(World, Case.Collection, Case.Name, 1.f);
		}
	}

	const TRenderRecordLog<FMaterialCollectionCallRecord>& Calls = UKismetMaterialLibrary::GetCallRecords();
	ASSERT_EQ(Calls.Num(), static_cast<int32>(sizeof(Cases) / sizeof(Cases[0])));
	for (int32 Index = 0; Index < Calls.Num(); ++Index)
	{
		EXPECT_EQ(Calls[Index].bApplied, Cases[Index].bApplied) << Index;
	}

	UMaterialParameterCollectionInstance* Instance = FindParameterCollectionInstance(World, Collection);
	ASSERT_NE(Instance, nullptr);
	// Of the six calls, three apply (PulseRadius, pulseradius, PulseCenter) and two are ignored by
	// the instance (NotThere, and PulseRadius as a vector). The null collection has no instance to
	// count it, so it shows only in the call records: 3 + 2 + 1 = 6.
	EXPECT_EQ(Instance->GetWriteLog().Num(), 3);
	// Both spellings of the name add to one count.
	EXPECT_EQ(Instance->GetWriteCount(TEXT("PulseRadius")), 2);
	EXPECT_EQ(Instance->GetIgnoredWriteCount(), 2);
	// A failed read must leave the output as it was, so it starts at a value that no parameter
	// here holds.
	float Unknown = 42.f;
	EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("NotThere"), Unknown));
	EXPECT_FLOAT_EQ(Unknown, 42.f);
}
