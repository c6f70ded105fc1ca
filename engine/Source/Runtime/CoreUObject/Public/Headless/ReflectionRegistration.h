#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Delegates/DynamicDelegate.h"
#include "Delegates/DynamicMulticastDelegate.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// The registration helpers that the header tool's generated code calls. A property's kind comes from the C++ type of
// the member (decltype in the generated code) through MakeProperty; classes a member points at are named by text and
// resolved on first use, so registration never needs them to be complete.

class FObjectInitializer;

namespace UE::Reflection
{
	/// One metadata pair.
	struct FMetaPair
	{
		const TCHAR* Key;
		const TCHAR* Value;
	};

	/// One enumerator as registered.
	struct FEnumEntry
	{
		const TCHAR* Name;
		int64 Value;
		std::initializer_list<FMetaPair> Meta;
	};

	/// One function parameter as registered.
	struct FParamEntry
	{
		const TCHAR* Name;
		const TCHAR* CppType;
		EPropertyFlags Flags;
	};

	enum class EEnumForm : uint8
	{
		Regular,
		Namespaced,
		EnumClass
	};

	// Type recognition

	template <class T>
	struct TIsTArray : std::false_type
	{
	};
	template <class E, class A>
	struct TIsTArray<TArray<E, A>> : std::true_type
	{
		using Element = E;
	};
	/// Whether T is made from the class template Template (TObjectPtr<UMaterial> from TObjectPtr).
	template <class T, template <class...> class Template>
	struct TIsInstanceOf : std::false_type
	{
	};
	template <template <class...> class Template, class... A>
	struct TIsInstanceOf<Template<A...>, Template> : std::true_type
	{
	};
	template <class T>
	using TIsTMap = TIsInstanceOf<T, TMap>;
	template <class T>
	using TIsTSet = TIsInstanceOf<T, TSet>;
	template <class T>
	using TIsObjectPtr = TIsInstanceOf<T, TObjectPtr>;
	template <class T>
	using TIsWeakObjectPtr = TIsInstanceOf<T, TWeakObjectPtr>;
	template <class T>
	using TIsSubclassOf = TIsInstanceOf<T, TSubclassOf>;
	template <class T>
	using TIsSoftObjectPtr = TIsInstanceOf<T, TSoftObjectPtr>;
	template <class T>
	using TIsSoftClassPtr = TIsInstanceOf<T, TSoftClassPtr>;
	template <class T>
	using TIsEnumAsByte = TIsInstanceOf<T, TEnumAsByte>;

	/// Whether values of T can be compared with ==. Containers answer for their elements, because their own
	/// operator== is declared for every element type and only fails when instantiated.
	template <class T>
	struct TIsComparable : std::bool_constant<std::equality_comparable<T>>
	{
	};
	template <class E, class A>
	struct TIsComparable<TArray<E, A>> : TIsComparable<E>
	{
	};
	template <class... A>
	struct TIsComparable<TMap<A...>> : std::false_type
	{
	};
	template <class... A>
	struct TIsComparable<TSet<A...>> : std::false_type
	{
	};

	/// Life-cycle operations of T.
	template <class T>
	FPropertyValueOps MakeValueOps()
	{
		FPropertyValueOps Ops;
		Ops.Size = static_cast<int32>(sizeof(T));
		Ops.Alignment = static_cast<int32>(alignof(T));
		if constexpr (std::is_default_constructible_v<T>)
		{
			Ops.Construct = [](void* Dest) { new (Dest) T(); };
		}
		Ops.Destruct = [](void* Dest) { static_cast<T*>(Dest)->~T(); };
		if constexpr (std::is_copy_assignable_v<T>)
		{
			Ops.Copy = [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); };
		}
		if constexpr (TIsComparable<T>::value)
		{
			Ops.Identical = [](const void* A, const void* B) -> bool
			{ return *static_cast<const T*>(A) == *static_cast<const T*>(B); };
		}
		return Ops;
	}

	/// Element access of a TArray type.
	template <class TArrayType>
	FScriptArrayOps MakeArrayOps()
	{
		FScriptArrayOps Ops;
		Ops.Num = [](const void* A) -> int32 { return static_cast<int32>(static_cast<const TArrayType*>(A)->Num()); };
		Ops.Resize = [](void* A, int32 N)
		{
			if constexpr (std::is_default_constructible_v<typename TIsTArray<TArrayType>::Element>)
			{
				static_cast<TArrayType*>(A)->SetNum(N);
			}
		};
		Ops.GetElement = [](void* A, int32 I) -> void* { return static_cast<TArrayType*>(A)->GetData() + I; };
		return Ops;
	}

	template <class T>
	concept CHasStaticStruct = requires
	{
		{
			T::StaticStruct()
			} -> std::convertible_to<UScriptStruct*>;
	};
	template <class T>
	concept CHasBaseStructure = requires
	{
		{
			TBaseStructure<T>::Get()
			} -> std::convertible_to<UScriptStruct*>;
	};

	/// The parent struct getter of a USTRUCT's base (null when the base is not reflected).
	template <class T>
	struct TStructGetter
	{
		static UScriptStruct* Get()
		{
			if constexpr (CHasStaticStruct<T>)
			{
				return T::StaticStruct();
			}
			else if constexpr (CHasBaseStructure<T>)
			{
				return TBaseStructure<T>::Get();
			}
			else
			{
				return nullptr;
			}
		}
	};

	/// The property for a member of C++ type T. ClassHint names the class an object-like member points at,
	/// EnumHint the enum of an enum member (both as the header tool read them from the declared type).
	template <class T>
	FProperty* MakeProperty(FName Name, EPropertyFlags Flags, const TCHAR* ClassHint, const TCHAR* EnumHint)
	{
		FProperty* Result = nullptr;
		if constexpr (std::is_same_v<T, bool>)
		{
			Result = new FBoolProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int8>)
		{
			Result = new FInt8Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int16>)
		{
			Result = new FInt16Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			Result = new FIntProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int64> || std::is_same_v<T, long long>)
		{
			Result = new FInt64Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint8>)
		{
			Result = new FByteProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint16>)
		{
			Result = new FUInt16Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint32>)
		{
			Result = new FUInt32Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint64> || std::is_same_v<T, unsigned long long>)
		{
			Result = new FUInt64Property(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			Result = new FFloatProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, double>)
		{
			Result = new FDoubleProperty(Name, Flags);
		}
		else if constexpr (TIsEnumAsByte<T>::value)
		{
			FByteProperty* Byte = new FByteProperty(Name, Flags);
			Byte->SetEnumName(FString(EnumHint));
			Result = Byte;
		}
		else if constexpr (std::is_enum_v<T>)
		{
			FEnumProperty* Enum = new FEnumProperty(Name, Flags);
			Enum->SetEnumInfo(FString(EnumHint), static_cast<int32>(sizeof(T)),
							  std::is_signed_v<std::underlying_type_t<T>>);
			Result = Enum;
		}
		else if constexpr (std::is_same_v<T, FName>)
		{
			Result = new FNameProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, FString>)
		{
			Result = new FStrProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, FText>)
		{
			Result = new FTextProperty(Name, Flags);
		}
		else if constexpr (std::is_same_v<T, UClass*> || std::is_same_v<T, TObjectPtr<UClass>>)
		{
			FClassProperty* Class = new FClassProperty(Name, Flags);
			Class->SetPropertyClassName(TEXT("Class"));
			Class->SetMetaClassName(TEXT("Object"));
			Result = Class;
		}
		else if constexpr (TIsSubclassOf<T>::value)
		{
			FClassProperty* Class = new FClassProperty(Name, Flags | CPF_UObjectWrapper);
			Class->SetPropertyClassName(TEXT("Class"));
			Class->SetMetaClassName(FString(ClassHint));
			Result = Class;
		}
		else if constexpr (TIsObjectPtr<T>::value || std::is_pointer_v<T>)
		{
			FObjectProperty* Object =
				new FObjectProperty(Name, Flags | (TIsObjectPtr<T>::value ? CPF_UObjectWrapper : CPF_None));
			Object->SetPropertyClassName(FString(ClassHint));
			Result = Object;
		}
		else if constexpr (TIsWeakObjectPtr<T>::value)
		{
			FWeakObjectProperty* Weak = new FWeakObjectProperty(Name, Flags);
			Weak->SetPropertyClassName(FString(ClassHint));
			Result = Weak;
		}
		else if constexpr (TIsSoftObjectPtr<T>::value)
		{
			FSoftObjectProperty* Soft = new FSoftObjectProperty(Name, Flags);
			Soft->SetPropertyClassName(FString(ClassHint));
			Result = Soft;
		}
		else if constexpr (TIsSoftClassPtr<T>::value)
		{
			FSoftClassProperty* Soft = new FSoftClassProperty(Name, Flags);
			Soft->SetPropertyClassName(TEXT("Class"));
			Result = Soft;
		}
		else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>)
		{
			Result = new FMulticastDelegateProperty(Name, Flags);
		}
		else if constexpr (std::is_base_of_v<FScriptDelegate, T>)
		{
			Result = new FDelegateProperty(Name, Flags);
		}
		else if constexpr (TIsTArray<T>::value)
		{
			FArrayProperty* Array = new FArrayProperty(Name, Flags);
			Array->Inner = MakeProperty<typename TIsTArray<T>::Element>(
				Name, Flags & ~(CPF_Edit | CPF_BlueprintVisible), ClassHint, EnumHint);
			Array->SetArrayOps(MakeArrayOps<T>());
			Result = Array;
		}
		else if constexpr (TIsTMap<T>::value)
		{
			Result = new FMapProperty(Name, Flags);
		}
		else if constexpr (TIsTSet<T>::value)
		{
			Result = new FSetProperty(Name, Flags);
		}
		else if constexpr (CHasStaticStruct<T>)
		{
			FStructProperty* Struct = new FStructProperty(Name, Flags);
			Struct->SetStructGetter(&T::StaticStruct);
			Result = Struct;
		}
		else if constexpr (CHasBaseStructure<T>)
		{
			FStructProperty* Struct = new FStructProperty(Name, Flags);
			Struct->SetStructGetter(&TBaseStructure<T>::Get);
			Result = Struct;
		}
		else
		{
			Result = new FOpaqueProperty(Name, Flags);
		}
		Result->SetValueOps(MakeValueOps<T>());
		return Result;
	}

	/// Adds a class's or struct's members at registration.
	class COREUOBJECT_API FFieldBuilder
	{
	public:
		explicit FFieldBuilder(UStruct* InOwner) : Owner(InOwner) {}

		/// A member of type T reached through Accessor.
		template <class T>
		void Property(const TCHAR* Name, EPropertyFlags Flags, const TCHAR* ClassHint, const TCHAR* EnumHint,
					  const TCHAR* CppType, FProperty::FAccessor Accessor, std::initializer_list<FMetaPair> Meta)
		{
			Finish(MakeProperty<T>(FName(Name), Flags, ClassHint, EnumHint), CppType, Accessor, Meta);
		}
		/// A bit-field bool with its generated getter and setter.
		void BitfieldBool(const TCHAR* Name, EPropertyFlags Flags, FBoolProperty::FGetter Getter,
						  FBoolProperty::FSetter Setter, std::initializer_list<FMetaPair> Meta);
		/// A dynamic delegate member.
		template <class T>
		void DelegateProperty(const TCHAR* Name, EPropertyFlags Flags, const TCHAR* Signature, bool bMulticast,
							  FProperty::FAccessor Accessor, std::initializer_list<FMetaPair> Meta)
		{
			FMulticastDelegateProperty* Property = bMulticast ? new FMulticastDelegateProperty(FName(Name), Flags)
															  : new FDelegateProperty(FName(Name), Flags);
			Property->SignatureName = Signature;
			Property->SetValueOps(MakeValueOps<T>());
			Finish(Property, Signature, Accessor, Meta);
		}
		/// A UFUNCTION.
		void Function(const TCHAR* Name, EFunctionFlags Flags, std::initializer_list<FParamEntry> Params,
					  UFunction::FNativeInvoker Invoker, std::initializer_list<FMetaPair> Meta);

	private:
		void Finish(FProperty* Property, const TCHAR* CppType, FProperty::FAccessor Accessor,
					std::initializer_list<FMetaPair> Meta);
		UStruct* Owner;
	};

	/// Creates and registers a native class (what the generated StaticClass() calls once).
	COREUOBJECT_API UClass* ConstructClassImpl(const TCHAR* Package, const TCHAR* Name, UClass* (*SuperGetter)(),
											   int32 Size, int32 Alignment, EClassFlags Flags, const TCHAR* ConfigName,
											   UClass::FClassConstructor Constructor, void (*Register)(UClass*),
											   std::initializer_list<FMetaPair> Meta,
											   void (*InterfaceRegister)(UClass*));

	/// The constructor thunk of T: null for abstract C++ classes; uses the FObjectInitializer constructor when T has
	/// one.
	template <class T>
	UClass::FClassConstructor ClassConstructorOf()
	{
		if constexpr (std::is_abstract_v<T>)
		{
			return nullptr;
		}
		else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
		{
			return []() -> UObject* { return new T(FObjectInitializer::Get()); };
		}
		else if constexpr (std::is_default_constructible_v<T>)
		{
			return []() -> UObject* { return new T(); };
		}
		else
		{
			return nullptr;
		}
	}

	/// Typed ConstructClassImpl.
	template <class T>
	UClass* ConstructClass(const TCHAR* Package, const TCHAR* Name, UClass* (*SuperGetter)(), EClassFlags Flags,
						   const TCHAR* ConfigName, void (*Register)(UClass*), std::initializer_list<FMetaPair> Meta,
						   void (*InterfaceRegister)(UClass*))
	{
		return ConstructClassImpl(Package, Name, SuperGetter, static_cast<int32>(sizeof(T)),
								  static_cast<int32>(alignof(T)), Flags, ConfigName, ClassConstructorOf<T>(), Register,
								  Meta, InterfaceRegister);
	}

	/// Creates and registers a native struct.
	COREUOBJECT_API UScriptStruct* ConstructStructImpl(const TCHAR* Package, const TCHAR* Name,
													   UScriptStruct* (*SuperGetter)(),
													   const UScriptStruct::FCppOps& Ops, int32 Size, int32 Alignment,
													   void (*Register)(UScriptStruct*),
													   std::initializer_list<FMetaPair> Meta);

	/// Typed ConstructStructImpl.
	template <class T>
	UScriptStruct* ConstructStruct(const TCHAR* Package, const TCHAR* Name, UScriptStruct* (*SuperGetter)(),
								   void (*Register)(UScriptStruct*), std::initializer_list<FMetaPair> Meta)
	{
		const FPropertyValueOps V = MakeValueOps<T>();
		UScriptStruct::FCppOps Ops;
		Ops.Construct = V.Construct;
		Ops.Destruct = V.Destruct;
		Ops.Copy = V.Copy;
		Ops.Identical = V.Identical;
		return ConstructStructImpl(Package, Name, SuperGetter, Ops, static_cast<int32>(sizeof(T)),
								   static_cast<int32>(alignof(T)), Register, Meta);
	}

	/// Creates and registers a native enum.
	COREUOBJECT_API UEnum* ConstructEnum(const TCHAR* Package, const TCHAR* Name, const TCHAR* CppType, EEnumForm Form,
										 std::initializer_list<FEnumEntry> Entries,
										 std::initializer_list<FMetaPair> Meta);

	/// Runs a class's StaticClass() when the module loads, so that classes are registered before use by name.
	struct COREUOBJECT_API FRegisterClass
	{
		explicit FRegisterClass(UClass* (*Getter)());
	};
	/// Runs a struct's StaticStruct() when the module loads.
	struct COREUOBJECT_API FRegisterStruct
	{
		explicit FRegisterStruct(UScriptStruct* (*Getter)());
	};
	/// Runs StaticEnum<E>() when the module loads.
	struct COREUOBJECT_API FRegisterEnum
	{
		explicit FRegisterEnum(UEnum* (*Getter)());
	};
	/// Registers a dynamic delegate's signature function in the module's package.
	struct COREUOBJECT_API FRegisterDelegate
	{
		FRegisterDelegate(const TCHAR* Package, const TCHAR* Name, bool bMulticast,
						  std::initializer_list<FParamEntry> Params);
	};

	/// An event argument as an untyped pointer.
	template <class T>
	void* ArgPtr(const T& Value)
	{
		return const_cast<void*>(static_cast<const void*>(&Value));
	}

	/// The UObject behind a native interface half.
	template <class T>
	UObject* AsObject(const T* This)
	{
		return dynamic_cast<UObject*>(const_cast<T*>(This));
	}

	/// Records and dispatches a BlueprintImplementableEvent.
	inline void RaiseEvent(UObject* Object, const TCHAR* Name, void** Args, int32 NumArgs, void* ReturnValue)
	{
		FBlueprintEvents::Raise(Object, Name, Args, NumArgs, ReturnValue);
	}
	/// Records a BlueprintNativeEvent.
	inline void RecordEvent(UObject* Object, const TCHAR* Name)
	{
		FBlueprintEvents::Record(Object, Name);
	}

	// The call thunk of a UFUNCTION: the parameter block is laid out as a struct of the decayed parameter types in
	// order, then the return value, as the engine's parameter structs are.

	template <class... TTypes>
	constexpr std::array<size_t, sizeof...(TTypes)> ParmOffsets()
	{
		std::array<size_t, sizeof...(TTypes)> Offsets{};
		size_t Offset = 0;
		size_t Index = 0;
		((Offset = (Offset + alignof(TTypes) - 1) / alignof(TTypes) * alignof(TTypes), Offsets[Index++] = Offset,
		  Offset += sizeof(TTypes)),
		 ...);
		return Offsets;
	}

	template <class T>
	using TParmType = std::remove_cvref_t<T>;

	template <class T>
	decltype(auto) ParmRef(uint8* Base, size_t Offset)
	{
		if constexpr (std::is_rvalue_reference_v<T>)
		{
			return std::move(*reinterpret_cast<TParmType<T>*>(Base + Offset));
		}
		else
		{
			return static_cast<TParmType<T>&>(*reinterpret_cast<TParmType<T>*>(Base + Offset));
		}
	}

	template <class TSig, TSig F>
	struct TInvokerImpl;

	template <class R, class... A, R (*F)(A...)>
	struct TInvokerImpl<R (*)(A...), F>
	{
		static void Invoke(UObject*, void* Parms) { Call(static_cast<uint8*>(Parms), std::index_sequence_for<A...>()); }
		template <size_t... I>
		static void Call(uint8* Base, std::index_sequence<I...>)
		{
			if constexpr (std::is_void_v<R>)
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>...>();
				F(ParmRef<A>(Base, Offsets[I])...);
			}
			else
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>..., TParmType<R>>();
				*reinterpret_cast<TParmType<R>*>(Base + Offsets[sizeof...(A)]) = F(ParmRef<A>(Base, Offsets[I])...);
			}
		}
	};

	template <class C, class R, class... A, R (C::*F)(A...)>
	struct TInvokerImpl<R (C::*)(A...), F>
	{
		static void Invoke(UObject* Object, void* Parms)
		{
			Call(static_cast<C*>(Object), static_cast<uint8*>(Parms), std::index_sequence_for<A...>());
		}
		template <size_t... I>
		static void Call(C* Self, uint8* Base, std::index_sequence<I...>)
		{
			if constexpr (std::is_void_v<R>)
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>...>();
				(Self->*F)(ParmRef<A>(Base, Offsets[I])...);
			}
			else
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>..., TParmType<R>>();
				*reinterpret_cast<TParmType<R>*>(Base + Offsets[sizeof...(A)]) =
					(Self->*F)(ParmRef<A>(Base, Offsets[I])...);
			}
		}
	};

	template <class C, class R, class... A, R (C::*F)(A...) const>
	struct TInvokerImpl<R (C::*)(A...) const, F>
	{
		static void Invoke(UObject* Object, void* Parms)
		{
			Call(static_cast<const C*>(Object), static_cast<uint8*>(Parms), std::index_sequence_for<A...>());
		}
		template <size_t... I>
		static void Call(const C* Self, uint8* Base, std::index_sequence<I...>)
		{
			if constexpr (std::is_void_v<R>)
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>...>();
				(Self->*F)(ParmRef<A>(Base, Offsets[I])...);
			}
			else
			{
				constexpr auto Offsets = ParmOffsets<TParmType<A>..., TParmType<R>>();
				*reinterpret_cast<TParmType<R>*>(Base + Offsets[sizeof...(A)]) =
					(Self->*F)(ParmRef<A>(Base, Offsets[I])...);
			}
		}
	};

	/// The thunk of the function F (a member or static function pointer).
	template <auto F>
	struct TFunctionInvoker : TInvokerImpl<decltype(F), F>
	{
	};
} // namespace UE::Reflection
