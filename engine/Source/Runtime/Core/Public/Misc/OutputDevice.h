#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

class FName;

/// Receives log lines (the engine's FOutputDevice). Register one with GLog->AddOutputDevice to see every UE_LOG line.
class FOutputDevice
{
public:
	virtual ~FOutputDevice() = default;
	/// Called once per log line with the message (no category prefix, no newline), its verbosity and category.
	/// Called under the log lock, from the thread that logged: keep it short and do not log from inside it.
	virtual void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
};
