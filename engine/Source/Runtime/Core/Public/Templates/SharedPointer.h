#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// Shared ownership of plain C++ objects (the engine's TSharedPtr family) over std::shared_ptr. Reference counts are
// always thread-safe here; the mode parameter is accepted for the engine's signatures.

/// Whether reference counting is thread-safe (always, here).
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	ThreadSafe = 1,
};

template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;

/// A shared pointer that may be null.
template <typename ObjectType, ESPMode Mode>
class TSharedPtr
{
	template <typename, ESPMode>
	friend class TSharedPtr;
	template <typename, ESPMode>
	friend class TSharedRef;
	template <typename, ESPMode>
	friend class TWeakPtr;

public:
	/// Null.
	TSharedPtr() = default;
	/// Null.
	TSharedPtr(std::nullptr_t) {}
	/// Takes ownership of a new object (the engine's MakeShareable form).
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedPtr(OtherType* Object) : Shared(Object) {}
	/// Shares a pointer to a derived type.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Shared(Other.Shared)
	{
	}
	/// Shares a reference (never null).
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedRef<OtherType, Mode>& Other)
		: Shared(Other.Shared)
	{
	}
	/// Wraps a standard shared pointer.
	explicit TSharedPtr(std::shared_ptr<ObjectType> InShared) : Shared(MoveTemp(InShared)) {}

	/// The object, or null.
	ObjectType* Get() const { return Shared.get(); }
	/// True when not null.
	bool IsValid() const { return Shared != nullptr; }
	/// True when not null.
	explicit operator bool() const { return IsValid(); }
	/// The object; fails a check when null.
	ObjectType& operator*() const
	{
		check(IsValid());
		return *Shared;
	}
	/// The object's members; fails a check when null.
	ObjectType* operator->() const
	{
		check(IsValid());
		return Shared.get();
	}
	/// Drops this reference.
	void Reset() { Shared.reset(); }
	/// A reference to the object; fails a check when null.
	TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		check(IsValid());
		return TSharedRef<ObjectType, Mode>(Shared);
	}
	/// Number of shared references to the object (0 when null).
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Shared.use_count()); }
	/// True when this is the only shared reference.
	bool IsUnique() const { return Shared.use_count() == 1; }
	/// The standard shared pointer underneath.
	const std::shared_ptr<ObjectType>& GetStdShared() const { return Shared; }

	/// Same object.
	template <typename OtherType>
	bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Get() == Other.Get();
	}
	/// Null test.
	bool operator==(std::nullptr_t) const { return !IsValid(); }

private:
	std::shared_ptr<ObjectType> Shared;
};

/// A shared pointer that is never null.
template <typename ObjectType, ESPMode Mode>
class TSharedRef
{
	template <typename, ESPMode>
	friend class TSharedPtr;
	template <typename, ESPMode>
	friend class TSharedRef;
	template <typename, ESPMode>
	friend class TWeakPtr;

public:
	/// Takes ownership of a new object; fails a check when null.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedRef(OtherType* Object) : Shared(Object) { check(Shared != nullptr); }
	/// Shares a reference to a derived type.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Shared(Other.Shared)
	{
	}
	/// Wraps a standard shared pointer; fails a check when null.
	explicit TSharedRef(std::shared_ptr<ObjectType> InShared) : Shared(MoveTemp(InShared)) { check(Shared != nullptr); }

	/// The object (never null).
	ObjectType& Get() const { return *Shared; }
	/// The object.
	ObjectType& operator*() const { return *Shared; }
	/// The object's members.
	ObjectType* operator->() const { return Shared.get(); }
	/// Always true.
	bool IsValid() const { return true; }
	/// A nullable pointer to the same object.
	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	/// Number of shared references to the object.
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Shared.use_count()); }
	/// True when this is the only shared reference.
	bool IsUnique() const { return Shared.use_count() == 1; }

	/// Same object.
	template <typename OtherType>
	bool operator==(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Shared.get() == Other.Shared.get();
	}

private:
	std::shared_ptr<ObjectType> Shared;
};

/// A weak pointer: does not keep the object alive; Pin() gives a shared pointer or null.
template <typename ObjectType, ESPMode Mode>
class TWeakPtr
{
	template <typename, ESPMode>
	friend class TWeakPtr;

public:
	/// Null.
	TWeakPtr() = default;
	/// Null.
	TWeakPtr(std::nullptr_t) {}
	/// Watches the object of a shared pointer.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared)
		: Weak(Shared.Shared)
	{
	}
	/// Watches the object of a shared reference.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedRef<OtherType, Mode>& Shared)
		: Weak(Shared.Shared)
	{
	}
	/// Watches the same object as a weak pointer to a derived type.
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
		: Weak(Other.Weak)
	{
	}

	/// A shared pointer to the object, or null when it is gone.
	TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Weak.lock()); }
	/// True while the object lives.
	bool IsValid() const { return !Weak.expired(); }
	/// Stops watching.
	void Reset() { Weak.reset(); }
	/// True when both watch the same live object (or both are null or expired).
	bool operator==(const TWeakPtr& Other) const { return Pin().Get() == Other.Pin().Get(); }

private:
	std::weak_ptr<ObjectType> Weak;
};

/// Lets an object hand out shared references to itself (the engine's TSharedFromThis).
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	/// A shared reference to this object; it must already be owned by a shared pointer.
	TSharedRef<ObjectType, Mode> AsShared() { return TSharedRef<ObjectType, Mode>(this->shared_from_this()); }
	/// A shared reference to this object (const).
	TSharedRef<const ObjectType, Mode> AsShared() const
	{
		return TSharedRef<const ObjectType, Mode>(this->shared_from_this());
	}
	/// A weak pointer to this object (null when it is not owned by a shared pointer).
	TWeakPtr<ObjectType, Mode> AsWeak()
	{
		return TWeakPtr<ObjectType, Mode>(TSharedPtr<ObjectType, Mode>(this->weak_from_this().lock()));
	}
};

/// Makes an object with shared ownership in one allocation.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename... ArgsType>
TSharedRef<ObjectType, Mode> MakeShared(ArgsType&&... Args)
{
	return TSharedRef<ObjectType, Mode>(std::make_shared<ObjectType>(Forward<ArgsType>(Args)...));
}

/// Wraps a new object so it can be assigned to a shared pointer (the engine's MakeShareable).
template <typename ObjectType>
TSharedPtr<ObjectType> MakeShareable(ObjectType* Object)
{
	return TSharedPtr<ObjectType>(Object);
}

/// Casts a shared pointer to a related type (no check).
template <typename ToType, typename FromType, ESPMode Mode>
TSharedPtr<ToType, Mode> StaticCastSharedPtr(const TSharedPtr<FromType, Mode>& Ptr)
{
	return TSharedPtr<ToType, Mode>(std::static_pointer_cast<ToType>(Ptr.GetStdShared()));
}

/// Casts a shared reference to a related type (no check).
template <typename ToType, typename FromType, ESPMode Mode>
TSharedRef<ToType, Mode> StaticCastSharedRef(const TSharedRef<FromType, Mode>& Ref)
{
	return TSharedRef<ToType, Mode>(std::static_pointer_cast<ToType>(Ref.ToSharedPtr().GetStdShared()));
}

/// Hash of the object's address.
template <typename ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& Ptr)
{
	return GetTypeHash(static_cast<const void*>(Ptr.Get()));
}

/// Hash of the object's address.
template <typename ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& Ref)
{
	return GetTypeHash(static_cast<const void*>(&Ref.Get()));
}
