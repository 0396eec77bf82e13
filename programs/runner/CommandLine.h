// The runner's command line: the discipline, versus mode, seed, frame rate, skin lobby, log file, quiet switch and
// pictures.
#pragma once

#include "MatchRunner.h"

#include <ostream>
#include <string>

namespace TolvaneRunner
{
	constexpr int ExitSuccess = 0;
	constexpr int ExitFailure = 1;
	constexpr int ExitBadArguments = 2;
	constexpr int ExitStalled = 3;

	struct FCommandLine
	{
		FRunOptions Run;
		/** Empty: no log. */
		std::string LogPath;
		bool bQuiet = false;
	};

	/**
	 * Reads the arguments into Out. Returns -1 when the run is to go on; otherwise the status to exit with, after the
	 * help (ExitSuccess) or a message saying what was wrong (ExitBadArguments) was written to Help or Errors.
	 */
	int ParseCommandLine(int Argc, const char* const* Argv, FCommandLine& Out, std::ostream& Help, std::ostream& Errors);
}
