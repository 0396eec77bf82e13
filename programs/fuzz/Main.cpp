// TolvaneFuzz: calls, raises and writes the game's designer surface with seeded random values; see --help.
#include "FuzzFaults.h"
#include "FuzzRun.h"

// The engine's check macro would rewrite CLI11's Option::check.
#pragma push_macro("check")
#undef check
#include <CLI/CLI.hpp>

#include <iostream>

using namespace TolvaneFuzz;

// Parses the options, runs the fuzzer once and turns its result into an exit status. Status 3 from
// the footer is not returned anywhere in this function, which itself ends only with the clean,
// bad-arguments or fault status.
int main(int Argc, char** Argv)
{
	FFuzzOptions Options;
	double HangSeconds = DefaultHangSeconds;
	bool bTrace = false;
	bool bListMissed = false;

	CLI::App App{"Calls every reflected function of the game, raises every designer event and writes every editable property with "
				 "seeded random values, in worlds of each level in random states, and reports the first fault.",
		"TolvaneFuzz"};
	App.footer("Exit status: 0 no fault, 1 a fault (a crash, a sanitizer report or a NaN in a transform), 2 bad arguments, 3 a frame or call "
			   "that did not return. A fault prints the seed and episode to replay.");
	App.add_option("--calls", Options.Calls, "steps in all")->check(CLI::PositiveNumber)->capture_default_str();
	App.add_option("--seed", Options.Seed, "seed of the run; each episode's seed is made from it")->capture_default_str();
	App.add_option("--calls-per-episode", Options.CallsPerEpisode, "steps in one world before a fresh one")->check(CLI::PositiveNumber)->capture_default_str();
	App.add_option("--episode", Options.Episode, "play only this episode of the seed (to replay a fault)")->check(CLI::NonNegativeNumber);
	App.add_option("--hang-seconds", HangSeconds, "wall seconds without a new frame or call before the run is stopped as hung")
		->check(CLI::PositiveNumber)
		->capture_default_str();
	App.add_flag("--trace", bTrace, "print each episode and step as it is made");
	App.add_flag("--list-missed", bListMissed, "list the game's members the run never reached");
	try
	{
		App.parse(Argc, Argv);
	}
	catch (const CLI::CallForHelp&)
	{
		// CLI11 reports a help request by an exception derived from ParseError, so this handler
		// must stand before the general one, or asking for help would end as bad arguments.
		std::cout << App.help();
		return ExitClean;
	}
	catch (const CLI::ParseError& Error)
	{
		std::cerr << "TolvaneFuzz: " << Error.what() << "\nRun with --help for the options.\n";
		return ExitBadArguments;
	}

	// A null stream leaves tracing off.
	Options.Trace = bTrace ? &std::cout : nullptr;
	// Made after parsing, because it needs the final number of seconds, and before RunFuzz. As a
	// named object it lives until main returns; an unnamed temporary would be gone before the run
	// starts.
	const FFaultGuard Guard(HangSeconds);
	const FFuzzResult Result = RunFuzz(Options);
	// The summary is printed with or without a fault, and endl flushes it before anything goes to
	// the error stream.
	std::cout << "TolvaneFuzz: " << TCHAR_TO_UTF8(*FormatSummary(Options, Result)) << std::endl;
	if (bListMissed)
	{
		for (const FString& Member : Result.MembersMissed)
		{
			std::cout << "  never reached: " << TCHAR_TO_UTF8(*Member) << '\n';
		}
	}
	if (Result.HasFault())
	{
		// Fault, position and replay command go to the error stream, apart from the summary and
		// the list of missed members.
		std::cerr << "TolvaneFuzz: fault: " << TCHAR_TO_UTF8(*Result.Fault) << "\nTolvaneFuzz: at " << TCHAR_TO_UTF8(*Result.Position)
				  << "\nTolvaneFuzz: replay with: " << TCHAR_TO_UTF8(*Result.Replay) << std::endl;
		return ExitFault;
	}
	return ExitClean;
}

#pragma pop_macro("check")
