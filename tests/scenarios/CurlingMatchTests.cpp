// Whole curling matches played by the scripted player through the runner's library, checked from the log alone:
// every count is worked out again from the thrower's frame, the zone markers and the stones it logged, and the
// scores, the winner and the podium must follow from those counts.
#include "programs/runner/RunnerTestSupport.h"

#include "MatchRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using namespace TolvaneRunner;

namespace
{
	constexpr int32 PointsToWin = 13;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;
	const char* const MarkerNames[] = {"Front1Point", "Front2Points", "FivePoints", "Back2Points", "Back1Point", "BackEnd"};
	constexpr int32 NumMarkers = 6;
	// Front to back, the points of the bands between consecutive markers.
	constexpr int32 BandPoints[NumMarkers - 1] = {1, 2, 5, 2, 1};
	// The log rounds positions to the hundredth: a stone this close to a band's edge may lie on either side of it.
	constexpr double EdgeTolerance = 0.05;

	struct FPlayedMatch
	{
		std::string Log;
		FRunResult Result;
	};

	FPlayedMatch Play(int32 PlayersPerTeam, int32 Seed)
	{
		FPlayedMatch Match;
		std::ostringstream Log;
		FRunOptions Options;
		Options.Discipline = TolvaneContent::EMatchLevel::Curling;
		Options.PlayersPerTeam = PlayersPerTeam;
		Options.Seed = Seed;
		Options.Log = &Log;
		Match.Result = RunMatch(Options);
		Match.Log = Log.str();
		return Match;
	}

	double Along(const json& Forward, const json& Point, const json& Origin)
	{
		double Sum = 0.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			Sum += Forward[Axis].get<double>() * (Point[Axis].get<double>() - Origin[Axis].get<double>());
		}
		return Sum;
	}

	/** The points of the first band, front to back, that holds D strictly between its two markers. */
	int32 PointsAt(double D, const std::array<double, NumMarkers>& Thresholds)
	{
		for (int32 Band = 0; Band < NumMarkers - 1; ++Band)
		{
			if (Thresholds[Band] < D && D < Thresholds[Band + 1])
			{
				return BandPoints[Band];
			}
		}
		return 0;
	}

	/** What a stone may have scored: one value, or two for a stone that lies at a band's edge. */
	std::set<int32> PossiblePoints(const json& Stone, const json& Count, const std::array<double, NumMarkers>& Thresholds)
	{
		if (Stone.at("out"))
		{
			return {0};
		}
		const double D = Along(Count.at("forward"), Stone.at("pos"), Count.at("origin"));
		return {PointsAt(D - EdgeTolerance, Thresholds), PointsAt(D, Thresholds), PointsAt(D + EdgeTolerance, Thresholds)};
	}

	std::array<double, NumMarkers> ThresholdsOf(const json& Count)
	{
		std::array<double, NumMarkers> Thresholds{};
		for (int32 Index = 0; Index < NumMarkers; ++Index)
		{
			// The game holds each threshold in single precision.
			Thresholds[Index] = static_cast<float>(Along(Count.at("forward"), Count.at("markers").at(MarkerNames[Index]), Count.at("origin")));
		}
		return Thresholds;
	}

	/** Checks every count against its own frame, markers and stones and the running score; returns the last score. */
	std::array<int32, 2> CheckCounts(const std::vector<json>& Counts)
	{
		std::array<int32, 2> Game = {0, 0};
		int32 Round = 0;
		for (const json& Count : Counts)
		{
			EXPECT_EQ(Count.at("round"), ++Round) << Count;
			const std::array<double, NumMarkers> Thresholds = ThresholdsOf(Count);
			std::array<int32, 2> RoundScore = {0, 0};
			for (const json& Stone : Count.at("balls"))
			{
				EXPECT_TRUE(Stone.at("out") || Stone.at("stopped")) << "the end is counted once every stone on the sheet rests: " << Stone;
				const int32 Points = Stone.at("points");
				EXPECT_TRUE(PossiblePoints(Stone, Count, Thresholds).count(Points)) << "stone " << Stone.at("id") << " in " << Count;
				RoundScore[Stone.at("team").get<int32>()] += Points;
			}
			EXPECT_EQ(Count.at("scoreRound"), json(RoundScore)) << Count;
			Game[0] += RoundScore[0];
			Game[1] += RoundScore[1];
			EXPECT_EQ(Count.at("scoreGame"), json(Game)) << Count;
			const bool bLevelAtTheTop = Game[0] == Game[1] && Game[0] >= PointsToWin;
			const bool bOver = (Game[0] >= PointsToWin || Game[1] >= PointsToWin) && !bLevelAtTheTop;
			EXPECT_EQ(bOver, &Count == &Counts.back()) << "the match ends at the first count that gives a winner: " << Count;
		}
		return Game;
	}

	void CheckResult(const std::vector<json>& Log, const std::array<int32, 2>& Game, int32 PlayersPerTeam)
	{
		const std::vector<json> Results = RunnerTest::LinesOf(Log, "result");
		ASSERT_EQ(Results.size(), 1u);
		const json& Result = Results[0];
		ASSERT_NE(Game[0], Game[1]);
		const int32 Winner = Game[1] > Game[0] ? 1 : 0;
		EXPECT_GE(Game[Winner], PointsToWin);
		EXPECT_EQ(Result.at("winner"), Winner);
		EXPECT_EQ(Result.at("scoreGame"), json(Game));
		EXPECT_EQ(Result.at("rounds"), RunnerTest::LinesOf(Log, "count").size());
		EXPECT_EQ(Result.at("throws"), RunnerTest::LinesOf(Log, "throw").size());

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

	void CheckMatch(int32 PlayersPerTeam, int32 Seed)
	{
		const FPlayedMatch Match = Play(PlayersPerTeam, Seed);
		ASSERT_EQ(Match.Result.Outcome, ERunOutcome::Finished) << "stalled";
		const std::vector<json> Log = RunnerTest::ReadLog(Match.Log);
		const std::vector<json> Counts = RunnerTest::LinesOf(Log, "count");
		ASSERT_FALSE(Counts.empty());
		const std::array<int32, 2> Game = CheckCounts(Counts);
		CheckResult(Log, Game, PlayersPerTeam);
	}
}

TEST(CurlingMatch, OneAgainstOnePlaysToThePodiumByTheRules)
{
	CheckMatch(1, 3);
}

TEST(CurlingMatch, TwoAgainstTwoPlaysToThePodiumByTheRules)
{
	CheckMatch(2, 3);
}

TEST(CurlingMatch, ThreeAgainstThreePlaysToThePodiumByTheRules)
{
	CheckMatch(3, 3);
}
