#include "Delegates/DynamicDelegate.h"

#include "Misc/ParseHelpers.h"

#include <cstring>

namespace UE::Delegates::Private
{
	std::string TrimMemberFunctionName(const TCHAR* FunctionName)
	{
		if (!FunctionName)
		{
			return std::string();
		}
		// The macros stringize the whole argument: "&AMyActor::OnHit", "& ThisClass :: OnHit" or plain "OnHit".
		const TCHAR* Start = FunctionName;
		if (const TCHAR* LastColon = std::strrchr(FunctionName, ':'))
		{
			Start = LastColon + 1;
		}
		std::string Name = DuskvaleParse::Trim(Start);
		if (!Name.empty() && Name.front() == '&')
		{
			Name = DuskvaleParse::Trim(Name.substr(1));
		}
		return Name;
	}

	bool FunctionNamesEqual(const std::string& A, const std::string& B)
	{
		return A.size() == B.size() && DuskvaleParse::EqualsNoCase(A.c_str(), B.c_str(), A.size());
	}
} // namespace UE::Delegates::Private
