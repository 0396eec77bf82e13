// The runner's command line: what each flag sets, the defaults, and a clear message with status 2 for a bad value.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace TolvaneRunner;

namespace
{
	struct FParsed
	{
		int Status = 0;
		FCommandLine Command;
		std::string Help;
		std::string Errors;
	};

	FParsed Parse(std::vector<const char*> Arguments)
	{
		Arguments.insert(Arguments.begin(), "TolvaneRun");
		FParsed Out;
		std::ostringstream Help;
		std::ostringstream Errors;
		Out.Status = ParseCommandLine(static_cast<int>(Arguments.size()), Arguments.data(), Out.Command, Help, Errors);
		Out.Help = Help.str();
		Out.Errors = Errors.str();
		return Out;
	}
}

TEST(RunnerCommandLine, WithoutArgumentsAOneAgainstOnePetanqueMatchOfSeedOne)
{
	const FParsed Parsed = Parse({});
	EXPECT_LT(Parsed.Status, 0) << "the run goes on";
	EXPECT_EQ(Parsed.Command.Run.Discipline, TolvaneContent::EMatchLevel::Petanque);
	EXPECT_EQ(Parsed.Command.Run.PlayersPerTeam, 1);
	EXPECT_EQ(Parsed.Command.Run.Seed, 1);
	EXPECT_EQ(Parsed.Command.Run.Fps, 60);
	EXPECT_TRUE(Parsed.Command.LogPath.empty());
	EXPECT_FALSE(Parsed.Command.bQuiet);
	EXPECT_TRUE(Parsed.Command.Run.PicturesDir.empty());
	EXPECT_FALSE(Parsed.Command.Run.bLobby);
}

TEST(RunnerCommandLine, EachFlagSetsItsOption)
{
	const FParsed Parsed = Parse({"--discipline", "skeeball", "--versus", "3", "--seed", "-42", "--fps", "120", "--log", "match.jsonl", "--quiet", "--pictures", "shots", "--lobby"});
	ASSERT_LT(Parsed.Status, 0) << Parsed.Errors;
	EXPECT_EQ(Parsed.Command.Run.Discipline, TolvaneContent::EMatchLevel::Skeeball);
	EXPECT_EQ(Parsed.Command.Run.PlayersPerTeam, 3);
	EXPECT_EQ(Parsed.Command.Run.Seed, -42);
	EXPECT_EQ(Parsed.Command.Run.Fps, 120);
	EXPECT_EQ(Parsed.Command.LogPath, "match.jsonl");
	EXPECT_TRUE(Parsed.Command.bQuiet);
	EXPECT_EQ(Parsed.Command.Run.PicturesDir, "shots");
	EXPECT_TRUE(Parsed.Command.Run.bLobby);
	EXPECT_EQ(Parse({"--discipline", "curling"}).Command.Run.Discipline, TolvaneContent::EMatchLevel::Curling);
}

TEST(RunnerCommandLine, ABadValueIsNamedAndExitsWithStatusTwo)
{
	struct FCase
	{
		std::vector<const char*> Arguments;
		const char* Named;
	};
	const FCase Cases[] = {
		{{"--discipline", "golf"}, "--discipline"},
		{{"--versus", "0"}, "--versus"},
		{{"--versus", "4"}, "--versus"},
		{{"--versus", "two"}, "--versus"},
		{{"--fps", "0"}, "--fps"},
		{{"--seed", "1.5"}, "--seed"},
		{{"--seed", "99999999999"}, "--seed"},
		{{"--log"}, "--log"},
		{{"--pictures"}, "--pictures"},
		{{"--frobnicate"}, "--frobnicate"},
		{{"stray"}, "stray"},
	};
	for (const FCase& Case : Cases)
	{
		const FParsed Parsed = Parse(Case.Arguments);
		EXPECT_EQ(Parsed.Status, ExitBadArguments) << Case.Named;
		EXPECT_NE(Parsed.Errors.find(Case.Named), std::string::npos) << Parsed.Errors;
	}
}

TEST(RunnerCommandLine, HelpListsTheFlagsAndExitsWithStatusZero)
{
	const FParsed Parsed = Parse({"--help"});
	EXPECT_EQ(Parsed.Status, ExitSuccess);
	for (const char* Flag : {"--discipline", "--versus", "--seed", "--fps", "--lobby", "--log", "--quiet", "--pictures"})
	{
		EXPECT_NE(Parsed.Help.find(Flag), std::string::npos) << Flag;
	}
	EXPECT_TRUE(Parsed.Errors.empty());
}
