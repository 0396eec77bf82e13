/*
 * Turns the runner's arguments into an FCommandLine. Most options write straight into Out, whose
 * values on entry serve as the defaults. The discipline goes through a local string instead, which
 * is checked against the known names and converted once parsing has succeeded. Text goes to the
 * caller's streams and the outcome is returned, so the caller decides when to exit.
 */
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
		// Negative, so it cannot be mistaken for one of the exit statuses, which run from 0 to 3.
		constexpr int KeepGoing = -1;
	}

	int ParseCommandLine(int Argc, const char* const* Argv, FCommandLine& Out, std::ostream& Help, std::ostream& Errors)
	{
		CLI::App App{"Plays a match headless with a scripted player and prints it as it goes.", "TolvaneRun"};
		App.footer("Exit status: 0 the match reached its podium, 2 bad arguments, 3 the stall guard stopped the match.");

		std::string Discipline = GetDisciplineName(Out.Run.Discipline);
		App.add_option("--discipline", Discipline, "petanque, curling or skeeball")
			->check(CLI::IsMember({GetDisciplineName(TolvaneContent::EMatchLevel::Petanque), GetDisciplineName(TolvaneContent::EMatchLevel::Curling),
				GetDisciplineName(TolvaneContent::EMatchLevel::Skeeball)}))
			->capture_default_str();
		App.add_option("--versus", Out.Run.PlayersPerTeam, "players per team")->check(CLI::Range(MinPlayersPerTeam, MaxPlayersPerTeam))->capture_default_str();
		App.add_option("--seed", Out.Run.Seed, "seed of the scripted player's random stream")->capture_default_str();
		App.add_option("--fps", Out.Run.Fps, "frames per simulated second (the fixed step is 1/fps)")->check(CLI::Range(1, MaxFps))->capture_default_str();
		App.add_flag("--lobby", Out.Run.bLobby, "dress the players in the skin lobby first; the match's players wear that gear");
		App.add_option("--log", Out.LogPath, "write the match as JSON lines to this file");
		App.add_flag("--quiet", Out.bQuiet, "print only the last summary line (and a stall, should one happen)");
		App.add_option("--pictures", Out.Run.PicturesDir, "write a picture of the screen into this directory after every minimap refresh, numbered in order");

		try
		{
			App.parse(Argc, Argv);
		}
		catch (const CLI::CallForHelp& Request)
		{
			// The help request derives from ParseError in CLI11, so it has to be caught first to
			// count as a success.
			Help << App.help();
			return ExitSuccess;
		}
		catch (const CLI::ParseError& Error)
		{
			Errors << "TolvaneRun: " << Error.what() << "\nRun with --help for the options.\n";
			return ExitBadArguments;
		}
		// By now the name is either the default or one that IsMember let through.
		FindDiscipline(Discipline, Out.Run.Discipline);
		return KeepGoing;
	}
}

#pragma pop_macro("check")
