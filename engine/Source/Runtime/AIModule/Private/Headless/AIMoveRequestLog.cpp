#include "Headless/AIMoveRequestLog.h"

#include "Headless/ProcessCaches.h"

TRenderRecordLog<FAIMoveRequestRecord>& GetAIMoveRequestLog()
{
	static TRenderRecordLog<FAIMoveRequestRecord> Log;
	return Log;
}

namespace
{
	FProcessCacheReset GAIMoveRequestsReset(TEXT("AIMoveRequests"), []() { GetAIMoveRequestLog().Reset(); });
} // namespace
