#include "Logging/LogMacros.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceRedirector.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogOutputDevice);

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
		case ELogVerbosity::NoLogging:
			return TEXT("NoLogging");
		case ELogVerbosity::Fatal:
			return TEXT("Fatal");
		case ELogVerbosity::Error:
			return TEXT("Error");
		case ELogVerbosity::Warning:
			return TEXT("Warning");
		case ELogVerbosity::Display:
			return TEXT("Display");
		case ELogVerbosity::Log:
			return TEXT("Log");
		case ELogVerbosity::Verbose:
			return TEXT("Verbose");
		case ELogVerbosity::VeryVerbose:
			return TEXT("VeryVerbose");
		default:
			return TEXT("Unknown");
	}
}

namespace
{
	struct FCategoryRegistry
	{
		std::mutex Mutex;
		std::vector<FLogCategoryBase*> Categories;
	};

	// Made on first use: categories register during static initialisation of every module.
	FCategoryRegistry& GetCategoryRegistry()
	{
		static FCategoryRegistry Registry;
		return Registry;
	}
} // namespace

FLogCategoryBase::FLogCategoryBase(const TCHAR* Name, ELogVerbosity::Type InDefaultVerbosity,
								   ELogVerbosity::Type InCompileTimeVerbosity)
	: CurrentVerbosity(InDefaultVerbosity), DefaultVerbosity(InDefaultVerbosity),
	  CompileTimeVerbosity(InCompileTimeVerbosity), CategoryName(Name)
{
	FCategoryRegistry& Registry = GetCategoryRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Categories.push_back(this);
}

FLogCategoryBase::~FLogCategoryBase()
{
	FCategoryRegistry& Registry = GetCategoryRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Categories.erase(std::remove(Registry.Categories.begin(), Registry.Categories.end(), this),
							  Registry.Categories.end());
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(NewVerbosity & ELogVerbosity::VerbosityMask);
	CurrentVerbosity.store(std::min(Level, CompileTimeVerbosity));
}

FLogCategoryBase* FLogCategoryBase::FindCategory(const FName& Name)
{
	FCategoryRegistry& Registry = GetCategoryRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	for (FLogCategoryBase* Category : Registry.Categories)
	{
		if (Category->GetCategoryName() == Name)
		{
			return Category;
		}
	}
	return nullptr;
}

void FMsg::Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
				const TCHAR* Format, ...)
{
	std::string Message;
	if (Format != nullptr)
	{
		va_list Args;
		va_start(Args, Format);
		va_list Measure;
		va_copy(Measure, Args);
		const int Needed = std::vsnprintf(nullptr, 0, Format, Measure);
		va_end(Measure);
		if (Needed > 0)
		{
			Message.resize(static_cast<SIZE_T>(Needed));
			std::vsnprintf(Message.data(), static_cast<SIZE_T>(Needed) + 1, Format, Args);
		}
		va_end(Args);
	}
	Log(File, Line, Category, Verbosity, Message.c_str());
}

void FMsg::Log(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
			   const TCHAR* Message)
{
	GLog->Serialize(Message ? Message : TEXT(""), Verbosity, Category);
	if ((Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)
	{
		GLog->Flush();
		std::fprintf(stderr, "Fatal error: [File:%s] [Line: %d]\n", File ? File : "?", static_cast<int>(Line));
		std::fflush(stderr);
		std::abort();
	}
}
