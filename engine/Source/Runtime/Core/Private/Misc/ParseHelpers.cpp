#include "ParseHelpers.h"

#include <cstdlib>

namespace DuskvaleParse
{
	bool ToBool(const std::string& Text)
	{
		bool bValue = false;
		if (TryParseBoolWord(Text, bValue))
		{
			return bValue;
		}
		return ToInt64(Text) != 0;
	}

	int64 ToInt64(const std::string& Text)
	{
		// strtoll saturates on overflow, which is the safe reading of an absurd switch value.
		return static_cast<int64>(std::strtoll(Text.c_str(), nullptr, 10));
	}

	double ToDouble(const std::string& Text)
	{
		// strtod reads the same prefix atof would, and never raises on garbage.
		return std::strtod(Text.c_str(), nullptr);
	}

	bool TryParseBoolWord(const std::string& Text, bool& OutValue)
	{
		const std::string Word = ToLower(Trim(Text));
		if (Word == "true" || Word == "yes" || Word == "on" || Word == "1")
		{
			OutValue = true;
			return true;
		}
		if (Word == "false" || Word == "no" || Word == "off" || Word == "0")
		{
			OutValue = false;
			return true;
		}
		return false;
	}
} // namespace DuskvaleParse
