#include "RampageRockTestFixture.h"
#include "ReflectedPropertyChecks.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "Materials/MaterialInterface.h"
#include "Headless/RandomSource.h"
#include "NiagaraSystem.h"
#include "TKVEffects.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <vector>

// Levels and the boss set the rock's tunables by name and scripts call its commands and bind its events: the names,
// order, defaults and exposure are the contract.
namespace
{
	const TCHAR* const FlyingPath =
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_Flying.P_Rampage_Rock_Flying");
	const TCHAR* const HitWorldPath =
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_HitWorld.P_Rampage_Rock_HitWorld");
	const TCHAR* const HitCharacterPath = TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/"
											   "P_Rampage_Rock_HitCharacter.P_Rampage_Rock_HitCharacter");

	FString Quoted(const TCHAR* Path)
	{
		return FString::Printf(TEXT("\"%s\""), Path);
	}

	struct FPropertyCase
	{
		const TCHAR* Name;
		/// The class default's value as text; empty: not compared (components are per-object).
		FString Default;
		bool bComponent;
	};
} // namespace

TEST(RampageRockReflection, PropertiesInOrderWithTheirDefaultsAndExposure)
{
	const TArray<FPropertyCase> Expected = {
		{TEXT("Collision"), FString(), true},
		{TEXT("Mesh"), FString(), true},
		{TEXT("Movement"), FString(), true},
		{TEXT("DirectDamage"), TEXT("30.0"), false},
		{TEXT("SplashDamage"), TEXT("15.0"), false},
		{TEXT("SplashRadius"), TEXT("250.0"), false},
		{TEXT("FloorIgnoreTime"), TEXT("1.0"), false},
		{TEXT("SpinSpeed"), TEXT("360.0"), false},
		{TEXT("TrailFX"), Quoted(FlyingPath), false},
		{TEXT("HitWorldFX"), Quoted(HitWorldPath), false},
		{TEXT("HitCharacterFX"), Quoted(HitCharacterPath), false},
		{TEXT("HitSound"), Quoted(TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_01.SFX_RockImpact_01")), false},
		{TEXT("MaxHealth"), TEXT("20.0"), false},
		{TEXT("BreakFX"), Quoted(HitWorldPath), false},
		{TEXT("BreakSound"), Quoted(TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_02.SFX_RockImpact_02")), false},
	};
	const UClass* Class = ARampageRock::StaticClass();
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_EQ(Class->GetConfigName(), FName(TEXT("Engine")));
	TArray<FPropertyRow> Rows;
	for (const FPropertyCase& Case : Expected)
	{
		FPropertyRow Row{Case.Name, CPF_Edit | CPF_BlueprintVisible, CPF_NativeAccessSpecifierPrivate | CPF_Transient};
		if (Case.bComponent)
		{
			Row.Required = Row.Required | CPF_EditConst | CPF_BlueprintReadOnly;
		}
		else
		{
			Row.Absent = Row.Absent | CPF_EditConst | CPF_BlueprintReadOnly;
			Row.Default = Case.Default;
		}
		Rows.Add(Row);
	}
	ExpectOwnProperties(Class, Rows);
}

TEST(RampageRockReflection, CommandsGettersAndEvents)
{
	struct FFunctionCase
	{
		const TCHAR* Name;
		TArray<FString> Params;
		EFunctionFlags Required;
		EFunctionFlags Absent;
	};
	const TArray<FFunctionCase> Cases = {
		{TEXT("Launch"),
		 {TEXT("Velocity")},
		 EFunctionFlags(FUNC_Native | FUNC_BlueprintCallable),
		 EFunctionFlags(FUNC_BlueprintPure | FUNC_Private | FUNC_BlueprintEvent)},
		{TEXT("Break"),
		 {},
		 EFunctionFlags(FUNC_Native | FUNC_BlueprintCallable),
		 EFunctionFlags(FUNC_BlueprintPure | FUNC_Private | FUNC_BlueprintEvent)},
		{TEXT("GetHealth"),
		 {TEXT("ReturnValue")},
		 EFunctionFlags(FUNC_Native | FUNC_BlueprintPure | FUNC_Const),
		 EFunctionFlags(FUNC_Private | FUNC_BlueprintEvent)},
		{TEXT("HandleHit"),
		 {TEXT("HitComp"), TEXT("OtherActor"), TEXT("OtherComp"), TEXT("NormalImpulse"), TEXT("Hit")},
		 EFunctionFlags(FUNC_Native | FUNC_Private),
		 EFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintEvent)},
		// Designer hooks without a native body.
		{TEXT("OnImpact"),
		 {TEXT("Hit"), TEXT("bHitPawn")},
		 EFunctionFlags(FUNC_BlueprintEvent),
		 EFunctionFlags(FUNC_Native | FUNC_Private)},
		{TEXT("OnBroken"),
		 {TEXT("BrokenBy")},
		 EFunctionFlags(FUNC_BlueprintEvent),
		 EFunctionFlags(FUNC_Native | FUNC_Private)},
	};
	for (const FFunctionCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const UFunction* Function = ARampageRock::StaticClass()->FindFunctionByName(FName(Case.Name));
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(Case.Required));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(Case.Absent));
		TArray<FString> Params;
		for (const FFunctionParam& Param : Function->GetParams())
		{
			Params.Add(Param.Name.ToString());
		}
		EXPECT_EQ(Params, Case.Params);
	}
}

TEST_F(FRampageRockWorldTest, ConstructionBuildsTheComponentTreeAndItsSettings)
{
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 500.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	EXPECT_TRUE(Rock->PrimaryActorTick.bCanEverTick);
	EXPECT_FLOAT_EQ(Rock->InitialLifeSpan, 8.f);

	USphereComponent* Collision = Rock->Collision;
	ASSERT_NE(Collision, nullptr);
	EXPECT_EQ(Collision->GetName(), TEXT("Collision"));
	EXPECT_EQ(Rock->GetRootComponent(), Collision);
	EXPECT_FLOAT_EQ(Collision->GetUnscaledSphereRadius(), 35.f);
	EXPECT_EQ(Collision->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
	EXPECT_EQ(Collision->GetCollisionObjectType(), ECC_WorldDynamic);
	const std::vector<std::pair<ECollisionChannel, ECollisionResponse>> Responses = {
		{ECC_WorldStatic, ECR_Block}, {ECC_WorldDynamic, ECR_Block},  {ECC_Pawn, ECR_Block},
		{ECC_PhysicsBody, ECR_Block}, {ECC_Visibility, ECR_Block},	  {ECC_Camera, ECR_Ignore},
		{ECC_Vehicle, ECR_Ignore},	  {ECC_Destructible, ECR_Ignore},
	};
	for (const auto& [Channel, Response] : Responses)
	{
		EXPECT_EQ(Collision->GetCollisionResponseToChannel(Channel), Response) << int32(Channel);
	}
	EXPECT_TRUE(Collision->bNotifyRigidBodyCollision);
	EXPECT_FALSE(Collision->bCanEverAffectNavigation);

	UStaticMeshComponent* Mesh = Rock->Mesh;
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetName(), TEXT("Mesh"));
	EXPECT_EQ(Mesh->GetAttachParent(), Collision);
	EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(Mesh->bCanEverAffectNavigation);
	EXPECT_EQ(
		Mesh->GetStaticMesh(),
		Asset(TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Meshes/Rocks/SM_Rock_To_Hold.SM_Rock_To_Hold")));
	ASSERT_NE(Mesh->GetStaticMesh(), nullptr);
	EXPECT_EQ(Mesh->GetMaterial(0), Asset(TEXT("/Game/TKVDemo/M_TKVDemo_Rock.M_TKVDemo_Rock")));
	ASSERT_NE(Mesh->GetMaterial(0), nullptr);

	UProjectileMovementComponent* Movement = Rock->Movement;
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Movement->GetName(), TEXT("Movement"));
	EXPECT_EQ(Movement->UpdatedComponent, Collision);
	EXPECT_FALSE(Movement->bAutoActivate);
	EXPECT_FALSE(Movement->IsActive());
	EXPECT_FLOAT_EQ(Movement->InitialSpeed, 0.f);
	EXPECT_FLOAT_EQ(Movement->MaxSpeed, 0.f);
	EXPECT_FLOAT_EQ(Movement->ProjectileGravityScale, 0.6f);
	EXPECT_FALSE(Movement->bRotationFollowsVelocity);
	EXPECT_FALSE(Movement->bShouldBounce);

	// The effect assets are the content's, and the break reuses the world impact.
	EXPECT_EQ(Rock->TrailFX, Asset(FlyingPath));
	EXPECT_EQ(Rock->HitWorldFX, Asset(HitWorldPath));
	EXPECT_EQ(Rock->HitCharacterFX, Asset(HitCharacterPath));
	EXPECT_EQ(Rock->BreakFX, Rock->HitWorldFX);
	ASSERT_NE(Rock->TrailFX, nullptr);
	ASSERT_NE(Rock->HitWorldFX, nullptr);
	ASSERT_NE(Rock->HitCharacterFX, nullptr);
	ASSERT_NE(Rock->HitSound, nullptr);
	ASSERT_NE(Rock->BreakSound, nullptr);
	EXPECT_NE(Rock->HitSound, Rock->BreakSound);
}

TEST_F(FRampageRockWorldTest, BeginPlayArmsHealthDamageAndInstigatorImmunity)
{
	ARockTestPawn* Thrower = SpawnPawn(FVector(0.0, 0.0, 0.0), true);
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 300.0), Thrower);
	ASSERT_NE(Rock, nullptr);
	EXPECT_FLOAT_EQ(Rock->GetHealth(), 20.f);
	EXPECT_TRUE(Rock->CanBeDamaged());
	EXPECT_FALSE(FRampageRockTestAccess::IsSpent(*Rock));
	EXPECT_EQ(Rock->GetInstigator(), Thrower);
	EXPECT_EQ(Rock->GetOwner(), Thrower);
	EXPECT_TRUE(Rock->Collision->CopyArrayOfMoveIgnoreActors().Contains(Thrower));
	EXPECT_TRUE(Rock->Collision->OnComponentHit.IsBound());

	// A designer's health counts from begin play.
	ARampageRock* Deferred = World()->SpawnActorDeferred<ARampageRock>(ARampageRock::StaticClass(), FTransform());
	ASSERT_NE(Deferred, nullptr);
	Deferred->MaxHealth = 55.f;
	Deferred->FinishSpawning(FTransform());
	EXPECT_FLOAT_EQ(Deferred->GetHealth(), 55.f);
	EXPECT_TRUE(Deferred->Collision->CopyArrayOfMoveIgnoreActors().IsEmpty());
}

TEST_F(FRampageRockWorldTest, SpinAxisIsDrawnUniformlyOverDirectionsByRejection)
{
	struct FCase
	{
		const char* Name;
		std::vector<int32> Raws;
		int32 Draws;
	};
	// The accepted triple is always the last three raws.
	const std::vector<FCase> Cases = {
		{"first triple inside the ball", {24575, 8191, 16384}, 3},
		{"a corner of the cube is outside the ball", {32767, 32767, 0, 24575, 8191, 16384}, 6},
		{"the centre is too short to normalise", {16384, 16384, 16384, 24575, 8191, 16384}, 6},
		{"two rejections", {0, 0, 0, 16384, 16383, 16384, 0, 16384, 16384}, 9},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UE::Random::FScriptedRandom Script(Case.Raws);
		ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 300.0), nullptr);
		ASSERT_NE(Rock, nullptr);
		EXPECT_EQ(Script.GetDrawCount(), Case.Draws);
		const size_t Last = Case.Raws.size() - 3;
		const FVector3f Raw(2.f * float(Case.Raws[Last]) / 32767.f - 1.f,
							2.f * float(Case.Raws[Last + 1]) / 32767.f - 1.f,
							2.f * float(Case.Raws[Last + 2]) / 32767.f - 1.f);
		const FVector Expected = FVector(Raw).GetSafeNormal();
		const FVector Axis = FRampageRockTestAccess::SpinAxis(*Rock);
		EXPECT_NEAR(Axis.X, Expected.X, 1e-6);
		EXPECT_NEAR(Axis.Y, Expected.Y, 1e-6);
		EXPECT_NEAR(Axis.Z, Expected.Z, 1e-6);
		EXPECT_NEAR(Axis.Size(), 1.0, 1e-6);
		Rock->Destroy();
	}
}

TEST_F(FRampageRockWorldTest, AStuckRandomSourceEndsTheSpinAxisDrawWithTheVertical)
{
	// Every triple at the centre of the cube: too short to normalise, for ever.
	UE::Random::FScriptedRandom Script(std::vector<int32>(3 * 64 + 3, 16384));
	ARampageRock* Rock = SpawnRock(FVector(0.0, 0.0, 300.0), nullptr);
	ASSERT_NE(Rock, nullptr);
	EXPECT_EQ(Script.GetDrawCount(), 3 * 64);
	EXPECT_EQ(FRampageRockTestAccess::SpinAxis(*Rock), FVector(0.0, 0.0, 1.0));
}

TEST_F(FRampageRockWorldTest, SpawnEffectAtSpawnsEachKindOnceAndSkipsTheRest)
{
	ARockTestBlock* Owner = SpawnBlock(FVector(0.0, 0.0, -1000.0), FVector(10.0));
	UFXSystemAsset* Legacy = Cast<UFXSystemAsset>(Asset(HitWorldPath));
	ASSERT_NE(Legacy, nullptr);
	UNiagaraSystem* Niagara = NewObject<UNiagaraSystem>();
	URockTestOtherEffect* Other = NewObject<URockTestOtherEffect>();
	const FVector Location(10.0, 20.0, 30.0);
	const FRotator Rotation(15.0, 30.0, 0.0);

	struct FCase
	{
		const char* Name;
		AActor* Owner;
		UFXSystemAsset* Effect;
		int32 Legacy;
		int32 Niagara;
	};
	const std::vector<FCase> Cases = {
		{"legacy particle system", Owner, Legacy, 1, 0},
		{"Niagara system", Owner, Niagara, 0, 1},
		{"another kind of effect", Owner, Other, 0, 0},
		{"no effect", Owner, nullptr, 0, 0},
		{"no owner", nullptr, Legacy, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UParticleSystemComponent::ResetSpawnRecords();
		UNiagaraFunctionLibrary::ResetSpawnRecords();
		SpawnEffectAt(Case.Owner, Case.Effect, Location, Rotation);
		const TArray<FParticleSpawnRecord> Particles = ParticleSpawns();
		const TArray<FNiagaraSpawnRecord> Systems = NiagaraSpawns();
		ASSERT_EQ(Particles.Num(), Case.Legacy);
		ASSERT_EQ(Systems.Num(), Case.Niagara);
		for (const FParticleSpawnRecord& Spawn : Particles)
		{
			EXPECT_EQ(Spawn.Template.Get(), Case.Effect);
			EXPECT_FALSE(Spawn.bAttached);
			EXPECT_EQ(Spawn.Location, Location);
			EXPECT_EQ(Spawn.Rotation, Rotation);
			EXPECT_EQ(Spawn.Scale, FVector(1.0));
			EXPECT_TRUE(Spawn.bAutoDestroy);
			EXPECT_TRUE(Spawn.bAutoActivate);
			EXPECT_EQ(Spawn.PoolingMethod, EPSCPoolMethod::None);
			ASSERT_NE(Spawn.Component.Get(), nullptr);
			EXPECT_EQ(Spawn.Component->GetWorld(), World());
			EXPECT_TRUE(Spawn.Component->IsActive());
		}
		for (const FNiagaraSpawnRecord& Spawn : Systems)
		{
			EXPECT_EQ(Spawn.System.Get(), Case.Effect);
			EXPECT_EQ(Spawn.World.Get(), World());
			EXPECT_FALSE(Spawn.bAttached);
			EXPECT_EQ(Spawn.Location, Location);
			EXPECT_EQ(Spawn.Rotation, Rotation);
			EXPECT_EQ(Spawn.Scale, FVector(1.0));
			EXPECT_TRUE(Spawn.bAutoDestroy);
			EXPECT_TRUE(Spawn.bAutoActivate);
			EXPECT_EQ(Spawn.PoolingMethod, ENCPoolMethod::None);
			EXPECT_TRUE(Spawn.bPreCullCheck);
		}
	}
}
