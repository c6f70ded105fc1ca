#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/SubclassOf.h"
#include "UObject/UObjectGlobals.h"

class UObject;
class UClass;

namespace UE::CoreUObject::Private
{
	/// Object as a class derived from Base, or null.
	COREUOBJECT_API UClass* AsClassDerivedFrom(UObject* Object, const UClass* Base);

	/// A finder that the asset test seams can update: registering or removing the asset at its path, or resetting
	/// the caches, gives it the new answer, as if the process had started with that content.
	class COREUOBJECT_API FFinderBase
	{
	public:
		FFinderBase(const TCHAR* Path, UClass* InClass, bool bInClassFinder);
		virtual ~FFinderBase();
		FFinderBase(const FFinderBase&) = delete;
		FFinderBase& operator=(const FFinderBase&) = delete;

		/// Looks the path up again (no constructor check); returns the result.
		UObject* Refresh();
		/// The normalised path.
		const FString& GetPath() const { return Path; }

	protected:
		/// Receives the lookup result.
		virtual void SetResult(UObject* Result) = 0;
		/// Runs the first lookup. Outside a constructor (a fatal error in the engine) it fails an ensure and the
		/// result stays null.
		void Resolve();

		FString Path;
		UClass* Class = nullptr;
		bool bClassFinder = false;
	};
} // namespace UE::CoreUObject::Private

/// Constructor-time asset lookups (the engine's ConstructorHelpers).
struct ConstructorHelpers
{
	/**
	 * Finds or loads an asset by path inside a constructor: "/Engine/BasicShapes/Sphere.Sphere", "/Game/A/B" (the
	 * ".B" is added) or the export-text form "/Script/Engine.Texture2D'/Game/A/B.B'". A miss leaves Object null and
	 * logs. A function-local static finder keeps its first answer for the process, as in the engine (test resets
	 * and asset registrations at its path update it).
	 */
	template <class T>
	class FObjectFinder : public UE::CoreUObject::Private::FFinderBase
	{
	public:
		/// The asset, or null.
		T* Object = nullptr;

		explicit FObjectFinder(const TCHAR* ObjectToFind, uint32 InLoadFlags = LOAD_None)
			: FFinderBase(ObjectToFind, T::StaticClass(), false)
		{
			Resolve();
		}
		/// True when the asset was found.
		bool Succeeded() const { return Object != nullptr; }

	protected:
		void SetResult(UObject* Result) override { Object = static_cast<T*>(Result); }
	};

	/// Like FObjectFinder, but looks up on the first Get() (allowed outside constructors too).
	template <class T>
	class FObjectFinderOptional
	{
	public:
		explicit FObjectFinderOptional(const TCHAR* InObjectToFind) : ObjectToFind(InObjectToFind) {}
		/// The asset, looked up on the first call.
		T* Get()
		{
			if (!bSearched)
			{
				bSearched = true;
				Object = LoadObject<T>(nullptr, *ObjectToFind);
			}
			return Object;
		}
		/// True when the asset was found.
		bool Succeeded() { return Get() != nullptr; }

	private:
		FString ObjectToFind;
		T* Object = nullptr;
		bool bSearched = false;
	};

	/**
	 * Finds a class inside a constructor: a native class "/Script/Engine.Actor" or a registered class asset
	 * "/Game/BP/BP_Foo" (looked up as "/Game/BP/BP_Foo.BP_Foo_C", as the engine does).
	 */
	template <class T>
	class FClassFinder : public UE::CoreUObject::Private::FFinderBase
	{
	public:
		/// The class, or null.
		TSubclassOf<T> Class;

		explicit FClassFinder(const TCHAR* ClassToFind) : FFinderBase(ClassToFind, T::StaticClass(), true)
		{
			Resolve();
		}
		/// True when the class was found.
		bool Succeeded() const { return Class.Get() != nullptr; }

	protected:
		void SetResult(UObject* Result) override
		{
			Class = UE::CoreUObject::Private::AsClassDerivedFrom(Result, T::StaticClass());
		}
	};

	/// Removes the "Class'...'" wrapper of an export-text path in place.
	static COREUOBJECT_API void StripObjectClass(FString& PathName, bool bAssertOnBadPath = false);
};
