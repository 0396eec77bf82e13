// The runner's command line: the discipline, versus mode, seed, frame rate, skin lobby, log file, quiet switch,
// pictures, and the soak of many matches.
#pragma once

#include "MatchRunner.h"
#include "Soak.h"

#include <ostream>
#include <string>

namespace TolvaneRunner
{
	constexpr int ExitSuccess = 0;
	constexpr int ExitFailure = 1;
	constexpr int ExitBadArguments = 2;
	constexpr int ExitStalled = 3;
	/** A soak that ended with more live objects than it began with. */
	constexpr int ExitLeaked = 4;

	struct FCommandLine
	{
		FRunOptions Run;
		/** Empty: no log. */
		std::string LogPath;
		bool bQuiet = false;
		/** Matches in a row, the soak; 0 plays the one match of the other flags. */
		int32 Matches = 0;
	};

	/**
	 * Reads the arguments into Out. Returns -1 when the run is to go on; otherwise the status to exit with, after the
	 * help (ExitSuccess) or a message saying what was wrong (ExitBadArguments) was written to Help or Errors.
	 */
	int ParseCommandLine(int Argc, const char* const* Argv, FCommandLine& Out, std::ostream& Help, std::ostream& Errors);

	/** A fault first, then a stall, then a leak; ExitSuccess when the soak had none. */
	int GetExitStatus(const FSoakSummary& Summary);
}
