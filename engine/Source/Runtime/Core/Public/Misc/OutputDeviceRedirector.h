#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class FString;

/// The process-wide log hub (the engine's GLog): every UE_LOG line goes to stderr as "Category: Verbosity: Message"
/// ("Category: Message" for the Log verbosity, as the engine prints it) and to every registered device, in
/// registration order. Thread-safe.
class FOutputDeviceRedirector : public FOutputDevice
{
public:
	/// The one redirector (made on first use).
	static FOutputDeviceRedirector* Get();

	/// Registers a device; adding one twice has no effect. The device must be removed before it is destroyed.
	void AddOutputDevice(FOutputDevice* Device);
	/// Unregisters a device; unknown devices are ignored.
	void RemoveOutputDevice(FOutputDevice* Device);
	/// True when the device is registered.
	bool IsRedirectingTo(FOutputDevice* Device) const;
	/// Whether lines are also written to stderr (default true). Tests may turn it off to keep output quiet.
	void SetEchoToStdErr(bool bEcho);
	/// Whether lines are also written to stderr.
	bool IsEchoingToStdErr() const;
	/// Sends one line to stderr and every device.
	void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
	/// Flushes stderr.
	void Flush();

	/// The line as printed: "Category: Verbosity: Message", or "Category: Message" for the Log verbosity.
	static FString FormatLogLine(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category);

private:
	FOutputDeviceRedirector() = default;

	mutable std::recursive_mutex Mutex;
	std::vector<FOutputDevice*> Devices;
	bool bEchoToStdErr = true;
};

/// The process-wide log hub, as the engine names it.
#define GLog (FOutputDeviceRedirector::Get())
