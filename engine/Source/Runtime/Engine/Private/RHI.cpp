#include "RHI.h"

#include "Headless/HeadlessGPU.h"
#include "RHICommandList.h"
#include "RenderingThread.h"
#include "Headless/ProcessCaches.h"

#include <atomic>

bool GSupportsTimestampRenderQueries = true;
FString GRHIAdapterName(TEXT("Headless renderer (no GPU)"));

namespace
{
	std::atomic<uint64> GGpuClockMicroseconds{0};
	std::atomic<uint32> GResultLatencyFrames{2};
	std::atomic<int32> GLiveQueries{0};
} // namespace

FRHIRenderQuery::FRHIRenderQuery(ERenderQueryType InType) : Type(InType)
{
	GLiveQueries.fetch_add(1);
}

FRHIRenderQuery::~FRHIRenderQuery()
{
	GLiveQueries.fetch_sub(1);
}

void FRHIRenderQuery::MarkEnded(uint64 InTimestampMicroseconds, uint32 InFrameNumber)
{
	bEnded = true;
	TimestampMicroseconds = InTimestampMicroseconds;
	EndFrame = InFrameNumber;
}

FRenderQueryRHIRef RHICreateRenderQuery(ERenderQueryType QueryType)
{
	return FRenderQueryRHIRef(std::make_shared<FRHIRenderQuery>(QueryType));
}

bool RHIGetRenderQueryResult(FRHIRenderQuery* RenderQuery, uint64& OutResult, bool bWait, uint32 GPUIndex)
{
	if (!RenderQuery || !RenderQuery->HasEnded())
	{
		return false;
	}
	if (!bWait && GFrameNumberRenderThread - RenderQuery->GetEndFrame() < GResultLatencyFrames.load())
	{
		return false;
	}
	OutResult = RenderQuery->GetType() == RQT_AbsoluteTime ? RenderQuery->GetTimestampMicroseconds() : 0;
	return true;
}

FRHICommandListImmediate& FRHICommandListImmediate::Get()
{
	static FRHICommandListImmediate Instance;
	return Instance;
}

void FRHICommandListImmediate::EndRenderQuery(FRHIRenderQuery* RenderQuery)
{
	if (!RenderQuery)
	{
		return;
	}
	RenderQuery->MarkEnded(GGpuClockMicroseconds.load(), GFrameNumberRenderThread);
	++EndedQueryCount;
}

void FHeadlessGPU::SetClockMicroseconds(uint64 Microseconds)
{
	GGpuClockMicroseconds.store(Microseconds);
}

void FHeadlessGPU::AdvanceClockMicroseconds(uint64 Microseconds)
{
	GGpuClockMicroseconds.fetch_add(Microseconds);
}

uint64 FHeadlessGPU::GetClockMicroseconds()
{
	return GGpuClockMicroseconds.load();
}

void FHeadlessGPU::SetResultLatencyFrames(uint32 Frames)
{
	GResultLatencyFrames.store(Frames);
}

uint32 FHeadlessGPU::GetResultLatencyFrames()
{
	return GResultLatencyFrames.load();
}

int32 FHeadlessGPU::GetLiveQueryCount()
{
	return GLiveQueries.load();
}

void FHeadlessGPU::ResetForTests()
{
	GGpuClockMicroseconds.store(0);
	GResultLatencyFrames.store(2);
	GSupportsTimestampRenderQueries = true;
	GRHIAdapterName = TEXT("Headless renderer (no GPU)");
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GHeadlessGPUReset(TEXT("HeadlessGPU"), []() { FHeadlessGPU::ResetForTests(); });
} // namespace
