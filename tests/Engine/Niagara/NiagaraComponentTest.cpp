/*
 * Tests the Niagara component and its spawn library: named user parameters, asset changes,
 * activation states, instance controllers, lifetimes, bounds, registration and recorded spawns.
 * Most cases use a bare component in the transient package and, where time matters, step it by
 * hand with TickSimulation, so each change of state has one visible cause. The last two create a
 * world, and one of them lets the world's tick drive the component. The states run from Disabled
 * without an instance to Active, then Inactive while completing, then Complete.
 */
#include "DuskvaleTestWorld.h"
#include <gtest/gtest.h>

#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "NiagaraSystemInstanceController.h"
#include "UObject/Package.h"

// These cases read the layer's records, which the base test world switches on.
namespace
{
	class NiagaraComponentTest : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	// The system is created on the spot and not loaded, so the name is a label that needs no asset
	// behind it.
	UNiagaraSystem* MakeSystem(const TCHAR* Name)
	{
		return NewObject<UNiagaraSystem>(GetTransientPackage(), FName(Name));
	}

	UNiagaraComponent* MakeComponent(UNiagaraSystem* System)
	{
		// Without an owning actor or registration the component is not ticked by a world, so tests
		// have to advance it themselves.
		UNiagaraComponent* Component = NewObject<UNiagaraComponent>(GetTransientPackage());
		Component->SetAsset(System);
		return Component;
	}
} // namespace

TEST_F(NiagaraComponentTest, UserParametersAreTypedByNameWithReadBack)
{
	UNiagaraComponent* Component = MakeComponent(MakeSystem(TEXT("NS_Splat")));
	UTexture2D* Texture = UTexture2D::CreateTransient(2, 2);
	UMaterialInstanceDynamic* Material = UMaterialInstanceDynamic::Create(nullptr, nullptr);

	Component->SetVariableInt(TEXT("SplatCount"), 4096);
	Component->SetVariableFloat(TEXT("DirectionalStrength"), 0.75f);
	Component->SetVariableBool(TEXT("bSprite"), true);
	Component->SetVariableVec3(TEXT("LightDirection"), FVector(0.0, 0.6, -0.8));
	Component->SetVariableLinearColor(TEXT("User.BaseColor"), FLinearColor(1.f, 0.f, 0.f, 1.f));
	Component->SetVariableTexture(TEXT("T_Pos"), Texture);
	Component->SetVariableMaterial(TEXT("Material"), Material);
	// This form of setter writes to the same set of parameters as the others, which HasVariable
	// confirms below.
	Component->SetNiagaraVariableFloat(TEXT("PointCloudScale"), 2.f);

	int32 Count = 0;
	EXPECT_TRUE(Component->GetVariableInt(TEXT("SplatCount"), Count));
	EXPECT_EQ(Count, 4096);
	float Strength = 0.f;
	EXPECT_TRUE(Component->GetVariableFloat(TEXT("DirectionalStrength"), Strength));
	EXPECT_FLOAT_EQ(Strength, 0.75f);
	// A parameter keeps the type it was written with; reading it as another type fails and does
	// not convert the value.
	EXPECT_FALSE(Component->GetVariableInt(TEXT("DirectionalStrength"), Count)); // written as a float
	bool bSprite = false;
	EXPECT_TRUE(Component->GetVariableBool(TEXT("bSprite"), bSprite));
	EXPECT_TRUE(bSprite);
	FVector Direction;
	EXPECT_TRUE(Component->GetVariableVec3(TEXT("LightDirection"), Direction));
	EXPECT_EQ(Direction, FVector(0.0, 0.6, -0.8));
	FLinearColor Color;
	EXPECT_TRUE(Component->GetVariableLinearColor(TEXT("BaseColor"), Color)); // the namespace is dropped
	EXPECT_EQ(Color, FLinearColor(1.f, 0.f, 0.f, 1.f));
	UTexture* BoundTexture = nullptr;
	EXPECT_TRUE(Component->GetVariableTexture(TEXT("T_Pos"), BoundTexture));
	EXPECT_EQ(BoundTexture, Texture);
	UMaterialInterface* BoundMaterial = nullptr;
	EXPECT_TRUE(Component->GetVariableMaterial(TEXT("Material"), BoundMaterial));
	EXPECT_EQ(BoundMaterial, Material);
	EXPECT_TRUE(Component->HasVariable(TEXT("PointCloudScale")));
	EXPECT_FALSE(Component->HasVariable(TEXT("T_Rotation")));

	// A second write to the same name raises its count to 2, even though only the latest value is
	// kept. A name that was never written has a count of 0.
	Component->SetVariableFloat(TEXT("DirectionalStrength"), 0.f);
	EXPECT_EQ(Component->GetVariableWriteCount(TEXT("DirectionalStrength")), 2);
	EXPECT_EQ(Component->GetVariableWriteCount(TEXT("T_Rotation")), 0);
	const FNiagaraVariableWrite* Last = Component->GetVariableWriteLog().Last();
	ASSERT_NE(Last, nullptr);
	EXPECT_EQ(Last->Name, FName(TEXT("DirectionalStrength")));
	EXPECT_EQ(Last->Value.Type, ENiagaraUserParameterType::Float);
}

TEST_F(NiagaraComponentTest, SetAssetResetsOverridesOnlyForANewAssetWhenAsked)
{
	UNiagaraSystem* First = MakeSystem(TEXT("NS_Splat"));
	UNiagaraSystem* Second = MakeSystem(TEXT("NS_PC_Points"));
	UNiagaraComponent* Component = MakeComponent(First);
	Component->SetVariableInt(TEXT("SplatCount"), 10);

	Component->SetAsset(First); // the same asset changes nothing
	EXPECT_TRUE(Component->HasVariable(TEXT("SplatCount")));

	// The second argument decides what happens to the overrides when the asset really changes:
	// false carries SplatCount over to the new system, while true, in the next step, clears it.
	Component->SetAsset(Second, false);
	EXPECT_TRUE(Component->HasVariable(TEXT("SplatCount")));
	EXPECT_EQ(Component->GetAsset(), Second);

	Component->SetAsset(First, true);
	EXPECT_FALSE(Component->HasVariable(TEXT("SplatCount")));
	EXPECT_EQ(Component->GetVariableWriteCount(TEXT("SplatCount")), 1); // the history stays
}

// The activation model the chunk mirror is built on, one row per step from a fresh component with an asset.
TEST_F(NiagaraComponentTest, ActivationModel)
{
	enum class EStep
	{
		Activate,
		ActivateReset,
		Deactivate,
		DeactivateImmediate,
		Tick,
		ClearAsset,
	};
	// One step and what has to hold right after it.
	struct FRow
	{
		EStep Step;
		bool bActive;
		bool bInstance;
		ENiagaraExecutionState State;
		// A running total over all rows so far, not a mark for this row alone.
		int32 Finished;
	};
	// One component walks through all the rows in order, so each row starts from the state the
	// previous one left. Adding, removing or moving a row can change what the later ones should
	// expect.
	const FRow Rows[] = {
		{EStep::Tick, false, false, ENiagaraExecutionState::Disabled, 0},
		{EStep::Activate, true, true, ENiagaraExecutionState::Active, 0},
		{EStep::Tick, true, true, ENiagaraExecutionState::Active, 0},
		{EStep::Deactivate, false, true, ENiagaraExecutionState::Inactive, 0}, // completing
		{EStep::Deactivate, false, true, ENiagaraExecutionState::Inactive, 0},
		{EStep::Tick, false, true, ENiagaraExecutionState::Complete, 1}, // the tick completes it
		{EStep::Tick, false, true, ENiagaraExecutionState::Complete, 1},
		{EStep::Activate, true, true, ENiagaraExecutionState::Active, 1}, // restarts without reset
		{EStep::DeactivateImmediate, false, true, ENiagaraExecutionState::Complete, 2},
		{EStep::DeactivateImmediate, false, true, ENiagaraExecutionState::Complete, 2},
		{EStep::ActivateReset, true, true, ENiagaraExecutionState::Active, 2},
		{EStep::Deactivate, false, true, ENiagaraExecutionState::Inactive, 2},
		{EStep::DeactivateImmediate, false, true, ENiagaraExecutionState::Complete, 3},
		{EStep::Activate, true, true, ENiagaraExecutionState::Active, 3},
		{EStep::ClearAsset, false, false, ENiagaraExecutionState::Disabled, 3},
		{EStep::Activate, false, false, ENiagaraExecutionState::Disabled, 3}, // no asset: nothing happens
	};

	UNiagaraComponent* Component = MakeComponent(MakeSystem(TEXT("NS_Splat")));
	int32 Finished = 0;
	// Completions are counted through the execution state changes the rows walk through.
	ENiagaraExecutionState Previous = Component->GetExecutionState();
	int32 RowIndex = 0;
	for (const FRow& Row : Rows)
	{
		switch (Row.Step)
		{
			case EStep::Activate:
				Component->Activate(false);
				break;
			case EStep::ActivateReset:
				Component->Activate(true);
				break;
			case EStep::Deactivate:
				Component->Deactivate();
				break;
			case EStep::DeactivateImmediate:
				Component->DeactivateImmediate();
				break;
			case EStep::Tick:
				Component->TickSimulation(1.f / 60.f);
				break;
			case EStep::ClearAsset:
				// Clearing the asset also removes the instance. The state goes from Active
				// straight to Disabled without passing Complete, so the total stays at 3.
				Component->SetAsset(nullptr);
				break;
		}
		const ENiagaraExecutionState Current = Component->GetExecutionState();
		// Only the change into Complete counts. Rows 5 and 6, counted from 0, both end in
		// Complete, but only row 5 comes from Inactive and adds one; without the check on Previous
		// the second tick would be counted too.
		if (Current == ENiagaraExecutionState::Complete && Previous != ENiagaraExecutionState::Complete)
		{
			++Finished;
		}
		Previous = Current;
		// All rows share these checks, so the row index is printed with a failure to show which
		// step went wrong.
		EXPECT_EQ(Component->IsActive(), Row.bActive) << RowIndex;
		EXPECT_EQ(Component->HasSystemInstance(), Row.bInstance) << RowIndex;
		EXPECT_EQ(Component->GetSystemInstanceController().IsValid(), Row.bInstance) << RowIndex;
		EXPECT_EQ(Current, Row.State) << RowIndex;
		EXPECT_EQ(Finished, Row.Finished) << RowIndex;
		++RowIndex;
	}
}

// The engine's const getter hands out the read-only controller; a controller kept past its instance answers Disabled
// and never reaches the instance the component makes next.
TEST_F(NiagaraComponentTest, TheInstanceControllerFollowsItsInstanceOnly)
{
	UNiagaraComponent* Component = MakeComponent(MakeSystem(TEXT("NS_Splat")));
	// The pointer to const is what selects the const overload of the getter; a call through
	// Component would pick the other one.
	const UNiagaraComponent* ReadOnly = Component;
	EXPECT_FALSE(ReadOnly->GetSystemInstanceController().IsValid());

	Component->Activate(false);
	const FNiagaraSystemInstanceControllerConstPtr Controller = ReadOnly->GetSystemInstanceController();
	ASSERT_TRUE(Controller.IsValid());
	EXPECT_EQ(Controller->GetActualExecutionState(), ENiagaraExecutionState::Active);
	// Deactivate only begins the end: the instance reports Inactive until the next tick takes it
	// to Complete.
	Component->Deactivate();
	EXPECT_EQ(Controller->GetActualExecutionState(), ENiagaraExecutionState::Inactive);
	EXPECT_EQ(Controller->GetRequestedExecutionState(), ENiagaraExecutionState::Inactive);
	Component->TickSimulation(1.f / 60.f);
	EXPECT_EQ(Controller->GetActualExecutionState(), ENiagaraExecutionState::Complete);
	// Restarting a completed instance keeps its controller.
	Component->Activate(false);
	EXPECT_EQ(ReadOnly->GetSystemInstanceController(), Controller);

	// Unlike the restart above, this replaces the instance. The component then hands out a
	// different controller, which is Active without another call to Activate.
	Component->ReinitializeSystem();
	EXPECT_NE(ReadOnly->GetSystemInstanceController(), Controller);
	EXPECT_EQ(Controller->GetActualExecutionState(), ENiagaraExecutionState::Disabled);
	EXPECT_EQ(ReadOnly->GetSystemInstanceController()->GetActualExecutionState(), ENiagaraExecutionState::Active);
}

TEST_F(NiagaraComponentTest, ALifetimeCompletesTheSystemAndAutoDestroyRemovesIt)
{
	UNiagaraSystem* OneShot = MakeSystem(TEXT("NS_Impact"));
	// The two ticks of 0.25 s add up to exactly this lifetime. These values have exact binary
	// forms, so the second tick reaches the limit without a rounding error.
	OneShot->SystemLifetime = 0.5f;
	UNiagaraComponent* Component = MakeComponent(OneShot);
	Component->SetAutoDestroy(true);
	Component->Activate(true);
	Component->TickSimulation(0.25f);
	EXPECT_TRUE(Component->IsActive());
	Component->TickSimulation(0.25f);
	EXPECT_FALSE(Component->IsActive());
	EXPECT_EQ(Component->GetExecutionState(), ENiagaraExecutionState::Complete);
	// The component destroyed itself on completion, within the second tick. The pointer can still
	// be asked for its state just above, but IsValid now says no.
	EXPECT_FALSE(IsValid(Component));
}

TEST_F(NiagaraComponentTest, FixedBoundsFromTheComponentOrTheAsset)
{
	UNiagaraSystem* System = MakeSystem(TEXT("NS_Splat"));
	UNiagaraComponent* Component = MakeComponent(System);
	// With no override and no fixed bounds on the asset, the box comes back marked as invalid, so
	// callers have to check IsValid before using it.
	EXPECT_FALSE(Component->GetSystemFixedBounds().IsValid);

	// Set after the component received the asset and still effective, so the component reads the
	// asset's bounds when asked and keeps no early copy.
	System->bFixedBounds = true;
	EXPECT_EQ(Component->GetSystemFixedBounds(), System->FixedBounds);

	const FBox Local(FVector(-1e7, -1e7, -1e7), FVector(1e7 + 10.0, 1e7 + 10.0, 1e7 + 10.0));
	Component->SetSystemFixedBounds(Local);
	EXPECT_TRUE(Component->HasSystemFixedBoundsOverride());
	EXPECT_EQ(Component->GetSystemFixedBounds(), Local);

	// Clearing the override uncovers the asset's bounds again; it does not leave the component
	// without any.
	Component->ClearSystemFixedBounds();
	EXPECT_FALSE(Component->HasSystemFixedBoundsOverride());
	EXPECT_EQ(Component->GetSystemFixedBounds(), System->FixedBounds);
}

TEST_F(NiagaraComponentTest, RegistrationWithAutoActivateActivatesAndTicksComplete)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	AActor* Owner = World->SpawnActor<AActor>();
	// Play has begun before the components are made, so the checks below show what registration
	// itself sets off.
	World->BeginPlay();

	UNiagaraComponent* Auto = NewObject<UNiagaraComponent>(Owner, FName(TEXT("GSNiagaraComponent_Chunk01")));
	Auto->SetAsset(MakeSystem(TEXT("NS_Splat")));
	UNiagaraComponent* Manual = NewObject<UNiagaraComponent>(Owner, FName(TEXT("PCNiagaraComponent_Chunk01")));
	// Activating on registration is the default, as Auto shows without asking for it, so only this
	// component has to opt out, and it does so before it is registered.
	Manual->SetAutoActivate(false);
	Manual->SetAsset(MakeSystem(TEXT("NS_PC")));
	EXPECT_FALSE(Auto->IsActive());

	Auto->RegisterComponent();
	Manual->RegisterComponent();
	EXPECT_TRUE(Auto->IsActive());
	EXPECT_EQ(Auto->GetExecutionState(), ENiagaraExecutionState::Active);
	EXPECT_FALSE(Manual->IsActive());
	EXPECT_FALSE(Manual->HasSystemInstance());

	// Deactivate switches the tick off in the base component; completing must still get its tick.
	Auto->Deactivate();
	// Here the world has to reach the component through its own tick, as nothing in this test
	// calls TickSimulation.
	World->Tick(LEVELTICK_All, 1.f / 60.f);
	World->Tick(LEVELTICK_All, 1.f / 60.f);
	EXPECT_EQ(Auto->GetExecutionState(), ENiagaraExecutionState::Complete);
}

TEST_F(NiagaraComponentTest, SpawnSystemAtLocationIsRecordedAndReturnsAPlacedComponent)
{
	// The spawn records are static and outlast a single test, so they are emptied first for the
	// count of 2 below to hold.
	UNiagaraFunctionLibrary::ResetSpawnRecords();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	AActor* Context = World->SpawnActor<AActor>();
	UNiagaraSystem* Blood = MakeSystem(TEXT("NS_Impact_Wood"));

	// The actor only leads to the world in which to spawn. The two flags after the scale are auto
	// destroy and auto activate, and the latter is why the component is active without a further
	// call.
	UNiagaraComponent* Spawned = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
		Context, Blood, FVector(10.0, 20.0, 30.0), FRotator(0.0, 90.0, 0.0), FVector(2.0, 2.0, 2.0), true, true,
		ENCPoolMethod::AutoRelease, true);
	ASSERT_NE(Spawned, nullptr);
	EXPECT_EQ(Spawned->GetAsset(), Blood);
	EXPECT_TRUE(Spawned->IsActive());
	EXPECT_TRUE(Spawned->GetComponentLocation().Equals(FVector(10.0, 20.0, 30.0), 1e-9));
	// A null system spawns nothing, yet the request is still recorded with an empty component,
	// which gives the second record checked below.
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(Context, nullptr, FVector(0.0, 0.0, 0.0)), nullptr);

	const TRenderRecordLog<FNiagaraSpawnRecord>& Records = UNiagaraFunctionLibrary::GetSpawnRecords();
	ASSERT_EQ(Records.Num(), 2);
	EXPECT_EQ(Records[0].Component.Get(), Spawned);
	EXPECT_EQ(Records[0].PoolingMethod, ENCPoolMethod::AutoRelease);
	EXPECT_EQ(Records[0].Scale, FVector(2.0, 2.0, 2.0));
	EXPECT_EQ(Records[1].Component.Get(), nullptr);
}
