#include "Misc/OutputDeviceRedirector.h"

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <algorithm>
#include <cstdio>

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed: modules and static objects may log while the process shuts down.
	static FOutputDeviceRedirector* Instance = new FOutputDeviceRedirector();
	return Instance;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
	if (Device == nullptr)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
	{
		Devices.push_back(Device);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Devices.erase(std::remove(Devices.begin(), Devices.end(), Device), Devices.end());
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* Device) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return std::find(Devices.begin(), Devices.end(), Device) != Devices.end();
}

void FOutputDeviceRedirector::SetEchoToStdErr(bool bEcho)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	bEchoToStdErr = bEcho;
}

bool FOutputDeviceRedirector::IsEchoingToStdErr() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return bEchoToStdErr;
}

FString FOutputDeviceRedirector::FormatLogLine(const TCHAR* Message, ELogVerbosity::Type Verbosity,
											   const FName& Category)
{
	FString Line = Category.ToString();
	Line += TEXT(": ");
	const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level == ELogVerbosity::Fatal)
	{
		Line += TEXT("Fatal error: ");
	}
	else if (Level != ELogVerbosity::Log)
	{
		Line += ToString(Level);
		Line += TEXT(": ");
	}
	Line += Message ? Message : TEXT("");
	return Line;
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (bEchoToStdErr)
	{
		const FString Line = FormatLogLine(Message, Verbosity, Category);
		std::fprintf(stderr, "%s\n", *Line);
	}
	// Copy: a device may remove itself while being called.
	const std::vector<FOutputDevice*> Targets = Devices;
	for (FOutputDevice* Device : Targets)
	{
		Device->Serialize(Message, Verbosity, Category);
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::fflush(stderr);
}
