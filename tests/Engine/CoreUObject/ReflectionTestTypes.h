#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "ReflectionTestTypes.generated.h"

// Reflected types for the object-model tests: a base and a child class (properties across bases, a private member,
// bit-fields, events), a struct, an enum, a default subobject, initializer constructors and an asset class with
// extra file fields.

UENUM(BlueprintType)
enum class EReflectionTestMode : uint8
{
	Idle UMETA(DisplayName = "Standing Still"),
	Walking,
	Running = 5
};

USTRUCT(BlueprintType)
struct FReflectionTestPoint
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	FVector Location = FVector(0, 0, 0);

	UPROPERTY(EditAnywhere)
	float Weight = 1.f;

	UPROPERTY()
	FName Tag;
};

/** A part made as a default subobject; remembers what it saw while constructed. */
UCLASS()
class UReflectionTestPart : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestPart();

	UPROPERTY(EditAnywhere)
	int32 Value = 0;

	/// The outer's name as seen inside the constructor.
	FString OuterNameInConstructor;
	/// Whether the outer was a template while this was constructed.
	bool bOuterWasTemplate = false;
};

/** A subclass of the part, for SetDefaultSubobjectClass. */
UCLASS()
class UReflectionTestPartChild : public UReflectionTestPart
{
	GENERATED_BODY()
};

UCLASS(config = Engine)
class UReflectionTestBase : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestBase();

	UPROPERTY(EditAnywhere, Category = "Base")
	int32 BaseCount = 3;

	UPROPERTY(EditAnywhere)
	uint8 bBaseFlag : 1;

	UPROPERTY(EditAnywhere)
	uint8 bOtherFlag : 1;

	UFUNCTION(BlueprintImplementableEvent)
	void OnPinged(int32 Times);

	UFUNCTION(BlueprintImplementableEvent)
	float ComputeScore(float Input) const;

	UFUNCTION(BlueprintNativeEvent)
	FString Describe(const FString& Prefix);

	UFUNCTION(BlueprintCallable, Category = "Test")
	int32 AddTwo(int32 Value) const { return Value + 2; }

	virtual void BeginDestroy() override;

	/// What the constructor saw of its own identity.
	FString NameSeenInConstructor;
	UObject* OuterSeenInConstructor = nullptr;
	UClass* ClassSeenInConstructor = nullptr;

	/// BeginDestroy calls over all instances.
	static int32 NumBeginDestroy;
};

UCLASS()
class UReflectionTestChild : public UReflectionTestBase
{
	GENERATED_BODY()

public:
	UReflectionTestChild();

	UPROPERTY(EditAnywhere)
	TArray<FReflectionTestPoint> Points;

	UPROPERTY(EditAnywhere)
	EReflectionTestMode Mode = EReflectionTestMode::Idle;

	UPROPERTY(EditAnywhere)
	TObjectPtr<UReflectionTestBase> Target;

	UPROPERTY(EditAnywhere)
	TWeakObjectPtr<UReflectionTestBase> WeakTarget;

	UPROPERTY(EditAnywhere)
	TSubclassOf<UReflectionTestBase> SpawnClass;

	UPROPERTY(EditAnywhere)
	TArray<FName> Tags;

	UPROPERTY(EditAnywhere)
	FRotator Facing = FRotator(0, 0, 0);

	UPROPERTY(EditAnywhere)
	FLinearColor Tint;

	UPROPERTY(EditAnywhere)
	FText Label;

	UPROPERTY(EditAnywhere)
	FString Title;

	UPROPERTY(EditAnywhere)
	FBox Bounds = FBox(ForceInit);

	UPROPERTY(EditAnywhere)
	FColor Swatch;

	UPROPERTY(EditAnywhere)
	double Range = 0.0;

	UPROPERTY(EditAnywhere)
	TArray<TSubclassOf<UReflectionTestBase>> SpawnClasses;

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UReflectionTestPart> Part;

	/// The private member's value.
	float GetSecret() const { return Secret; }

protected:
	virtual FString Describe_Implementation(const FString& Prefix) override;

private:
	UPROPERTY(EditAnywhere, meta = (ClampMin = "0.0"))
	float Secret = 0.f;
};

UCLASS(Abstract)
class UReflectionTestAbstract : public UObject
{
	GENERATED_BODY()

public:
	virtual int32 Kind() const = 0;
};

/** Constructed through the FObjectInitializer form. */
UCLASS()
class UReflectionTestInitializer : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestInitializer(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	TObjectPtr<UReflectionTestPart> Part;
};

/** Replaces its parent's part class. */
UCLASS()
class UReflectionTestInitializerChild : public UReflectionTestInitializer
{
	GENERATED_BODY()

public:
	UReflectionTestInitializerChild(const FObjectInitializer& ObjectInitializer);
};

/** An asset class with a field beyond its properties ("generator": {"size": n}); "reject": true refuses the file. */
UCLASS()
class UReflectionTestAsset : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere)
	float Duration = 0.f;

	UPROPERTY(EditAnywhere)
	TObjectPtr<UReflectionTestAsset> Next;

	/// From the file's generator field.
	int32 GeneratorSize = 0;
	/// PostLoad calls.
	int32 NumPostLoad = 0;

	virtual bool ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError) override;
	virtual void PostLoad() override { ++NumPostLoad; }
};

/** Looks an asset up with a per-call constructor finder at a path the test sets. */
UCLASS()
class UReflectionTestFinderUser : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestFinderUser();

	/// The path the next construction looks up.
	static FString PathToFind;

	UPROPERTY()
	TObjectPtr<UReflectionTestAsset> Found;

	bool bSucceeded = false;
};

/** Looks an asset up with a function-local static finder, as engine code does. */
UCLASS()
class UReflectionTestStaticFinderUser : public UObject
{
	GENERATED_BODY()

public:
	UReflectionTestStaticFinderUser();

	UPROPERTY()
	TObjectPtr<UReflectionTestAsset> Found;
};
