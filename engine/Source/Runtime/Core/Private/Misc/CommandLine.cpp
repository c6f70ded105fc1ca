#include "Misc/CommandLine.h"

#include "Containers/UnrealString.h"
#include "Misc/ParseHelpers.h"

#include <mutex>
#include <string>

namespace
{
	struct FCommandLineState
	{
		std::mutex Mutex;
		std::string Current;
		std::string Original;
		bool bInitialized = false;
		bool bOriginalSet = false;
	};

	FCommandLineState& GetState()
	{
		static FCommandLineState State;
		return State;
	}

	bool HasWhiteSpace(const std::string& Text)
	{
		for (const TCHAR C : Text)
		{
			if (DuskvaleParse::IsSpace(C))
			{
				return true;
			}
		}
		return false;
	}
} // namespace

const TCHAR* FCommandLine::Get()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.Current.c_str();
}

const TCHAR* FCommandLine::GetOriginal()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.Original.c_str();
}

bool FCommandLine::IsInitialized()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.bInitialized;
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.Current = NewCommandLine ? NewCommandLine : "";
	if (!State.bOriginalSet)
	{
		State.Original = State.Current;
		State.bOriginalSet = true;
	}
	State.bInitialized = true;
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	if (!AppendString)
	{
		return;
	}
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.Current += AppendString;
}

void FCommandLine::Reset()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.Current.clear();
	State.Original.clear();
	State.bInitialized = false;
	State.bOriginalSet = false;
}

FString FCommandLine::BuildFromArgV(const TCHAR* Prefix, int32 ArgC, TCHAR* ArgV[], const TCHAR* Suffix)
{
	std::string Result = Prefix ? Prefix : "";
	for (int32 Index = 1; Index < ArgC && ArgV; ++Index)
	{
		if (!ArgV[Index])
		{
			continue;
		}
		std::string Arg = ArgV[Index];
		if (HasWhiteSpace(Arg) && Arg.find('"') == std::string::npos)
		{
			// Quote only the value of "-key=value with spaces" so FParse::Value still finds "key=".
			const size_t Equals = Arg.find('=');
			if (Equals != std::string::npos)
			{
				Arg = Arg.substr(0, Equals + 1) + "\"" + Arg.substr(Equals + 1) + "\"";
			}
			else
			{
				Arg = "\"" + Arg + "\"";
			}
		}
		if (!Result.empty())
		{
			Result += ' ';
		}
		Result += Arg;
	}
	if (Suffix && *Suffix)
	{
		if (!Result.empty())
		{
			Result += ' ';
		}
		Result += Suffix;
	}
	return FString(Result.c_str());
}
