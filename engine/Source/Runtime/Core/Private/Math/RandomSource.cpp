#include "Headless/RandomSource.h"

#include <cstdlib>
#include <mutex>

namespace UE::Random
{
	namespace
	{
		struct FState
		{
			std::mutex Lock;
			std::vector<int32> Script;
			size_t Next = 0;
			bool bActive = false;
			int64 DrawCount = 0;
		};

		FState& GetState()
		{
			static FState State;
			return State;
		}

		std::vector<int32> TakeRemaining(FState& State)
		{
			std::vector<int32> Rest;
			if (State.bActive && State.Next < State.Script.size())
			{
				Rest.assign(State.Script.begin() + static_cast<std::ptrdiff_t>(State.Next), State.Script.end());
			}
			return Rest;
		}

		void Install(FState& State, std::vector<int32> Values)
		{
			State.Script = std::move(Values);
			State.Next = 0;
			State.bActive = true;
			State.DrawCount = 0;
		}
	} // namespace

	int32 NextRaw()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		++State.DrawCount;
		if (State.bActive && State.Next < State.Script.size())
		{
			return State.Script[State.Next++];
		}
		return std::rand();
	}

	void Seed(int32 InSeed)
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		std::srand(static_cast<unsigned>(InSeed));
	}

	void SetScript(std::vector<int32> Values)
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		Install(State, std::move(Values));
	}

	void AppendScript(std::initializer_list<int32> Values)
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		if (!State.bActive)
		{
			State.Script.clear();
			State.Next = 0;
			State.bActive = true;
		}
		State.Script.insert(State.Script.end(), Values.begin(), Values.end());
	}

	void ClearScript()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		State.Script.clear();
		State.Next = 0;
		State.bActive = false;
	}

	int32 GetScriptRemaining()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		return State.bActive ? static_cast<int32>(State.Script.size() - State.Next) : 0;
	}

	int64 GetDrawCount()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		return State.DrawCount;
	}

	void ResetDrawCount()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		State.DrawCount = 0;
	}

	FScriptedRandom::FScriptedRandom(std::initializer_list<int32> Values) : FScriptedRandom(std::vector<int32>(Values))
	{
	}

	FScriptedRandom::FScriptedRandom(std::vector<int32> Values)
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		bSavedActive = State.bActive;
		SavedValues = TakeRemaining(State);
		SavedDrawCount = State.DrawCount;
		Install(State, std::move(Values));
	}

	FScriptedRandom::~FScriptedRandom()
	{
		FState& State = GetState();
		std::lock_guard Guard(State.Lock);
		// An enclosing scope sees its own unread values again and keeps counting the draws made inside this one.
		const int64 InnerDraws = State.DrawCount;
		State.Script = std::move(SavedValues);
		State.Next = 0;
		State.bActive = bSavedActive;
		State.DrawCount = SavedDrawCount + InnerDraws;
	}
} // namespace UE::Random
