/*
 * Checks how a splat actor keeps one clone of its splat component and one of its point-cloud
 * component per additional chunk. The chunk list is filled in the spawn callback or changed later,
 * and construction then brings the clone arrays in line with it, so a changed list has no effect
 * on the clones until OnConstruction runs again. BeginPlay only pushes data to the clones it
 * finds. After that the tick copies activity and visibility from each main component to its
 * clones, which is why tests that change a main component advance at least one frame before they
 * look at a clone.
 */
#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "Engine/World.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"

namespace
{
	void SetChunkCount(ATKVBaseActor& Actor, int32 Count)
	{
		// Growing adds default chunks and shrinking drops the tail. The clones stay as they are
		// until the next construction.
		Actor.AdditionalChunks.SetNum(Count);
	}

	int32 CountNiagaraComponents(const ATKVBaseActor* Actor)
	{
		TArray<UNiagaraComponent*> Components;
		Actor->GetComponents(Components);
		int32 Live = 0;
		for (const UNiagaraComponent* Component : Components)
		{
			// A destroyed component can still be reachable for a while, so only valid ones are
			// counted.
			Live += IsValid(Component) ? 1 : 0;
		}
		return Live;
	}
} // namespace

TEST_F(FSplatWorldTest, NoChunksMeansNoClones)
{
	const ATKVBaseActor* Actor = SpawnSplat();
	EXPECT_EQ(Actor->ChunkGSComponents.Num(), 0);
	EXPECT_EQ(Actor->ChunkPCComponents.Num(), 0);
	EXPECT_EQ(Actor->GetInstanceComponents().Num(), 0);
	// The two main components are all that exist without chunks.
	EXPECT_EQ(CountNiagaraComponents(Actor), 2);
	// Ticking with empty clone arrays has to work too.
	Frames(3);
}

TEST_F(FSplatWorldTest, ClonesAreNamedInstanceComponentsOfTheirTemplates)
{
	const ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			SetChunkCount(A, 3);
			// Only the point-cloud template has auto-activation off, so the two roles expect
			// different values below and a clone that ignored its template would fail in one of
			// them.
			A.PCNiagaraComponent->SetAutoActivate(false);
		});
	ASSERT_EQ(Actor->ChunkGSComponents.Num(), 3);
	ASSERT_EQ(Actor->ChunkPCComponents.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		struct FRole
		{
			const UNiagaraComponent* Clone;
			const UNiagaraComponent* Template;
			const char* Base;
		};
		for (const FRole& Role :
			 {FRole{Actor->ChunkGSComponents[Index], Actor->GSNiagaraComponent, "GSNiagaraComponent"},
			  FRole{Actor->ChunkPCComponents[Index], Actor->PCNiagaraComponent, "PCNiagaraComponent"}})
		{
			const UNiagaraComponent* Clone = Role.Clone;
			ASSERT_NE(Clone, nullptr);
			// Names count from 1 while the arrays count from 0: the clone at index 0 ends in
			// _Chunk01, because the main component stands for slot 0.
			EXPECT_EQ(Clone->GetName(), FString::Printf(TEXT("%s_Chunk%02d"), Role.Base, Index + 1));
			EXPECT_EQ(Clone->CreationMethod, EComponentCreationMethod::Instance);
			EXPECT_EQ(Clone->GetAttachParent(), Role.Template);
			EXPECT_EQ(Clone->GetAttachSocketName(), NAME_None);
			EXPECT_EQ(Clone->GetAsset(), Role.Template->GetAsset());
			EXPECT_EQ(Clone->GetOuter(), Actor);
			EXPECT_EQ(Clone->GetOwner(), Actor);
			EXPECT_EQ(bool(Clone->bAutoActivate), bool(Role.Template->bAutoActivate));
			EXPECT_TRUE(Clone->IsRegistered());
			// The cast is needed only because the array holds non-const pointers; the component is
			// not changed.
			EXPECT_TRUE(Actor->GetInstanceComponents().Contains(const_cast<UNiagaraComponent*>(Clone)));
		}
	}
	// 2 main components plus 2 clones for each of 3 chunks gives 8.
	EXPECT_EQ(CountNiagaraComponents(Actor), 8);
}

TEST_F(FSplatWorldTest, TheHundredthCloneEndsInChunk100)
{
	const ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { SetChunkCount(A, 100); });
	ASSERT_EQ(Actor->ChunkGSComponents.Num(), 100);
	// The number is padded to at least two digits and never cut: index 8 gives 09, index 9 gives
	// 10 and index 99 gives 100.
	EXPECT_EQ(Actor->ChunkGSComponents[8]->GetName(), FString(TEXT("GSNiagaraComponent_Chunk09")));
	EXPECT_EQ(Actor->ChunkGSComponents[9]->GetName(), FString(TEXT("GSNiagaraComponent_Chunk10")));
	EXPECT_EQ(Actor->ChunkGSComponents[99]->GetName(), FString(TEXT("GSNiagaraComponent_Chunk100")));
	EXPECT_EQ(Actor->ChunkPCComponents[99]->GetName(), FString(TEXT("PCNiagaraComponent_Chunk100")));
}

TEST_F(FSplatWorldTest, ATemplateWithoutASystemLeavesAlignedNullsAndEveryConstructionRebuilds)
{
	ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			SetChunkCount(A, 2);
			A.PCNiagaraComponent->SetAsset(nullptr);
		});
	ASSERT_EQ(Actor->ChunkGSComponents.Num(), 2);
	ASSERT_EQ(Actor->ChunkPCComponents.Num(), 2);
	// The array still has one entry per chunk, so an index means the same chunk in both arrays
	// even when one role has no clones.
	EXPECT_EQ(Actor->ChunkPCComponents[0], nullptr);
	EXPECT_EQ(Actor->ChunkPCComponents[1], nullptr);
	UNiagaraComponent* FirstSplatClone = Actor->ChunkGSComponents[0];
	ASSERT_NE(FirstSplatClone, nullptr);

	// The count has not changed, but the null entries make the set incomplete, so this
	// construction replaces the splat clones as well instead of keeping them.
	Actor->OnConstruction(Actor->GetActorTransform());
	EXPECT_FALSE(IsValid(FirstSplatClone));
	ASSERT_EQ(Actor->ChunkGSComponents.Num(), 2);
	EXPECT_TRUE(IsValid(Actor->ChunkGSComponents[0]));
	EXPECT_NE(Actor->ChunkGSComponents[0], FirstSplatClone);
	// Only the two new splat clones are listed: the old ones were removed and null entries are not
	// added.
	EXPECT_EQ(Actor->GetInstanceComponents().Num(), 2);
	Frames(2);
}

TEST_F(FSplatWorldTest, ClonesFollowTheChunkListThroughShrinkAndGrow)
{
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { SetChunkCount(A, 3); });
	// This copies the pointers, not the components, so comparing the arrays later tells whether
	// the very same clones survived.
	const TArray<TObjectPtr<UNiagaraComponent>> Kept = Actor->ChunkGSComponents;

	// The same number again keeps every clone.
	Actor->OnConstruction(Actor->GetActorTransform());
	EXPECT_EQ(Actor->ChunkGSComponents, Kept);

	struct FStep
	{
		int32 Chunks;
	};
	// Starting from 3 chunks the steps shrink to 1, grow to 4, empty the list and fill it again
	// from nothing.
	for (const FStep& Step : {FStep{1}, FStep{4}, FStep{0}, FStep{2}})
	{
		SCOPED_TRACE(Step.Chunks);
		const TArray<TObjectPtr<UNiagaraComponent>> Before = Actor->ChunkGSComponents;
		SetChunkCount(*Actor, Step.Chunks);
		Actor->OnConstruction(Actor->GetActorTransform());
		ASSERT_EQ(Actor->ChunkGSComponents.Num(), Step.Chunks);
		ASSERT_EQ(Actor->ChunkPCComponents.Num(), Step.Chunks);
		for (const UNiagaraComponent* Old : Before)
		{
			// A change of count rebuilds the whole set. Going from 3 to 1 replaces even the clone
			// at index 0, whose chunk is still there.
			EXPECT_FALSE(IsValid(Old));
		}
		for (int32 Index = 0; Index < Step.Chunks; ++Index)
		{
			EXPECT_TRUE(IsValid(Actor->ChunkGSComponents[Index]));
			EXPECT_TRUE(IsValid(Actor->ChunkPCComponents[Index]));
			// Only the start of the name is compared, since a destroyed clone can hold on to its
			// exact name until garbage collection and the new one may then carry a suffix.
			EXPECT_TRUE(Actor->ChunkGSComponents[Index]->GetName().StartsWith(
				FString::Printf(TEXT("GSNiagaraComponent_Chunk%02d"), Index + 1)));
		}
		EXPECT_EQ(Actor->GetInstanceComponents().Num(), 2 * Step.Chunks);
		// For 4 chunks this is 8 clones plus the 2 main components, 10 in all.
		EXPECT_EQ(CountNiagaraComponents(Actor), 2 + 2 * Step.Chunks);
		Frame();
	}
}

TEST_F(FSplatWorldTest, ADestroyedCloneIsReplacedAtTheNextConstruction)
{
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { SetChunkCount(A, 2); });
	// The array keeps its length when a clone is destroyed this way, so comparing counts alone
	// would not notice the gap. Construction must check that each clone is still valid.
	Actor->ChunkPCComponents[1]->DestroyComponent();
	Actor->OnConstruction(Actor->GetActorTransform());
	for (int32 Index = 0; Index < 2; ++Index)
	{
		EXPECT_TRUE(IsValid(Actor->ChunkGSComponents[Index]));
		EXPECT_TRUE(IsValid(Actor->ChunkPCComponents[Index]));
	}
}

TEST_F(FSplatWorldTest, BeginPlayPushesChunksButNeverMakesClones)
{
	ATKVBaseActor* Actor = nullptr;
	// Play has not begun in this world, so construction and BeginPlay can be observed one after
	// the other.
	UWorld* Later = MakeWorld(EWorldType::Game);
	Actor = SpawnSplat([](ATKVBaseActor& A) { SetChunkCount(A, 2); }, Later);
	UNiagaraComponent* Clone = Actor->ChunkGSComponents[0];
	// Construction has already written this variable, so the count is taken as a base and exactly
	// one more write is expected from BeginPlay.
	const int32 WritesAtConstruction = Clone->GetVariableWriteCount(TEXT("SplatCount"));
	// A level whose chunk list grew after it was saved: play starts with the clones it has.
	SetChunkCount(*Actor, 3);
	Later->BeginPlay();
	// There are now three chunks but two clones: the third chunk gets none until a construction
	// runs.
	EXPECT_EQ(Actor->ChunkGSComponents.Num(), 2);
	EXPECT_EQ(Actor->ChunkGSComponents[0], Clone);
	EXPECT_EQ(Clone->GetVariableWriteCount(TEXT("SplatCount")), WritesAtConstruction + 1);
}

TEST_F(FSplatWorldTest, ClonesTakeTheTemplatesVisibilityAtConstruction)
{
	const ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			SetChunkCount(A, 1);
			// Each role is hidden by a different flag, so the checks below show that the two flags
			// are copied separately and do not stand in for each other.
			A.GSNiagaraComponent->SetVisibility(false);
			A.PCNiagaraComponent->SetHiddenInGame(true);
		});
	EXPECT_FALSE(Actor->ChunkGSComponents[0]->GetVisibleFlag());
	EXPECT_FALSE(Actor->ChunkGSComponents[0]->bHiddenInGame);
	EXPECT_TRUE(Actor->ChunkPCComponents[0]->GetVisibleFlag());
	EXPECT_TRUE(Actor->ChunkPCComponents[0]->bHiddenInGame);
}

TEST_F(FSplatWorldTest, TheTickMirrorsTheMainComponentsOntoTheirClones)
{
	enum class EExpect
	{
		Active,
		Inactive
	};
	struct FRow
	{
		const char* Name;
		// Applied after the actor has spawned with everything active, so the result comes from the
		// ticks that follow and not from construction.
		TFunction<void(ATKVBaseActor&)> Change;
		int32 Ticks;
		EExpect Clone0;
		bool bClone0Visible;
		bool bClone0HiddenInGame;
		bool bClone1Visible;
	};
	// The rows act on the point-cloud side only. Managed means registered with the scalability
	// manager. Deactivate lets the system finish, so the tick count decides the result: after 1
	// tick the clones still run, after 3 they have stopped. DeactivateImmediate needs no such
	// wait.
	const FRow Rows[] = {
		{"steady", [](ATKVBaseActor&) {}, 1, EExpect::Active, true, false, true},
		{"an unmanaged main still completing keeps its clones running",
		 [](ATKVBaseActor& A) { A.PCNiagaraComponent->Deactivate(); }, 1, EExpect::Active, true, false, true},
		{"an unmanaged main that completed stops its clones",
		 [](ATKVBaseActor& A) { A.PCNiagaraComponent->Deactivate(); }, 3, EExpect::Inactive, true, false, true},
		{"an immediately stopped main stops its clones",
		 [](ATKVBaseActor& A) { A.PCNiagaraComponent->DeactivateImmediate(); }, 1, EExpect::Inactive, true, false,
		 true},
		{"a managed main that is inactive leaves the clones alone",
		 [](ATKVBaseActor& A)
		 {
			 // Registration comes first, so that the main component is already managed when it
			 // goes inactive. Otherwise the tick would take the stop as meant for the clones too.
			 A.PCNiagaraComponent->SetRegisteredWithScalabilityManager(true);
			 A.PCNiagaraComponent->DeactivateImmediate();
		 },
		 2, EExpect::Active, true, false, true},
		{"a stopped clone restarts with an active main",
		 [](ATKVBaseActor& A) { A.ChunkPCComponents[0]->DeactivateImmediate(); }, 1, EExpect::Active, true, false,
		 true},
		{"a stopped clone that the manager culls stays stopped",
		 [](ATKVBaseActor& A)
		 {
			 // Here it is the clone that is managed, and the tick must not restart it although the
			 // main component is active.
			 A.ChunkPCComponents[0]->SetRegisteredWithScalabilityManager(true);
			 A.ChunkPCComponents[0]->DeactivateImmediate();
		 },
		 2, EExpect::Inactive, true, false, true},
		{"background chunks are hidden while asked", [](ATKVBaseActor& A) { A.bHideBackgroundChunks = true; }, 1,
		 EExpect::Active, true, false, false},
		{"an invisible main hides every clone", [](ATKVBaseActor& A) { A.PCNiagaraComponent->SetVisibleFlag(false); },
		 1, EExpect::Active, false, false, false},
		{"hidden in game follows the main", [](ATKVBaseActor& A) { A.PCNiagaraComponent->bHiddenInGame = true; }, 1,
		 EExpect::Active, true, true, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		// Every row gets a fresh actor, because registration and visibility changes would
		// otherwise carry over into the next one.
		ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
		ASSERT_EQ(Actor->ChunkPCComponents.Num(), 2);
		// Both must be running at the start, or the rows that expect an inactive clone would pass
		// without any mirroring.
		ASSERT_TRUE(Actor->PCNiagaraComponent->IsActive());
		ASSERT_TRUE(Actor->ChunkPCComponents[0]->IsActive());
		Row.Change(*Actor);
		Frames(Row.Ticks);
		const UNiagaraComponent* Clone0 = Actor->ChunkPCComponents[0];
		const UNiagaraComponent* Clone1 = Actor->ChunkPCComponents[1];
		EXPECT_EQ(Clone0->IsActive(), Row.Clone0 == EExpect::Active);
		EXPECT_EQ(Clone0->GetVisibleFlag(), Row.bClone0Visible);
		EXPECT_EQ(bool(Clone0->bHiddenInGame), Row.bClone0HiddenInGame);
		EXPECT_EQ(Clone1->GetVisibleFlag(), Row.bClone1Visible);
		Actor->Destroy();
	}
}

TEST_F(FSplatWorldTest, AReactivatedMainRestartsItsClonesWithoutReset)
{
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
	Actor->GSNiagaraComponent->DeactivateImmediate();
	// Stop and restart each need their own frame: the clones learn of a change only in the tick,
	// and without this one they would never have stopped.
	Frame();
	ASSERT_FALSE(Actor->ChunkGSComponents[0]->IsActive());
	Actor->GSNiagaraComponent->Activate(false);
	Frame();
	EXPECT_TRUE(Actor->ChunkGSComponents[0]->IsActive());
	EXPECT_TRUE(Actor->ChunkGSComponents[1]->IsActive());
}

TEST_F(FSplatWorldTest, BackgroundChunksShowAgainWhenNoLongerHidden)
{
	ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { AddTwoChunks(A); });
	Actor->bHideBackgroundChunks = true;
	Frame();
	EXPECT_TRUE(Actor->ChunkGSComponents[0]->GetVisibleFlag());
	// Of the two chunks that AddTwoChunks makes, only the second reacts to the flag.
	EXPECT_FALSE(Actor->ChunkGSComponents[1]->GetVisibleFlag());
	Actor->bHideBackgroundChunks = false;
	Frame();
	EXPECT_TRUE(Actor->ChunkGSComponents[1]->GetVisibleFlag());
}
