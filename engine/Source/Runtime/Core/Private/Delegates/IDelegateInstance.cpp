#include "Delegates/IDelegateInstance.h"

#include <atomic>

namespace
{
	std::atomic<uint64> NextDelegateHandleID{1};
}

FDelegateHandle::FDelegateHandle(EGenerateNewHandleType) : ID(NextDelegateHandleID.fetch_add(1)) {}
