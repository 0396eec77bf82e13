// Whole petanque matches played by the scripted player through the runner's library, checked from the log alone:
// every count is worked out again from the positions it logged, and the scores, the winner and the podium must follow
// from those counts.
#include "programs/runner/RunnerTestSupport.h"

#include "MatchRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using namespace TolvaneRunner;

namespace
{
	constexpr int32 PointsToWin = 13;
	// Spawn point of each side's player 0; the player's number is added to it.
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;

	struct FPlayedMatch
	{
		std::string Log;
		FRunResult Result;
	};

	FPlayedMatch Play(int32 PlayersPerTeam, int32 Seed)
	{
		FPlayedMatch Match;
		std::ostringstream Log;
		// The discipline is not set, so these matches rely on the default in FRunOptions.
		FRunOptions Options;
		Options.PlayersPerTeam = PlayersPerTeam;
		Options.Seed = Seed;
		Options.Log = &Log;
		Match.Result = RunMatch(Options);
		Match.Log = Log.str();
		return Match;
	}

	// Names the point where a match stalled. Newlines at the end are skipped in the search but
	// stay in the returned text; a log of one line, or of none, comes back whole.
	std::string LastLine(const std::string& Log)
	{
		const size_t End = Log.find_last_not_of('\n');
		const size_t Start = End == std::string::npos ? std::string::npos : Log.rfind('\n', End);
		return Start == std::string::npos ? Log : Log.substr(Start + 1);
	}

	// Straight-line distance over all three axes, so a difference in height counts as well.
	double DistanceToJack(const json& Ball, const json& Jack)
	{
		const json& Pos = Ball.at("pos");
		const double X = Pos[0].get<double>() - Jack[0].get<double>();
		const double Y = Pos[1].get<double>() - Jack[1].get<double>();
		const double Z = Pos[2].get<double>() - Jack[2].get<double>();
		return std::sqrt(X * X + Y * Y + Z * Z);
	}

	/** The points each logged ball should have won: the nearest ball's team scores its balls nearer than the other
	 * team's nearest one, or than the nearest ball that left the terrain. */
	std::vector<int32> PointsFromPositions(const json& Count)
	{
		const json& Balls = Count.at("balls");
		std::vector<int32> Points(Balls.size(), 0);
		// With no balls or no jack there is nothing to measure from, and every ball keeps 0
		// points.
		if (Balls.empty() || Count.at("jack").is_null())
		{
			return Points;
		}
		std::vector<size_t> Order(Balls.size());
		for (size_t i = 0; i < Order.size(); ++i)
		{
			Order[i] = i;
		}
		// Indices are sorted instead of balls, so Points stays in the log's order. Balls at equal
		// distance also keep that order, which makes the earlier one count as nearer.
		std::stable_sort(Order.begin(), Order.end(),
			[&](size_t A, size_t B) { return DistanceToJack(Balls[A], Count.at("jack")) < DistanceToJack(Balls[B], Count.at("jack")); });
		const int32 Winner = Balls[Order[0]].at("team");
		for (size_t Index : Order)
		{
			// The first ball of the other team, or the first one out, ends the scoring for all
			// balls behind it. Nearest first, teams 0, 0, 1, 0 give 1, 1, 0, 0; if the nearest
			// ball is itself out, nobody scores.
			if (Balls[Index].at("team") != Winner || Balls[Index].at("out"))
			{
				break;
			}
			Points[Index] = 1;
		}
		return Points;
	}

	/** Checks every count against its own positions and the running score; returns the score after the last one. */
	std::array<int32, 2> CheckCounts(const std::vector<json>& Counts)
	{
		std::array<int32, 2> Game = {0, 0};
		int32 Round = 0;
		for (const json& Count : Counts)
		{
			// Rounds must be numbered from 1 without a gap or a repeat.
			EXPECT_EQ(Count.at("round"), ++Round) << Count;
			const std::vector<int32> Points = PointsFromPositions(Count);
			std::array<int32, 2> RoundScore = {0, 0};
			for (size_t i = 0; i < Points.size(); ++i)
			{
				const json& Ball = Count.at("balls")[i];
				EXPECT_EQ(Ball.at("points"), Points[i]) << "ball " << Ball.at("id") << " in " << Count;
				// Adds the recomputed points, not the logged ones, so the round and game scores
				// are checked independently of what the balls' lines claim.
				RoundScore[Ball.at("team").get<int32>()] += Points[i];
			}
			EXPECT_EQ(Count.at("scoreRound"), json(RoundScore)) << Count;
			Game[0] += RoundScore[0];
			Game[1] += RoundScore[1];
			EXPECT_EQ(Count.at("scoreGame"), json(Game)) << Count;
		}
		return Game;
	}

	void CheckResult(const std::vector<json>& Log, const std::array<int32, 2>& Game, int32 PlayersPerTeam)
	{
		const std::vector<json> Results = RunnerTest::LinesOf(Log, "result");
		ASSERT_EQ(Results.size(), 1u);
		const json& Result = Results[0];
		ASSERT_TRUE(Game[0] >= PointsToWin || Game[1] >= PointsToWin) << "the counts never reach " << PointsToWin;
		ASSERT_FALSE(Game[0] >= PointsToWin && Game[1] >= PointsToWin) << "one count cannot take both teams there";
		// The two assertions above leave exactly one team at 13 or more, so looking at team 0 is
		// enough: 13 to 4 gives winner 0, 12 to 13 gives winner 1.
		const int32 Winner = Game[0] >= PointsToWin ? 0 : 1;
		EXPECT_EQ(Result.at("winner"), Winner);
		EXPECT_EQ(Result.at("scoreGame"), json(Game));
		// The result's totals must agree with the number of count and throw lines in the same log.
		EXPECT_EQ(Result.at("rounds"), RunnerTest::LinesOf(Log, "count").size());
		EXPECT_EQ(Result.at("throws"), RunnerTest::LinesOf(Log, "throw").size());

		const json& Podium = Result.at("podium");
		ASSERT_EQ(Podium.size(), static_cast<size_t>(2 * PlayersPerTeam));
		for (const json& Place : Podium)
		{
			// If team 1 wins, its player 1 stands at 6 + 1 = 7 and player 1 of team 0 at 9 + 1 =
			// 10.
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
		// Checked before the log is read, so a stalled match stops here and shows its last line
		// instead of failing on a result it never reached.
		ASSERT_EQ(Match.Result.Outcome, ERunOutcome::Finished) << "stalled: " << LastLine(Match.Log);
		const std::vector<json> Log = RunnerTest::ReadLog(Match.Log);
		// The score worked out from the counts is what CheckResult then holds the logged result
		// against.
		const std::array<int32, 2> Game = CheckCounts(RunnerTest::LinesOf(Log, "count"));
		CheckResult(Log, Game, PlayersPerTeam);
	}
}

TEST(PetanqueMatch, OneAgainstOnePlaysToThePodiumByTheRules)
{
	CheckMatch(1, 1);
}

TEST(PetanqueMatch, TwoAgainstTwoPlaysToThePodiumByTheRules)
{
	CheckMatch(2, 2);
}

// The largest match here fills six podium places: 6 to 8 for the winners and 9 to 11 for the
// losers, so the two ranges meet without overlapping.
TEST(PetanqueMatch, ThreeAgainstThreePlaysToThePodiumByTheRules)
{
	CheckMatch(3, 3);
}
