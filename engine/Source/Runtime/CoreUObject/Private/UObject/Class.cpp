/*
 * Builds and queries the runtime type objects that describe classes, structs, enums, functions and
 * their properties. Nine core classes are bootstrapped by hand on the first StaticClass call;
 * generated types are then built on top of them by the UE::Reflection functions, which link the
 * parent, set layout and metadata, and run callbacks that add members. Classes also go into one
 * process-wide list, which name lookup searches. Member lookups walk from the most derived type to
 * its parents, while enum lookups go through an index into parallel arrays.
 */
#include "UObject/Class.h"

#include "ObjectArenaInternals.h"
#include "Internationalization/Text.h"
#include "Logging/LogMacros.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "Headless/ReflectionRegistration.h"
#include "UObject/UnrealType.h"

#include <cctype>

// Metadata

bool FMetaDataMap::Has(FName Key) const
{
	for (const FMetaDataEntry& E : Entries)
	{
		if (E.Key == Key)
		{
			return true;
		}
	}
	return false;
}

// A missing key and a key with an empty value both give an empty string; Has tells them apart. The
// reference points into Entries, so don't hold it across a Set, which may reallocate the array.
const FString& FMetaDataMap::Get(FName Key) const
{
	static const FString Empty;
	for (const FMetaDataEntry& E : Entries)
	{
		if (E.Key == Key)
		{
			return E.Value;
		}
	}
	return Empty;
}

void FMetaDataMap::Set(FName Key, const FString& Value)
{
	// Overwriting in place keeps at most one entry per key.
	for (FMetaDataEntry& E : Entries)
	{
		if (E.Key == Key)
		{
			E.Value = Value;
			return;
		}
	}
	Entries.Add(FMetaDataEntry{Key, Value});
}

// The core classes, made by hand: they are what every other registration is built from.

namespace
{
	struct FCoreClasses
	{
		UClass* Object = nullptr;
		UClass* Field = nullptr;
		UClass* Struct = nullptr;
		UClass* Class = nullptr;
		UClass* ScriptStruct = nullptr;
		UClass* Enum = nullptr;
		UClass* Function = nullptr;
		UClass* Package = nullptr;
		UClass* Interface = nullptr;
	};

	TArray<UClass*>& AllClasses()
	{
		// Holds classes in registration order, which decides the winner when FindByName meets two
		// classes of the same name.
		static TArray<UClass*>* Classes = new TArray<UClass*>();
		return *Classes;
	}

	UClass* MakeCoreClass(const TCHAR* Name, UClass* Super, int32 Size, UClass::FClassConstructor Constructor,
						  EClassFlags Flags = CLASS_None)
	{
		// Class and outer are null because neither the class describing classes nor the package
		// exists yet; CoreClasses fills in both afterwards.
		UObject* Object = FObjectArenaInternals::ConstructWith(nullptr, nullptr, FName(Name),
															   RF_Public | RF_Standalone | RF_MarkAsNative, nullptr,
															   []() -> UObject* { return new UClass(); });
		UClass* Class = static_cast<UClass*>(Object);
		Class->SetSuperStruct(Super);
		Class->SetStructureSize(Size, 8);
		Class->ClassConstructor = Constructor;
		Class->ClassFlags = Flags | CLASS_Native | CLASS_Intrinsic;
		return Class;
	}

	FCoreClasses& CoreClasses()
	{
		// The lambda runs once, inside the initialisation of this static. Nothing in it may call a
		// StaticClass function, since that would re-enter the unfinished initialisation; this is
		// why it works on C's pointers directly.
		static FCoreClasses* Classes = []()
		{
			FCoreClasses* C = new FCoreClasses();
			// Parents come before children, because each call reads its parent pointer at once:
			// Field needs Object, and Struct needs Field.
			C->Object =
				MakeCoreClass(TEXT("Object"), nullptr, sizeof(UObject), []() -> UObject* { return new UObject(); });
			C->Field = MakeCoreClass(
				TEXT("Field"), C->Object, sizeof(UField), []() -> UObject* { return new UField(); }, CLASS_Abstract);
			C->Struct =
				MakeCoreClass(TEXT("Struct"), C->Field, sizeof(UStruct), []() -> UObject* { return new UStruct(); });
			C->Class =
				MakeCoreClass(TEXT("Class"), C->Struct, sizeof(UClass), []() -> UObject* { return new UClass(); });
			C->ScriptStruct = MakeCoreClass(TEXT("ScriptStruct"), C->Struct, sizeof(UScriptStruct),
											[]() -> UObject* { return new UScriptStruct(); });
			C->Enum = MakeCoreClass(TEXT("Enum"), C->Field, sizeof(UEnum), []() -> UObject* { return new UEnum(); });
			C->Function = MakeCoreClass(TEXT("Function"), C->Struct, sizeof(UFunction),
										[]() -> UObject* { return new UFunction(); });
			C->Package = MakeCoreClass(TEXT("Package"), C->Object, sizeof(UPackage),
									   []() -> UObject* { return new UPackage(); });
			C->Interface = MakeCoreClass(
				TEXT("Interface"), C->Object, sizeof(UInterface), []() -> UObject* { return new UInterface(); },
				CLASS_Abstract | CLASS_Interface);
			UClass* All[] = {C->Object, C->Field,	 C->Struct,	 C->Class,	  C->ScriptStruct,
							 C->Enum,	C->Function, C->Package, C->Interface};
			// Possible only now, since the package object needs C->Package as its class.
			UObject* Package =
				FObjectArenaInternals::ConstructWith(C->Package, nullptr, FName(TEXT("/Script/CoreUObject")), RF_Public,
													 nullptr, []() -> UObject* { return new UPackage(); });
			for (UClass* Class : All)
			{
				// Closes the loop left open by MakeCoreClass: each core class, Class itself
				// included, becomes an instance of Class and moves into the package under its
				// existing name.
				FObjectArenaInternals::SetClass(Class, C->Class);
				FObjectArenaInternals::SetNameAndOuter(Class, Class->GetFName(), Package);
				AllClasses().Add(Class);
			}
			return C;
		}();
		return *Classes;
	}

	bool EqualsNoCase(const FString& A, const FString& B)
	{
		return A.Equals(B, ESearchCase::IgnoreCase);
	}
} // namespace

UClass* UObject::StaticClass()
{
	// Whichever of these getters is called first bootstraps all nine core classes.
	return CoreClasses().Object;
}
UClass* UField::StaticClass()
{
	return CoreClasses().Field;
}
UClass* UStruct::StaticClass()
{
	return CoreClasses().Struct;
}
UClass* UClass::StaticClass()
{
	return CoreClasses().Class;
}
UClass* UScriptStruct::StaticClass()
{
	return CoreClasses().ScriptStruct;
}
UClass* UEnum::StaticClass()
{
	return CoreClasses().Enum;
}
UClass* UFunction::StaticClass()
{
	return CoreClasses().Function;
}
UClass* UPackage::StaticClass()
{
	return CoreClasses().Package;
}
UClass* UInterface::StaticClass()
{
	return CoreClasses().Interface;
}

// UStruct

UStruct::~UStruct()
{
	// The struct owns what AddProperty gave it. Inherited properties belong to the parent and are
	// deleted there.
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* Other) const
{
	if (!Other)
	{
		return false;
	}
	// Starts at this, so a struct counts as a child of itself.
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		if (Current == Other)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
	// Most derived struct first, so a property hides a parent's property of the same name.
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		for (FProperty* Property : Current->OwnProperties)
		{
			if (Property->GetFName() == Name)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

void UStruct::AddProperty(FProperty* Property)
{
	// Ownership passes to this struct, whose destructor deletes the property, so one property must
	// not be added to two structs.
	Property->SetOwnerStruct(this);
	OwnProperties.Add(Property);
}

// UScriptStruct

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	if (Ops.Construct)
	{
		Ops.Construct(Dest);
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	if (Ops.Destruct)
	{
		Ops.Destruct(Dest);
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	// A native copy operation takes precedence. Without one, only reflected properties are copied,
	// and other members of Dest keep their values.
	if (Ops.Copy)
	{
		Ops.Copy(Dest, Src);
		return;
	}
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		It->CopyCompleteValue_InContainer(Dest, Src);
	}
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B) const
{
	if (Ops.Identical)
	{
		return Ops.Identical(A, B);
	}
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		const void* VA = It->ContainerPtrToValuePtr<void>(A);
		const void* VB = It->ContainerPtrToValuePtr<void>(B);
		// Bools are compared through their getters because a bitfield bool has no address of its
		// own; BitfieldBool registers it with a null accessor.
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(*It))
		{
			if (Bool->GetPropertyValue_InContainer(A) != Bool->GetPropertyValue_InContainer(B))
			{
				return false;
			}
			continue;
		}
		if (!It->Identical(VA, VB))
		{
			return false;
		}
	}
	return true;
}

// UFunction

UClass* UFunction::GetOwnerClass() const
{
	// Null when the outer is not a class, as with delegate signatures, which FRegisterDelegate
	// places directly in a package.
	return dynamic_cast<UClass*>(GetOuter());
}

FString UFunction::GetReturnCPPType() const
{
	// The return value is stored among the parameters and marked by a flag. An empty result means
	// that no parameter carries it.
	for (const FFunctionParam& P : Params)
	{
		if (P.PropertyFlags & CPF_ReturnParm)
		{
			return P.CPPType;
		}
	}
	return FString();
}

void UFunction::Invoke(UObject* Context, void* Parms) const
{
	// A function may be registered for description only. Calling it logs a warning and leaves
	// Parms as it was.
	if (!Invoker)
	{
		UE_LOG(LogUObject, Warning, TEXT("Function %s has no native thunk; call ignored"), *GetName());
		return;
	}
	Invoker(Context, Parms);
}

// UClass

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	// The in-progress flag stops endless recursion when a constructor asks for its own class's
	// default object; that inner call gets null, because the pointer is stored only after
	// construction returns.
	if (ClassDefaultObject || !bCreateIfNeeded || bCreatingDefaultObject || !ClassConstructor)
	{
		return ClassDefaultObject;
	}
	bCreatingDefaultObject = true;
	// The parent's default object first, as the engine makes them.
	if (UClass* Super = GetSuperClass())
	{
		Super->GetDefaultObject();
	}
	// A class named Actor gets a default object named Default__Actor.
	const FName Name(*(FString(TEXT("Default__")) + GetName()));
	ClassDefaultObject = FObjectArenaInternals::ConstructWith(const_cast<UClass*>(this), GetTransientPackage(), Name,
															  RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject,
															  nullptr, ClassConstructor);
	if (ClassDefaultObject)
	{
		// Runs after the pointer is stored, so a GetDefaultObject call made from within it returns
		// this object rather than null.
		ClassDefaultObject->PostInitProperties();
	}
	bCreatingDefaultObject = false;
	return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName Name, bool bIncludeSuper) const
{
	// An override in a derived class is found before the parent's function. With bIncludeSuper
	// false the walk ends after this class.
	for (const UClass* Current = this; Current; Current = bIncludeSuper ? Current->GetSuperClass() : nullptr)
	{
		for (UFunction* Function : Current->OwnFunctions)
		{
			if (Function->GetFName() == Name)
			{
				return Function;
			}
		}
	}
	return nullptr;
}

UClass* UClass::FindByName(const FString& InName)
{
	FString Name = InName;
	// A path is cut down to what follows its last dot: "/Script/Engine.Actor" becomes "Actor". The
	// package part is not compared, so a class of that name in another package also matches. A
	// path without a dot finds nothing.
	if (Name.StartsWith(TEXT("/")))
	{
		int32 Dot = INDEX_NONE;
		if (!Name.FindLastChar('.', Dot))
		{
			return nullptr;
		}
		Name = Name.Mid(Dot + 1);
	}
	// The name is tried as given first, so a class whose real name looks prefixed is found before
	// any letter is stripped.
	for (UClass* Class : AllClasses())
	{
		if (EqualsNoCase(Class->GetName(), Name))
		{
			return Class;
		}
	}
	// The C++ spelling with its prefix ("AActor").
	if (Name.Len() > 1 && FString(TEXT("UAIS")).Contains(Name.Left(1), ESearchCase::CaseSensitive) &&
		std::isupper(static_cast<unsigned char>(Name[1])))
	{
		// "AActor" becomes "Actor". The upper-case test on the second letter keeps an ordinary
		// name such as "Actor" from being cut to "ctor".
		const FString Stripped = Name.Mid(1);
		for (UClass* Class : AllClasses())
		{
			if (EqualsNoCase(Class->GetName(), Stripped))
			{
				return Class;
			}
		}
	}
	return nullptr;
}

const TArray<UClass*>& UClass::GetAllClasses()
{
	// Forces the bootstrap, so the list holds the core classes even if nothing else has been
	// registered.
	CoreClasses();
	return AllClasses();
}

FString UClass::GetPrefixCPP() const
{
	for (const UClass* Current = this; Current; Current = Current->GetSuperClass())
	{
		// The outer's name is checked too, so that a class called Actor in another package doesn't
		// give its children the A prefix.
		if (Current->GetName() == TEXT("Actor") && Current->GetOuter() &&
			Current->GetOuter()->GetName() == TEXT("/Script/Engine"))
		{
			return FString(TEXT("A"));
		}
	}
	return FString(TEXT("U"));
}

// UEnum

void UEnum::SetEnums(const FString& InCppType, ECppForm InForm, TArray<FName> InNames, TArray<int64> InValues,
					 TArray<TArray<FMetaDataEntry>> InMeta)
{
	CppTypeName = InCppType;
	CppForm = InForm;
	// Names, Values and EntryMeta run in parallel: one index describes one entry in all three.
	// Names and Values must have equal length, since GetValueByName uses an index found in Names
	// to read Values unchecked.
	Names = MoveTemp(InNames);
	Values = MoveTemp(InValues);
	EntryMeta = MoveTemp(InMeta);
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index] : FName();
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FString();
	}
	const FString Full = Names[Index].ToString();
	// "EColor::Red" gives "Red"; a name without a qualifier is returned whole.
	int32 Colon = Full.Find(TEXT("::"));
	return Colon == INDEX_NONE ? Full : Full.Mid(Colon + 2);
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// The failure result is -1, so a caller can't tell a bad index from an entry whose value
	// really is -1.
	return Values.IsValidIndex(Index) ? Values[Index] : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	// When several entries share a value, the first one declared is returned.
	for (int32 I = 0; I < Values.Num(); ++I)
	{
		if (Values[I] == Value)
		{
			return I;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(FName Name, EGetByNameFlags Flags) const
{
	const FString Wanted = Name.ToString();
	const bool bCaseSensitive = (static_cast<uint8>(Flags) & static_cast<uint8>(EGetByNameFlags::CaseSensitive)) != 0;
	const ESearchCase::Type Case = bCaseSensitive ? ESearchCase::CaseSensitive : ESearchCase::IgnoreCase;
	const bool bQualified = Wanted.Contains(TEXT("::"), ESearchCase::CaseSensitive);
	for (int32 I = 0; I < Names.Num(); ++I)
	{
		// Like is compared with like: for an entry stored as "EColor::Red", asking for "Red" tests
		// the short name and asking for "EColor::Red" tests the full one.
		const FString Candidate = bQualified ? Names[I].ToString() : GetNameStringByIndex(I);
		if (Candidate.Equals(Wanted, Case))
		{
			return I;
		}
	}
	// "EOther::Value" for a plain enum, or a qualifier that names the enum in another spelling.
	if (bQualified)
	{
		const FString Short = Wanted.Mid(Wanted.Find(TEXT("::")) + 2);
		const FString Qualifier = Wanted.Left(Wanted.Find(TEXT("::")));
		// Take a plain enum EColor that stores just "Red". Asked for "EColor::Red", the loop above
		// finds nothing, but the qualifier equals the enum's name, so "Red" is then matched alone.
		// The qualifier ignores case even when Flags ask for a case-sensitive match.
		if (Qualifier.Equals(GetName(), ESearchCase::IgnoreCase))
		{
			for (int32 I = 0; I < Names.Num(); ++I)
			{
				if (GetNameStringByIndex(I).Equals(Short, Case))
				{
					return I;
				}
			}
		}
	}
	// The flag only adds a warning; the result is INDEX_NONE either way.
	if ((static_cast<uint8>(Flags) & static_cast<uint8>(EGetByNameFlags::ErrorIfNotFound)) != 0)
	{
		UE_LOG(LogUObject, Warning, TEXT("Enum %s has no entry '%s'"), *GetName(), *Wanted);
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	// An unknown value becomes INDEX_NONE, which GetNameByIndex turns into the empty FName.
	return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	return GetNameStringByIndex(GetIndexByValue(Value));
}

int64 UEnum::GetValueByName(FName Name, EGetByNameFlags Flags) const
{
	const int32 Index = GetIndexByName(Name, Flags);
	return Index == INDEX_NONE ? INDEX_NONE : Values[Index];
}

int64 UEnum::GetValueByNameString(const FString& Name, EGetByNameFlags Flags) const
{
	return GetValueByName(FName(*Name), Flags);
}

FString UEnum::GetDisplayNameStringByIndex(int32 Index) const
{
	// Passing INDEX_NONE here reads the enum's own DisplayName, not an entry's, because
	// GetMetaData gives that index a special meaning.
	const FString Display = GetMetaData(TEXT("DisplayName"), Index);
	return Display.IsEmpty() ? GetNameStringByIndex(Index) : Display;
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	return FText::FromString(GetDisplayNameStringByIndex(Index));
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	// The check is needed because INDEX_NONE would otherwise fetch the display name of the enum
	// itself for an unknown value.
	return Index == INDEX_NONE ? FText::GetEmpty() : GetDisplayNameTextByIndex(Index);
}

int64 UEnum::GetMaxEnumValue() const
{
	int64 Max = 0;
	for (int32 I = 0; I < Values.Num(); ++I)
	{
		// The first value seeds the maximum, so an enum holding only -5 and -2 gives -2, not 0.
		// The closing _MAX entry counts as well: values 0, 1, 2 and an added 3 give 3. An empty
		// enum gives 0.
		if (I == 0 || Values[I] > Max)
		{
			Max = Values[I];
		}
	}
	return Max;
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 Index) const
{
	// INDEX_NONE selects the metadata of the enum as a whole; other indices select one entry.
	if (Index == INDEX_NONE)
	{
		return MetaData.Get(FName(Key));
	}
	if (!EntryMeta.IsValidIndex(Index))
	{
		return FString();
	}
	const FName KeyName(Key);
	for (const FMetaDataEntry& E : EntryMeta[Index])
	{
		if (E.Key == KeyName)
		{
			return E.Value;
		}
	}
	return FString();
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 Index) const
{
	if (Index == INDEX_NONE)
	{
		return MetaData.Has(FName(Key));
	}
	if (!EntryMeta.IsValidIndex(Index))
	{
		return false;
	}
	const FName KeyName(Key);
	for (const FMetaDataEntry& E : EntryMeta[Index])
	{
		// Finds keys with empty values too, such as the Hidden mark that ConstructEnum adds, which
		// GetMetaData can't tell from a missing key.
		if (E.Key == KeyName)
		{
			return true;
		}
	}
	return false;
}

// Registration of generated types

namespace UE::Reflection
{
	namespace
	{
		UPackage* ScriptPackage(const TCHAR* Package)
		{
			return CreatePackage(Package ? Package : TEXT("/Script/Unknown"));
		}

		void ApplyMeta(UField* Field, std::initializer_list<FMetaPair> Meta)
		{
			for (const FMetaPair& M : Meta)
			{
				Field->SetMetaData(M.Key, M.Value);
			}
		}
	} // namespace

	UClass* ConstructClassImpl(const TCHAR* Package, const TCHAR* Name, UClass* (*SuperGetter)(), int32 Size,
							   int32 Alignment, EClassFlags Flags, const TCHAR* ConfigName,
							   UClass::FClassConstructor Constructor, void (*Register)(UClass*),
							   std::initializer_list<FMetaPair> Meta, void (*InterfaceRegister)(UClass*))
	{
		// Asking for the parent first gets it built before its child, whatever order the
		// registrations run in, so its flags and config name can be read below.
		UClass* Super = SuperGetter ? SuperGetter() : nullptr;
		UPackage* Outer = ScriptPackage(Package);
		UClass* Class = static_cast<UClass*>(FObjectArenaInternals::ConstructWith(
			UClass::StaticClass(), Outer, FName(Name), RF_Public | RF_Standalone | RF_MarkAsNative, nullptr,
			[]() -> UObject* { return new UClass(); }));
		Class->SetSuperStruct(Super);
		Class->SetStructureSize(Size, Alignment);
		Class->ClassConstructor = Constructor;
		// Config and transience carry over from the parent, as the engine's class flags do.
		const EClassFlags Inherited =
			Super
				? (Super->ClassFlags & (CLASS_Config | CLASS_Transient | CLASS_DefaultConfig | CLASS_GlobalUserConfig))
				: CLASS_None;
		// Inherited flags are added to the class's own, so a child can't drop them. Others, such
		// as CLASS_Abstract, stay with the parent.
		Class->ClassFlags = Flags | Inherited | CLASS_Native;
		// The class's own config name wins, then the parent's, then none.
		Class->ClassConfigName = ConfigName ? FName(ConfigName) : (Super ? Super->ClassConfigName : FName());
		ApplyMeta(Class, Meta);
		// The callbacks run once parent, layout, flags and metadata are in place, so they can rely
		// on them. The class joins the list only afterwards, so FindByName doesn't return it while
		// they run.
		if (Register)
		{
			Register(Class);
		}
		if (InterfaceRegister)
		{
			InterfaceRegister(Class);
		}
		AllClasses().Add(Class);
		return Class;
	}

	UScriptStruct* ConstructStructImpl(const TCHAR* Package, const TCHAR* Name, UScriptStruct* (*SuperGetter)(),
									   const UScriptStruct::FCppOps& Ops, int32 Size, int32 Alignment,
									   void (*Register)(UScriptStruct*), std::initializer_list<FMetaPair> Meta)
	{
		// Follows the order of ConstructClassImpl: parent, layout, metadata, then the callback
		// that adds members. Structs don't enter the class list, so UClass::FindByName never
		// returns one.
		UScriptStruct* Super = SuperGetter ? SuperGetter() : nullptr;
		UScriptStruct* Struct = NewObject<UScriptStruct>(ScriptPackage(Package), UScriptStruct::StaticClass(),
														 FName(Name), RF_Public | RF_MarkAsNative);
		Struct->SetSuperStruct(Super);
		Struct->SetStructureSize(Size, Alignment);
		Struct->SetCppOps(Ops);
		ApplyMeta(Struct, Meta);
		if (Register)
		{
			Register(Struct);
		}
		return Struct;
	}

	UEnum* ConstructEnum(const TCHAR* Package, const TCHAR* Name, const TCHAR* CppType, EEnumForm Form,
						 std::initializer_list<FEnumEntry> Entries, std::initializer_list<FMetaPair> Meta)
	{
		UEnum* Enum =
			NewObject<UEnum>(ScriptPackage(Package), UEnum::StaticClass(), FName(Name), RF_Public | RF_MarkAsNative);
		TArray<FName> Names;
		TArray<int64> Values;
		TArray<TArray<FMetaDataEntry>> EntryMeta;
		int64 Max = 0;
		bool bHasMax = false;
		const FString MaxShort = FString(Name) + TEXT("_MAX");
		for (const FEnumEntry& E : Entries)
		{
			Names.Add(FName(E.Name));
			Values.Add(E.Value);
			TArray<FMetaDataEntry> M;
			for (const FMetaPair& P : E.Meta)
			{
				M.Add(FMetaDataEntry{FName(P.Key), FString(P.Value)});
			}
			EntryMeta.Add(M);
			// A count of 1 marks the first entry, whose value is taken even when negative.
			Max = (Values.Num() == 1 || E.Value > Max) ? E.Value : Max;
			const FString Full(E.Name);
			// Matches both "EColor_MAX" and "EColor::EColor_MAX" for an enum EColor, but not
			// "EColor::MAX", which still gets a closing entry added.
			bHasMax |= Full.EndsWith(MaxShort, ESearchCase::IgnoreCase);
		}
		if (!bHasMax)
		{
			// The engine closes every reflected enum with a hidden "<Enum>_MAX" one above the largest value.
			const FString MaxName = Form == EEnumForm::Regular ? MaxShort : FString(Name) + TEXT("::") + MaxShort;
			Names.Add(FName(*MaxName));
			// Values 0, 1 and 5 get a closing 6; an enum without entries gets 0.
			Values.Add(Values.Num() ? Max + 1 : 0);
			TArray<FMetaDataEntry> Hidden;
			Hidden.Add(FMetaDataEntry{FName(TEXT("Hidden")), FString()});
			EntryMeta.Add(Hidden);
		}
		const UEnum::ECppForm CppForm =
			Form == EEnumForm::Regular
				? UEnum::ECppForm::Regular
				: (Form == EEnumForm::Namespaced ? UEnum::ECppForm::Namespaced : UEnum::ECppForm::EnumClass);
		Enum->SetEnums(FString(CppType), CppForm, MoveTemp(Names), MoveTemp(Values), MoveTemp(EntryMeta));
		ApplyMeta(Enum, Meta);
		return Enum;
	}

	FRegisterClass::FRegisterClass(UClass* (*Getter)())
	{
		// The getter is called for its effect of building the type, so constructing a registration
		// object is enough to register it; the returned pointer is dropped.
		Getter();
	}

	FRegisterStruct::FRegisterStruct(UScriptStruct* (*Getter)())
	{
		Getter();
	}

	FRegisterEnum::FRegisterEnum(UEnum* (*Getter)())
	{
		Getter();
	}

	FRegisterDelegate::FRegisterDelegate(const TCHAR* Package, const TCHAR* Name, bool bMulticast,
										 std::initializer_list<FParamEntry> Params)
	{
		// A delegate signature is kept as a function object whose outer is the package instead of
		// a class.
		UFunction* Function = NewObject<UFunction>(ScriptPackage(Package), UFunction::StaticClass(), FName(Name),
												   RF_Public | RF_MarkAsNative);
		Function->FunctionFlags = FUNC_Delegate | FUNC_Public | (bMulticast ? FUNC_MulticastDelegate : FUNC_None);
		TArray<FFunctionParam> List;
		for (const FParamEntry& P : Params)
		{
			List.Add(FFunctionParam{FName(P.Name), FString(P.CppType), P.Flags});
		}
		Function->SetParams(MoveTemp(List));
	}

	void FFieldBuilder::Finish(FProperty* Property, const TCHAR* CppType, FProperty::FAccessor Accessor,
							   std::initializer_list<FMetaPair> Meta)
	{
		Property->SetAccessor(Accessor);
		Property->SetCPPType(FString(CppType));
		if (FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			if (Array->Inner)
			{
				FString InnerType(CppType);
				const int32 Open = InnerType.Find(TEXT("<"));
				if (Open != INDEX_NONE && InnerType.EndsWith(TEXT(">")))
				{
					// Takes the text between the first "<" and the final ">". For "TArray<int32>",
					// Open is 6 and the length 13, so 5 characters from position 7 give "int32".
					// Nested brackets survive: "TArray<TSet<int32>>" gives "TSet<int32>".
					Array->Inner->SetCPPType(InnerType.Mid(Open + 1, InnerType.Len() - Open - 2));
				}
			}
		}
		if (FMulticastDelegateProperty* Delegate = CastField<FMulticastDelegateProperty>(Property))
		{
			// A signature name set earlier is kept; the C++ type is only the fallback.
			if (Delegate->SignatureName.IsEmpty())
			{
				Delegate->SignatureName = CppType;
			}
		}
		for (const FMetaPair& M : Meta)
		{
			Property->SetMetaData(M.Key, FString(M.Value));
		}
		// Hands the finished property to the owner, which deletes it from now on.
		Owner->AddProperty(Property);
	}

	void FFieldBuilder::BitfieldBool(const TCHAR* Name, EPropertyFlags Flags, FBoolProperty::FGetter Getter,
									 FBoolProperty::FSetter Setter, std::initializer_list<FMetaPair> Meta)
	{
		FBoolProperty* Property = new FBoolProperty(FName(Name), Flags);
		Property->SetBitfieldAccessors(Getter, Setter);
		// The accessor is null because C++ can't take the address of a bitfield; reads and writes
		// go through Getter and Setter instead.
		Finish(Property, TEXT("bool"), nullptr, Meta);
	}

	void FFieldBuilder::Function(const TCHAR* Name, EFunctionFlags Flags, std::initializer_list<FParamEntry> Params,
								 UFunction::FNativeInvoker Invoker, std::initializer_list<FMetaPair> Meta)
	{
		// Only classes hold functions. For another kind of owner the call does nothing, and no
		// function object is made.
		UClass* Class = dynamic_cast<UClass*>(Owner);
		if (!Class)
		{
			return;
		}
		// The class is made the outer, which is what UFunction::GetOwnerClass reads back.
		UFunction* Function =
			NewObject<UFunction>(Class, UFunction::StaticClass(), FName(Name), RF_Public | RF_MarkAsNative);
		Function->FunctionFlags = Flags;
		TArray<FFunctionParam> List;
		for (const FParamEntry& P : Params)
		{
			List.Add(FFunctionParam{FName(P.Name), FString(P.CppType), P.Flags});
		}
		Function->SetParams(MoveTemp(List));
		Function->SetInvoker(Invoker);
		ApplyMeta(Function, Meta);
		Class->AddFunction(Function);
	}
} // namespace UE::Reflection
