#include "HAL/IConsoleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/Parse.h"
#include "Misc/ParseHelpers.h"
#include "Misc/ScopeLock.h"
#include "UObject/NameTypes.h"
#include "Headless/ProcessCaches.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogConsoleResponse, Log, All);

namespace
{
	using namespace DuskvaleParse;

	const TCHAR* SetByName(uint32 Flags)
	{
		switch (Flags & ECVF_SetByMask)
		{
			case ECVF_SetByConstructor:
				return TEXT("Constructor");
			case ECVF_SetByScalability:
				return TEXT("Scalability");
			case ECVF_SetByGameSetting:
				return TEXT("GameSetting");
			case ECVF_SetByProjectSetting:
				return TEXT("ProjectSetting");
			case ECVF_SetBySystemSettingsIni:
				return TEXT("SystemSettingsIni");
			case ECVF_SetByDeviceProfile:
				return TEXT("DeviceProfile");
			case ECVF_SetByGameOverride:
				return TEXT("GameOverride");
			case ECVF_SetByConsoleVariablesIni:
				return TEXT("ConsoleVariablesIni");
			case ECVF_SetByCommandline:
				return TEXT("Commandline");
			case ECVF_SetByCode:
				return TEXT("Code");
			case ECVF_SetByConsole:
				return TEXT("Console");
			default:
				return TEXT("Unknown");
		}
	}

	int32 SaturatingInt(int64 Value)
	{
		return Value > INT32_MAX ? INT32_MAX : (Value < INT32_MIN ? INT32_MIN : static_cast<int32>(Value));
	}

	int32 FloatToInt(float Value)
	{
		if (!std::isfinite(Value))
		{
			return 0;
		}
		if (Value >= 2147483647.f)
		{
			return INT32_MAX;
		}
		if (Value <= -2147483648.f)
		{
			return INT32_MIN;
		}
		return static_cast<int32>(Value);
	}

	/** Common state of variables and commands. */
	class FConsoleObjectBase
	{
	public:
		FConsoleObjectBase(const TCHAR* InName, const TCHAR* InHelp, uint32 InFlags)
			: Name(InName ? InName : ""), Help(InHelp ? InHelp : ""), Flags(InFlags)
		{
		}

		std::string Name;
		std::string Help;
		uint32 Flags;
	};

	/**
	 * One console variable. The value is kept as its declared type (or in the caller's storage for the Ref forms);
	 * every set applies whatever set it before, and records the setter.
	 */
	template <typename T>
	class TConsoleVariable final : public IConsoleVariable
	{
	public:
		TConsoleVariable(const TCHAR* InName, const T& InDefault, const TCHAR* InHelp, uint32 InFlags, T* InRef)
			: Base(InName, InHelp, InFlags & ~ECVF_SetByMask), OwnValue(InDefault), DefaultValue(InDefault), Ref(InRef)
		{
			if (Ref)
			{
				DefaultValue = *Ref;
			}
		}

		using IConsoleVariable::Set;

		const TCHAR* GetHelp() const override { return Base.Help.c_str(); }
		void SetHelp(const TCHAR* Value) override { Base.Help = Value ? Value : ""; }
		EConsoleVariableFlags GetFlags() const override { return static_cast<EConsoleVariableFlags>(Base.Flags); }
		void SetFlags(const EConsoleVariableFlags Value) override
		{
			Base.Flags =
				(Base.Flags & ECVF_SetByMask) | (static_cast<uint32>(Value) & ~static_cast<uint32>(ECVF_SetByMask));
		}
		const TCHAR* GetName() const override { return Base.Name.c_str(); }

		void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
		{
			if (!InValue || !CanSet(SetBy))
			{
				return;
			}
			const std::string Text = InValue;
			if constexpr (std::is_same_v<T, int32>)
			{
				Store(SaturatingInt(ToInt64(Trim(Text))), SetBy);
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				Store(static_cast<float>(ToDouble(Trim(Text))), SetBy);
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				Store(ToBool(Trim(Text)), SetBy);
			}
			else
			{
				Store(FString(InValue), SetBy);
			}
		}

		void Set(bool InValue, EConsoleVariableFlags SetBy) override
		{
			if (!CanSet(SetBy))
			{
				return;
			}
			if constexpr (std::is_same_v<T, FString>)
			{
				Store(FString(InValue ? "true" : "false"), SetBy);
			}
			else
			{
				Store(static_cast<T>(InValue ? 1 : 0), SetBy);
			}
		}

		void Set(int32 InValue, EConsoleVariableFlags SetBy) override
		{
			if (!CanSet(SetBy))
			{
				return;
			}
			if constexpr (std::is_same_v<T, FString>)
			{
				Store(FString::FromInt(InValue), SetBy);
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				Store(InValue != 0, SetBy);
			}
			else
			{
				Store(static_cast<T>(InValue), SetBy);
			}
		}

		void Set(float InValue, EConsoleVariableFlags SetBy) override
		{
			if (!CanSet(SetBy))
			{
				return;
			}
			if constexpr (std::is_same_v<T, FString>)
			{
				Store(FString::SanitizeFloat(InValue), SetBy);
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				Store(InValue != 0.f, SetBy);
			}
			else if constexpr (std::is_same_v<T, int32>)
			{
				Store(FloatToInt(InValue), SetBy);
			}
			else
			{
				Store(InValue, SetBy);
			}
		}

		bool GetBool() const override
		{
			const T& Value = Read();
			if constexpr (std::is_same_v<T, FString>)
			{
				return ToBool(Value.ToStdString());
			}
			else
			{
				return Value != static_cast<T>(0);
			}
		}

		int32 GetInt() const override
		{
			const T& Value = Read();
			if constexpr (std::is_same_v<T, FString>)
			{
				return SaturatingInt(ToInt64(Value.ToStdString()));
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return FloatToInt(Value);
			}
			else
			{
				return static_cast<int32>(Value);
			}
		}

		float GetFloat() const override
		{
			const T& Value = Read();
			if constexpr (std::is_same_v<T, FString>)
			{
				return static_cast<float>(ToDouble(Value.ToStdString()));
			}
			else
			{
				return static_cast<float>(Value);
			}
		}

		FString GetString() const override
		{
			const T& Value = Read();
			if constexpr (std::is_same_v<T, FString>)
			{
				return Value;
			}
			else if constexpr (std::is_same_v<T, bool>)
			{
				return FString(Value ? "true" : "false");
			}
			else if constexpr (std::is_same_v<T, float>)
			{
				return FString::SanitizeFloat(Value);
			}
			else
			{
				return FString::FromInt(Value);
			}
		}

		bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
		bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
		bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
		bool IsVariableString() const override { return std::is_same_v<T, FString>; }

		void SetOnChangedCallback(const FConsoleVariableDelegate& Callback) override { OnChangedCallback = Callback; }
		FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

		void ResetToDefault() override { Store(DefaultValue, ECVF_SetByConstructor); }

	private:
		bool CanSet(EConsoleVariableFlags SetBy) const
		{
			// Read-only variables refuse the console only; code and ini may still set them, as in the engine.
			if ((Base.Flags & ECVF_ReadOnly) && (SetBy & ECVF_SetByMask) == ECVF_SetByConsole)
			{
				UE_LOG(LogConsoleManager, Warning,
					   TEXT("Console variable '%s' is read only; the console cannot set it"), Base.Name.c_str());
				return false;
			}
			return true;
		}

		const T& Read() const { return Ref ? *Ref : OwnValue; }

		void Store(const T& NewValue, EConsoleVariableFlags SetBy)
		{
			(Ref ? *Ref : OwnValue) = NewValue;
			Base.Flags =
				(Base.Flags & ~static_cast<uint32>(ECVF_SetByMask)) | (static_cast<uint32>(SetBy) & ECVF_SetByMask);
			OnChangedCallback.ExecuteIfBound(this);
			OnChanged.Broadcast(this);
		}

		FConsoleObjectBase Base;
		T OwnValue;
		T DefaultValue;
		T* Ref;
		FConsoleVariableDelegate OnChangedCallback;
		FConsoleVariableMulticastDelegate OnChanged;
	};

	/** One console command over one of the three delegate forms. */
	class FConsoleCommand final : public IConsoleCommand
	{
	public:
		using FAnyDelegate = std::variant<FConsoleCommandDelegate, FConsoleCommandWithArgsDelegate,
										  FConsoleCommandWithWorldAndArgsDelegate>;

		FConsoleCommand(const TCHAR* InName, const TCHAR* InHelp, FAnyDelegate InDelegate, uint32 InFlags)
			: Base(InName, InHelp, InFlags), Delegate(std::move(InDelegate))
		{
		}

		const TCHAR* GetHelp() const override { return Base.Help.c_str(); }
		void SetHelp(const TCHAR* Value) override { Base.Help = Value ? Value : ""; }
		EConsoleVariableFlags GetFlags() const override { return static_cast<EConsoleVariableFlags>(Base.Flags); }
		void SetFlags(const EConsoleVariableFlags Value) override { Base.Flags = Value; }
		const TCHAR* GetName() const override { return Base.Name.c_str(); }

		bool Execute(const TArray<FString>& Args, UWorld* InWorld) override
		{
			if (const auto* Plain = std::get_if<FConsoleCommandDelegate>(&Delegate))
			{
				return Plain->ExecuteIfBound();
			}
			if (const auto* WithArgs = std::get_if<FConsoleCommandWithArgsDelegate>(&Delegate))
			{
				return WithArgs->ExecuteIfBound(Args);
			}
			const auto& WithWorld = std::get<FConsoleCommandWithWorldAndArgsDelegate>(Delegate);
			return WithWorld.ExecuteIfBound(Args, InWorld);
		}

	private:
		FConsoleObjectBase Base;
		FAnyDelegate Delegate;
	};

	/** The registry. Objects are never freed, so every pointer handed out stays valid until the process ends. */
	class FConsoleManager final : public IConsoleManager
	{
	public:
		using IConsoleManager::ProcessUserConsoleInput;
		using IConsoleManager::RegisterConsoleVariable;

		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
												  uint32 Flags) override
		{
			return AddVariable<int32>(Name, DefaultValue, Help, Flags, nullptr);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
												  uint32 Flags) override
		{
			return AddVariable<float>(Name, DefaultValue, Help, Flags, nullptr);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help,
												  uint32 Flags) override
		{
			return AddVariable<bool>(Name, DefaultValue, Help, Flags, nullptr);
		}
		IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help,
												  uint32 Flags) override
		{
			return AddVariable<FString>(Name, DefaultValue, Help, Flags, nullptr);
		}

		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help,
													 uint32 Flags) override
		{
			return AddVariable<int32>(Name, RefValue, Help, Flags, &RefValue);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help,
													 uint32 Flags) override
		{
			return AddVariable<float>(Name, RefValue, Help, Flags, &RefValue);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help,
													 uint32 Flags) override
		{
			return AddVariable<bool>(Name, RefValue, Help, Flags, &RefValue);
		}
		IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help,
													 uint32 Flags) override
		{
			return AddVariable<FString>(Name, RefValue, Help, Flags, &RefValue);
		}

		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
												const FConsoleCommandDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, FConsoleCommand::FAnyDelegate(Command), Flags);
		}
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
												const FConsoleCommandWithArgsDelegate& Command, uint32 Flags) override
		{
			return AddCommand(Name, Help, FConsoleCommand::FAnyDelegate(Command), Flags);
		}
		IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
												const FConsoleCommandWithWorldAndArgsDelegate& Command,
												uint32 Flags) override
		{
			return AddCommand(Name, Help, FConsoleCommand::FAnyDelegate(Command), Flags);
		}

		void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
		{
			if (!ConsoleObject)
			{
				return;
			}
			FScopeLock Lock(&Mutex);
			for (auto It = Objects.begin(); It != Objects.end(); ++It)
			{
				if (It->second == ConsoleObject)
				{
					ConsoleObject->SetFlags(
						static_cast<EConsoleVariableFlags>(ConsoleObject->GetFlags() | ECVF_Unregistered));
					Objects.erase(It);
					return;
				}
			}
		}

		void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			IConsoleObject* Object = FindConsoleObject(Name, false);
			UnregisterConsoleObject(Object, bKeepState);
		}

		IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			IConsoleObject* Object = FindConsoleObject(Name, bTrackFrequentCalls);
			return Object ? Object->AsVariable() : nullptr;
		}

		IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls) const override
		{
			if (!Name)
			{
				return nullptr;
			}
			FScopeLock Lock(&Mutex);
			const auto It = Objects.find(ToLower(Name));
			return It != Objects.end() ? It->second : nullptr;
		}

		bool ProcessUserConsoleInput(const TCHAR* InInput, FString* OutResponse, UWorld* InWorld) override
		{
			const std::string Line = Trim(InInput ? InInput : "");
			size_t NameEnd = 0;
			while (NameEnd < Line.size() && !IsSpace(Line[NameEnd]))
			{
				++NameEnd;
			}
			const std::string Name = Line.substr(0, NameEnd);
			const std::string Rest = Trim(Line.substr(NameEnd));
			IConsoleObject* Object = Name.empty() ? nullptr : FindConsoleObject(Name.c_str(), false);
			if (!Object)
			{
				return false;
			}

			std::string Response;
			if (IConsoleCommand* Command = Object->AsCommand())
			{
				TArray<FString> Args;
				const TCHAR* Cursor = Rest.c_str();
				FString Token;
				while (FParse::Token(Cursor, Token, false))
				{
					Args.Add(Token);
				}
				Command->Execute(Args, InWorld);
				if (OutResponse)
				{
					*OutResponse = FString();
				}
				return true;
			}

			IConsoleVariable* Variable = Object->AsVariable();
			if (Rest == "?")
			{
				Response = std::string("HELP for '") + Object->GetName() + "':\n" + Object->GetHelp();
			}
			else
			{
				if (!Rest.empty())
				{
					// A quoted value is taken without its quotes, so string variables can hold spaces.
					std::string Value = Rest;
					if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
					{
						Value = Value.substr(1, Value.size() - 2);
					}
					Variable->Set(Value.c_str(), ECVF_SetByConsole);
				}
				Response = std::string(Object->GetName()) + " = \"" + *Variable->GetString() +
						   "\"      LastSetBy: " + SetByName(Variable->GetFlags());
			}
			UE_LOG(LogConsoleResponse, Display, TEXT("%s"), Response.c_str());
			if (OutResponse)
			{
				*OutResponse = FString(Response);
			}
			return true;
		}

		void ResetAllVariablesToDefaultForTests() override
		{
			std::vector<IConsoleVariable*> Variables;
			{
				FScopeLock Lock(&Mutex);
				for (const auto& Pair : Objects)
				{
					if (IConsoleVariable* Variable = Pair.second->AsVariable())
					{
						Variables.push_back(Variable);
					}
				}
			}
			for (IConsoleVariable* Variable : Variables)
			{
				Variable->ResetToDefault();
			}
		}

	private:
		template <typename T>
		IConsoleVariable* AddVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags, T* Ref)
		{
			if (!Name || !*Name)
			{
				UE_LOG(LogConsoleManager, Error, TEXT("A console variable needs a name"));
				return nullptr;
			}
			FScopeLock Lock(&Mutex);
			const std::string Key = ToLower(Name);
			if (const auto It = Objects.find(Key); It != Objects.end())
			{
				UE_LOG(LogConsoleManager, Warning,
					   TEXT("Console object '%s' is already registered; the second registration is ignored"), Name);
				return It->second->AsVariable();
			}
			auto Variable = std::make_unique<TConsoleVariable<T>>(Name, DefaultValue, Help, Flags, Ref);
			IConsoleVariable* Result = Variable.get();
			Objects.emplace(Key, Result);
			Storage.push_back(std::move(Variable));
			return Result;
		}

		IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, FConsoleCommand::FAnyDelegate Delegate,
									uint32 Flags)
		{
			if (!Name || !*Name)
			{
				UE_LOG(LogConsoleManager, Error, TEXT("A console command needs a name"));
				return nullptr;
			}
			FScopeLock Lock(&Mutex);
			const std::string Key = ToLower(Name);
			if (Objects.count(Key))
			{
				UE_LOG(LogConsoleManager, Warning,
					   TEXT("Console object '%s' is already registered; the command is not registered"), Name);
				return nullptr;
			}
			auto Command = std::make_unique<FConsoleCommand>(Name, Help, std::move(Delegate), Flags);
			IConsoleCommand* Result = Command.get();
			Objects.emplace(Key, Result);
			Storage.push_back(std::move(Command));
			return Result;
		}

		mutable FCriticalSection Mutex;
		std::map<std::string, IConsoleObject*> Objects;
		std::vector<std::unique_ptr<IConsoleObject>> Storage;
	};
} // namespace

bool IConsoleManager::ProcessUserConsoleInput(const TCHAR* InInput, FOutputDevice& Ar, UWorld* InWorld)
{
	FString Response;
	const bool bHandled = ProcessUserConsoleInput(InInput, &Response, InWorld);
	if (!Response.IsEmpty())
	{
		Ar.Serialize(*Response, ELogVerbosity::Display, FName(TEXT("LogConsoleResponse")));
	}
	return bHandled;
}

IConsoleManager& IConsoleManager::Get()
{
	// Never destroyed: auto variables in other modules unregister during shut-down, in any order.
	static FConsoleManager* Manager = new FConsoleManager();
	return *Manager;
}

FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
{
}

FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
{
}

FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
{
}

FAutoConsoleVariable::FAutoConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help,
										   uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags))
{
}

FAutoConsoleVariable::~FAutoConsoleVariable()
{
	IConsoleManager::Get().UnregisterConsoleObject(Variable);
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::FAutoConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags)
	: Variable(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags))
{
}

FAutoConsoleVariableRef::~FAutoConsoleVariableRef()
{
	IConsoleManager::Get().UnregisterConsoleObject(Variable);
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& InCommand,
										 uint32 Flags)
	: Command(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, InCommand, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
										 const FConsoleCommandWithArgsDelegate& InCommand, uint32 Flags)
	: Command(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, InCommand, Flags))
{
}

FAutoConsoleCommand::FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help,
										 const FConsoleCommandWithWorldAndArgsDelegate& InCommand, uint32 Flags)
	: Command(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, InCommand, Flags))
{
}

FAutoConsoleCommand::~FAutoConsoleCommand()
{
	IConsoleManager::Get().UnregisterConsoleObject(Command);
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GConsoleVariablesReset(TEXT("ConsoleVariables"),
											  []() { IConsoleManager::Get().ResetAllVariablesToDefaultForTests(); });
} // namespace
