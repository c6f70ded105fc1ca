#pragma once

#include "CoreMinimal.h"

// The engine's last-frame thread times, in cycles of FPlatformTime::Cycles(). The frame loop publishes them at the
// start of each frame for the frame before, so every reader in one frame sees the same values.

/// Game-thread time of the last frame: what the frame loop's tick took.
extern ENGINE_API uint32 GGameThreadTime;
/// Render-thread time of the last rendered frame: what the render thread spent on its commands.
extern ENGINE_API uint32 GRenderThreadTime;
/// RHI-thread time of the last frame; 0 while no RHI thread runs (never, headless).
extern ENGINE_API uint32 GRHIThreadTime;
