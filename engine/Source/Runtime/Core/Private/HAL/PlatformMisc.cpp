#include "HAL/PlatformMisc.h"

#include <cstring>
#include <fstream>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
	std::string ReadCpuidBrand()
	{
#if defined(__x86_64__) || defined(__i386__)
		unsigned int Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
		if (!__get_cpuid(0x80000000u, &Eax, &Ebx, &Ecx, &Edx) || Eax < 0x80000004u)
		{
			return std::string();
		}
		char Brand[49] = {};
		for (unsigned int Leaf = 0; Leaf < 3; ++Leaf)
		{
			unsigned int Regs[4] = {};
			__get_cpuid(0x80000002u + Leaf, &Regs[0], &Regs[1], &Regs[2], &Regs[3]);
			std::memcpy(Brand + Leaf * 16, Regs, sizeof(Regs));
		}
		return std::string(Brand);
#else
		return std::string();
#endif
	}

	std::string ReadModelName()
	{
		std::ifstream CpuInfo("/proc/cpuinfo");
		std::string Line;
		while (std::getline(CpuInfo, Line))
		{
			if (Line.rfind("model name", 0) == 0)
			{
				const size_t Colon = Line.find(':');
				if (Colon != std::string::npos)
				{
					return Line.substr(Colon + 1);
				}
			}
		}
		return std::string();
	}

	bool HasVisibleText(const std::string& Text)
	{
		return Text.find_first_not_of(" \t") != std::string::npos;
	}
} // namespace

FString FPlatformMisc::GetCPUBrand()
{
	static const std::string Brand = []
	{
		std::string Found = ReadCpuidBrand();
		if (!HasVisibleText(Found))
		{
			Found = ReadModelName();
		}
		return HasVisibleText(Found) ? Found : std::string("Unknown CPU");
	}();
	return FString(Brand.c_str());
}
