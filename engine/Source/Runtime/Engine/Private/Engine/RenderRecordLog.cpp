#include "Headless/RenderRecordLog.h"

namespace UE::Headless
{
	bool GRecordsEnabled = false;
} // namespace UE::Headless
