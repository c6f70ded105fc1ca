/*
 * Checks the life of objects: what constructors can see, how default subobjects and class default
 * objects are built, how names stay unique, and when weak pointers and arena slots let go of an
 * object. The tests build small trees of packages, objects and subobjects, then query them by
 * name, outer, flag and cast. Objects live in an arena shared by the process, so the fixture
 * resets around each test, and checks on running totals compare with a value taken just before.
 */
#include "ReflectionTestTypes.h"

#include "UObject/Class.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "Headless/ProcessCaches.h"
#include "UObject/UObjectHash.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	class ObjectTest : public testing::Test
	{
	protected:
		void SetUp() override { FProcessCaches::ResetAll(); }
		void TearDown() override { FProcessCaches::ResetAll(); }
	};
} // namespace

TEST_F(ObjectTest, ConstructorsSeeTheirNameOuterAndClass)
{
	UPackage* Outer = CreatePackage(TEXT("/Game/Tests/ConstructorContext"));
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>(Outer, TEXT("Named"));
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Object->NameSeenInConstructor, TEXT("Named"));
	EXPECT_EQ(Object->OuterSeenInConstructor, Outer);
	// The most derived class answers already in the base constructor.
	EXPECT_EQ(Object->ClassSeenInConstructor, UReflectionTestChild::StaticClass());
	EXPECT_EQ(Object->GetWorld(), nullptr);

	// The default subobject has the object as outer, also while it is constructed.
	ASSERT_NE(Object->Part, nullptr);
	EXPECT_EQ(Object->Part->GetOuter(), Object);
	EXPECT_EQ(Object->Part->GetName(), TEXT("Part"));
	// Recorded while the part was being built, so the owner must have its name before its
	// subobjects are created.
	EXPECT_EQ(Object->Part->OuterNameInConstructor, TEXT("Named"));
	EXPECT_FALSE(Object->Part->bOuterWasTemplate);
	EXPECT_TRUE(Object->Part->HasAnyFlags(RF_DefaultSubObject));
	EXPECT_EQ(Object->GetDefaultSubobjectByName(FName(TEXT("Part"))), Object->Part);
	// A dot separates package and object, a colon object and subobject; the same text leads
	// StaticFindObject back to the part.
	EXPECT_EQ(Object->Part->GetPathName(), TEXT("/Game/Tests/ConstructorContext.Named:Part"));
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Tests/ConstructorContext.Named:Part")), Object->Part);
}

TEST_F(ObjectTest, ClassDefaultObjectsGetTheirSubobjectsToo)
{
	const UReflectionTestChild* Default = GetDefault<UReflectionTestChild>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_TRUE(Default->IsTemplate());
	EXPECT_EQ(Default->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Default->GetWorld(), nullptr);
	EXPECT_EQ(UReflectionTestChild::StaticClass()->GetDefaultObject(), Default);
	ASSERT_NE(Default->Part, nullptr);
	EXPECT_EQ(Default->Part->GetOuter(), Default);
	// HasAllFlags needs both bits: a part inside a class default object is a template as well as a
	// default subobject.
	EXPECT_TRUE(Default->Part->HasAllFlags(RF_ArchetypeObject | RF_DefaultSubObject));
	EXPECT_TRUE(Default->Part->bOuterWasTemplate);

	UReflectionTestChild* Instance = NewObject<UReflectionTestChild>();
	// Each instance owns its part. Sharing the default object's part would let a change to one
	// instance reach the template.
	EXPECT_NE(Instance->Part, Default->Part);
	EXPECT_FALSE(Instance->IsTemplate());
	// Class default objects and classes cannot be destroyed.
	GetMutableDefault<UReflectionTestChild>()->MarkAsGarbage();
	EXPECT_TRUE(IsValid(Default));
}

TEST_F(ObjectTest, InitializerConstructorsCanReplaceADefaultSubobjectClass)
{
	UReflectionTestInitializer* Plain = NewObject<UReflectionTestInitializer>();
	ASSERT_NE(Plain->Part, nullptr);
	EXPECT_EQ(Plain->Part->GetClass(), UReflectionTestPart::StaticClass());
	UReflectionTestInitializerChild* Child = NewObject<UReflectionTestInitializerChild>();
	ASSERT_NE(Child->Part, nullptr);
	// The replacement changes the class Part is made from, not its place: it fills the same member
	// and has the child as outer.
	EXPECT_EQ(Child->Part->GetClass(), UReflectionTestPartChild::StaticClass());
	EXPECT_EQ(Child->Part->GetOuter(), Child);
}

TEST_F(ObjectTest, UniqueNamesKeepAFreeNameAndSuffixOnlyOnACollision)
{
	UPackage* Outer = CreatePackage(TEXT("/Game/Tests/UniqueNames"));
	UPackage* OtherOuter = CreatePackage(TEXT("/Game/Tests/UniqueNamesOther"));
	UClass* Class = UReflectionTestBase::StaticClass();
	// A free name comes back as given, digits included.
	EXPECT_EQ(MakeUniqueObjectName(Outer, Class, FName(TEXT("Actor_Chunk01"))), FName(TEXT("Actor_Chunk01")));

	UReflectionTestBase* First = NewObject<UReflectionTestBase>(Outer, TEXT("Thing"));
	EXPECT_EQ(First->GetName(), TEXT("Thing"));
	const FName Suffixed = MakeUniqueObjectName(Outer, Class, FName(TEXT("Thing")));
	EXPECT_NE(Suffixed, FName(TEXT("Thing")));
	EXPECT_TRUE(Suffixed.ToString().StartsWith(TEXT("Thing_")));
	// The same name under another outer is free.
	EXPECT_EQ(MakeUniqueObjectName(OtherOuter, Class, FName(TEXT("Thing"))), FName(TEXT("Thing")));

	// A colliding name given to NewObject is made unique the same way; names compare without case.
	UReflectionTestBase* Second = NewObject<UReflectionTestBase>(Outer, TEXT("THING"));
	EXPECT_NE(Second->GetFName(), First->GetFName());
	EXPECT_TRUE(Second->GetName().StartsWith(TEXT("THING_"), ESearchCase::IgnoreCase));
	// Finding the first object under yet another casing shows that the second was renamed and does
	// not hide it.
	EXPECT_EQ(FindObject<UReflectionTestBase>(Outer, TEXT("thing")), First);

	// Without a name: "ClassName_N", all different.
	UReflectionTestBase* A = NewObject<UReflectionTestBase>(Outer);
	UReflectionTestBase* B = NewObject<UReflectionTestBase>(Outer);
	EXPECT_TRUE(A->GetName().StartsWith(TEXT("ReflectionTestBase_")));
	EXPECT_NE(A->GetFName(), B->GetFName());
	// A garbage object's name is free again.
	First->MarkAsGarbage();
	EXPECT_EQ(MakeUniqueObjectName(Outer, Class, FName(TEXT("Thing"))), FName(TEXT("Thing")));
}

TEST_F(ObjectTest, WeakPointersGoNullOnGarbageAndNeverSeeAReusedSlot)
{
	// The transient package exists before the slots are freed, so that it cannot take one of them.
	ASSERT_NE(GetTransientPackage(), nullptr);
	UPackage* World = CreatePackage(TEXT("/Game/Tests/WeakWorld"));
	UReflectionTestBase* Object = NewObject<UReflectionTestBase>(World, TEXT("Weakly"));
	TWeakObjectPtr<UReflectionTestBase> Weak(Object);
	TWeakObjectPtr<UObject> Untyped = Weak;
	EXPECT_TRUE(Weak.IsValid());
	EXPECT_EQ(Weak.Get(), Object);
	EXPECT_EQ(Untyped, Weak);

	Object->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Object));
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_TRUE(Weak.IsStale());
	// Passing true also accepts garbage: a marked object keeps its memory until it is reclaimed.
	EXPECT_EQ(Weak.Get(true), Object);
	// Still findable as memory, not as a live object.
	EXPECT_EQ(FindObject<UReflectionTestBase>(World, TEXT("Weakly")), nullptr);
	// Marking can be undone until the reclaim, and the same weak pointer then works again.
	Object->ClearGarbage();
	EXPECT_EQ(Weak.Get(), Object);

	// Read now, because Object must not be touched after the reclaim.
	const int32 Slot = Object->GetUniqueID();
	const int32 DestroyedBefore = UReflectionTestBase::NumBeginDestroy;
	// Two objects go: Weakly and the package World itself, which is included by default.
	// NumBeginDestroy rises by only one, for Weakly.
	EXPECT_EQ(FObjectArena::ReclaimObjectsWithin(World), 2);
	EXPECT_EQ(UReflectionTestBase::NumBeginDestroy, DestroyedBefore + 1);
	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_TRUE(FObjectArena::Validate());

	// New objects take the freed slots; the weak pointer still resolves to nothing.
	UReflectionTestBase* Reused = nullptr;
	// More than one slot was freed and the order of reuse is not assumed, so up to 8 objects are
	// made until one lands in the old slot. Without such an object the checks below would prove
	// nothing, hence the ASSERT.
	for (int32 Attempt = 0; Attempt < 8 && !Reused; ++Attempt)
	{
		UReflectionTestBase* Candidate = NewObject<UReflectionTestBase>();
		Reused = Candidate->GetUniqueID() == Slot ? Candidate : nullptr;
	}
	ASSERT_NE(Reused, nullptr);
	// Same slot, different object: a weak pointer that compared the slot alone would now return
	// Reused.
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_EQ(Weak.Get(true), nullptr);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(TWeakObjectPtr<UReflectionTestBase>(Reused).IsValid());
}

TEST_F(ObjectTest, ReclaimingAWorldFreesOnlyWhatIsInsideIt)
{
	UPackage* World = CreatePackage(TEXT("/Game/Tests/ReclaimWorld"));
	UReflectionTestChild* Inside = NewObject<UReflectionTestChild>(World, TEXT("Inside"));
	UReflectionTestBase* Nested = NewObject<UReflectionTestBase>(Inside, TEXT("Nested"));
	UReflectionTestBase* Outside = NewObject<UReflectionTestBase>(GetTransientPackage(), TEXT("Outside"));
	TArray<UObject*> Children;
	// Nested objects are included by default and appear here in the order they were made: Inside,
	// the Part its construction created, then Nested. With false below, only the direct child
	// Inside is left.
	GetObjectsWithOuter(World, Children);
	ASSERT_EQ(Children.Num(), 3);
	EXPECT_EQ(Children[0], Inside);
	EXPECT_EQ(Children[1], Inside->Part);
	EXPECT_EQ(Children[2], Nested);
	Children.Reset();
	GetObjectsWithOuter(World, Children, false);
	EXPECT_EQ(Children.Num(), 1);

	TWeakObjectPtr<UObject> WeakNested(Nested);
	TWeakObjectPtr<UObject> WeakOutside(Outside);
	const int32 Before = FObjectArena::GetObjectCount();
	// False spares World itself, so the 3 freed objects are the ones listed above.
	EXPECT_EQ(FObjectArena::ReclaimObjectsWithin(World, false), 3);
	EXPECT_EQ(FObjectArena::GetObjectCount(), Before - 3);
	EXPECT_FALSE(WeakNested.IsValid());
	EXPECT_TRUE(WeakOutside.IsValid());
	EXPECT_TRUE(IsValid(World));
	EXPECT_TRUE(FObjectArena::Validate());
}

TEST_F(ObjectTest, CastsAndClassReferencesFollowTheClassChain)
{
	UReflectionTestChild* Child = NewObject<UReflectionTestChild>();
	UObject* AsObject = Child;
	EXPECT_EQ(Cast<UReflectionTestBase>(AsObject), Child);
	EXPECT_EQ(Cast<UReflectionTestPart>(AsObject), nullptr);
	// The cast gives the null a type, since a bare nullptr offers no object type to deduce.
	EXPECT_EQ(Cast<UReflectionTestBase>(static_cast<UObject*>(nullptr)), nullptr);
	// ExactCast wants the very same class, so a base class that Cast accepts is refused.
	EXPECT_EQ(ExactCast<UReflectionTestBase>(AsObject), nullptr);
	EXPECT_EQ(ExactCast<UReflectionTestChild>(AsObject), Child);
	const UObject* Const = Child;
	const UReflectionTestChild* ConstChild = Cast<UReflectionTestChild>(Const);
	EXPECT_EQ(ConstChild, Child);
	TObjectPtr<UObject> Ptr(Child);
	EXPECT_EQ(Cast<UReflectionTestChild>(Ptr), Child);
	EXPECT_TRUE(Child->IsA<UReflectionTestBase>());
	EXPECT_FALSE(Child->IsA(UReflectionTestPart::StaticClass()));

	TSubclassOf<UReflectionTestBase> Good(UReflectionTestChild::StaticClass());
	// An unrelated class compiles, because the argument is a plain UClass pointer; the mismatch
	// shows at run time as null.
	TSubclassOf<UReflectionTestBase> Bad(UReflectionTestPart::StaticClass());
	EXPECT_EQ(Good.Get(), UReflectionTestChild::StaticClass());
	EXPECT_EQ(Bad.Get(), nullptr);
	EXPECT_EQ(Good.GetDefaultObject(), GetDefault<UReflectionTestChild>());
	// The class argument decides what is made, while the template argument sets only the type of
	// the returned pointer.
	UReflectionTestBase* Made = NewObject<UReflectionTestBase>(GetTransientPackage(), Good);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetClass(), UReflectionTestChild::StaticClass());
	// Asking NewObject for a class that is not a T gives null.
	EXPECT_EQ(NewObject<UReflectionTestBase>(GetTransientPackage(), UReflectionTestPart::StaticClass()), nullptr);
}

TEST_F(ObjectTest, TemplatesGiveTheirValuesButNotTheirSubobjects)
{
	UReflectionTestChild* Template = NewObject<UReflectionTestChild>();
	// Changed after construction, so the copy can hold these values only if they came from the
	// template and not from the class defaults.
	Template->BaseCount = 17;
	Template->Title = TEXT("From template");
	Template->bBaseFlag = 1;
	UReflectionTestChild* Copy = NewObject<UReflectionTestChild>(
		GetTransientPackage(), UReflectionTestChild::StaticClass(), NAME_None, RF_NoFlags, Template);
	EXPECT_EQ(Copy->BaseCount, 17);
	EXPECT_EQ(Copy->Title, TEXT("From template"));
	EXPECT_TRUE(Copy->bBaseFlag);
	ASSERT_NE(Copy->Part, nullptr);
	// Part is a pointer, and copying it like the other values would leave both objects using one
	// part. The copy must keep its own, with itself as outer.
	EXPECT_NE(Copy->Part, Template->Part);
	EXPECT_EQ(Copy->Part->GetOuter(), Copy);
}
