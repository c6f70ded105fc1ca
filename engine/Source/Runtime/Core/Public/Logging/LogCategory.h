#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

/// A log category: a name and a run-time verbosity (lines above it are dropped). Categories register themselves by
/// name so that they can be found and changed at run time (FindCategory).
class FLogCategoryBase
{
public:
	/// Registers the category under Name with its default verbosity.
	FLogCategoryBase(const TCHAR* Name, ELogVerbosity::Type InDefaultVerbosity,
					 ELogVerbosity::Type InCompileTimeVerbosity);
	~FLogCategoryBase();
	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	/// True when a line of this verbosity is dropped. Fatal is never suppressed.
	bool IsSuppressed(ELogVerbosity::Type Verbosity) const
	{
		return Verbosity != ELogVerbosity::Fatal &&
			   (Verbosity & ELogVerbosity::VerbosityMask) > CurrentVerbosity.load();
	}
	/// The category's name ("LogTemp").
	const FName& GetCategoryName() const { return CategoryName; }
	/// The current run-time verbosity.
	ELogVerbosity::Type GetVerbosity() const { return CurrentVerbosity.load(); }
	/// Sets the run-time verbosity (capped at the compile-time one).
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	/// Sets the verbosity back to the default.
	void ResetToDefault() { SetVerbosity(DefaultVerbosity); }
	/// The compile-time cap.
	ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }

	/// The registered category of that name, or null.
	static FLogCategoryBase* FindCategory(const FName& Name);

private:
	std::atomic<ELogVerbosity::Type> CurrentVerbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
	FName CategoryName;
};

/// A category type with its verbosities fixed at compile time (the engine's FLogCategory).
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
	/// Lines above this verbosity are compiled out.
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	/// A category of that name.
	explicit FLogCategory(const TCHAR* Name) : FLogCategoryBase(Name, InDefaultVerbosity, InCompileTimeVerbosity) {}
};
