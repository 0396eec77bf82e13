// Whole skee-ball matches played by the scripted player through the runner's library, checked from the log alone:
// every thrown ball is reported once, the totals are the sum of the reports, level totals after the last ball give
// one more ball each, and the winner and the podium follow from the totals.
#include "programs/runner/RunnerTestSupport.h"

#include "MatchRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using namespace TolvaneRunner;

namespace
{
	constexpr int32 BallsPerPlayer = 5;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;
	const std::set<int32> LaneValues = {0, 10, 20, 30, 40, 50, 100};

	std::vector<json> PlayAndRead(int32 PlayersPerTeam, int32 Seed)
	{
		std::ostringstream Log;
		FRunOptions Options;
		Options.Discipline = TolvaneContent::EMatchLevel::Skeeball;
		Options.PlayersPerTeam = PlayersPerTeam;
		Options.Seed = Seed;
		Options.Log = &Log;
		const FRunResult Result = RunMatch(Options);
		EXPECT_EQ(Result.Outcome, ERunOutcome::Finished) << "stalled";
		return RunnerTest::ReadLog(Log.str());
	}

	/** Adds the reports up in log order, checking each line's totals and each extra ball; returns the totals. */
	std::array<int32, 2> CheckReports(const std::vector<json>& Log, int32& OutExtras)
	{
		std::array<int32, 2> Totals = {0, 0};
		OutExtras = 0;
		for (const json& Line : Log)
		{
			if (Line.at("ev") == "score")
			{
				EXPECT_TRUE(LaneValues.count(Line.at("points").get<int32>())) << Line;
				Totals[Line.at("team").get<int32>()] += Line.at("points").get<int32>();
				EXPECT_EQ(Line.at("scoreGame"), json(Totals)) << Line;
			}
			else if (Line.at("ev") == "extra")
			{
				++OutExtras;
				EXPECT_EQ(Totals[0], Totals[1]) << Line;
				EXPECT_EQ(Line.at("scoreGame"), json(Totals)) << Line;
			}
		}
		return Totals;
	}

	void CheckMatch(int32 PlayersPerTeam, int32 Seed, bool bWantExtra = false)
	{
		const std::vector<json> Log = PlayAndRead(PlayersPerTeam, Seed);
		int32 Extras = 0;
		const std::array<int32, 2> Totals = CheckReports(Log, Extras);
		const size_t Throws = RunnerTest::LinesOf(Log, "throw").size();
		EXPECT_EQ(RunnerTest::LinesOf(Log, "score").size(), Throws) << "every thrown ball is reported exactly once";
		EXPECT_EQ(Throws, static_cast<size_t>(2 * PlayersPerTeam * (BallsPerPlayer + Extras)));
		if (bWantExtra)
		{
			EXPECT_GT(Extras, 0) << "this seed levels the totals after the last ball";
		}

		const std::vector<json> Results = RunnerTest::LinesOf(Log, "result");
		ASSERT_EQ(Results.size(), 1u);
		const json& Result = Results[0];
		ASSERT_NE(Totals[0], Totals[1]);
		const int32 Winner = Totals[1] > Totals[0] ? 1 : 0;
		EXPECT_EQ(Result.at("winner"), Winner);
		EXPECT_EQ(Result.at("scoreGame"), json(Totals));
		EXPECT_EQ(Result.at("throws"), Throws);
		const json& Podium = Result.at("podium");
		ASSERT_EQ(Podium.size(), static_cast<size_t>(2 * PlayersPerTeam));
		for (const json& Place : Podium)
		{
			const int32 Base = Place.at("team") == Winner ? WinnersPodium : LosersPodium;
			EXPECT_EQ(Place.at("spawnPoint"), Base + Place.at("player").get<int32>()) << Place;
		}
		const std::vector<json> States = RunnerTest::LinesOf(Log, "state");
		ASSERT_FALSE(States.empty());
		EXPECT_EQ(States.back().at("to"), "EndGame");
	}
}

TEST(SkeeballMatch, OneAgainstOnePlaysToThePodiumByTheRules)
{
	CheckMatch(1, 3);
}

TEST(SkeeballMatch, LevelTotalsAfterTheLastBallGiveOneMoreBallEach)
{
	CheckMatch(1, 1, true);
}

TEST(SkeeballMatch, TwoAgainstTwoPlaysToThePodiumByTheRules)
{
	CheckMatch(2, 2);
}

TEST(SkeeballMatch, ThreeAgainstThreePlaysToThePodiumByTheRules)
{
	CheckMatch(3, 3);
}
