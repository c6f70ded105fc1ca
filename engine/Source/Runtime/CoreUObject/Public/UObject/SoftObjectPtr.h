#pragma once

#include "CoreTypes.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <type_traits>

class UClass;

/// The untyped soft pointer: a path plus a weak pointer to the object once resolved.
struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	/// To the path.
	explicit FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	/// To a loaded object (its path is kept).
	explicit FSoftObjectPtr(const UObject* Object);

	/// The object if loaded (found by path), else null. Loads nothing.
	UObject* Get() const;
	/// Loads the object when needed (null when missing).
	UObject* LoadSynchronous() const;
	/// The path.
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	/// True when a path is set.
	bool IsNull() const { return Path.IsNull(); }
	/// Back to empty.
	void Reset()
	{
		Path.Reset();
		Weak.Reset();
	}
	bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }

private:
	FSoftObjectPath Path;
	mutable FWeakObjectPtr Weak;
};

/// A soft reference to an asset of type T: a path that loads on demand.
template <class T>
class TSoftObjectPtr
{
public:
	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	/// To the path.
	TSoftObjectPtr(const FSoftObjectPath& Path) : Ptr(Path) {}
	/// To a loaded object.
	template <class U>
	requires(std::is_convertible_v<U*, T*>) TSoftObjectPtr(U* Object)
		: Ptr(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}

	/// The object if loaded, else null.
	T* Get() const { return dynamic_cast<T*>(Ptr.Get()); }
	/// Loads when needed; null when missing or not a T.
	T* LoadSynchronous() const { return dynamic_cast<T*>(Ptr.LoadSynchronous()); }
	/// The path.
	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	/// The path as a string.
	FString ToString() const { return Ptr.ToSoftObjectPath().ToString(); }
	/// The object part of the path.
	FString GetAssetName() const { return Ptr.ToSoftObjectPath().GetAssetName(); }
	/// True when no path is set.
	bool IsNull() const { return Ptr.IsNull(); }
	/// True when the object is loaded.
	bool IsValid() const { return Get() != nullptr; }
	/// True when a path is set but the object is not loaded.
	bool IsPending() const { return !IsNull() && !IsValid(); }
	/// Back to empty.
	void Reset() { Ptr.Reset(); }
	T* operator->() const { return Get(); }
	bool operator==(const TSoftObjectPtr& Other) const { return Ptr == Other.Ptr; }
	/// Hash of the path.
	friend uint32 GetTypeHash(const TSoftObjectPtr& P) { return GetTypeHash(P.ToSoftObjectPath()); }

	/// The untyped form (reflection reads it).
	FSoftObjectPtr& GetUntyped() { return Ptr; }
	const FSoftObjectPtr& GetUntyped() const { return Ptr; }

private:
	FSoftObjectPtr Ptr;
};

/// A soft reference to a class derived from T.
template <class T>
class TSoftClassPtr
{
public:
	TSoftClassPtr() = default;
	TSoftClassPtr(std::nullptr_t) {}
	/// To the path.
	TSoftClassPtr(const FSoftObjectPath& Path) : Ptr(Path) {}

	/// The class if loaded and a T, else null.
	UClass* Get() const { return Check(Ptr.Get()); }
	/// Loads when needed.
	UClass* LoadSynchronous() const { return Check(Ptr.LoadSynchronous()); }
	/// The path.
	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	/// True when no path is set.
	bool IsNull() const { return Ptr.IsNull(); }
	/// Back to empty.
	void Reset() { Ptr.Reset(); }
	/// The untyped form (reflection reads it).
	FSoftObjectPtr& GetUntyped() { return Ptr; }
	const FSoftObjectPtr& GetUntyped() const { return Ptr; }

private:
	static UClass* Check(UObject* Object);
	FSoftObjectPtr Ptr;
};

namespace UE::CoreUObject::Private
{
	/// Object as a class derived from Base, or null.
	COREUOBJECT_API UClass* AsClassDerivedFrom(UObject* Object, const UClass* Base);
} // namespace UE::CoreUObject::Private

template <class T>
UClass* TSoftClassPtr<T>::Check(UObject* Object)
{
	return UE::CoreUObject::Private::AsClassDerivedFrom(Object, T::StaticClass());
}
