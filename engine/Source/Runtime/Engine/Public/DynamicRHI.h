#pragma once

#include "CoreMinimal.h"

/// GPU time of the last rendered frame on GPU GPUIndex, in cycles of FPlatformTime::Cycles(); 0 before the first
/// rendered frame. Headless, the GPU clock's advance during that frame. GPUIndex is ignored (one GPU).
ENGINE_API uint32 RHIGetGPUFrameCycles(uint32 GPUIndex = 0);
