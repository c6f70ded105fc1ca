#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

#include <mutex>

/// One captured log line.
struct FCapturedLogLine
{
	/// The category name ("LogTemp").
	FName Category;
	/// The line's verbosity.
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	/// The message without prefix.
	FString Message;
	/// The whole line as printed ("LogTemp: Warning: Message").
	FString Line;
};

/// Collects every log line while it exists (registers itself with GLog on construction, unregisters on
/// destruction). For tests that assert on log output and for programs that mirror the log. Thread-safe.
class FLogCapture : public FOutputDevice
{
public:
	/// Starts capturing.
	FLogCapture();
	~FLogCapture() override;
	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;

	/// A copy of the lines captured so far, oldest first.
	TArray<FCapturedLogLine> GetLines() const;
	/// Number of lines captured so far.
	int32 Num() const;
	/// Number of captured lines whose printed form contains Text (ignoring case).
	int32 CountContaining(const TCHAR* Text) const;
	/// True when some captured line's printed form contains Text (ignoring case).
	bool Contains(const TCHAR* Text) const { return CountContaining(Text) > 0; }
	/// Number of captured lines of exactly that verbosity.
	int32 CountWithVerbosity(ELogVerbosity::Type Verbosity) const;
	/// Forgets the lines captured so far.
	void Clear();

private:
	mutable std::mutex Mutex;
	TArray<FCapturedLogLine> Lines;
};
