#include "CommandLine.h"

// The engine's check macro would rewrite CLI11's Option::check.
#pragma push_macro("check")
#undef check
#include <CLI/CLI.hpp>

namespace TolvaneRunner
{
	namespace
	{
		constexpr int32 MaxFps = 1000;
		constexpr int KeepGoing = -1;
	}

	int ParseCommandLine(int Argc, const char* const* Argv, FCommandLine& Out, std::ostream& Help, std::ostream& Errors)
	{
		CLI::App App{"Plays a match headless with a scripted player and prints it as it goes.", "TolvaneRun"};
		App.footer("Exit status: 0 the match reached its podium, 1 the runner failed or saw a fault, 2 bad arguments, 3 the stall guard stopped the "
				   "match, 4 a soak left more live objects than it began with. A soak exits with the first of 1, 3 and 4 that any of its matches "
				   "earned, 0 when none did.");

		std::string Discipline = GetDisciplineName(Out.Run.Discipline);
		App.add_option("--discipline", Discipline, "petanque, curling or skeeball")
			->check(CLI::IsMember({GetDisciplineName(TolvaneContent::EMatchLevel::Petanque), GetDisciplineName(TolvaneContent::EMatchLevel::Curling),
				GetDisciplineName(TolvaneContent::EMatchLevel::Skeeball)}))
			->capture_default_str();
		App.add_option("--versus", Out.Run.PlayersPerTeam, "players per team")->check(CLI::Range(MinPlayersPerTeam, MaxPlayersPerTeam))->capture_default_str();
		App.add_option("--seed", Out.Run.Seed, "seed of the scripted player's random stream")->capture_default_str();
		App.add_option("--fps", Out.Run.Fps, "frames per simulated second (the fixed step is 1/fps)")->check(CLI::Range(1, MaxFps))->capture_default_str();
		CLI::Option* Lobby = App.add_flag("--lobby", Out.Run.bLobby, "dress the players in the skin lobby first; the match's players wear that gear");
		App.add_option("--log", Out.LogPath, "write the match as JSON lines to this file");
		App.add_flag("--quiet", Out.bQuiet, "print only the last summary line (and a stall, should one happen)");
		CLI::Option* Pictures = App.add_option("--pictures", Out.Run.PicturesDir, "write a picture of the screen into this directory after every minimap refresh, numbered in order");
		App.add_option("--matches", Out.Matches,
			   "play this many matches in a row in one process, the disciplines and versus modes in turn, the seed going up by one from --seed; "
			   "one line per match, then the soak's summary")
			->check(CLI::PositiveNumber)
			->excludes(Lobby)
			->excludes(Pictures);

		try
		{
			App.parse(Argc, Argv);
		}
		catch (const CLI::CallForHelp& Request)
		{
			Help << App.help();
			return ExitSuccess;
		}
		catch (const CLI::ParseError& Error)
		{
			Errors << "TolvaneRun: " << Error.what() << "\nRun with --help for the options.\n";
			return ExitBadArguments;
		}
		FindDiscipline(Discipline, Out.Run.Discipline);
		return KeepGoing;
	}

	int GetExitStatus(const FSoakSummary& Summary)
	{
		if (Summary.Faults > 0)
		{
			return ExitFailure;
		}
		if (Summary.Stalls > 0)
		{
			return ExitStalled;
		}
		return Summary.HasLeaked() ? ExitLeaked : ExitSuccess;
	}
}

#pragma pop_macro("check")
