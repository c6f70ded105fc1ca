#pragma once

#include "CoreTypes.h"

// Delegates bound to an object hold it weakly. The weak pointer and the object base are defined by CoreUObject; Core
// only names them, so the binding templates that use them (BindUObject, AddUObject, BindWeakLambda, AddWeakLambda,
// AddDynamic, BindDynamic) compile only in code that includes CoreUObject, which every caller of those functions does.
template <class T>
class TWeakObjectPtr;
class UObject;

/**
 * Identifies one binding of a multicast delegate, so that it can be removed later. Handles are unique in the process
 * (a 64-bit counter); a default-constructed handle is invalid and matches nothing.
 */
class CORE_API FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	/// An invalid handle.
	FDelegateHandle() = default;
	/// A new handle, different from every other handle made in this process. Thread-safe.
	explicit FDelegateHandle(EGenerateNewHandleType);

	/// True unless default-constructed or Reset.
	bool IsValid() const { return ID != 0; }
	/// Makes the handle invalid.
	void Reset() { ID = 0; }

	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

	/// Hash for use as a map key.
	friend uint32 GetTypeHash(const FDelegateHandle& Handle)
	{
		return static_cast<uint32>(Handle.ID) + static_cast<uint32>(Handle.ID >> 32) * 23u;
	}

private:
	uint64 ID = 0;
};
