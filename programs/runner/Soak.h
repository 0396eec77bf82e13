// Many matches in a row in one process: the disciplines and versus modes in turn, each match in a fresh world, the
// game instance carried from world to world, and the live objects counted before the first world and after the last.
#pragma once

#include "CoreMinimal.h"
#include "MatchRunner.h"

#include <ostream>
#include <string>

namespace TolvaneRunner
{
	struct FSoakOptions
	{
		int32 Matches = 0;
		/** What every match shares: the frame rate, the stall guard, the log. Its seed is the first match's. */
		FRunOptions Match;
		/** One line per match, for a person; nothing is printed when null. */
		std::ostream* Lines = nullptr;
		/** Every fault, with the match it ended; nothing is printed when null. */
		std::ostream* Errors = nullptr;
	};

	struct FSoakSummary
	{
		int32 Played = 0;
		int32 ReachedEndGame = 0;
		int32 Stalls = 0;
		int32 Faults = 0;
		/** Live objects before the first world opened, and after the last one was torn down and collected. */
		int32 LiveObjectsBefore = 0;
		int32 LiveObjectsAfter = 0;
		double SimulatedSeconds = 0.0;
		double WallSeconds = 0.0;

		bool HasLeaked() const { return LiveObjectsAfter > LiveObjectsBefore; }
	};

	/**
	 * Match Index (from 0) of a soak: the disciplines in turn, the versus mode moving on after every three, so that
	 * every nine matches in a row play each pairing once; the seed is the first seed plus Index.
	 */
	FRunOptions GetSoakMatch(const FSoakOptions& Options, int32 Index);

	/** Plays every match, whatever became of the ones before. */
	FSoakSummary RunSoak(const FSoakOptions& Options);

	std::string FormatSoakSummary(const FSoakSummary& Summary);
}
