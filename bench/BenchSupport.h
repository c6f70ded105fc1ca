// What every benchmark program shares: a console reporter that keeps one time per benchmark for the summary printed
// after the runs, the "(goal N: met)" note beside a figure, and the run of the benchmarks the command line selects.

#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace DuskvaleBench
{
	// Prints as the console reporter does and remembers each benchmark's real time per iteration under its run name
	// (e.g. "BM_SpiderWave/64"): the median of the repetitions when there are several, else the one run. A run that
	// failed is left out, so the summary never puts its empty time beside a goal.
	class FRecordingReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& R : Runs)
			{
				const bool bMedian = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
				const bool bSingle = R.run_type == Run::RT_Iteration && R.repetitions <= 1 && R.iterations > 0;
				if ((bMedian || bSingle) && !R.error_occurred)
				{
					Times[R.run_name.str()] = FTime{R.GetAdjustedRealTime(), R.time_unit};
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		// The time of the named run in Unit, or nothing when it did not run (filtered out, failed).
		std::optional<double> Find(const std::string& RunName, benchmark::TimeUnit Unit) const
		{
			const auto Found = Times.find(RunName);
			if (Found == Times.end())
			{
				return std::nullopt;
			}
			const FTime& Time = Found->second;
			if (Time.Unit == Unit)
			{
				return Time.Value;
			}
			return Time.Value * benchmark::GetTimeUnitMultiplier(Unit) / benchmark::GetTimeUnitMultiplier(Time.Unit);
		}

	private:
		// In the unit the benchmark reports in, so that a figure read back in that unit is the printed one exactly.
		struct FTime
		{
			double Value;
			benchmark::TimeUnit Unit;
		};
		std::map<std::string, FTime> Times;
	};

	// Whether a figure must stay at or under its goal (a time) or reach it (a rate).
	enum class EGoal
	{
		AtMost,
		AtLeast
	};

	// " (goal 500: met)" or " (goal 500: missed)", to print right after the figure it judges.
	inline std::string AgainstGoal(double Figure, double Goal, EGoal Kind = EGoal::AtMost)
	{
		const bool bMet = Kind == EGoal::AtMost ? Figure <= Goal : Figure >= Goal;
		char Text[64];
		std::snprintf(Text, sizeof(Text), " (goal %.0f: %s)", Goal, bMet ? "met" : "missed");
		return Text;
	}

	// Runs the benchmarks the command line selects through Reporter. False when the command line holds arguments the
	// library does not know (it has said which); main then exits with 1.
	inline bool RunBenchmarks(int& Argc, char** Argv, FRecordingReporter& Reporter)
	{
		benchmark::Initialize(&Argc, Argv);
		if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
		{
			return false;
		}
		benchmark::RunSpecifiedBenchmarks(&Reporter);
		benchmark::Shutdown();
		return true;
	}
} // namespace DuskvaleBench
