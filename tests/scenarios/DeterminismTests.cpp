// The same seed plays the same match: a whole match of each discipline, run twice in one process, gives the same log
// byte for byte, and another seed another one. (The logs of the Release and the sanitizer builds are compared by the
// test command, which has both.)
#include "MatchRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

using namespace TolvaneRunner;

namespace
{
	struct FSeededMatch
	{
		TolvaneContent::EMatchLevel Discipline;
		int32 PlayersPerTeam;
		int32 Seed;
	};

	void PrintTo(const FSeededMatch& Match, std::ostream* Out)
	{
		*Out << GetDisciplineName(Match.Discipline) << ", " << Match.PlayersPerTeam << " v " << Match.PlayersPerTeam << ", seed " << Match.Seed;
	}

	std::string PlayToLog(const FSeededMatch& Match, int32 Seed)
	{
		std::ostringstream Log;
		FRunOptions Options;
		Options.Discipline = Match.Discipline;
		Options.PlayersPerTeam = Match.PlayersPerTeam;
		Options.Seed = Seed;
		Options.Log = &Log;
		const FRunResult Result = RunMatch(Options);
		EXPECT_EQ(Result.Outcome, ERunOutcome::Finished) << "seed " << Seed << " stalled";
		return Log.str();
	}

	class SameSeedSameMatch : public testing::TestWithParam<FSeededMatch>
	{
	};
}

TEST_P(SameSeedSameMatch, TheSameSeedGivesTheSameLogByteForByte)
{
	const FSeededMatch& Match = GetParam();
	const std::string First = PlayToLog(Match, Match.Seed);
	ASSERT_FALSE(First.empty());
	EXPECT_EQ(First, PlayToLog(Match, Match.Seed));
	EXPECT_NE(First, PlayToLog(Match, Match.Seed + 1)) << "another seed plays another match";
}

INSTANTIATE_TEST_SUITE_P(EachDiscipline, SameSeedSameMatch,
	testing::Values(FSeededMatch{TolvaneContent::EMatchLevel::Petanque, 1, 5}, FSeededMatch{TolvaneContent::EMatchLevel::Curling, 2, 5},
		FSeededMatch{TolvaneContent::EMatchLevel::Skeeball, 3, 5}),
	[](const testing::TestParamInfo<FSeededMatch>& Info) { return std::string(GetDisciplineName(Info.param.Discipline)); });
