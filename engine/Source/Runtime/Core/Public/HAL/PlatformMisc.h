#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/// Facts about the machine the program runs on.
struct CORE_API FPlatformMisc
{
	/// The processor's brand string as the processor reports it (on x86-64 the CPUID brand, which may carry leading
	/// or trailing spaces), else the operating system's model name, else "Unknown CPU". Read once, then cached.
	static FString GetCPUBrand();
};
