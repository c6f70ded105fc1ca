#include "RenderingThread.h"

#include "RHICommandList.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

uint32 GFrameNumberRenderThread = 0;

namespace
{
	struct FRenderThreadState
	{
		std::mutex Mutex;
		std::condition_variable WorkReady;
		std::condition_variable WorkDone;
		std::deque<std::function<void(FRHICommandListImmediate&)>> Queue;
		uint64 Enqueued = 0;
		uint64 Executed = 0;
		uint64 ExecutedInline = 0;
		bool bStopRequested = false;
		std::thread Thread;
		std::atomic<std::thread::id> ThreadId{};

		// Joined when the library unloads, so a test program never exits with the thread still waiting.
		~FRenderThreadState() { Stop(); }

		void Run()
		{
			FRHICommandListImmediate& RHICmdList = FRHICommandListImmediate::Get();
			std::unique_lock<std::mutex> Lock(Mutex);
			for (;;)
			{
				WorkReady.wait(Lock, [this] { return bStopRequested || !Queue.empty(); });
				if (Queue.empty())
				{
					return;
				}
				std::function<void(FRHICommandListImmediate&)> Command = std::move(Queue.front());
				Queue.pop_front();
				Lock.unlock();
				Command(RHICmdList);
				Lock.lock();
				++Executed;
				WorkDone.notify_all();
			}
		}

		void Start()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (Thread.joinable())
			{
				return;
			}
			bStopRequested = false;
			Thread = std::thread([this] { Run(); });
			ThreadId.store(Thread.get_id());
		}

		void Stop()
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (!Thread.joinable())
				{
					return;
				}
				bStopRequested = true;
			}
			WorkReady.notify_all();
			Thread.join();
			ThreadId.store(std::thread::id());
			std::lock_guard<std::mutex> Lock(Mutex);
			bStopRequested = false;
		}
	};

	FRenderThreadState& GetState()
	{
		static FRenderThreadState State;
		return State;
	}
} // namespace

bool IsInRenderingThread()
{
	const std::thread::id RenderId = GetState().ThreadId.load();
	return RenderId == std::thread::id() || RenderId == std::this_thread::get_id();
}

bool IsRenderingThreadRunning()
{
	return GetState().ThreadId.load() != std::thread::id();
}

void StartRenderingThread()
{
	GetState().Start();
}

void StopRenderingThread()
{
	GetState().Stop();
}

void EnqueueRenderCommand(const TCHAR* Name, std::function<void(FRHICommandListImmediate&)> Command)
{
	if (!Command)
	{
		return;
	}
	FRenderThreadState& State = GetState();
	if (IsRenderingThreadRunning() && State.ThreadId.load() == std::this_thread::get_id())
	{
		Command(FRHICommandListImmediate::Get());
		std::lock_guard<std::mutex> Lock(State.Mutex);
		++State.ExecutedInline;
		return;
	}
	State.Start();
	{
		std::lock_guard<std::mutex> Lock(State.Mutex);
		State.Queue.push_back(std::move(Command));
		++State.Enqueued;
	}
	State.WorkReady.notify_one();
}

void FlushRenderingCommands()
{
	FRenderThreadState& State = GetState();
	if (!IsRenderingThreadRunning() || State.ThreadId.load() == std::this_thread::get_id())
	{
		return;
	}
	std::unique_lock<std::mutex> Lock(State.Mutex);
	const uint64 Target = State.Enqueued;
	State.WorkDone.wait(Lock, [&State, Target] { return State.Executed >= Target; });
}

uint64 GetRenderCommandsExecuted()
{
	FRenderThreadState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.Executed + State.ExecutedInline;
}
