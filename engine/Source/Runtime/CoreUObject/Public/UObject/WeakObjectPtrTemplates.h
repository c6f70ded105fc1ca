#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <functional>
#include <type_traits>

/**
 * A typed weak object pointer (see FWeakObjectPtr): null once the object is garbage or reclaimed, never a reused
 * slot's new object. Core's delegates hold their objects through it.
 */
template <class T>
class TWeakObjectPtr
{
public:
	using ElementType = T;

	/// Null.
	TWeakObjectPtr() = default;
	/// Null.
	TWeakObjectPtr(std::nullptr_t) {}
	/// To Object (null allowed).
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TWeakObjectPtr(U* Object)
		: Weak(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	/// To the object of an object pointer.
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TWeakObjectPtr(const TObjectPtr<U>& Object) : TWeakObjectPtr(Object.Get())
	{
	}
	/// From a weak pointer to a subclass.
	template <typename U>
	requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) TWeakObjectPtr(const TWeakObjectPtr<U>& Other)
		: Weak(Other.GetWeakPtr())
	{
	}

	/// Points at Object.
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TWeakObjectPtr& operator=(U* Object)
	{
		Weak = static_cast<const UObject*>(static_cast<const T*>(Object));
		return *this;
	}
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		Weak.Reset();
		return *this;
	}
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TWeakObjectPtr& operator=(const TObjectPtr<U>& Object)
	{
		return *this = Object.Get();
	}

	/// The object while it lives and is not garbage; else null. O(1).
	T* Get() const { return static_cast<T*>(Weak.Get()); }
	/// The object, also when garbage if bEvenIfGarbage.
	T* Get(bool bEvenIfGarbage) const { return static_cast<T*>(Weak.Get(bEvenIfGarbage)); }
	/// Member access to the live object; null when gone (check first).
	T* operator->() const { return Get(); }
	/// The live object; must not be gone.
	T& operator*() const { return *Get(); }
	/// True while the object lives and is not garbage.
	bool IsValid() const { return Weak.IsValid(); }
	/// IsValid with the garbage choice.
	bool IsValid(bool bEvenIfGarbage, bool bThreadsafeTest = false) const { return Weak.IsValid(bEvenIfGarbage); }
	/// True when it pointed at an object that is gone now.
	bool IsStale(bool bIncludingGarbage = true, bool bThreadsafeTest = false) const
	{
		return Weak.IsStale(bIncludingGarbage);
	}
	/// True when never set (or reset).
	bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
	/// Back to null.
	void Reset() { Weak.Reset(); }
	/// True while the object lives.
	explicit operator bool() const { return IsValid(); }
	/// The untyped weak pointer.
	const FWeakObjectPtr& GetWeakPtr() const { return Weak; }

	template <typename U>
	bool operator==(const TWeakObjectPtr<U>& Other) const
	{
		return Weak == Other.GetWeakPtr();
	}
	template <typename U>
	bool operator==(const U* Other) const
	{
		return static_cast<const void*>(Get()) == static_cast<const void*>(Other);
	}
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	/// Hash of slot and serial.
	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.Weak); }

private:
	FWeakObjectPtr Weak;
};

/// Makes a weak pointer with the type deduced.
template <class T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}

template <class T>
struct std::hash<TWeakObjectPtr<T>>
{
	size_t operator()(const TWeakObjectPtr<T>& Ptr) const { return GetTypeHash(Ptr); }
};
