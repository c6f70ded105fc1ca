#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Misc/OutputDevice.h"

class IConsoleObject;
class IConsoleVariable;
class IConsoleCommand;
class UWorld;

/**
 * Flags of a console object, and in the top byte who set a variable last. Unlike the engine, the set-by value is
 * only recorded, never used as a priority: every Set takes effect, so a value set from code after a console command
 * is never dropped. The one refusal is ECVF_ReadOnly, which blocks sets from the console (code may still set it).
 */
enum EConsoleVariableFlags : uint32
{
	/// Mask of the flag bits below.
	ECVF_FlagMask = 0x0000ffff,
	/// No flag.
	ECVF_Default = 0x0,
	/// Meant for development only (recorded, no effect here).
	ECVF_Cheat = 0x1,
	/// The console may not set it; code may.
	ECVF_ReadOnly = 0x4,
	/// The object was unregistered; lookups no longer find it.
	ECVF_Unregistered = 0x8,
	/// Created from an ini file before code registered it (recorded, no effect here).
	ECVF_CreatedFromIni = 0x2,
	/// Read by the render thread (recorded; there is one value here).
	ECVF_RenderThreadSafe = 0x10,
	/// Part of a scalability setting (recorded, no effect here).
	ECVF_Scalability = 0x20,
	/// A scalability group (recorded, no effect here).
	ECVF_ScalabilityGroup = 0x40,

	/// Mask of the set-by value.
	ECVF_SetByMask = 0xff000000,
	/// Set by the registration's default.
	ECVF_SetByConstructor = 0x00000000,
	/// Set by a scalability level.
	ECVF_SetByScalability = 0x01000000,
	/// Set by game settings.
	ECVF_SetByGameSetting = 0x02000000,
	/// Set by project settings.
	ECVF_SetByProjectSetting = 0x03000000,
	/// Set by the system settings ini.
	ECVF_SetBySystemSettingsIni = 0x04000000,
	/// Set by a device profile.
	ECVF_SetByDeviceProfile = 0x05000000,
	/// Set by a game override.
	ECVF_SetByGameOverride = 0x06000000,
	/// Set by the console variables ini.
	ECVF_SetByConsoleVariablesIni = 0x07000000,
	/// Set from the command line.
	ECVF_SetByCommandline = 0x08000000,
	/// Set from code (the default of Set).
	ECVF_SetByCode = 0x09000000,
	/// Set from a console command.
	ECVF_SetByConsole = 0x0A000000,
};

/// Called when a variable was set (every set, changed value or not), with the variable.
using FConsoleVariableDelegate = TDelegate<void(IConsoleVariable*)>;
/// Multicast form of FConsoleVariableDelegate.
using FConsoleVariableMulticastDelegate = TMulticastDelegate<void(IConsoleVariable*)>;
/// A console command without arguments.
using FConsoleCommandDelegate = TDelegate<void()>;
/// A console command with its white-space separated arguments (quoted arguments may hold spaces).
using FConsoleCommandWithArgsDelegate = TDelegate<void(const TArray<FString>&)>;
/// A console command with its arguments and the world it runs in (may be null).
using FConsoleCommandWithWorldAndArgsDelegate = TDelegate<void(const TArray<FString>&, UWorld*)>;

/** A registered console object: a variable or a command. */
class CORE_API IConsoleObject
{
public:
	virtual ~IConsoleObject() = default;

	/// The help text given at registration; never null.
	virtual const TCHAR* GetHelp() const = 0;
	/// Replaces the help text.
	virtual void SetHelp(const TCHAR* Value) = 0;
	/// The flags, with the last setter in the ECVF_SetByMask byte.
	virtual EConsoleVariableFlags GetFlags() const = 0;
	/// Replaces the flag bits (ECVF_FlagMask); the set-by byte is kept.
	virtual void SetFlags(const EConsoleVariableFlags Value) = 0;
	/// True when any of the given flag bits is set.
	bool TestFlags(const EConsoleVariableFlags Value) const { return (GetFlags() & Value) != 0; }
	/// The object as a variable, or null for a command.
	virtual IConsoleVariable* AsVariable() { return nullptr; }
	/// The object as a command, or null for a variable.
	virtual IConsoleCommand* AsCommand() { return nullptr; }
	/// The name the object was registered under.
	virtual const TCHAR* GetName() const = 0;
};

/**
 * A console variable of type int32, float, bool or FString. Reading in another type converts: int and bool to float
 * exactly, float to int by truncation, text through the same parsing as Set(const TCHAR*).
 */
class CORE_API IConsoleVariable : public IConsoleObject
{
public:
	/// Sets the value from text, parsed for the variable's type: int32 like atoi ("57.5" -> 57), float like atof
	/// ("57.5"), bool true/yes/on, false/no/off or a non-zero number, FString as given. SetBy is recorded. A null
	/// value is ignored; a console set of an ECVF_ReadOnly variable is refused with a log line.
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	/// The value as a bool (numbers: non-zero).
	virtual bool GetBool() const = 0;
	/// The value as an int32 (floats truncate toward zero).
	virtual int32 GetInt() const = 0;
	/// The value as a float.
	virtual float GetFloat() const = 0;
	/// The value as text: "58", "57.5" (floats keep at least one decimal: "100.0"), "true"/"false".
	virtual FString GetString() const = 0;

	/// Sets a bool value (converted to the variable's type).
	virtual void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	/// Sets an int32 value (converted to the variable's type).
	virtual void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	/// Sets a float value (converted to the variable's type; int variables truncate).
	virtual void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	/// Sets from text, as Set(const TCHAR*).
	void Set(const FString& InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) { Set(*InValue, SetBy); }

	/// True for int32 variables.
	virtual bool IsVariableInt() const = 0;
	/// True for float variables.
	virtual bool IsVariableFloat() const = 0;
	/// True for bool variables.
	virtual bool IsVariableBool() const = 0;
	/// True for FString variables.
	virtual bool IsVariableString() const = 0;

	/// Replaces the single callback run after every set.
	virtual void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) = 0;
	/// Callbacks run after every set (after the single callback).
	virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() = 0;

	/// Sets the variable back to its registration default (recorded as set by constructor). Tests use it.
	virtual void ResetToDefault() = 0;

	IConsoleVariable* AsVariable() override { return this; }
};

/** A console command: runs a delegate with the command's arguments. */
class CORE_API IConsoleCommand : public IConsoleObject
{
public:
	/// Runs the command with the given arguments; true when it ran.
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld) = 0;

	IConsoleCommand* AsCommand() override { return this; }
};

/**
 * The console: registry of console variables and commands, by name ignoring case, and the processor of console
 * input lines. One per process (IConsoleManager::Get()). Registered objects live until the process ends, also after
 * they are unregistered, so pointers to them never dangle; an unregistered object is no longer found by name.
 */
class CORE_API IConsoleManager
{
public:
	virtual ~IConsoleManager() = default;

	/// The process's console manager. Safe at static-initialisation time.
	static IConsoleManager& Get();

	/// Registers an int32 variable (Name ignores case). Registering a name that exists logs a warning and returns
	/// the existing object when it is a variable (its value and default are kept), else null.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	/// Registers a float variable; see the int32 form.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	/// Registers a bool variable; see the int32 form.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	/// Registers an FString variable; see the int32 form.
	virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help,
													  uint32 Flags = ECVF_Default) = 0;
	/// Registers an FString variable from text; see the int32 form.
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
											  uint32 Flags = ECVF_Default)
	{
		return RegisterConsoleVariable(Name, FString(DefaultValue), Help, Flags);
	}

	/// Registers a variable whose value lives in RefValue (which must outlive the registration); the current value
	/// of RefValue is the default. Same rules as RegisterConsoleVariable.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	/// Float form of RegisterConsoleVariableRef.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	/// Bool form of RegisterConsoleVariableRef.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;
	/// FString form of RegisterConsoleVariableRef.
	virtual IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
														 uint32 Flags = ECVF_Default) = 0;

	/// Registers a command without arguments. Null when the name is taken.
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
													const FConsoleCommandDelegate& Command,
													uint32 Flags = ECVF_Default) = 0;
	/// Registers a command with arguments. Null when the name is taken.
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
													const FConsoleCommandWithArgsDelegate& Command,
													uint32 Flags = ECVF_Default) = 0;
	/// Registers a command with arguments and world. Null when the name is taken.
	virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
													const FConsoleCommandWithWorldAndArgsDelegate& Command,
													uint32 Flags = ECVF_Default) = 0;

	/// Unregisters an object: FindConsoleObject no longer finds it, its memory stays (bKeepState is accepted for the
	/// engine's signature; a later registration of the name makes a new object). Null or unknown objects are ignored.
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState = true) = 0;
	/// Unregisters the object registered under Name (ignoring case), if any.
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	/// The registered variable of that name (ignoring case), or null when missing or a command. O(log n).
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	/// The registered object of that name (ignoring case), or null. O(log n).
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;

	/// Runs one line of console input: "name value" sets the variable from text, recorded as set by the console;
	/// "name" alone prints its value; "name ?" prints its help; "command args..." runs a command. The response text
	/// (also logged) goes to OutResponse when given. False when the first word names no registered object.
	virtual bool ProcessUserConsoleInput(const TCHAR* InInput, FString* OutResponse = nullptr,
										 UWorld* InWorld = nullptr) = 0;
	/// The engine's form: as above, with the response line sent to Ar (category LogConsoleResponse) when not empty.
	bool ProcessUserConsoleInput(const TCHAR* InInput, FOutputDevice& Ar, UWorld* InWorld);

	/// Sets every registered variable back to its registration default. Tests call it between cases.
	virtual void ResetAllVariablesToDefaultForTests() = 0;
};

namespace UE::ConsoleVariable::Private
{
	template <typename T>
	T GetTypedValue(const IConsoleVariable& Variable)
	{
		if constexpr (std::is_same_v<T, int32>)
		{
			return Variable.GetInt();
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			return Variable.GetFloat();
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			return Variable.GetBool();
		}
		else
		{
			static_assert(std::is_same_v<T, FString>, "Console variables are int32, float, bool or FString");
			return Variable.GetString();
		}
	}
} // namespace UE::ConsoleVariable::Private

/**
 * A console variable registered for the lifetime of this object (usually a static): registers on construction,
 * unregisters on destruction. T is int32, float, bool or FString.
 */
template <typename T>
class TAutoConsoleVariable
{
public:
	/// Registers Name with DefaultValue, Help and Flags (EConsoleVariableFlags bits).
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default)
		: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
	{
	}
	~TAutoConsoleVariable()
	{
		if (Variable)
		{
			IConsoleManager::Get().UnregisterConsoleObject(Variable);
		}
	}
	TAutoConsoleVariable(const TAutoConsoleVariable&) = delete;
	TAutoConsoleVariable& operator=(const TAutoConsoleVariable&) = delete;

	/// The current value (there is one value for every thread here). A default T when registration failed.
	T GetValueOnGameThread() const
	{
		return Variable ? UE::ConsoleVariable::Private::GetTypedValue<T>(*Variable) : T();
	}
	/// Same as GetValueOnGameThread.
	T GetValueOnRenderThread() const { return GetValueOnGameThread(); }
	/// Same as GetValueOnGameThread.
	T GetValueOnAnyThread(bool bForceGameThread = false) const { return GetValueOnGameThread(); }

	/// The registered variable; null only when the name was taken by a command.
	IConsoleVariable* AsVariable() const { return Variable; }
	/// The registered variable, for `CVar->Set(...)`.
	IConsoleVariable* operator->() const { return Variable; }

private:
	IConsoleVariable* Variable;
};

/** The untyped form of TAutoConsoleVariable: registers on construction, unregisters on destruction. */
class CORE_API FAutoConsoleVariable
{
public:
	/// Registers an int32 variable.
	FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers a float variable.
	FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers a bool variable.
	FAutoConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers an FString variable.
	FAutoConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	~FAutoConsoleVariable();
	FAutoConsoleVariable(const FAutoConsoleVariable&) = delete;
	FAutoConsoleVariable& operator=(const FAutoConsoleVariable&) = delete;

	/// The registered variable (null when the name was taken by a command).
	IConsoleVariable* AsVariable() const { return Variable; }
	/// The registered variable.
	IConsoleVariable* operator->() const { return Variable; }

private:
	IConsoleVariable* Variable;
};

/** A console variable over a C++ variable the caller owns: registers on construction, unregisters on destruction. */
class CORE_API FAutoConsoleVariableRef
{
public:
	/// Registers an int32 variable stored in RefValue.
	FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers a float variable stored in RefValue.
	FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers a bool variable stored in RefValue.
	FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	/// Registers an FString variable stored in RefValue.
	FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default);
	~FAutoConsoleVariableRef();
	FAutoConsoleVariableRef(const FAutoConsoleVariableRef&) = delete;
	FAutoConsoleVariableRef& operator=(const FAutoConsoleVariableRef&) = delete;

	/// The registered variable (null when the name was taken by a command).
	IConsoleVariable* AsVariable() const { return Variable; }
	/// The registered variable.
	IConsoleVariable* operator->() const { return Variable; }

private:
	IConsoleVariable* Variable;
};

/** A console command registered for the lifetime of this object. */
class CORE_API FAutoConsoleCommand
{
public:
	/// Registers a command without arguments.
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command,
						uint32 Flags = ECVF_Default);
	/// Registers a command with arguments.
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command,
						uint32 Flags = ECVF_Default);
	/// Registers a command with arguments and world.
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command,
						uint32 Flags = ECVF_Default);
	~FAutoConsoleCommand();
	FAutoConsoleCommand(const FAutoConsoleCommand&) = delete;
	FAutoConsoleCommand& operator=(const FAutoConsoleCommand&) = delete;

	/// The registered command (null when the name was taken).
	IConsoleCommand* AsCommand() const { return Command; }

private:
	IConsoleCommand* Command;
};
