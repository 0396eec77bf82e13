// The soak: which match comes when, the matches played through one travel with the game instance carried across,
// and what the summary and the exit status say of a soak that stalled, failed or leaked.
#include "CommandLine.h"
#include "LevelTravel.h"
#include "Soak.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>

using namespace TolvaneRunner;

TEST(SoakOrder, NineMatchesInARowPlayEachDisciplineInEachVersusModeOnceWithTheSeedGoingUpByOne)
{
	FSoakOptions Options;
	Options.Match.Seed = 40;
	std::set<std::pair<TolvaneContent::EMatchLevel, int32>> Pairings;
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FRunOptions Match = GetSoakMatch(Options, Index);
		Pairings.insert({Match.Discipline, Match.PlayersPerTeam});
		EXPECT_EQ(Match.Seed, 40 + Index);
		EXPECT_EQ(Match.Report, nullptr) << "a soak prints one line per match, not the play by play";
	}
	EXPECT_EQ(Pairings.size(), 9u);
	const FRunOptions Tenth = GetSoakMatch(Options, 9);
	EXPECT_EQ(Tenth.Discipline, GetSoakMatch(Options, 0).Discipline);
	EXPECT_EQ(Tenth.PlayersPerTeam, GetSoakMatch(Options, 0).PlayersPerTeam);

	Options.Match.Seed = std::numeric_limits<int32>::max();
	EXPECT_EQ(GetSoakMatch(Options, 1).Seed, std::numeric_limits<int32>::min()) << "the seed wraps rather than overflowing";
}

TEST(LevelTravel, TheNextLevelKeepsTheGameInstanceAndTheLevelBeforeIsGone)
{
	FLevelTravel Travel;
	UWorld* First = Travel.Open(TolvaneContent::EMatchLevel::Petanque, TolvaneContent::FLevelOptions());
	ASSERT_NE(First, nullptr);
	UGameInstance* GameInstance = First->GetGameInstance();
	ASSERT_NE(GameInstance, nullptr);
	const TWeakObjectPtr<UWorld> FirstWeak(First);
	const TWeakObjectPtr<UGameInstance> GameInstanceWeak(GameInstance);

	UWorld* Second = Travel.Open(TolvaneContent::EMatchLevel::Curling, TolvaneContent::FLevelOptions());
	CollectGarbage();
	ASSERT_NE(Second, nullptr);
	EXPECT_FALSE(FirstWeak.IsValid());
	EXPECT_EQ(Second->GetGameInstance(), GameInstance);
	EXPECT_EQ(GameInstance->GetWorld(), Second);
	EXPECT_TRUE(Second->HasBegunPlay());

	Travel.Close();
	CollectGarbage();
	EXPECT_FALSE(GameInstanceWeak.IsValid()) << "the game instance goes with the last level";
	EXPECT_EQ(Travel.GetWorld(), nullptr);
}

TEST(Soak, EveryMatchIsPlayedWhateverBecameOfTheOnesBeforeAndTheSummarySaysWhatWentWrong)
{
	struct FCase
	{
		const char* Why;
		int32 Stalls;
		int32 Faults;
		int ExitStatus;
	};
	const FCase Cases[] = {
		{"every match plays to its podium", 0, 0, ExitSuccess},
		{"a level without teams stalls every match", 3, 0, ExitStalled},
		{"a frame rate the runner refuses fails every match", 0, 3, ExitFailure},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		FSoakOptions Options;
		Options.Matches = 3;
		Options.Match.Seed = 3;
		if (Case.Stalls > 0)
		{
			Options.Match.Level.bCreateTeams = false;
			Options.Match.TimeCapSeconds = 2.0;
		}
		if (Case.Faults > 0)
		{
			Options.Match.Fps = 0;
		}
		std::ostringstream Lines;
		std::ostringstream Errors;
		Options.Lines = &Lines;
		Options.Errors = &Errors;

		const FSoakSummary Summary = RunSoak(Options);
		EXPECT_EQ(Summary.Played, 3);
		EXPECT_EQ(Summary.ReachedEndGame, 3 - Case.Stalls - Case.Faults);
		EXPECT_EQ(Summary.Stalls, Case.Stalls);
		EXPECT_EQ(Summary.Faults, Case.Faults);
		EXPECT_GT(Summary.LiveObjectsBefore, 0);
		EXPECT_EQ(Summary.LiveObjectsAfter, Summary.LiveObjectsBefore) << "a stalled or failed match leaks nothing either";
		EXPECT_EQ(GetExitStatus(Summary), Case.ExitStatus);

		for (const char* Line : {"match 1/3: petanque, 1 v 1, seed 3", "match 2/3: curling, 1 v 1, seed 4", "match 3/3: skeeball, 1 v 1, seed 5"})
		{
			EXPECT_NE(Lines.str().find(Line), std::string::npos) << Lines.str();
		}
		if (Case.Stalls + Case.Faults > 0)
		{
			EXPECT_NE(Errors.str().find("alone: --discipline curling --versus 1 --seed 4"), std::string::npos) << Errors.str();
		}
		else
		{
			EXPECT_TRUE(Errors.str().empty()) << Errors.str();
		}
	}
}

TEST(Soak, EachMatchOfASoakLogsWhatTheSameMatchLogsAlone)
{
	// So that the flags a stall or a fault is told with replay it, and the game instance carried from level to level
	// changes nothing of the play.
	FSoakOptions Options;
	Options.Matches = 3;
	Options.Match.Seed = 11;
	std::ostringstream SoakLog;
	Options.Match.Log = &SoakLog;
	ASSERT_EQ(RunSoak(Options).ReachedEndGame, 3);

	std::string Alone;
	for (int32 Index = 0; Index < Options.Matches; ++Index)
	{
		std::ostringstream Log;
		FRunOptions Match = GetSoakMatch(Options, Index);
		Match.Log = &Log;
		RunMatch(Match);
		Alone += Log.str();
	}
	EXPECT_TRUE(SoakLog.str() == Alone) << "the soak's log differs from the matches played alone";
}

TEST(Soak, TheExitStatusTellsAFaultBeforeAStallAndAStallBeforeALeak)
{
	struct FCase
	{
		int32 Stalls;
		int32 Faults;
		int32 Leaked;
		int ExitStatus;
	};
	const FCase Cases[] = {
		{0, 0, 0, ExitSuccess}, {0, 0, 1, ExitLeaked}, {1, 0, 1, ExitStalled}, {1, 1, 1, ExitFailure}, {0, 1, 0, ExitFailure},
	};
	for (const FCase& Case : Cases)
	{
		FSoakSummary Summary;
		Summary.Stalls = Case.Stalls;
		Summary.Faults = Case.Faults;
		Summary.LiveObjectsBefore = 500;
		Summary.LiveObjectsAfter = 500 + Case.Leaked;
		EXPECT_EQ(GetExitStatus(Summary), Case.ExitStatus) << Case.Stalls << " stalls, " << Case.Faults << " faults, " << Case.Leaked << " leaked";
		EXPECT_EQ(FormatSoakSummary(Summary).find("leaked") != std::string::npos, Case.Leaked > 0) << FormatSoakSummary(Summary);
	}
}
