#include "Misc/AssertionMacros.h"

#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace
{
	std::atomic<int32> GEnsureCount{0};
	std::mutex GLastEnsureMutex;
	std::string GLastEnsureMessage;

	std::string FormatVarArgs(const TCHAR* Format, va_list Args)
	{
		std::string Result;
		if (Format == nullptr)
		{
			return Result;
		}
		va_list Measure;
		va_copy(Measure, Args);
		const int Needed = std::vsnprintf(nullptr, 0, Format, Measure);
		va_end(Measure);
		if (Needed > 0)
		{
			Result.resize(static_cast<SIZE_T>(Needed));
			std::vsnprintf(Result.data(), static_cast<SIZE_T>(Needed) + 1, Format, Args);
		}
		return Result;
	}

	[[noreturn]] void ReportAssertAndAbort(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
										   const std::string& Message)
	{
		std::string Text =
			std::string("Assertion failed: ") + Expr + " [File:" + File + "] [Line: " + std::to_string(Line) + "]";
		if (!Message.empty())
		{
			Text += "\n" + Message;
		}
		// Straight to stderr first: the log devices may be what is broken.
		std::fprintf(stderr, "%s\n", Text.c_str());
		std::fflush(stderr);
		const bool bEcho = GLog->IsEchoingToStdErr();
		GLog->SetEchoToStdErr(false);
		GLog->Serialize(Text.c_str(), ELogVerbosity::Error, LogCore.GetCategoryName());
		GLog->SetEchoToStdErr(bEcho);
		std::abort();
	}

	bool ReportEnsure(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const std::string& Message)
	{
		std::string Text = std::string("Ensure condition failed: ") + Expr + " [File:" + File +
						   "] [Line: " + std::to_string(Line) + "]";
		if (!Message.empty())
		{
			Text += "\n" + Message;
		}
		{
			std::lock_guard<std::mutex> Lock(GLastEnsureMutex);
			GLastEnsureMessage = Text;
		}
		GEnsureCount.fetch_add(1);
		GLog->Serialize(Text.c_str(), ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
		return false;
	}
} // namespace

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
{
	ReportAssertAndAbort(Expr, File, Line, std::string());
}

void FDebug::AssertFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const std::string Message = FormatVarArgs(Format, Args);
	va_end(Args);
	ReportAssertAndAbort(Expr, File, Line, Message);
}

bool FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
{
	return ReportEnsure(Expr, File, Line, std::string());
}

bool FDebug::EnsureFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const std::string Message = FormatVarArgs(Format, Args);
	va_end(Args);
	return ReportEnsure(Expr, File, Line, Message);
}

int32 FDebug::GetEnsureCount()
{
	return GEnsureCount.load();
}

void FDebug::ResetEnsureCount()
{
	GEnsureCount.store(0);
	std::lock_guard<std::mutex> Lock(GLastEnsureMutex);
	GLastEnsureMessage.clear();
}

std::string FDebug::GetLastEnsureMessage()
{
	std::lock_guard<std::mutex> Lock(GLastEnsureMutex);
	return GLastEnsureMessage;
}
