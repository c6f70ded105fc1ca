#pragma once

#include "CoreTypes.h"

#include <initializer_list>
#include <vector>

// The one source of raw random values for the whole layer and the modules. FMath::Rand() calls NextRaw(); every
// other random helper (FRand, RandRange, VRand, ...) is built on FMath::Rand(), so scripting NextRaw() scripts them
// all.
//
// By default NextRaw() returns the C library's rand(), seeded only through Seed() / FMath::RandInit() (or srand()).
// Tests may install a script: a list of raw values returned in order; once the list runs out NextRaw() falls back to
// rand() again, so a rejection loop fed a constant script still ends. The draw counter counts every NextRaw() call,
// scripted or not, since the last ResetDrawCount() or script install. The source is shared by all threads and guarded
// by a lock.

namespace UE::Random
{
	/// Next raw value: the next scripted value while a script has values left, else rand() (0..RAND_MAX). Counts one
	/// draw.
	CORE_API int32 NextRaw();

	/// Seeds the C library generator with srand(Seed). Leaves the script and the draw count alone.
	CORE_API void Seed(int32 InSeed);

	/// Installs a script (replacing any earlier one) and resets the draw count to 0.
	CORE_API void SetScript(std::vector<int32> Values);

	/// Appends values to the end of the current script (installing one if none is active). The count is kept.
	CORE_API void AppendScript(std::initializer_list<int32> Values);

	/// Removes the script: later draws come from rand(). The draw count is kept.
	CORE_API void ClearScript();

	/// Number of scripted values not yet drawn (0 when no script is active).
	CORE_API int32 GetScriptRemaining();

	/// Number of draws (calls of NextRaw) since the last install of a script or ResetDrawCount().
	CORE_API int64 GetDrawCount();

	/// Sets the draw count to 0.
	CORE_API void ResetDrawCount();

	/// Scope that installs a script for its lifetime and removes it on destruction (restoring an enclosing scope's
	/// remaining values). Reads the draws made since it was installed.
	class CORE_API FScriptedRandom
	{
	public:
		/// Installs Values as the script and resets the draw count.
		FScriptedRandom(std::initializer_list<int32> Values);
		/// Installs Values as the script and resets the draw count.
		explicit FScriptedRandom(std::vector<int32> Values);
		/// Removes the script; an enclosing scope's unread values come back.
		~FScriptedRandom();
		FScriptedRandom(const FScriptedRandom&) = delete;
		FScriptedRandom& operator=(const FScriptedRandom&) = delete;

		/// Appends values to the end of the script.
		void Append(std::initializer_list<int32> Values) { AppendScript(Values); }
		/// Draws since this scope was installed (or since the last ResetDrawCount()).
		int64 GetDrawCount() const { return UE::Random::GetDrawCount(); }
		/// Scripted values not yet drawn.
		int32 GetRemaining() const { return GetScriptRemaining(); }
		/// True once every scripted value has been drawn (later draws come from rand()).
		bool IsExhausted() const { return GetScriptRemaining() == 0; }

	private:
		std::vector<int32> SavedValues;
		int64 SavedDrawCount = 0;
		bool bSavedActive = false;
	};

	/// Raw value that FMath::FRand() maps to Fraction in [0, 1]: RoundToInt(Fraction * 32767), for writing scripts.
	constexpr int32 RawForFraction(double Fraction)
	{
		const double Clamped = (Fraction < 0.0) ? 0.0 : ((Fraction < 1.0) ? Fraction : 1.0);
		return int32(Clamped * 32767.0 + 0.5);
	}
} // namespace UE::Random
