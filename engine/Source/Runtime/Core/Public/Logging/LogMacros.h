#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"
#include "Misc/AssertionMacros.h"

// UE_LOG(Category, Verbosity, TEXT("format"), args...) formats printf-style (pass FStrings as *Str; the compiler
// checks the arguments against the literal format) and sends the line to GLog: stderr and every registered device.
// The format must be a literal: pass text as an argument ("%s"), never as the format.

/// Log entry points behind the macros.
struct FMsg
{
	/// Formats and logs one line; a Fatal line aborts the process after it is written.
	static void Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
					 const TCHAR* Format, ...) DUSKVALE_PRINTF_FORMAT(5, 6);
	/// Logs one preformatted line; a Fatal line aborts the process after it is written.
	static void Log(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
					const TCHAR* Message);
};

/// Declares a category defined elsewhere with DEFINE_LOG_CATEGORY (put the module's API macro before it).
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
	extern struct FLogCategory##CategoryName                                                                           \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FLogCategory##CategoryName()                                                                                   \
			: FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>(TEXT(#CategoryName))  \
		{                                                                                                              \
		}                                                                                                              \
	} CategoryName;

/// Defines a category declared with DECLARE_LOG_CATEGORY_EXTERN (in one .cpp).
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

/// Declares and defines a category private to one .cpp.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	static struct FLogCategory##CategoryName                                                                           \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FLogCategory##CategoryName()                                                                                   \
			: FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>(TEXT(#CategoryName))  \
		{                                                                                                              \
		}                                                                                                              \
	} CategoryName;

/// Declares a category type for a class member (define it with DEFINE_LOG_CATEGORY_CLASS).
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)

/// Logs a printf-style line to a category if its verbosity lets it through.
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                                   \
	do                                                                                                                 \
	{                                                                                                                  \
		if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <=                                     \
					  decltype(CategoryName)::CompileTimeVerbosity)                                                    \
		{                                                                                                              \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                  \
			{                                                                                                          \
				FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity,               \
						   Format __VA_OPT__(, ) __VA_ARGS__);                                                         \
			}                                                                                                          \
		}                                                                                                              \
	} while (0)

/// Logs only when Condition is true.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                       \
	do                                                                                                                 \
	{                                                                                                                  \
		if (Condition)                                                                                                 \
		{                                                                                                              \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                                        \
		}                                                                                                              \
	} while (0)

/// The general-purpose category.
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
/// The category of the core layer's own messages (ensures, file and path problems).
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All)
/// The category failed ensures are reported in, as in the engine.
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All)
