#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <type_traits>

class UClass;

/**
 * A class reference restricted to T and its subclasses. Holds any class; reading it gives null when the class held
 * is not a T (as the engine's does).
 */
template <class T>
class TSubclassOf
{
public:
	/// Null.
	TSubclassOf() = default;
	/// Null.
	TSubclassOf(std::nullptr_t) {}
	/// From a class (checked on read).
	TSubclassOf(UClass* From) : Class(From) {}
	/// From a subclass reference.
	template <class U>
	requires(std::is_base_of_v<T, U>) TSubclassOf(const TSubclassOf<U>& From) : Class(From.Get()) {}

	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}

	/// The class when it is a T, else null.
	UClass* Get() const { return UE::CoreUObject::Private::ClassIsChildOf(Class, T::StaticClass()) ? Class : nullptr; }
	/// Same as Get.
	operator UClass*() const { return Get(); }
	/// The class (must not be null).
	UClass* operator->() const { return Get(); }
	/// The class (must not be null).
	UClass& operator*() const { return *Get(); }
	/// The class default object as a T, or null.
	T* GetDefaultObject() const
	{
		UClass* C = Get();
		return C ? static_cast<T*>(UE::CoreUObject::Private::GetDefaultObjectOf(C)) : nullptr;
	}

	friend bool operator==(const TSubclassOf& A, const TSubclassOf& B) { return A.Get() == B.Get(); }
	friend bool operator==(const TSubclassOf& A, const UClass* B) { return A.Get() == B; }
	friend bool operator==(const TSubclassOf& A, std::nullptr_t) { return A.Get() == nullptr; }
	/// Hash of the class pointer.
	friend uint32 GetTypeHash(const TSubclassOf& Ref) { return GetTypeHash(reinterpret_cast<UPTRINT>(Ref.Get())); }

private:
	UClass* Class = nullptr;
};
