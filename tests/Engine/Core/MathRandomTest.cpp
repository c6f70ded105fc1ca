/*
 * Checks the random helpers of FMath against a scripted source of raw draws. A test builds an
 * FScriptedRandom from a list of raw values, and while it is in scope FMath::Rand and the helpers
 * consume those values in order, so results and draw counts become predictable. Nested scripts
 * share one draw counter, which a free function can reset. The last test uses no script and
 * compares the seeded sequence with std::rand.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TEST(RandomSourceTest, FRandEndsAndMask)
{
	struct FCase
	{
		int32 Raw;
		float Expected;
	};
	// rand() on this platform reaches 2^31 - 1, so only the low 15 bits count and both ends occur.
	const FCase Cases[] = {
		{0, 0.f}, {32767, 1.f}, {0x18000, 0.f}, {0x17FFF, 1.f}, {16384, 16384.f / 32767.f}, {0x7FFFFFFF, 1.f},
	};
	// 0x18000 has its low 15 bits clear and gives 0, while 0x17FFF has them set and gives 1. The
	// divisor is 32767, not 32768, which is what lets 1 be reached.
	for (const FCase& Case : Cases)
	{
		UE::Random::FScriptedRandom Script({Case.Raw});
		EXPECT_EQ(FMath::FRand(), Case.Expected) << Case.Raw;
		EXPECT_EQ(Script.GetDrawCount(), 1);
	}
}

TEST(RandomSourceTest, DrawsPerHelper)
{
	const int32 Half = UE::Random::RawForFraction(0.5);
	struct FCase
	{
		const char* Name;
		std::vector<int32> Script;
		int64 Draws;
	};
	const FCase Cases[] = {
		{"Rand", {7}, 1},
		{"FRand", {7}, 1},
		{"RandRange", {7}, 1},
		{"FRandRange", {7}, 1},
		{"RandBool", {7}, 1},
		{"RandPointInBox", {1, 2, 3}, 3},
		// The first attempt lands near the centre (squared size below 1e-4) and is drawn again.
		{"VRand", {Half, Half, Half, 32000, Half, Half}, 6},
	};
	for (const FCase& Case : Cases)
	{
		// The script holds exactly as many values as the helper should draw: an extra draw raises
		// the count, and a missing one leaves the script unexhausted.
		UE::Random::FScriptedRandom Script(Case.Script);
		const std::string Name = Case.Name;
		if (Name == "Rand")
		{
			EXPECT_EQ(FMath::Rand(), 7);
		}
		else if (Name == "FRand")
		{
			FMath::FRand();
		}
		else if (Name == "RandRange")
		{
			FMath::RandRange(0, 10);
		}
		else if (Name == "FRandRange")
		{
			FMath::FRandRange(0.f, 1.f);
		}
		else if (Name == "RandBool")
		{
			FMath::RandBool();
		}
		else if (Name == "RandPointInBox")
		{
			FMath::RandPointInBox(FBox(FVector(0), FVector(1)));
		}
		else if (Name == "VRand")
		{
			const FVector V = FMath::VRand();
			EXPECT_TRUE(V.IsNormalized());
			EXPECT_GT(V.X, 0.99);
		}
		EXPECT_EQ(Script.GetDrawCount(), Case.Draws) << Case.Name;
		EXPECT_TRUE(Script.IsExhausted()) << Case.Name;
	}
}

TEST(RandomSourceTest, HelperValues)
{
	{
		// RandRange(Min, Max) includes both ends: FRand 1 gives Max, FRand 0 gives Min.
		UE::Random::FScriptedRandom Script({32767, 0, 16383, 16384});
		EXPECT_EQ(FMath::RandRange(2, 5), 5);
		EXPECT_EQ(FMath::RandRange(2, 5), 2);
		// 16383 / 32767 falls just below one half and 16384 / 32767 just above, so the two draws
		// straddle the threshold.
		EXPECT_FALSE(FMath::RandBool());
		EXPECT_TRUE(FMath::RandBool());
	}
	{
		UE::Random::FScriptedRandom Script({0, 32767, 16384});
		// Drawn X, then Y, then Z.
		const FVector P = FMath::RandPointInBox(FBox(FVector(-1, -2, -3), FVector(1, 2, 3)));
		EXPECT_EQ(P.X, -1.0);
		EXPECT_EQ(P.Y, 2.0);
		// 16384 / 32767 is about 0.500015, so Z is -3 + 6 * 0.500015, about 0.00009, and not
		// exactly 0.
		EXPECT_NEAR(P.Z, 0.0, 1e-3);
	}
	{
		UE::Random::FScriptedRandom Script({0, 32767});
		EXPECT_EQ(FMath::FRandRange(10.f, 20.f), 10.f);
		EXPECT_EQ(FMath::FRandRange(10.0, 20.0), 20.0);
	}
	EXPECT_EQ(FMath::RandRange(3, 3), 3);
	EXPECT_EQ(FMath::RandHelper(0), 0);
}

TEST(RandomSourceTest, ExhaustedScriptFallsBackSoRejectionLoopsEnd)
{
	const int32 Half = UE::Random::RawForFraction(0.5);
	UE::Random::FScriptedRandom Script({Half, Half, Half, Half, Half, Half});
	const FVector V = FMath::VRand();
	EXPECT_TRUE(V.IsNormalized());
	EXPECT_TRUE(Script.IsExhausted());
	// An attempt takes three draws, so the six values are two rejected attempts; the accepted
	// vector comes from later draws, which are counted too.
	EXPECT_GT(Script.GetDrawCount(), 6);
}

TEST(RandomSourceTest, ScopesNestAndRestore)
{
	UE::Random::FScriptedRandom Outer({1, 2, 3});
	EXPECT_EQ(FMath::Rand(), 1);
	{
		UE::Random::FScriptedRandom Inner({100});
		EXPECT_EQ(Inner.GetDrawCount(), 0);
		EXPECT_EQ(FMath::Rand(), 100);
		EXPECT_EQ(Inner.GetDrawCount(), 1);
	}
	// The outer scope sees its unread values again and counts the inner draws too.
	EXPECT_EQ(Outer.GetRemaining(), 2);
	EXPECT_EQ(FMath::Rand(), 2);
	EXPECT_EQ(Outer.GetDrawCount(), 3);
	Outer.Append({9});
	// The appended 9 queues behind the unread 3.
	EXPECT_EQ(FMath::Rand(), 3);
	EXPECT_EQ(FMath::Rand(), 9);
	UE::Random::ResetDrawCount();
	EXPECT_EQ(Outer.GetDrawCount(), 0);
}

TEST(RandomSourceTest, SeedingReproducesTheCLibrarySequence)
{
	FMath::RandInit(1234);
	std::vector<int32> First;
	for (int32 I = 0; I < 8; ++I)
	{
		First.push_back(FMath::Rand());
	}
	std::srand(1234);
	for (int32 I = 0; I < 8; ++I)
	{
		EXPECT_EQ(First[I], std::rand());
	}
	UE::Random::ResetDrawCount();
	FMath::RandInit(1234);
	EXPECT_EQ(FMath::Rand(), First[0]);
	EXPECT_EQ(UE::Random::GetDrawCount(), 1);
	EXPECT_EQ(UE::Random::GetScriptRemaining(), 0);
}
