/*
 * Exercises the console manager through its public interface: looking variables up by name,
 * setting them from code or from typed input, and registering variables and commands whose
 * lifetime is tied to a C++ object. The manager is reached through one global accessor, so the
 * tests share its state, and the fixture resets the variables around each test. Typed text goes
 * through ProcessUserConsoleInput, whose return value tells whether the input was recognised,
 * while the effect is read back through the variable. Names under "test." are registered by
 * objects local to a test, names under "r." are expected to exist already.
 */
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	class ConsoleTest : public ::testing::Test
	{
	protected:
		// Resetting on both sides means a test neither inherits values left by code that ran
		// earlier in the process nor leaves its own behind.
		void SetUp() override { IConsoleManager::Get().ResetAllVariablesToDefaultForTests(); }
		void TearDown() override { IConsoleManager::Get().ResetAllVariablesToDefaultForTests(); }
	};
} // namespace

TEST_F(ConsoleTest, EngineVariablesAreRegisteredWithDefaults)
{
	IConsoleVariable* ScreenPercentage = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
	IConsoleVariable* AntiAliasing = IConsoleManager::Get().FindConsoleVariable(TEXT("r.AntiAliasingMethod"));
	ASSERT_NE(ScreenPercentage, nullptr);
	ASSERT_NE(AntiAliasing, nullptr);
	EXPECT_TRUE(ScreenPercentage->IsVariableFloat());
	EXPECT_FLOAT_EQ(ScreenPercentage->GetFloat(), 100.f);
	EXPECT_TRUE(AntiAliasing->IsVariableInt());
	EXPECT_EQ(AntiAliasing->GetInt(), 4);
}

TEST_F(ConsoleTest, FindIgnoresCaseAndMissingIsNull)
{
	IConsoleVariable* Exact = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
	// The pointers are compared, not the values, so a different spelling must reach the very same
	// variable object.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("R.SCREENPERCENTAGE")), Exact);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("r.screenpercentage")), Exact);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("r.NoSuchVariable")), nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(nullptr), nullptr);
}

TEST_F(ConsoleTest, CodeSetAfterConsoleSetTakesEffect)
{
	IConsoleVariable* ScreenPercentage = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
	ASSERT_NE(ScreenPercentage, nullptr);

	FString Response;
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("r.ScreenPercentage 58"), &Response));
	EXPECT_FLOAT_EQ(ScreenPercentage->GetFloat(), 58.f);
	// GetFlags also carries other bits, so the mask isolates the part that records who wrote last.
	EXPECT_EQ(ScreenPercentage->GetFlags() & ECVF_SetByMask, ECVF_SetByConsole);
	EXPECT_TRUE(Response.Contains(TEXT("58")));

	// The engine would drop this write (code ranks below console); here every set applies.
	ScreenPercentage->Set(TEXT("57.5"), ECVF_SetByCode);
	EXPECT_FLOAT_EQ(ScreenPercentage->GetFloat(), 57.5f);
	EXPECT_EQ(ScreenPercentage->GetFlags() & ECVF_SetByMask, ECVF_SetByCode);

	// Variable names in commands ignore case too; "name" alone prints without changing it.
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("R.ANTIALIASINGMETHOD 0")));
	// The command above passes no response string, so that argument is optional.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("r.AntiAliasingMethod"))->GetInt(), 0);
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("r.ScreenPercentage"), &Response));
	EXPECT_FLOAT_EQ(ScreenPercentage->GetFloat(), 57.5f);
	EXPECT_TRUE(Response.Contains(TEXT("57.5")));

	// Unknown names and blank input both report false, which is how a caller tells them from a
	// handled line.
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("r.NoSuchVariable 3")));
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("   ")));
}

TEST_F(ConsoleTest, TextIsParsedForTheVariableType)
{
	struct FCase
	{
		const TCHAR* Text;
		int32 ExpectedInt;
		float ExpectedFloat;
		bool bExpectedBool;
	};
	// One text gives different results per type: "57.5" truncates to 57 as an int, and "true" is 0
	// for both numeric types but true for the bool.
	const FCase Cases[] = {
		{TEXT("57.5"), 57, 57.5f, true}, {TEXT("-3"), -3, -3.f, true},	   {TEXT("0"), 0, 0.f, false},
		{TEXT("true"), 0, 0.f, true},	 {TEXT("garbage"), 0, 0.f, false},
	};
	TAutoConsoleVariable<int32> IntVar(TEXT("test.Int"), 1, TEXT("int"));
	TAutoConsoleVariable<float> FloatVar(TEXT("test.Float"), 1.f, TEXT("float"));
	TAutoConsoleVariable<bool> BoolVar(TEXT("test.Bool"), false, TEXT("bool"));
	for (const FCase& Case : Cases)
	{
		IntVar->Set(Case.Text);
		FloatVar->Set(Case.Text);
		BoolVar->Set(Case.Text);
		EXPECT_EQ(IntVar.GetValueOnGameThread(), Case.ExpectedInt) << Case.Text;
		EXPECT_FLOAT_EQ(FloatVar.GetValueOnGameThread(), Case.ExpectedFloat) << Case.Text;
		EXPECT_EQ(BoolVar.GetValueOnGameThread(), Case.bExpectedBool) << Case.Text;
	}
	FloatVar->Set(100.f);
	// A whole float keeps one decimal in its text form, so 100 prints as "100.0" and not "100".
	EXPECT_STREQ(*FloatVar->GetString(), "100.0");
	EXPECT_EQ(FloatVar->GetInt(), 100);
}

TEST_F(ConsoleTest, AutoVariableUnregistersOnDestruction)
{
	{
		// The inner scope sets the moment of destruction, so the lookups after it run once the
		// variable has unregistered itself.
		TAutoConsoleVariable<int32> Debug(TEXT("test.Debug"), 0, TEXT("Draws debug shapes."));
		IConsoleVariable* Found = IConsoleManager::Get().FindConsoleVariable(TEXT("test.debug"));
		ASSERT_EQ(Found, Debug.AsVariable());
		EXPECT_STREQ(Found->GetHelp(), "Draws debug shapes.");
		EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("test.Debug 1")));
		EXPECT_EQ(Debug.GetValueOnGameThread(), 1);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.Debug")), nullptr);
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("test.Debug 1")));

	// The name can be registered again and starts from its new default.
	TAutoConsoleVariable<int32> Again(TEXT("test.Debug"), 3, TEXT("again"));
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.Debug"))->GetInt(), 3);
}

TEST_F(ConsoleTest, ReadOnlyRefusesTheConsoleOnly)
{
	TAutoConsoleVariable<int32> Locked(TEXT("test.Locked"), 1, TEXT("locked"), ECVF_ReadOnly);
	// True here means the input was recognised, not that it was applied: the value stays 1.
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("test.Locked 5")));
	EXPECT_EQ(Locked.GetValueOnGameThread(), 1);
	// A set from code bypasses the read-only flag, which blocks typed input only.
	Locked->Set(5);
	EXPECT_EQ(Locked.GetValueOnGameThread(), 5);
}

TEST_F(ConsoleTest, RefVariablesAndChangeCallbacks)
{
	// Ref works on this float directly instead of holding its own value, so it must outlive Ref;
	// declaring it first ensures that.
	float Storage = 2.f;
	FAutoConsoleVariableRef Ref(TEXT("test.Ref"), Storage, TEXT("ref"));
	std::vector<float> Seen;
	Ref->OnChangedDelegate().AddLambda([&](IConsoleVariable* Variable) { Seen.push_back(Variable->GetFloat()); });
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("test.Ref 7.25")));
	EXPECT_FLOAT_EQ(Storage, 7.25f);
	// A direct write is visible through GetFloat at once but fires no callback, so Seen holds 7.25
	// and not 9.
	Storage = 9.f;
	EXPECT_FLOAT_EQ(Ref->GetFloat(), 9.f);
	EXPECT_EQ(Seen, (std::vector<float>{7.25f}));
}

TEST_F(ConsoleTest, CommandsReceiveTheirArguments)
{
	// The lambda writes here by reference, so the array is declared before the command that holds
	// the lambda.
	TArray<FString> Received;
	FAutoConsoleCommand Command(
		TEXT("test.Cmd"), TEXT("records its arguments"),
		FConsoleCommandWithArgsDelegate::CreateLambda([&](const TArray<FString>& Args) { Received = Args; }));
	// Quotes keep "b c" together as one argument and are stripped, giving two arguments in total;
	// the command name itself is not passed.
	EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("TEST.CMD a \"b c\"")));
	ASSERT_EQ(Received.Num(), 2);
	EXPECT_STREQ(*Received[0], "a");
	EXPECT_STREQ(*Received[1], "b c");
	// Commands and variables are looked up separately: a registered command is not found as a
	// variable.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.Cmd")), nullptr);
}

TEST_F(ConsoleTest, ResetRestoresRegistrationDefaults)
{
	IConsoleVariable* ScreenPercentage = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"));
	ScreenPercentage->Set(50.f);
	IConsoleManager::Get().ResetAllVariablesToDefaultForTests();
	EXPECT_FLOAT_EQ(ScreenPercentage->GetFloat(), 100.f);
	// The reset restores the origin flag as well as the value, so the variable looks as if nothing
	// had set it since registration.
	EXPECT_EQ(ScreenPercentage->GetFlags() & ECVF_SetByMask, ECVF_SetByConstructor);
}
