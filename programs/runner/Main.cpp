// TolvaneRun: plays one match headless and prints it, or many in a row; see --help.
#include "CommandLine.h"
#include "MatchRunner.h"
#include "Soak.h"

#include <exception>
#include <fstream>
#include <iostream>

using namespace TolvaneRunner;

namespace
{
	int PlayMatch(FCommandLine& Command)
	{
		Command.Run.Report = Command.bQuiet ? nullptr : &std::cout;
		Command.Run.StallReport = &std::cerr;
		try
		{
			const FRunResult Result = RunMatch(Command.Run);
			std::cout << FormatSummary(Command.Run, Result) << std::endl;
			return Result.Outcome == ERunOutcome::Stalled ? ExitStalled : ExitSuccess;
		}
		catch (const FRunError& Error)
		{
			std::cerr << "TolvaneRun: " << Error.what() << '\n';
			return ExitBadArguments;
		}
		catch (const std::exception& Error)
		{
			std::cerr << "TolvaneRun: " << Error.what() << '\n';
			return ExitFailure;
		}
	}

	int PlaySoak(FCommandLine& Command)
	{
		FSoakOptions Soak;
		Soak.Matches = Command.Matches;
		Soak.Match = Command.Run;
		Soak.Match.StallReport = &std::cerr;
		Soak.Lines = Command.bQuiet ? nullptr : &std::cout;
		Soak.Errors = &std::cerr;
		const FSoakSummary Summary = RunSoak(Soak);
		std::cout << FormatSoakSummary(Summary) << std::endl;
		return GetExitStatus(Summary);
	}
}

int main(int Argc, char** Argv)
{
	FCommandLine Command;
	const int Parsed = ParseCommandLine(Argc, Argv, Command, std::cout, std::cerr);
	if (Parsed >= 0)
	{
		return Parsed;
	}
	std::ofstream LogFile;
	if (!Command.LogPath.empty())
	{
		LogFile.open(Command.LogPath, std::ios::out | std::ios::trunc);
		if (!LogFile)
		{
			std::cerr << "TolvaneRun: cannot write the log file " << Command.LogPath << '\n';
			return ExitBadArguments;
		}
		Command.Run.Log = &LogFile;
	}
	return Command.Matches > 0 ? PlaySoak(Command) : PlayMatch(Command);
}
