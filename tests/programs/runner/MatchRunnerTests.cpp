// The runner's loop around a match: what it refuses to play, and the stall guard stopping a match that goes nowhere.
#include "programs/runner/RunnerTestSupport.h"

#include "MatchRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace TolvaneRunner;

namespace
{
	// A level whose script creates no teams: nobody is ever handed the controller, so nothing can happen.
	FRunOptions NobodyPlays()
	{
		FRunOptions Options;
		Options.Level.bCreateTeams = false;
		return Options;
	}
}

TEST(MatchRunner, RefusesWhatItCannotPlay)
{
	struct FCase
	{
		const char* Why;
		FRunOptions Options;
	};
	FCase Cases[] = {{"no players", {}}, {"four players", {}}, {"no frames", {}}};
	Cases[0].Options.PlayersPerTeam = 0;
	Cases[1].Options.PlayersPerTeam = 4;
	Cases[2].Options.Fps = 0;
	for (const FCase& Case : Cases)
	{
		EXPECT_THROW(RunMatch(Case.Options), FRunError) << Case.Why;
	}
}

TEST(MatchRunner, AMatchWithoutProgressStopsAsAStallAndSaysWhereItStood)
{
	struct FCase
	{
		const char* Reason;
		double NoProgressSeconds;
		double TimeCapSeconds;
		uint64 Frames;
	};
	const FCase Cases[] = {
		{"no progress", DefaultNoProgressSeconds, DefaultTimeCapSeconds, 120 * 60},
		{"time cap", DefaultNoProgressSeconds, 5.0, 5 * 60},
	};
	for (const FCase& Case : Cases)
	{
		FRunOptions Options = NobodyPlays();
		Options.NoProgressSeconds = Case.NoProgressSeconds;
		Options.TimeCapSeconds = Case.TimeCapSeconds;
		std::ostringstream Log;
		std::ostringstream Told;
		Options.Log = &Log;
		Options.StallReport = &Told;

		const FRunResult Result = RunMatch(Options);
		EXPECT_EQ(Result.Outcome, ERunOutcome::Stalled) << Case.Reason;
		EXPECT_EQ(Result.Frames, Case.Frames) << Case.Reason;
		EXPECT_EQ(Result.Winner, -1) << Case.Reason;

		const auto Lines = RunnerTest::ReadLog(Log.str());
		ASSERT_FALSE(Lines.empty()) << Case.Reason;
		const nlohmann::json& Stall = Lines.back();
		EXPECT_EQ(Stall.at("ev"), "stall") << Case.Reason;
		EXPECT_EQ(Stall.at("reason"), Case.Reason);
		EXPECT_EQ(Stall.at("frame"), Case.Frames) << Case.Reason;
		EXPECT_EQ(Stall.at("state"), "LaunchCochonet") << Case.Reason;
		EXPECT_EQ(Stall.at("turn").at("team"), -1) << Case.Reason;
		EXPECT_TRUE(Stall.at("jack").is_null()) << Case.Reason;
		EXPECT_TRUE(Stall.at("balls").empty()) << Case.Reason;
		EXPECT_NE(Told.str().find(Case.Reason), std::string::npos) << Told.str();
		EXPECT_NE(Told.str().find("LaunchCochonet"), std::string::npos) << Told.str();
		EXPECT_EQ(RunnerTest::LinesOf(Lines, "start").size(), 1u) << Case.Reason;
	}
}
