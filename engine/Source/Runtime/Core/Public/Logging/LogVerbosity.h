#pragma once

#include "CoreTypes.h"

/// How important a log line is; a category shows lines at or below its verbosity.
namespace ELogVerbosity
{
	enum Type : uint8
	{
		/// Not a verbosity; a category set to it shows nothing.
		NoLogging = 0,
		/// Logged, then the process aborts.
		Fatal,
		/// An error.
		Error,
		/// A warning.
		Warning,
		/// Shown on the console.
		Display,
		/// The usual level; the verbosity word is left out of the line.
		Log,
		/// Shown only when the category is set to Verbose.
		Verbose,
		/// Shown only when the category is set to VeryVerbose.
		VeryVerbose,
		/// Everything.
		All = VeryVerbose,
		/// Number of levels.
		NumVerbosity,
		/// Bits that hold the level.
		VerbosityMask = 0xf,
	};
}

/// The word for a verbosity as it appears in log lines ("Warning", "Error", ...).
const TCHAR* ToString(ELogVerbosity::Type Verbosity);
