#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateBase.h"

#include <memory>
#include <utility>
#include <vector>

template <typename FuncType>
class TMulticastDelegate;

/**
 * A native multicast delegate: any number of bindings, called by Broadcast.
 *
 * Call order: Broadcast walks the invocation list from the last binding added back to the first, as the engine's
 * multicast delegates do (their documentation promises no order, but the game's process-wide notifications are
 * observed in that order, so it is kept). Removing a binding keeps the relative order of the others.
 *
 * Re-entrancy: Broadcast iterates over a snapshot of the list taken when it starts. Bindings added by a handler are
 * not called in that broadcast; bindings removed by a handler (Remove, RemoveAll, Clear) are skipped from then on;
 * bindings whose object is gone are skipped, never called. Removed and dead bindings are pruned from the list after
 * the outermost broadcast ends (and when bindings are added outside a broadcast). Cost of a broadcast: one snapshot
 * copy of the list plus one indirect call per binding.
 */
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	/// The single-cast delegate type this multicast delegate holds.
	using FDelegate = TDelegate<void(ParamTypes...)>;

	TMulticastDelegate() = default;
	/// Copies the live bindings (with their handles); the copy is independent of the original.
	TMulticastDelegate(const TMulticastDelegate& Other) { CopyFrom(Other); }
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			Clear();
			CopyFrom(Other);
		}
		return *this;
	}

	/// Adds a copy of a bound delegate; returns its handle (invalid, and nothing added, when it is unbound).
	FDelegateHandle Add(const FDelegate& NewDelegate)
	{
		if (!NewDelegate.IsBound())
		{
			return FDelegateHandle();
		}
		if (BroadcastDepth == 0)
		{
			Compact();
		}
		auto Entry = std::make_shared<FEntry>();
		Entry->Delegate = NewDelegate;
		InvocationList.push_back(Entry);
		return NewDelegate.GetHandle();
	}

	/// Adds a functor or lambda (with optional payload). Returns the binding's handle.
	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& Functor, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateLambda(std::forward<FunctorType>(Functor), std::forward<VarTypes>(Vars)...));
	}

	/// Adds a free or static function. Returns the binding's handle.
	template <typename FunctionType, typename... VarTypes>
	FDelegateHandle AddStatic(FunctionType* Function, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateStatic(Function, std::forward<VarTypes>(Vars)...));
	}

	/// Adds a member function of a plain C++ object, untracked. Returns the binding's handle.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateRaw(Object, Method, std::forward<VarTypes>(Vars)...));
	}

	/// Adds a member function of a UObject, held weakly. Needs CoreUObject at the call site.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateUObject(Object, Method, std::forward<VarTypes>(Vars)...));
	}

	/// Adds a lambda that runs only while Object lives. Needs CoreUObject at the call site.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes&&... Vars)
	{
		return Add(
			FDelegate::CreateWeakLambda(Object, std::forward<FunctorType>(Functor), std::forward<VarTypes>(Vars)...));
	}

	/// Removes the binding with this handle; true when one was found. Safe during a broadcast. O(n).
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (size_t Index = 0; Index < InvocationList.size(); ++Index)
		{
			FEntry& Entry = *InvocationList[Index];
			if (!Entry.bRemoved && Entry.Delegate.GetHandle() == Handle)
			{
				RemoveAt(Index);
				return true;
			}
		}
		return false;
	}

	/// Removes every binding to Object (UObject, weak lambda or raw object); returns how many. Safe during a
	/// broadcast. O(n).
	int32 RemoveAll(const void* Object)
	{
		int32 Removed = 0;
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			FEntry& Entry = *InvocationList[Index];
			if (!Entry.bRemoved && Entry.Delegate.IsBoundToObject(Object))
			{
				RemoveAt(Index);
				++Removed;
			}
		}
		return Removed;
	}

	/// Removes every binding. Safe during a broadcast.
	void Clear()
	{
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			if (!InvocationList[Index]->bRemoved)
			{
				RemoveAt(Index);
			}
		}
	}

	/// True when at least one binding would be called (not removed, object alive). O(n).
	bool IsBound() const
	{
		for (const std::shared_ptr<FEntry>& Entry : InvocationList)
		{
			if (!Entry->bRemoved && Entry->Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	/// True when some binding is bound to Object. O(n).
	bool IsBoundToObject(const void* Object) const
	{
		for (const std::shared_ptr<FEntry>& Entry : InvocationList)
		{
			if (!Entry->bRemoved && Entry->Delegate.IsBoundToObject(Object))
			{
				return true;
			}
		}
		return false;
	}

	/// Calls every live binding, last added first (see the class comment for re-entrancy).
	void Broadcast(ParamTypes... Params) const
	{
		if (InvocationList.empty())
		{
			return;
		}
		const std::vector<std::shared_ptr<FEntry>> Snapshot = InvocationList;
		++BroadcastDepth;
		for (size_t Index = Snapshot.size(); Index-- > 0;)
		{
			const FEntry& Entry = *Snapshot[Index];
			if (!Entry.bRemoved)
			{
				// A dead object makes ExecuteIfBound a no-op: the binding is skipped and pruned below.
				Entry.Delegate.ExecuteIfBound(Params...);
			}
		}
		--BroadcastDepth;
		if (BroadcastDepth == 0)
		{
			Compact();
		}
	}

	/// Number of entries in the invocation list, including dead ones not pruned yet. For tests.
	int32 GetInvocationListSizeForTests() const { return static_cast<int32>(InvocationList.size()); }

private:
	struct FEntry
	{
		FDelegate Delegate;
		bool bRemoved = false;
	};

	void RemoveAt(size_t Index) const
	{
		if (BroadcastDepth > 0)
		{
			InvocationList[Index]->bRemoved = true;
			return;
		}
		InvocationList.erase(InvocationList.begin() + static_cast<std::ptrdiff_t>(Index));
	}

	void Compact() const
	{
		std::erase_if(InvocationList, [](const std::shared_ptr<FEntry>& Entry)
					  { return Entry->bRemoved || !Entry->Delegate.IsBound(); });
	}

	void CopyFrom(const TMulticastDelegate& Other)
	{
		for (const std::shared_ptr<FEntry>& Entry : Other.InvocationList)
		{
			if (!Entry->bRemoved && Entry->Delegate.IsBound())
			{
				auto Copy = std::make_shared<FEntry>();
				Copy->Delegate = Entry->Delegate;
				InvocationList.push_back(Copy);
			}
		}
	}

	// Mutable because Broadcast is const (as in the engine) yet prunes dead bindings when it ends.
	mutable std::vector<std::shared_ptr<FEntry>> InvocationList;
	mutable int32 BroadcastDepth = 0;
};
