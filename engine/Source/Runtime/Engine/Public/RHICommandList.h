#pragma once

#include "CoreMinimal.h"

class FRHIRenderQuery;

/// The render thread's command list. Commands reach the headless GPU at once, in order.
class ENGINE_API FRHICommandListImmediate
{
public:
	/// The one immediate command list.
	static FRHICommandListImmediate& Get();

	/// Ends a query: an absolute-time query records the GPU clock now. Null is ignored. Render thread.
	void EndRenderQuery(FRHIRenderQuery* RenderQuery);
	/// Queries ended through this list since start-up.
	uint64 GetEndedQueryCount() const { return EndedQueryCount; }

private:
	uint64 EndedQueryCount = 0;
};

/// The engine's general command list type; the stand-in has only the immediate one.
using FRHICommandList = FRHICommandListImmediate;
