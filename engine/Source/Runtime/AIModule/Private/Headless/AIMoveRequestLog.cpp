#include "Headless/AIMoveRequestLog.h"

TRenderRecordLog<FAIMoveRequestRecord>& GetAIMoveRequestLog()
{
	static TRenderRecordLog<FAIMoveRequestRecord> Log;
	return Log;
}
