#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>

/// Sole ownership of a heap object (the engine's TUniquePtr) over std::unique_ptr.
template <typename T>
class TUniquePtr
{
	template <typename>
	friend class TUniquePtr;

public:
	/// Null.
	TUniquePtr() = default;
	/// Null.
	TUniquePtr(std::nullptr_t) {}
	/// Takes ownership of Ptr.
	explicit TUniquePtr(T* Ptr) : Owned(Ptr) {}
	/// Takes ownership from a pointer to a derived type.
	template <typename U>
	requires std::is_convertible_v<U*, T*> TUniquePtr(TUniquePtr<U>&& Other) : Owned(MoveTemp(Other.Owned)) {}
	TUniquePtr(TUniquePtr&&) noexcept = default;
	TUniquePtr& operator=(TUniquePtr&&) noexcept = default;
	/// Takes ownership from a pointer to a derived type.
	template <typename U>
	requires std::is_convertible_v<U*, T*> TUniquePtr& operator=(TUniquePtr<U>&& Other)
	{
		Owned = MoveTemp(Other.Owned);
		return *this;
	}
	/// Deletes the object and becomes null.
	TUniquePtr& operator=(std::nullptr_t)
	{
		Owned.reset();
		return *this;
	}

	/// The object, or null.
	T* Get() const { return Owned.get(); }
	/// True when an object is owned.
	bool IsValid() const { return Owned != nullptr; }
	/// True when an object is owned.
	explicit operator bool() const { return IsValid(); }
	/// The object; fails a check when null.
	T& operator*() const
	{
		check(Owned != nullptr);
		return *Owned;
	}
	/// The object's members; fails a check when null.
	T* operator->() const
	{
		check(Owned != nullptr);
		return Owned.get();
	}
	/// Gives up ownership without deleting and returns the object.
	T* Release() { return Owned.release(); }
	/// Deletes the object and takes ownership of NewPtr.
	void Reset(T* NewPtr = nullptr) { Owned.reset(NewPtr); }
	/// Same object.
	friend bool operator==(const TUniquePtr& A, const TUniquePtr& B) { return A.Get() == B.Get(); }
	/// Null test.
	friend bool operator==(const TUniquePtr& A, std::nullptr_t) { return !A.IsValid(); }

private:
	std::unique_ptr<T> Owned;
};

/// Makes an object owned by a TUniquePtr.
template <typename T, typename... ArgsType>
TUniquePtr<T> MakeUnique(ArgsType&&... Args)
{
	return TUniquePtr<T>(new T(Forward<ArgsType>(Args)...));
}
