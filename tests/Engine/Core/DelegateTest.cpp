/*
 * Checks the four delegate kinds: dynamic and native, each as single and as multicast. Listeners
 * append a line to a log owned by the test, so the log shows who ran, in what order and with which
 * values. Death is simulated through one shared set of live addresses, which the listeners
 * maintain and the weak pointer reads. The two multicast kinds differ: dynamic ones run in binding
 * order and still call a live listener removed during the broadcast, native ones run from last
 * added to first and skip a removed one. Hooks inside handlers change the list while a broadcast
 * is running.
 */
#include "Delegates/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The delegates hold objects through TWeakObjectPtr, which CoreUObject defines for UObjects. This program links Core
// only, so it defines the weak pointer itself for a small test object type that can be "destroyed" (marked dead while
// its memory stays, as the object arena does). The delegate templates see it exactly as they see the real one.
namespace
{
	// The set is a static inside the function, so it exists by the time the first listener
	// registers, whatever the order of static initialization.
	std::set<const void*>& LiveObjects()
	{
		static std::set<const void*> Objects;
		return Objects;
	}

	class FTestListener
	{
	public:
		// Only this constructor registers an address. A copied listener would count as dead, so
		// bind the original. Log is borrowed and must outlive the listener, which is why each test
		// declares its log first.
		explicit FTestListener(std::vector<std::string>* InLog, std::string InName)
			: Log(InLog), Name(std::move(InName))
		{
			LiveObjects().insert(this);
		}
		// Erasing an address that Destroy already took out does nothing, so a destroyed listener
		// can go out of scope normally.
		~FTestListener() { LiveObjects().erase(this); }

		// Only the registration goes; the members stay readable. A handler can therefore destroy
		// its own listener and still return normally.
		void Destroy() { LiveObjects().erase(this); }

		void OnEvent() { Log->push_back(Name); }
		void OnValue(int32 Value) { Log->push_back(Name + ":" + std::to_string(Value)); }
		void OnTwo(int32 Value, const std::string& Text) { Log->push_back(Name + ":" + std::to_string(Value) + Text); }
		// The call supplies Value, and bPayload is fixed when the delegate is bound. The letter p
		// or n in the log shows which payload arrived.
		void OnPayload(int32 Value, bool bPayload)
		{
			Log->push_back(Name + (bPayload ? ":p" : ":n") + std::to_string(Value));
		}
		int32 Twice(int32 Value) { return Value * 2; }

		std::vector<std::string>* Log;
		std::string Name;
		std::function<void()> Hook;
		// The name is logged before the hook runs, so a nested broadcast started by the hook
		// appears after its caller. The check is needed because calling an empty std::function
		// throws.
		void OnEventWithHook()
		{
			Log->push_back(Name);
			if (Hook)
			{
				Hook();
			}
		}
	};
} // namespace

// Stands in the global namespace; inside the unnamed one above it would be a different template
// from the one the delegates name.
template <class T>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(T* InObject) : Object(InObject) {}
	T* Get() const { return IsValid() ? Object : nullptr; }
	// Compares the address with the set and never reads through it, so asking about a dead object
	// is harmless. Null counts as dead.
	bool IsValid() const { return Object && LiveObjects().count(Object) > 0; }

private:
	T* Object = nullptr;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTestNoParamsSignature);
// The dynamic macros take each parameter as a type and a name, the native ones below only the
// type. With a return value, its type comes before the delegate's name.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestValueSignature, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTestTwoSignature, int32, Value, const std::string&, Text);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FTestDynamicRetVal, int32, Value);
DECLARE_MULTICAST_DELEGATE_OneParam(FTestNativeMulticast, int32);
DECLARE_DELEGATE_RetVal_OneParam(int32, FTestNativeRetVal, int32);
DECLARE_DELEGATE(FTestSimpleDelegate);

TEST(DynamicMulticastDelegate, BroadcastsInBindingOrder)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B"), C(&Log, "C");
	FTestValueSignature Event;
	// Bound as B, A, C, so neither the order of declaration nor the alphabet could produce the
	// expected log by chance.
	Event.AddDynamic(&B, &FTestListener::OnValue);
	Event.AddDynamic(&A, &FTestListener::OnValue);
	Event.AddDynamic(&C, &FTestListener::OnValue);
	Event.Broadcast(5);
	EXPECT_EQ(Log, (std::vector<std::string>{"B:5", "A:5", "C:5"}));

	// Removing one keeps the others' order.
	Log.clear();
	Event.RemoveDynamic(&A, &FTestListener::OnValue);
	Event.Broadcast(6);
	EXPECT_EQ(Log, (std::vector<std::string>{"B:6", "C:6"}));
}

TEST(DynamicMulticastDelegate, SkipsAndPrunesDeadObjects)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B");
	FTestNoParamsSignature Event;
	Event.AddDynamic(&A, &FTestListener::OnEvent);
	Event.AddDynamic(&B, &FTestListener::OnEvent);
	B.Destroy();
	// B's binding is dead, but A's is enough for the event to count as bound.
	EXPECT_TRUE(Event.IsBound());
	Event.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"A"}));
	// The broadcast that skipped B also took its entry out of the list, leaving one of two.
	EXPECT_EQ(Event.GetInvocationListSizeForTests(), 1);
	EXPECT_FALSE(Event.IsAlreadyBound(&B, &FTestListener::OnEvent));

	A.Destroy();
	// No broadcast has run since A died, so IsBound has to look at whether the object lives and
	// not just at the length of the list.
	EXPECT_FALSE(Event.IsBound());
}

TEST(DynamicMulticastDelegate, IsAlreadyBoundMatchesObjectAndFunctionName)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B");
	FTestValueSignature Event;
	Event.AddDynamic(&A, &FTestListener::OnValue);
	EXPECT_TRUE(Event.IsAlreadyBound(&A, &FTestListener::OnValue));
	EXPECT_FALSE(Event.IsAlreadyBound(&B, &FTestListener::OnValue));

	// AddUniqueDynamic does not bind twice; RemoveAll drops every binding of an object.
	Event.AddUniqueDynamic(&A, &FTestListener::OnValue);
	Event.AddUniqueDynamic(&B, &FTestListener::OnValue);
	// The second binding of A was refused and B's was added. The same function on another object
	// is a different binding.
	EXPECT_EQ(Event.GetInvocationListSizeForTests(), 2);
	Event.RemoveAll(&A);
	Event.Broadcast(1);
	EXPECT_EQ(Log, (std::vector<std::string>{"B:1"}));

	Event.Clear();
	EXPECT_FALSE(Event.IsBound());
}

TEST(DynamicMulticastDelegate, DuplicateBindingFailsAnEnsureAndIsAdded)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A");
	FTestNoParamsSignature Event;
	// The ensure count is shared by the whole program, so it is cleared before the check and again
	// at the end to keep other tests' counts right.
	FDebug::ResetEnsureCount();
	Event.AddDynamic(&A, &FTestListener::OnEvent);
	Event.AddDynamic(&A, &FTestListener::OnEvent);
	// The duplicate is reported but not refused, so one broadcast below calls A twice.
	// AddUniqueDynamic is the form that refuses it.
	EXPECT_EQ(FDebug::GetEnsureCount(), 1);
	Event.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"A", "A"}));
	FDebug::ResetEnsureCount();
}

TEST(DynamicMulticastDelegate, ChangesDuringBroadcastAreSafe)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B"), C(&Log, "C"), D(&Log, "D");
	FTestNoParamsSignature Event;
	Event.AddDynamic(&A, &FTestListener::OnEventWithHook);
	Event.AddDynamic(&B, &FTestListener::OnEventWithHook);
	Event.AddDynamic(&C, &FTestListener::OnEventWithHook);

	// A destroys C (skipped: its object is gone), B removes itself and adds D (D first runs next time).
	A.Hook = [&] { C.Destroy(); };
	B.Hook = [&]
	{
		Event.RemoveDynamic(&B, &FTestListener::OnEventWithHook);
		Event.AddDynamic(&D, &FTestListener::OnEventWithHook);
	};
	Event.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"A", "B"}));

	Log.clear();
	A.Hook = nullptr;
	Event.Broadcast();
	// B removed itself and C is dead, so A and the newly added D are left, in binding order.
	EXPECT_EQ(Log, (std::vector<std::string>{"A", "D"}));
}

TEST(DynamicMulticastDelegate, BindingRemovedByAnEarlierHandlerStillRunsInThatBroadcast)
{
	// As in the engine: a broadcast calls the bindings of the list as it was when the broadcast started, as long as
	// their objects live.
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B");
	FTestNoParamsSignature Event;
	Event.AddDynamic(&A, &FTestListener::OnEventWithHook);
	Event.AddDynamic(&B, &FTestListener::OnEventWithHook);
	A.Hook = [&] { Event.RemoveDynamic(&B, &FTestListener::OnEventWithHook); };
	Event.Broadcast();
	// B is alive, so its removal only counts from the next broadcast. C in the test before was
	// skipped because it was dead, not because it was removed.
	EXPECT_EQ(Log, (std::vector<std::string>{"A", "B"}));
	Log.clear();
	Event.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"A"}));
}

TEST(DynamicMulticastDelegate, PassesSeveralParameters)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A");
	FTestTwoSignature Event;
	Event.AddDynamic(&A, &FTestListener::OnTwo);
	// The text is passed by reference to a temporary, which lives until the whole Broadcast call
	// has ended.
	Event.Broadcast(3, std::string("x"));
	EXPECT_EQ(Log, (std::vector<std::string>{"A:3x"}));
}

TEST(DynamicDelegate, BindExecuteAndDeadObject)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A");
	FTestDynamicRetVal Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	Delegate.BindDynamic(&A, &FTestListener::Twice);
	// ASSERT ends the test here on failure, because the Execute below means nothing without a
	// binding.
	ASSERT_TRUE(Delegate.IsBound());
	EXPECT_EQ(Delegate.Execute(21), 42);
	// A dynamic delegate stores the function's name without its class.
	EXPECT_EQ(Delegate.GetFunctionName(), FName(TEXT("Twice")));

	A.Destroy();
	EXPECT_FALSE(Delegate.IsBound());
	FDebug::ResetEnsureCount();
	// With a dead object, Execute skips Twice, which would have given 42. It returns the type's
	// zero value and fails one ensure.
	EXPECT_EQ(Delegate.Execute(21), 0);
	EXPECT_EQ(FDebug::GetEnsureCount(), 1);
	FDebug::ResetEnsureCount();
}

TEST(MulticastDelegate, BroadcastsFromLastAddedToFirst)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B"), C(&Log, "C");
	TMulticastDelegate<void(int32)> Notification;
	Notification.AddRaw(&A, &FTestListener::OnValue);
	// Raw, lambda and object bindings share one list, and the reverse order holds across the
	// kinds.
	Notification.AddLambda([&](int32 Value) { Log.push_back("lambda:" + std::to_string(Value)); });
	Notification.AddUObject(&B, &FTestListener::OnValue);
	Notification.AddUObject(&C, &FTestListener::OnValue);
	Notification.Broadcast(1);
	EXPECT_EQ(Log, (std::vector<std::string>{"C:1", "B:1", "lambda:1", "A:1"}));
}

TEST(MulticastDelegate, RemoveByHandleKeepsOrderOfTheRest)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B"), C(&Log, "C");
	FTestNativeMulticast Notification;
	const FDelegateHandle HandleA = Notification.AddUObject(&A, &FTestListener::OnValue);
	const FDelegateHandle HandleB = Notification.AddUObject(&B, &FTestListener::OnValue);
	Notification.AddUObject(&C, &FTestListener::OnValue);
	EXPECT_TRUE(HandleA.IsValid());
	EXPECT_NE(HandleA, HandleB);

	EXPECT_TRUE(Notification.Remove(HandleA));
	// A used handle and a default one match nothing, so Remove returns false and leaves the list
	// alone.
	EXPECT_FALSE(Notification.Remove(HandleA));
	EXPECT_FALSE(Notification.Remove(FDelegateHandle()));
	Notification.Broadcast(2);
	// Entries must close up in order. Filling A's place with the last entry would turn A, B, C
	// into C, B and make the broadcast log B first.
	EXPECT_EQ(Log, (std::vector<std::string>{"C:2", "B:2"}));

	Log.clear();
	EXPECT_EQ(Notification.RemoveAll(&C), 1);
	Notification.Broadcast(3);
	EXPECT_EQ(Log, (std::vector<std::string>{"B:3"}));
	Notification.Clear();
	EXPECT_FALSE(Notification.IsBound());
}

TEST(MulticastDelegate, DeadObjectsAreSkippedAndPrunedAfterBroadcast)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B");
	FTestNativeMulticast Notification;
	Notification.AddUObject(&A, &FTestListener::OnValue);
	// The lambda never uses B; naming it only ties the binding's life to that listener.
	Notification.AddWeakLambda(&B, [&](int32 Value) { Log.push_back("weak:" + std::to_string(Value)); });
	B.Destroy();
	// Death alone does not shorten the list. The entry stays until the broadcast below has passed
	// over it, and then the size is 1.
	EXPECT_EQ(Notification.GetInvocationListSizeForTests(), 2);
	Notification.Broadcast(4);
	EXPECT_EQ(Log, (std::vector<std::string>{"A:4"}));
	EXPECT_EQ(Notification.GetInvocationListSizeForTests(), 1);
}

TEST(MulticastDelegate, ChangesDuringBroadcastAreSafe)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B"), C(&Log, "C"), D(&Log, "D");
	TMulticastDelegate<void()> Notification;
	FDelegateHandle HandleA = Notification.AddUObject(&A, &FTestListener::OnEventWithHook);
	Notification.AddUObject(&B, &FTestListener::OnEventWithHook);
	Notification.AddUObject(&C, &FTestListener::OnEventWithHook);

	// Called C, B, A: C removes A (skipped from then on), B destroys itself after running and adds D (not called
	// in this broadcast).
	C.Hook = [&] { Notification.Remove(HandleA); };
	B.Hook = [&]
	{
		B.Destroy();
		Notification.AddUObject(&D, &FTestListener::OnEventWithHook);
	};
	Notification.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"C", "B"}));
	// Of the four entries ever added, A was removed and B died, which leaves C and D. D was added
	// last, so it runs first in the next broadcast.
	EXPECT_EQ(Notification.GetInvocationListSizeForTests(), 2);

	Log.clear();
	C.Hook = nullptr;
	Notification.Broadcast();
	EXPECT_EQ(Log, (std::vector<std::string>{"D", "C"}));
}

TEST(MulticastDelegate, NestedBroadcastDefersPruningToTheOuterOne)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A"), B(&Log, "B");
	TMulticastDelegate<void()> Notification;
	int32 Depth = 0;
	Notification.AddUObject(&A, &FTestListener::OnEventWithHook);
	const FDelegateHandle HandleB = Notification.AddUObject(&B, &FTestListener::OnEventWithHook);
	B.Hook = [&]
	{
		// Only B's first call goes in. If the removed B were called again, the log would show an
		// extra B instead of the test recursing without end.
		if (Depth++ == 0)
		{
			Notification.Remove(HandleB);
			// This runs while the outer broadcast is still walking the same list. Shrinking the
			// list here could shift the entries that the outer one has yet to reach.
			Notification.Broadcast();
		}
	};
	Notification.Broadcast();
	// Outer: B (removes itself, nested broadcast: A), then A.
	EXPECT_EQ(Log, (std::vector<std::string>{"B", "A", "A"}));
	// Once the outer broadcast has ended, B's removed entry is gone and only A's is left.
	EXPECT_EQ(Notification.GetInvocationListSizeForTests(), 1);
}

TEST(Delegate, BindingFormsAndPayload)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A");

	TDelegate<void(int32)> Delegate;
	EXPECT_FALSE(Delegate.ExecuteIfBound(1));
	// The extra argument is stored with the binding and follows the call's own: ExecuteIfBound(7)
	// becomes OnPayload(7, true), logged as A:p7.
	Delegate.BindUObject(&A, &FTestListener::OnPayload, true);
	EXPECT_TRUE(Delegate.IsBoundToObject(&A));
	EXPECT_TRUE(Delegate.ExecuteIfBound(7));
	EXPECT_EQ(Log, (std::vector<std::string>{"A:p7"}));

	FTestNativeRetVal RetVal = FTestNativeRetVal::CreateRaw(&A, &FTestListener::Twice);
	EXPECT_EQ(RetVal.Execute(4), 8);
	// Each Bind replaces the previous binding. The payload 100 arrives as Offset, so 4 gives 104.
	RetVal.BindLambda([](int32 Value, int32 Offset) { return Value + Offset; }, 100);
	EXPECT_EQ(RetVal.Execute(4), 104);
	// The unary plus turns the lambda into a plain function pointer.
	RetVal.BindStatic(+[](int32 Value) { return -Value; });
	EXPECT_EQ(RetVal.Execute(4), -4);
	RetVal.Unbind();
	EXPECT_FALSE(RetVal.IsBound());
}

TEST(Delegate, ObjectBindingsDieWithTheirObject)
{
	std::vector<std::string> Log;
	FTestListener A(&Log, "A");
	FTestSimpleDelegate Delegate = FTestSimpleDelegate::CreateUObject(&A, &FTestListener::OnEvent);
	FTestSimpleDelegate Weak;
	Weak.BindWeakLambda(&A, [&] { Log.push_back("weak"); });
	// A plain lambda has no owner, so it is the only one of the three that still runs after A is
	// destroyed.
	FTestSimpleDelegate Lambda = FTestSimpleDelegate::CreateLambda([&] { Log.push_back("lambda"); });
	A.Destroy();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Weak.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound());
	EXPECT_FALSE(Weak.ExecuteIfBound());
	EXPECT_TRUE(Lambda.ExecuteIfBound());
	EXPECT_EQ(Log, (std::vector<std::string>{"lambda"}));
}

TEST(Delegate, RebindingInsideItsOwnCallIsSafe)
{
	int32 Calls = 0;
	FTestSimpleDelegate Delegate;
	Delegate.BindLambda(
		[&]
		{
			++Calls;
			// Replacing the binding destroys the running lambda's binding in the delegate; the call must finish.
			Delegate.BindLambda([&] { Calls += 10; });
			// This reads the captured reference again after the rebinding, so the running lambda
			// must still exist at this point.
			++Calls;
		});
	Delegate.Execute();
	Delegate.Execute();
	// The first Execute adds 1 + 1, and the second runs the replacement and adds 10.
	EXPECT_EQ(Calls, 12);
}
