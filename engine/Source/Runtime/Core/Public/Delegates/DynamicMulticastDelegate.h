#pragma once

#include "CoreTypes.h"
#include "Delegates/DynamicDelegate.h"

#include <utility>
#include <vector>

/** Untyped base of the dynamic multicast delegates, so reflection can recognise them. */
class FMulticastScriptDelegate
{
};

/**
 * A dynamic multicast delegate: bindings of UObject member functions known by name (AddDynamic, AddUniqueDynamic,
 * RemoveDynamic and IsAlreadyBound are macros that pass the function's name). Objects are held weakly: a binding
 * whose object is gone is skipped, never called, and pruned.
 *
 * Call order: Broadcast calls the bindings in the order they were added (removals keep the others' order).
 *
 * Re-entrancy, as in the engine: Broadcast calls the bindings of a copy of the list taken when it starts. A binding
 * added by a handler is not called in that broadcast; a binding removed by a handler is still called in it if its
 * object still lives (the copy holds it), and is gone from the next broadcast; a binding whose object was destroyed
 * by an earlier handler is skipped. Cost of a broadcast: one copy of the list plus one indirect call per binding.
 */
template <typename RetValType, typename... ParamTypes>
class TBaseDynamicMulticastDelegate : public FMulticastScriptDelegate
{
	static_assert(std::is_void_v<RetValType>, "Dynamic multicast delegates cannot return a value");

public:
	/// The single-cast dynamic delegate type of one binding.
	using FDelegate = TBaseDynamicDelegate<void, ParamTypes...>;

	/// Adds Method of Object under FunctionName (call through the AddDynamic macro). A second binding of the same
	/// object and function is a misuse: it fails an ensure and is added anyway, as in the engine. O(n).
	template <typename UserClass, typename MethodType>
	void __Internal_AddDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionName)
	{
		FDelegate NewDelegate;
		NewDelegate.__Internal_BindDynamic(Object, Method, FunctionName);
		Add(NewDelegate);
	}

	/// Adds Method of Object unless that object and function are already bound (call through AddUniqueDynamic). O(n).
	template <typename UserClass, typename MethodType>
	void __Internal_AddUniqueDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionName)
	{
		FDelegate NewDelegate;
		NewDelegate.__Internal_BindDynamic(Object, Method, FunctionName);
		AddUnique(NewDelegate);
	}

	/// Removes the binding of Object's function named FunctionName (call through RemoveDynamic). O(n).
	template <typename UserClass, typename MethodType>
	void __Internal_RemoveDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionName)
	{
		for (auto It = InvocationList.begin(); It != InvocationList.end(); ++It)
		{
			if (It->IsBoundTo(Object, FunctionName))
			{
				InvocationList.erase(It);
				return;
			}
		}
	}

	/// True when Object's function named FunctionName is bound and the object lives (call through IsAlreadyBound).
	template <typename UserClass, typename MethodType>
	bool __Internal_IsAlreadyBound(UserClass* Object, MethodType Method, const TCHAR* FunctionName) const
	{
		for (const FDelegate& Delegate : InvocationList)
		{
			if (Delegate.IsBoundTo(Object, FunctionName))
			{
				return true;
			}
		}
		return false;
	}

	/// Adds a bound single-cast dynamic delegate (unbound ones are ignored). See __Internal_AddDynamic.
	void Add(const FDelegate& NewDelegate)
	{
		if (!NewDelegate.IsBound())
		{
			return;
		}
		Compact();
		ensureMsgf(!Contains(NewDelegate), "A dynamic multicast delegate was bound twice to %s",
				   *NewDelegate.GetFunctionName().ToString());
		InvocationList.push_back(NewDelegate);
	}

	/// Adds a bound single-cast dynamic delegate unless an equal binding is there.
	void AddUnique(const FDelegate& NewDelegate)
	{
		if (!NewDelegate.IsBound() || Contains(NewDelegate))
		{
			return;
		}
		Compact();
		InvocationList.push_back(NewDelegate);
	}

	/// Removes the first binding equal to Delegate (same live object and function name).
	void Remove(const FDelegate& Delegate)
	{
		for (auto It = InvocationList.begin(); It != InvocationList.end(); ++It)
		{
			if (*It == Delegate)
			{
				InvocationList.erase(It);
				return;
			}
		}
	}

	/// True when a binding equal to Delegate is in the list.
	bool Contains(const FDelegate& Delegate) const
	{
		for (const FDelegate& Existing : InvocationList)
		{
			if (Existing.IsBound() && Existing == Delegate)
			{
				return true;
			}
		}
		return false;
	}

	/// Removes every binding to Object; dead bindings are pruned too. O(n).
	void RemoveAll(const void* Object)
	{
		std::erase_if(InvocationList, [Object](const FDelegate& Delegate)
					  { return Delegate.IsCompactable() || Delegate.IsBoundToObject(Object); });
	}

	/// Removes every binding.
	void Clear() { InvocationList.clear(); }

	/// True when at least one binding's object lives. O(n).
	bool IsBound() const
	{
		for (const FDelegate& Delegate : InvocationList)
		{
			if (Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	/// Calls every binding whose object lives, in binding order (see the class comment for re-entrancy).
	void Broadcast(ParamTypes... Params) const
	{
		if (InvocationList.empty())
		{
			return;
		}
		const std::vector<FDelegate> Snapshot = InvocationList;
		for (const FDelegate& Delegate : Snapshot)
		{
			Delegate.ExecuteIfBound(Params...);
		}
		Compact();
	}

	/// Number of entries in the list, including dead ones not pruned yet. For tests.
	int32 GetInvocationListSizeForTests() const { return static_cast<int32>(InvocationList.size()); }

private:
	void Compact() const
	{
		std::erase_if(InvocationList, [](const FDelegate& Delegate) { return Delegate.IsCompactable(); });
	}

	// Mutable because Broadcast is const (as in the engine) yet prunes dead bindings when it ends.
	mutable std::vector<FDelegate> InvocationList;
};
