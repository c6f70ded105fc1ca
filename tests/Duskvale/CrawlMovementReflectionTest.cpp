#include "SpiderCrawlMovementComponent.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

// Levels and content set the crawl tunables by name, and designers bind the hit event: the exposure is the contract.
TEST(CrawlMovementReflection, TunablesAreEditableInDeclarationOrderWithTheirDefaults)
{
	const TArray<TPair<FString, FString>> Expected = {
		{TEXT("CrawlSpeed"), TEXT("190.0")},
		{TEXT("TurnRateDeg"), TEXT("150.0")},
		{TEXT("MinTurnSpeedFactor"), TEXT("0.6499999761581421")},
		{TEXT("SurfaceAlignRateDeg"), TEXT("300.0")},
		{TEXT("VisualSmoothingSpeed"), TEXT("10.0")},
		{TEXT("StickProbeDistance"), TEXT("25.0")},
		{TEXT("MinCornerAngleDeg"), TEXT("10.0")},
		{TEXT("bCrawlOnWorldDynamic"), TEXT("False")},
		{TEXT("bSmartEdgeWrap"), TEXT("True")},
		{TEXT("EdgeWrapMinFacing"), TEXT("-0.15000000596046448")},
		{TEXT("bHoldAtDropEdges"), TEXT("True")},
		{TEXT("bCrawlOnBlockingVolumes"), TEXT("True")},
		{TEXT("NoCrawlTag"), TEXT("\"NoCrawl\"")},
		{TEXT("GravityScale"), TEXT("1.0")},
		{TEXT("AirUprightRateDeg"), TEXT("360.0")},
		{TEXT("bFaceVelocityInAir"), TEXT("True")},
	};
	const UClass* Class = USpiderCrawlMovementComponent::StaticClass();
	const UObject* Defaults = Class->GetDefaultObject();
	TArray<FProperty*> Properties;
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Properties.Add(*It);
	}
	ASSERT_EQ(Properties.Num(), Expected.Num() + 1);
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		SCOPED_TRACE(*Expected[Index].Key);
		EXPECT_EQ(Properties[Index]->GetName(), Expected[Index].Key);
		EXPECT_TRUE(Properties[Index]->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_EQ(Properties[Index]->ExportText_InContainer(Defaults), Expected[Index].Value);
	}
	EXPECT_EQ(Properties.Last()->GetName(), FString(TEXT("OnBallisticHit")));
	EXPECT_TRUE(Properties.Last()->HasAnyPropertyFlags(CPF_BlueprintAssignable));
}

TEST(CrawlMovementReflection, CommandsAndModesAreReflected)
{
	const UClass* Class = USpiderCrawlMovementComponent::StaticClass();
	EXPECT_TRUE(Class->IsChildOf(UPawnMovementComponent::StaticClass()));
	for (const TCHAR* Name : {TEXT("AttachToNearestSurface"), TEXT("AttachToSurfaceHit"), TEXT("Launch"),
							  TEXT("SetDesiredDirection"), TEXT("SetGoalLocation"), TEXT("SetMoveMode"),
							  TEXT("StartFalling"), TEXT("GetMoveMode"), TEXT("GetSurfaceNormal"), TEXT("IsCrawling")})
	{
		EXPECT_NE(Class->FindFunctionByName(FName(Name)), nullptr) << Name;
	}
	const UEnum* Modes = StaticEnum<ESpiderMoveMode>();
	ASSERT_NE(Modes, nullptr);
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("None"))), 0);
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("Crawl"))), 1);
	EXPECT_EQ(Modes->GetValueByName(FName(TEXT("Ballistic"))), 2);
}
