#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cstddef>
#include <functional>
#include <type_traits>

class UObject;

/**
 * The engine's object pointer for reflected members: a plain pointer here (no lazy loading, no access tracking).
 * Converts to and from T* implicitly. It does not keep its object alive; reading one into a torn-down world is the
 * holder's bug, as with a raw pointer.
 */
template <typename T>
class TObjectPtr
{
public:
	using ElementType = T;

	/// Null.
	TObjectPtr() = default;
	/// Null.
	TObjectPtr(std::nullptr_t) {}
	/// From a raw pointer.
	TObjectPtr(T* InObject) : Object(InObject) {}
	/// From a raw pointer to a subclass.
	template <typename U>
	requires(!std::is_same_v<std::remove_cv_t<U>, std::remove_cv_t<T>> && std::is_convertible_v<U*, T*>)
		TObjectPtr(U* InObject)
		: Object(InObject)
	{
	}
	/// From an object pointer to a subclass.
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TObjectPtr(const TObjectPtr<U>& Other) : Object(Other.Get()) {}

	/// The raw pointer. O(1).
	T* Get() const { return Object; }
	/// The raw pointer.
	operator T*() const { return Object; }
	/// Member access; the pointer must not be null.
	T* operator->() const { return Object; }
	/// Dereference; the pointer must not be null.
	T& operator*() const { return *Object; }
	/// True when not null.
	explicit operator bool() const { return Object != nullptr; }
	/// Negation.
	bool operator!() const { return Object == nullptr; }

	TObjectPtr& operator=(T* InObject)
	{
		Object = InObject;
		return *this;
	}
	TObjectPtr& operator=(std::nullptr_t)
	{
		Object = nullptr;
		return *this;
	}
	template <typename U>
	requires(std::is_convertible_v<U*, T*>) TObjectPtr& operator=(const TObjectPtr<U>& Other)
	{
		Object = Other.Get();
		return *this;
	}

	friend bool operator==(const TObjectPtr& A, const TObjectPtr& B) { return A.Object == B.Object; }
	friend bool operator==(const TObjectPtr& A, std::nullptr_t) { return A.Object == nullptr; }
	template <typename U>
	friend bool operator==(const TObjectPtr& A, const TObjectPtr<U>& B)
	{
		return static_cast<const void*>(A.Get()) == static_cast<const void*>(B.Get());
	}
	template <typename U>
	requires(std::is_convertible_v<U*, const volatile void*>) friend bool operator==(const TObjectPtr& A, U* B)
	{
		return A.Object == B;
	}

	/// Hash of the pointer, for TSet / TMap keys.
	friend uint32 GetTypeHash(const TObjectPtr& Ptr) { return GetTypeHash(reinterpret_cast<UPTRINT>(Ptr.Object)); }

private:
	T* Object = nullptr;
};

/// The raw pointer of an object pointer.
template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

/// A raw pointer passes through.
template <typename T>
T* ToRawPtr(T* Ptr)
{
	return Ptr;
}

template <typename T>
struct std::hash<TObjectPtr<T>>
{
	size_t operator()(const TObjectPtr<T>& Ptr) const { return std::hash<const void*>()(Ptr.Get()); }
};
