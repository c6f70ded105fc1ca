/*
 * Gives objects their identity, builds them, and finds them again by name or path.
 * StaticConstructObject_Internal checks the class, settles outer and name, and has the arena run
 * the C++ constructor with an initializer on top of a stack; UObjectBase takes its identity from
 * that initializer, and UObject's constructor then enters the object in the arena's tables.
 * Template values are copied only after the constructor has returned, and PostInitProperties runs
 * last. Names and outers form the tree that paths, lookups and ownership tests walk, and they
 * double as keys of the arena's tables, so renaming goes through the arena as well.
 */
#include "UObject/Object.h"

#include "ObjectArenaInternals.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "UObject/Class.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"

#include <vector>

UObjectBase::UObjectBase()
{
	FObjectInitializer* Init = FObjectArenaInternals::TopInitializer();
	// An initializer serves one object only. If a constructor directly builds another UObject
	// without going through ConstructWith, the initializer is already consumed and that second
	// object keeps its default identity instead of stealing the first one's.
	if (Init && !Init->bConsumed)
	{
		// The identity NewObject prepared: from here on GetName, GetOuter and GetClass answer in every constructor.
		Init->bConsumed = true;
		ClassPrivate = Init->Class;
		NamePrivate = Init->Name;
		OuterPrivate = Init->Outer;
		ObjectFlags = Init->Flags;
	}
}

UObjectBase::~UObjectBase() = default;

// The object joins the arena from UObject's constructor, not UObjectBase's: only from here on is this a UObject
// (its dynamic type), so the arena may hold and hand it out as one. It leaves in ~UObject for the same reason.
void UObject::JoinArena()
{
	FObjectArenaInternals::Add(this);
}

UObject::UObject()
{
	JoinArena();
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
	// The initializer argument is not needed for the identity, which UObjectBase has already taken
	// from the top of the stack.
	JoinArena();
}

UObject::~UObject()
{
	// Does nothing for objects freed by FreeObjects, which has already taken them out. It matters
	// for an object destroyed in another way, whose slot and table entries would otherwise point
	// at freed memory.
	FObjectArenaInternals::Remove(this);
}

FString UObject::GetName() const
{
	return GetFName().ToString();
}

// Builds the path from the outside in by recursion. With package /Game/A holding B, B holding C
// and C holding D, the path of D is "/Game/A.B:C.D". With B as StopOuter it is "C.D", as the stop
// object itself is left out.
FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	UObject* Outer = GetOuter();
	if (!Outer || Outer == StopOuter)
	{
		return GetName();
	}
	FString Result = Outer->GetPathName(StopOuter);
	// The engine separates a subobject of a top-level asset object with ':'.
	const bool bOuterIsPackage = Outer->IsA(UPackage::StaticClass());
	// The ':' appears once per path at most, at the step from the object directly inside the
	// package to its child. Deeper steps use '.', because the outer's outer is no longer a
	// package.
	const UObject* OuterOuter = Outer->GetOuter();
	const bool bSubobjectDelimiter = !bOuterIsPackage && OuterOuter && OuterOuter->IsA(UPackage::StaticClass());
	Result += bSubobjectDelimiter ? TEXT(":") : TEXT(".");
	Result += GetName();
	return Result;
}

FString UObject::GetFullName() const
{
	return (GetClass() ? GetClass()->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

// Climbs to the object without an outer. A top-level package returns itself; if the top is not a
// package the result is null, so callers must check it.
UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return Top->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(const_cast<UObject*>(Top)) : nullptr;
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
	// The search starts at the outer, so the object itself is not returned even if it is of the
	// target class.
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

// An object is not inside itself, and a null Outer gives false because the loop ends before null
// is compared. ReclaimObjectsWithin relies on this to treat the root separately.
bool UObject::IsInOuter(const UObject* Outer) const
{
	for (UObject* Current = GetOuter(); Current; Current = Current->GetOuter())
	{
		if (Current == Outer)
		{
			return true;
		}
	}
	return false;
}

// A null NewOuter keeps the present outer, and a missing name asks for a fresh one made from the
// class name. The final name can differ from the requested one, so read it back with GetName if it
// matters.
bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter, uint32 Flags)
{
	UObject* TargetOuter = NewOuter ? NewOuter : GetOuter();
	FName TargetName = NewName ? FName(NewName) : NAME_None;
	if (!TargetName.IsNone())
	{
		UObject* Existing = FObjectArenaInternals::FindChild(TargetOuter, TargetName);
		// Finding this object itself is no clash, so renaming to the present name succeeds.
		if (Existing && Existing != this)
		{
			// With REN_Test a taken name is a refusal; without it the object gets a numbered
			// variant of the name instead. Nothing is moved in a test run.
			if (Flags & REN_Test)
			{
				return false;
			}
			TargetName = MakeUniqueObjectName(TargetOuter, GetClass(), TargetName);
		}
	}
	else
	{
		TargetName = MakeUniqueObjectName(TargetOuter, GetClass());
	}
	if (Flags & REN_Test)
	{
		return true;
	}
	// The name and outer are table keys, so they must be changed by the arena, which takes the
	// object out under the old keys and puts it back under the new ones.
	FObjectArenaInternals::SetNameAndOuter(this, TargetName, TargetOuter);
	return true;
}

// A null class on either side gives false rather than a crash, which lets callers pass an optional
// class straight in.
bool UObject::IsA(const UClass* Class) const
{
	return Class && GetClass() && GetClass()->IsChildOf(Class);
}

// Only sets a flag; the memory stays until ReclaimGarbage runs. Class default objects and
// reflection objects ignore the request, because classes keep pointing at them.
void UObject::MarkAsGarbage()
{
	if (HasAnyFlags(RF_ClassDefaultObject) || FObjectArenaInternals::IsReflectionObject(this))
	{
		return;
	}
	SetFlags(RF_MirroredGarbage);
}

void UObject::ClearGarbage()
{
	ClearFlags(RF_MirroredGarbage);
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	// Looks at the object and all its outers, so a component inside a class default object counts
	// as a template even without the flag on itself.
	for (const UObject* Current = this; Current; Current = Current->GetOuter())
	{
		if (Current->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsValidLowLevel() const
{
	// Asks the arena whether this index and serial number still lead to this very object. Garbage
	// that has not been freed yet still passes, unlike in IsValid.
	return GetUniqueID() >= 0 && FObjectArena::IndexToObject(GetUniqueID(), GetSerialNumber(), true) == this;
}

UWorld* UObject::GetWorld() const
{
	if (UObject* Outer = GetOuter())
	{
		return Outer->GetWorld();
	}
	return nullptr;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// The flag is set before the call, so if BeginDestroy leads back here the second call returns
	// false and the work is not repeated.
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	return true;
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
										 bool bIsRequired, bool bIsTransient)
{
	FObjectInitializer* Init = FObjectInitializer::GetCurrent();
	UClass* ClassToCreate = ClassToCreateByDefault;
	// Overrides count only while this object is the one being constructed. The constructor of a
	// nested subobject has its own initializer on top, so its parent's overrides do not reach it.
	if (Init && Init->GetObj() == this)
	{
		ClassToCreate = Init->ResolveSubobjectClass(SubobjectName, ClassToCreateByDefault);
		// Null here means that DoNotCreateDefaultSubobject was asked for this name. That is a
		// normal outcome, so nothing is logged, and constructors must expect a null result.
		if (!ClassToCreate)
		{
			return nullptr;
		}
	}
	else if (!Init)
	{
		UE_LOG(LogUObject, Warning, TEXT("CreateDefaultSubobject '%s' on %s outside a constructor"),
			   *SubobjectName.ToString(), *GetName());
	}
	// ReturnType is checked even after an override was resolved, since callers will treat the
	// result as that type.
	if (!ClassToCreate || !ReturnType || !ClassToCreate->IsChildOf(ReturnType))
	{
		UE_LOG(LogUObject, Error, TEXT("CreateDefaultSubobject '%s' on %s: the class to create is not a %s"),
			   *SubobjectName.ToString(), *GetName(), ReturnType ? *ReturnType->GetName() : TEXT("None"));
		return nullptr;
	}
	// Passes on only the listed flags. Copying all of them would, for example, mark a subobject of
	// a class default object as a class default object itself.
	EObjectFlags Flags =
		(GetFlags() & (RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient)) | RF_DefaultSubObject;
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		Flags |= RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		Flags |= RF_Transient;
	}
	FStaticConstructObjectParameters Params(ClassToCreate);
	Params.Outer = this;
	Params.Name = SubobjectName;
	Params.SetFlags = Flags;
	// This pushes a new initializer for the subobject and pops it again, so the initializer of
	// this object is back on top when the call returns.
	return StaticConstructObject_Internal(Params);
}

// Looks at direct children only, and a child of the right name that was not created as a default
// subobject gives null.
UObject* UObject::GetDefaultSubobjectByName(FName Name) const
{
	UObject* Child = FObjectArenaInternals::FindChild(this, Name);
	return Child && Child->HasAnyFlags(RF_DefaultSubObject) ? Child : nullptr;
}

UFunction* UObject::FindFunction(FName Name) const
{
	return GetClass() ? GetClass()->FindFunctionByName(Name) : nullptr;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function)
	{
		return;
	}
	Function->Invoke(this, Parms);
}

bool IsValid(const UObject* Test)
{
	// Reads a flag inside the object, so the memory must still exist. A pointer that may outlive
	// its object should be held as FWeakObjectPtr.
	return Test && !Test->IsGarbage();
}

FString GetNameSafe(const UObject* Object)
{
	return Object ? Object->GetName() : FString(TEXT("None"));
}

FString GetPathNameSafe(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString(TEXT("None"));
}

FString GetFullNameSafe(const UObject* Object)
{
	return Object ? Object->GetFullName() : FString(TEXT("None"));
}

FName FPropertyChangedEvent::GetPropertyName() const
{
	return Property ? Property->GetFName() : FName();
}

// FObjectInitializer

FObjectInitializer::FObjectInitializer() = default;

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Current = GetCurrent();
	checkf(Current, TEXT("FObjectInitializer::Get() called outside a UObject constructor"));
	return *Current;
}

FObjectInitializer* FObjectInitializer::GetCurrent()
{
	return FObjectArenaInternals::TopInitializer();
}

UObject* FObjectInitializer::CreateDefaultSubobjectImpl(UObject* InOuter, FName SubobjectName, UClass* ReturnType,
														UClass* ClassToCreate, bool bTransient) const
{
	if (!InOuter)
	{
		return nullptr;
	}
	return InOuter->CreateDefaultSubobject(SubobjectName, ReturnType, ClassToCreate, true, bTransient);
}

// Must be called before the constructor that creates the subobject runs, as the list is read only
// at that moment. A later call for the same name replaces the earlier one. Returning *this lets
// calls be chained in a base constructor's argument.
const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClassImpl(FName SubobjectName, UClass* NewClass) const
{
	for (FOverride& O : Overrides)
	{
		if (O.Name == SubobjectName)
		{
			O.Class = NewClass;
			return *this;
		}
	}
	Overrides.Add(FOverride{SubobjectName, NewClass});
	return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
	// Stores an entry with a null class. ResolveSubobjectClass keeps this apart from having no
	// entry, which means the requested class.
	return SetDefaultSubobjectClassImpl(SubobjectName, nullptr);
}

UClass* FObjectInitializer::ResolveSubobjectClass(FName SubobjectName, UClass* Requested) const
{
	for (const FOverride& O : Overrides)
	{
		if (O.Name == SubobjectName)
		{
			// An override must derive from the requested class, because the creating constructor
			// uses the result as that class. A mismatch falls back to the requested one, while a
			// null override skips the check and is returned as null.
			if (O.Class && Requested && !O.Class->IsChildOf(Requested))
			{
				UE_LOG(LogUObject, Error,
					   TEXT("SetDefaultSubobjectClass: %s is not a %s; keeping the default class for '%s'"),
					   *O.Class->GetName(), *Requested->GetName(), *SubobjectName.ToString());
				return Requested;
			}
			return O.Class;
		}
	}
	return Requested;
}

// Construction

namespace
{
	// Copies the template's reflected values; references to the template's own subobjects point at this object's
	// subobject of the same name instead, so instances never share their template's components.
	void CopyFromTemplate(UObject* Object, UObject* Template)
	{
		// Finds the closest class that both objects share, as only its properties exist in both.
		// If the object is of class X, the template of class Y and both derive from Z, the copying
		// starts at Z.
		UClass* Common = Object->GetClass();
		while (Common && !Template->IsA(Common))
		{
			Common = Common->GetSuperClass();
		}
		for (TFieldIterator<FProperty> It(Common); It; ++It)
		{
			FProperty* Property = *It;
			if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
			{
				UObject* Value = ObjectProperty->GetObjectPropertyValue_InContainer(Template);
				// Only direct subobjects of the template are redirected; references to anything
				// else are copied as they are.
				if (Value && Value->GetOuter() == Template)
				{
					// Relies on the constructor having already created the object's subobjects. If
					// this object has none of that name, the reference becomes null rather than
					// pointing into the template.
					ObjectProperty->SetObjectPropertyValue_InContainer(
						Object, Object->GetDefaultSubobjectByName(Value->GetFName()));
					continue;
				}
			}
			Property->CopyCompleteValue_InContainer(Object, Template);
		}
	}
} // namespace

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = const_cast<UClass*>(Params.Class);
	if (!Class)
	{
		UE_LOG(LogUObject, Error, TEXT("NewObject without a class"));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUObject, Error, TEXT("Cannot create an object of the abstract class %s"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogUObject, Error, TEXT("Cannot create an object of %s: its C++ class is abstract"), *Class->GetName());
		return nullptr;
	}
	UObject* Outer = Params.Outer;
	// Packages may stand without an outer. This exception also keeps GetTransientPackage from
	// calling itself, as it creates its own package through this function.
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		Outer = GetTransientPackage();
	}
	FName Name = Params.Name;
	// A taken name does not return or replace the existing object: the new one gets a numbered
	// name. Callers that want the existing object must look it up first, as CreatePackage does.
	if (Name.IsNone() || FObjectArenaInternals::FindChild(Outer, Name))
	{
		Name = MakeUniqueObjectName(Outer, Class, Name);
	}
	UObject* Object = FObjectArenaInternals::ConstructWith(Class, Outer, Name, Params.SetFlags, Params.Template,
														   Class->ClassConstructor);
	if (!Object)
	{
		return nullptr;
	}
	if (Params.Template && Params.Template != Object)
	{
		// Comes after the constructor so that template values win over constructor defaults, and
		// before PostInitProperties so that it sees the final values.
		CopyFromTemplate(Object, Params.Template);
	}
	Object->PostInitProperties();
	return Object;
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName, EUniqueObjectNameOptions Options)
{
	if (!BaseName.IsNone() && !FObjectArenaInternals::FindChild(Outer, BaseName))
	{
		return BaseName;
	}
	const FString Base = BaseName.IsNone() ? (Class ? Class->GetName() : FString(TEXT("Object"))) : BaseName.ToString();
	UClass* MutableClass = const_cast<UClass*>(Class);
	int32 Fallback = 0;
	while (true)
	{
		// The counter belongs to the class, not to the base name or outer. If it stands at 4 and
		// "Door" is taken, the result is "Door_4", and a following clash on "Lamp" for the same
		// class gives "Lamp_5". Without a class, counting starts at 0 on each call. The loop goes
		// on past numbers already in use.
		const int32 Number = MutableClass ? MutableClass->ClassUnique++ : Fallback++;
		const FName Candidate(*FString::Printf(TEXT("%s_%d"), *Base, Number));
		if (!FObjectArenaInternals::FindChild(Outer, Candidate))
		{
			return Candidate;
		}
	}
}

namespace UE::CoreUObject::Private
{
	UObject* GetTransientOuter()
	{
		return GetTransientPackage();
	}

	UObject* GetDefaultObjectOf(UClass* Class)
	{
		return Class ? Class->GetDefaultObject() : nullptr;
	}

	bool IsObjectA(const UObject* Object, const UClass* Class)
	{
		return Object && Object->IsA(Class);
	}

	bool IsObjectExactly(const UObject* Object, const UClass* Class)
	{
		return Object && Object->GetClass() == Class;
	}

	bool ClassIsChildOf(const UClass* Class, const UClass* Base)
	{
		return Class && Base && Class->IsChildOf(Base);
	}

	void ReportWrongNewObjectClass(const UClass* Class, const UClass* Expected)
	{
		UE_LOG(LogUObject, Error, TEXT("NewObject: class %s is not a %s"), Class ? *Class->GetName() : TEXT("None"),
			   Expected ? *Expected->GetName() : TEXT("None"));
	}

	// A null object or one that is not a class gives null; a null Base accepts any class.
	UClass* AsClassDerivedFrom(UObject* Object, const UClass* Base)
	{
		UClass* Class = dynamic_cast<UClass*>(Object);
		return Class && (!Base || Class->IsChildOf(Base)) ? Class : nullptr;
	}
} // namespace UE::CoreUObject::Private

// Finding objects

namespace
{
	// Takes one name per step and looks it up among the direct children. For "B:C" the first round
	// finds B, of whatever class, and the second finds C. The class filter applies only to the
	// last part, because the parts before it are merely containers. '.' and ':' are treated alike.
	UObject* FindByDottedPath(UObject* Start, const FString& Rest, UClass* Class, bool bExactClass)
	{
		// "A.B:C" below Start.
		UObject* Current = Start;
		int32 Begin = 0;
		const int32 Len = Rest.Len();
		while (Begin <= Len)
		{
			int32 End = Begin;
			while (End < Len && Rest[End] != '.' && Rest[End] != ':')
			{
				++End;
			}
			const FString Part = Rest.Mid(Begin, End - Begin);
			const bool bLast = End >= Len;
			Current =
				FObjectArenaInternals::FindChild(Current, FName(*Part), bLast ? Class : nullptr, bLast && bExactClass);
			if (!Current || bLast)
			{
				return Current;
			}
			Begin = End + 1;
		}
		return nullptr;
	}
} // namespace

UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name, bool bExactClass)
{
	return FObjectArenaInternals::FindChild(Outer, Name, Class, bExactClass);
}

UObject* StaticFindObject(UClass* Class, UObject* Outer, const TCHAR* Name, bool bExactClass)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	FString Path(Name);
	if (Outer)
	{
		return FindByDottedPath(Outer, Path, Class, bExactClass);
	}
	// A leading '/' marks a full path, split at the first dot: "/Game/A.B:C" gives the package
	// "/Game/A" and the rest "B:C". Without a dot, the package itself is the answer if it fits the
	// class.
	if (Path.StartsWith(TEXT("/")))
	{
		int32 Dot = INDEX_NONE;
		const bool bHasDot = Path.FindChar('.', Dot);
		const FString PackageName = bHasDot ? Path.Left(Dot) : Path;
		UObject* Package = FObjectArenaInternals::FindChild(nullptr, FName(*PackageName), UPackage::StaticClass());
		if (!Package)
		{
			return nullptr;
		}
		if (!bHasDot)
		{
			return (!Class || Package->IsA(Class)) ? Package : nullptr;
		}
		return FindByDottedPath(Package, Path.Mid(Dot + 1), Class, bExactClass);
	}
	// A bare name: the first object of that name and class anywhere; for classes also the prefixed C++ name.
	std::vector<UObject*> Named;
	FObjectArenaInternals::FindAllNamed(FName(Name), Named);
	for (UObject* Candidate : Named)
	{
		if (!Class || (bExactClass ? Candidate->GetClass() == Class : Candidate->IsA(Class)))
		{
			return Candidate;
		}
	}
	if (Class && Class->IsChildOf(UClass::StaticClass()))
	{
		return UClass::FindByName(Path);
	}
	return nullptr;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	// The same name leads to the same live package. Without this lookup, construction would give
	// the second one a numbered name.
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	FStaticConstructObjectParameters Params(UPackage::StaticClass());
	Params.Outer = nullptr;
	Params.Name = FName(PackageName);
	Params.SetFlags = RF_Public;
	return static_cast<UPackage*>(StaticConstructObject_Internal(Params));
}

UPackage* FindPackage(UObject* Outer, const TCHAR* PackageName)
{
	return static_cast<UPackage*>(FObjectArenaInternals::FindChild(Outer, FName(PackageName), UPackage::StaticClass()));
}

UPackage* GetTransientPackage()
{
	// Created on the first call and kept for the life of the process. ReclaimAll spares this
	// package because the static pointer would otherwise dangle.
	static UPackage* Transient = []()
	{
		UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
		Package->SetFlags(RF_Transient);
		return Package;
	}();
	return Transient;
}
