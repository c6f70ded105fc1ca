// Runs of the header tool over header files in a scratch folder: which headers get a generated header, that unchanged
// outputs are not rewritten (so a build does not recompile what did not change), that a header can become reflected
// or stop being reflected between two runs, and what a failed run leaves behind.

#include "ReflectionRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
	namespace fs = std::filesystem;

	// The include names Alpha's generated header, so this text is a valid reflected header only in
	// a file called Alpha.h. The struct also needs its GENERATED_BODY(), as the failing test below
	// shows.
	constexpr const char* ReflectedText =
		"#pragma once\n#include \"Alpha.generated.h\"\n"
		"USTRUCT()\nstruct FAlpha\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tint32 A = 0;\n};\n";
	constexpr const char* PlainText = "#pragma once\nstruct FBeta { int B; };\n";
	constexpr const char* BetaReflectedText = "#pragma once\n#include \"Beta.generated.h\"\n"
											  "USTRUCT()\nstruct FBeta\n{\n\tGENERATED_BODY()\n};\n";

	class FReflectionRunTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// One folder per process too: two builds of the tree (or ctest -j across them) run these side by side.
			Root = fs::path(::testing::TempDir()) /
				   ("ReflectionRun_" + std::to_string(::getpid()) + "_" +
					std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
			fs::remove_all(Root);
			// Gen is not created here, so the first successful run has to make its output folder
			// itself.
			fs::create_directories(Root / "Source");
			Options.Module = "Mod";
			Options.Package = "/Script/Mod";
			Options.OutDir = (Root / "Gen").string();
			Options.HeaderListFile = (Root / "Mod.headers").string();
			Options.StampFile = (Root / "Mod.stamp").string();
		}

		void TearDown() override
		{
			std::error_code Ec;
			fs::remove_all(Root, Ec);
		}

		// Writes a header under Source and returns its path exactly as the list, the includes and
		// the error messages are expected to spell it. A second call with the same name replaces
		// the text, which is how a test edits a header between runs. The folder must already
		// exist.
		std::string Header(const std::string& Name, const std::string& Text)
		{
			const fs::path Path = Root / "Source" / Name;
			// The temporary stream closes at the end of this statement, so the file is complete
			// before the tool reads it.
			std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
			return Path.string();
		}

		void List(const std::vector<std::string>& Paths)
		{
			std::ofstream Out(Options.HeaderListFile, std::ios::binary | std::ios::trunc);
			for (const std::string& P : Paths)
			{
				Out << P << "\n";
			}
		}

		bool Run()
		{
			// Drops the messages of the previous run, so a test compares those of one run only.
			Errors.str("");
			return RunReflection(Options, Errors);
		}

		fs::path Out(const std::string& Name) const { return fs::path(Options.OutDir) / Name; }

		static std::string Read(const fs::path& Path)
		{
			std::ifstream In(Path, std::ios::binary);
			std::stringstream S;
			S << In.rdbuf();
			return S.str();
		}

		// Outputs are dated an hour back, so a rewrite shows as a newer time whatever the file system's resolution.
		void AgeOutputs()
		{
			// Needs an earlier successful run: the iterator and last_write_time throw when the
			// folder or the stamp is missing.
			for (const auto& Entry : fs::directory_iterator(Options.OutDir))
			{
				fs::last_write_time(Entry.path(), OldTime);
			}
			fs::last_write_time(Options.StampFile, OldTime);
		}

		fs::path Root;
		FReflectionRunOptions Options;
		std::ostringstream Errors;
		const fs::file_time_type OldTime = fs::file_time_type::clock::now() - std::chrono::hours(1);
	};

	TEST_F(FReflectionRunTest, WritesGeneratedHeadersForReflectedHeadersOnly)
	{
		const std::string Alpha = Header("Alpha.h", ReflectedText);
		const std::string Beta = Header("Beta.h", PlainText);
		// The blank entry and the trailing spaces must be tolerated: taken literally, either would
		// name a file that cannot be read and fail the run.
		List({Alpha, "", Beta + "  "});

		ASSERT_TRUE(Run()) << Errors.str();
		EXPECT_EQ(Errors.str(), "");
		EXPECT_TRUE(fs::exists(Out("Alpha.generated.h")));
		EXPECT_FALSE(fs::exists(Out("Beta.generated.h")));
		const std::string Source = Read(Out("Mod.gen.cpp"));
		EXPECT_NE(Source.find("#include \"" + Alpha + "\""), std::string::npos);
		EXPECT_EQ(Source.find(Beta), std::string::npos);
		EXPECT_NE(Source.find("/Script/Mod"), std::string::npos);
		// The stamp lists the reflected headers, one path per line; Beta was in the list but is
		// left out.
		EXPECT_EQ(Read(Options.StampFile), Alpha + "\n");
	}

	TEST_F(FReflectionRunTest, UnchangedOutputsAreNotRewrittenButTheStampIs)
	{
		const std::string Alpha = Header("Alpha.h", ReflectedText);
		List({Alpha, Header("Beta.h", PlainText)});
		ASSERT_TRUE(Run()) << Errors.str();
		AgeOutputs();

		ASSERT_TRUE(Run()) << Errors.str();
		EXPECT_EQ(fs::last_write_time(Out("Alpha.generated.h")), OldTime);
		EXPECT_EQ(fs::last_write_time(Out("Mod.gen.cpp")), OldTime);
		EXPECT_GT(fs::last_write_time(Options.StampFile), OldTime);

		// A new property changes the registrations only.
		Header("Alpha.h",
			   std::string(ReflectedText)
				   .replace(std::string(ReflectedText).find("};"), 2, "\tUPROPERTY()\n\tfloat B = 0.f;\n};"));
		ASSERT_TRUE(Run()) << Errors.str();
		// The outputs were not aged again, but the second run left this file at OldTime, so a
		// newer time can only come from the third run.
		EXPECT_GT(fs::last_write_time(Out("Mod.gen.cpp")), OldTime);
	}

	TEST_F(FReflectionRunTest, AHeaderBecomesReflectedAndStopsBeingReflectedBetweenRuns)
	{
		const std::string Alpha = Header("Alpha.h", ReflectedText);
		const std::string Beta = Header("Beta.h", PlainText);
		List({Alpha, Beta});
		ASSERT_TRUE(Run()) << Errors.str();
		ASSERT_FALSE(fs::exists(Out("Beta.generated.h")));

		// The header list stays as it was; only Beta's text decides whether it is reflected.
		Header("Beta.h", BetaReflectedText);
		ASSERT_TRUE(Run()) << Errors.str();
		EXPECT_TRUE(fs::exists(Out("Beta.generated.h")));
		EXPECT_NE(Read(Out("Mod.gen.cpp")).find("#include \"" + Beta + "\""), std::string::npos);

		// A generated header left behind would still satisfy a stale include and hide the error it should give.
		Header("Beta.h", PlainText);
		ASSERT_TRUE(Run()) << Errors.str();
		EXPECT_FALSE(fs::exists(Out("Beta.generated.h")));
		EXPECT_TRUE(fs::exists(Out("Alpha.generated.h")));
		EXPECT_EQ(Read(Out("Mod.gen.cpp")).find(Beta), std::string::npos);
	}

	TEST_F(FReflectionRunTest, AHeaderThatDoesNotParseFailsTheRunAndLeavesEveryOutput)
	{
		const std::string Alpha = Header("Alpha.h", ReflectedText);
		const std::string Beta = Header("Beta.h", PlainText);
		List({Alpha, Beta});
		ASSERT_TRUE(Run()) << Errors.str();
		AgeOutputs();

		Header("Alpha.h", "#include \"Alpha.generated.h\"\nUSTRUCT()\nstruct FAlpha\n{\n};\n");
		Header("Beta.h", "#pragma once\nUCLASS()\nclass UBeta : public UObject {};\n");
		EXPECT_FALSE(Run());
		// Both headers are reported, in list order, so one bad header does not stop the next from
		// being checked.
		EXPECT_EQ(Errors.str(), Alpha + ":5: 'FAlpha' has no GENERATED_BODY()\n" + Beta +
									":2: UCLASS in a header that does not include \"Beta.generated.h\"\n");
		EXPECT_EQ(fs::last_write_time(Out("Alpha.generated.h")), OldTime);
		EXPECT_EQ(fs::last_write_time(Out("Mod.gen.cpp")), OldTime);
		EXPECT_EQ(fs::last_write_time(Options.StampFile), OldTime);
	}

	TEST_F(FReflectionRunTest, MissingFilesAreNamed)
	{
		// This test has not written a list yet, so the list file itself does not exist.
		EXPECT_FALSE(Run());
		EXPECT_EQ(Errors.str(), Options.HeaderListFile + ":1: cannot read the header list\n");

		const std::string Missing = (Root / "Source" / "Gone.h").string();
		List({Header("Alpha.h", ReflectedText), Missing});
		EXPECT_FALSE(Run());
		EXPECT_EQ(Errors.str(), Missing + ":1: cannot read the header\n");
		EXPECT_FALSE(fs::exists(Options.StampFile));
	}

	TEST_F(FReflectionRunTest, TwoReflectedHeadersOfTheSameNameCollide)
	{
		const std::string First = Header("Alpha.h", ReflectedText);
		fs::create_directories(Root / "Source" / "Sub");
		const std::string Second = Header("Sub/Alpha.h", ReflectedText);
		List({First, Second});
		EXPECT_FALSE(Run());
		// Generated headers take only the file name, so both would be written to
		// Gen/Alpha.generated.h. The header listed later gets the error.
		EXPECT_EQ(Errors.str(), Second + ":1: another header of module Mod is also called Alpha.h, and their generated "
										 "headers would collide\n");
	}

	// One command line and its outcome. An empty Error means the parse succeeds, and only then is
	// Package compared. Name goes into the test name unchanged, so it must be unique and made of
	// letters, digits or underscores.
	struct FArgumentCase
	{
		const char* Name;
		std::vector<std::string> Args;
		const char* Error;
		const char* Package;
	};

	// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
	// FArgumentCase; without it a failure would print the row's raw bytes.
	void PrintTo(const FArgumentCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	class FReflectionArgumentTest : public ::testing::TestWithParam<FArgumentCase>
	{
	};

	TEST_P(FReflectionArgumentTest, ReadsTheCommandLine)
	{
		const FArgumentCase& Case = GetParam();
		FReflectionRunOptions Parsed;
		std::string Error;
		const bool bOk = ParseReflectionArguments(Case.Args, Parsed, Error);
		EXPECT_EQ(Error, Case.Error);
		EXPECT_EQ(bOk, std::string(Case.Error).empty());
		if (bOk)
		{
			EXPECT_EQ(Parsed.Package, Case.Package);
			EXPECT_EQ(Parsed.Module, "Mod");
			EXPECT_EQ(Parsed.OutDir, "gen");
			EXPECT_EQ(Parsed.HeaderListFile, "list");
		}
	}

	// Without --package the package is /Script/ plus the module name, and --stamp may be left out.
	// The rows with an unknown switch and with a switch lacking its value also omit required
	// switches, yet expect their own error, so reading errors come before missing ones.
	const FArgumentCase ArgumentCases[] = {
		{"Full",
		 {"--module", "Mod", "--package", "/Script/Other", "--out", "gen", "--headers", "list", "--stamp", "s"},
		 "",
		 "/Script/Other"},
		{"PackageDefaultsToTheModule", {"--module", "Mod", "--out", "gen", "--headers", "list"}, "", "/Script/Mod"},
		{"UnknownSwitch", {"--module", "Mod", "--verbose", "1"}, "unknown argument '--verbose'", ""},
		{"SwitchWithoutValue", {"--module", "Mod", "--out"}, "--out needs a value", ""},
		{"MissingModule", {"--out", "gen", "--headers", "list"}, "missing --module", ""},
		{"MissingHeaders", {"--module", "Mod", "--out", "gen"}, "missing --headers", ""},
	};

	INSTANTIATE_TEST_SUITE_P(CommandLines, FReflectionArgumentTest, ::testing::ValuesIn(ArgumentCases),
							 [](const ::testing::TestParamInfo<FArgumentCase>& Info) { return Info.param.Name; });
} // namespace
