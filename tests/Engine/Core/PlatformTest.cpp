/*
 * Exercises the platform layer's clock, URL launcher, recursive lock and game-thread check. The
 * clock can be driven by hand and launched URLs are recorded; both are process-wide state, so the
 * fixture restores them after each test, even one that a failed assertion ended early. The
 * threading tests join their second thread before they read its answer.
 */
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/ScopeLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	class PlatformTest : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			FPlatformTime::UseRealClock();
			FPlatformProcess::ClearLaunchedURLs();
		}
	};
} // namespace

TEST_F(PlatformTest, ManualClockIsSetAndAdvancedByHand)
{
	FPlatformTime::InstallManualClock(10.0);
	EXPECT_TRUE(FPlatformTime::IsManualClock());
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 10.0);
	FPlatformTime::AdvanceManualClock(0.25);
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 10.25);
	// A negative step is ignored, so the clock stays at 10.25; SetManualSeconds, by contrast, can
	// move it back.
	FPlatformTime::AdvanceManualClock(-5.0);
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 10.25);
	FPlatformTime::SetManualSeconds(3.0);
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 3.0);
	// One cycle is one nanosecond under the manual clock, so 3.0 seconds read as 3000000000.
	EXPECT_EQ(FPlatformTime::Cycles64(), 3000000000ull);
	EXPECT_DOUBLE_EQ(FPlatformTime::ToSeconds64(FPlatformTime::Cycles64()), 3.0);

	// Sleeping advances the manual clock instead of waiting.
	FPlatformProcess::Sleep(1.5f);
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 4.5);
}

TEST_F(PlatformTest, RealClockNeverRunsBackwards)
{
	FPlatformTime::UseRealClock();
	const double First = FPlatformTime::Seconds();
	const double Second = FPlatformTime::Seconds();
	EXPECT_GE(Second, First);
	// Setting the manual value while the real clock runs changes nothing.
	FPlatformTime::SetManualSeconds(-100.0);
	EXPECT_GE(FPlatformTime::Seconds(), Second);
}

TEST_F(PlatformTest, LaunchURLIsRecordedNotOpened)
{
	// Prefilled to prove that a launch clears an old error text.
	FString Error = TEXT("stale");
	FPlatformProcess::LaunchURL(TEXT("https://www.fab.com/"), nullptr, &Error);
	FPlatformProcess::LaunchURL(TEXT("https://example.com/"), TEXT("-x"), nullptr);
	EXPECT_TRUE(Error.IsEmpty());
	const TArray<FLaunchedURL> Launched = FPlatformProcess::GetLaunchedURLs();
	ASSERT_EQ(Launched.Num(), 2);
	EXPECT_STREQ(*Launched[0].URL, "https://www.fab.com/");
	EXPECT_TRUE(Launched[0].Parms.IsEmpty());
	EXPECT_STREQ(*Launched[1].Parms, "-x");
	FPlatformProcess::ClearLaunchedURLs();
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs().Num(), 0);
}

TEST_F(PlatformTest, CriticalSectionIsRecursive)
{
	FCriticalSection Section;
	FScopeLock Outer(&Section);
	FScopeLock Inner(&Section);
	bool bOtherThreadGotIt = true;
	// The attempt needs another thread, because the lock is recursive and this thread already
	// holds it.
	std::thread Other([&] { bOtherThreadGotIt = Section.TryLock(); });
	Other.join();
	EXPECT_FALSE(bOtherThreadGotIt);
}

TEST_F(PlatformTest, GameThreadIsTheThreadThatAskedFirst)
{
	// Claims the role explicitly, so the result does not depend on which thread asked earlier.
	SetGameThreadToCurrent();
	EXPECT_TRUE(IsInGameThread());
	bool bOtherIsGameThread = true;
	std::thread Other([&] { bOtherIsGameThread = IsInGameThread(); });
	Other.join();
	EXPECT_FALSE(bOtherIsGameThread);
}
