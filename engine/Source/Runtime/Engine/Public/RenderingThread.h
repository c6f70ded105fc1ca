#pragma once

#include "CoreMinimal.h"

#include <functional>

class FRHICommandListImmediate;

/// The render thread's frame counter: advanced once per rendered frame, on the render thread. Starts at 0.
extern ENGINE_API uint32 GFrameNumberRenderThread;

/// True on the render thread, or on the calling thread while no render thread runs. O(1).
ENGINE_API bool IsInRenderingThread();
/// Starts the render thread when it is not running (enqueueing a command starts it too). Game thread.
ENGINE_API void StartRenderingThread();
/// Runs every queued command, then joins the render thread. Game thread; the process also does this at exit.
ENGINE_API void StopRenderingThread();
/// True while the render thread runs.
ENGINE_API bool IsRenderingThreadRunning();
/// Blocks until the render thread has executed every command queued before this call. A no-op on the render thread.
ENGINE_API void FlushRenderingCommands();
/// Queues a command for the render thread, in order; called on the render thread it runs at once. Cost: one lock.
ENGINE_API void EnqueueRenderCommand(const TCHAR* Name, std::function<void(FRHICommandListImmediate&)> Command);
/// Commands executed since start-up (tests).
ENGINE_API uint64 GetRenderCommandsExecuted();

/// Takes the command lambda of ENQUEUE_RENDER_COMMAND.
struct FRenderCommandEnqueuer
{
	/// The command's name (diagnostics).
	const TCHAR* Name = nullptr;

	/// Queues Lambda, which takes the immediate command list.
	template <typename LambdaType>
	void operator()(LambdaType&& Lambda) const
	{
		EnqueueRenderCommand(Name, std::function<void(FRHICommandListImmediate&)>(std::forward<LambdaType>(Lambda)));
	}
};

/// ENQUEUE_RENDER_COMMAND(Name)([...](FRHICommandListImmediate& RHICmdList) { ... }): runs the lambda on the render
/// thread after every command queued before it.
#define ENQUEUE_RENDER_COMMAND(Type)                                                                                   \
	FRenderCommandEnqueuer                                                                                             \
	{                                                                                                                  \
		TEXT(#Type)                                                                                                    \
	}
