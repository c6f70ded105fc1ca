/*
 * Implements the reflected test types so that tests can see what happens during construction,
 * destruction and asset loading. Constructors store what they observe in members, and the finder
 * types keep the result of their lookup. PathToFind must be set before a UReflectionTestFinderUser
 * is constructed.
 */
#include "ReflectionTestTypes.h"

#include "UObject/ConstructorHelpers.h"

#include <nlohmann/json.hpp>

int32 UReflectionTestBase::NumBeginDestroy = 0;
FString UReflectionTestFinderUser::PathToFind;

UReflectionTestPart::UReflectionTestPart()
{
	OuterNameInConstructor = GetNameSafe(GetOuter());
	bOuterWasTemplate = GetOuter() && GetOuter()->IsTemplate();
}

// The flags start with opposite values, so a write that spills over into the neighbouring bit is
// noticeable.
UReflectionTestBase::UReflectionTestBase() : bBaseFlag(0), bOtherFlag(1)
{
	NameSeenInConstructor = GetName();
	OuterSeenInConstructor = GetOuter();
	ClassSeenInConstructor = GetClass();
}

void UReflectionTestBase::BeginDestroy()
{
	++NumBeginDestroy;
	Super::BeginDestroy();
}

FString UReflectionTestBase::Describe_Implementation(const FString& Prefix)
{
	return Prefix + TEXT("Base");
}

UReflectionTestChild::UReflectionTestChild()
{
	Part = CreateDefaultSubobject<UReflectionTestPart>(TEXT("Part"));
}

FString UReflectionTestChild::Describe_Implementation(const FString& Prefix)
{
	return Prefix + TEXT("Child:") + GetName();
}

UReflectionTestInitializer::UReflectionTestInitializer(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	Part = ObjectInitializer.CreateDefaultSubobject<UReflectionTestPart>(this, TEXT("Part"));
}

// The class override must be in place before the parent constructor runs, because that is where
// Part is created. It is matched by the subobject name, so both texts must agree.
UReflectionTestInitializerChild::UReflectionTestInitializerChild(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UReflectionTestPartChild>(TEXT("Part")))
{
}

bool UReflectionTestAsset::ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError)
{
	if (AssetJson.value("reject", false))
	{
		OutError = TEXT("the test asset refuses this file");
		return false;
	}
	if (AssetJson.contains("generator"))
	{
		const nlohmann::json& Generator = AssetJson["generator"];
		// The checks run left to right, each making the next one valid. A missing generator is no
		// error and leaves GeneratorSize unchanged.
		if (!Generator.is_object() || !Generator.contains("size") || !Generator["size"].is_number_integer())
		{
			OutError = TEXT("generator: expected {\"size\": integer}");
			return false;
		}
		GeneratorSize = Generator["size"].get<int32>();
	}
	return true;
}

UReflectionTestFinderUser::UReflectionTestFinderUser()
{
	ConstructorHelpers::FObjectFinder<UReflectionTestAsset> Finder(*PathToFind);
	Found = Finder.Object;
	bSucceeded = Finder.Succeeded();
}

UReflectionTestStaticFinderUser::UReflectionTestStaticFinderUser()
{
	// Being static, the lookup runs only on the first construction; later objects reuse its
	// result.
	static ConstructorHelpers::FObjectFinder<UReflectionTestAsset> Finder(
		TEXT("/Game/Tests/StaticFinderAsset.StaticFinderAsset"));
	Found = Finder.Object;
}
