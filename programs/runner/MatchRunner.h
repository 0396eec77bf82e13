// Plays one match headless: the engine, the match level of a discipline, a scripted player and a fixed frame step.
#pragma once

#include "CoreMinimal.h"
#include "Levels.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace TolvaneRunner
{
	constexpr int32 DefaultFps = 60;
	constexpr int32 DefaultSeed = 1;
	constexpr int32 MinPlayersPerTeam = 1;
	constexpr int32 MaxPlayersPerTeam = 3;
	/** A match that neither changes state nor sees a throw for this long has stalled. */
	constexpr double DefaultNoProgressSeconds = 120.0;
	/** Far beyond the longest petanque match: 25 rounds of thirteen throws each. */
	constexpr double DefaultTimeCapSeconds = 3.0 * 3600.0;

	/** "petanque", "curling", "skeeball". */
	const char* GetDisciplineName(TolvaneContent::EMatchLevel Discipline);
	bool FindDiscipline(const std::string& Name, TolvaneContent::EMatchLevel& OutDiscipline);

	struct FRunOptions
	{
		TolvaneContent::EMatchLevel Discipline = TolvaneContent::EMatchLevel::Petanque;
		int32 PlayersPerTeam = MinPlayersPerTeam;
		int32 Seed = DefaultSeed;
		int32 Fps = DefaultFps;
		double NoProgressSeconds = DefaultNoProgressSeconds;
		double TimeCapSeconds = DefaultTimeCapSeconds;
		/** The players dress in the skin lobby first; the match level then opens with the lobby's game instance. */
		bool bLobby = false;
		/** The level as it opens; the runner sets the menu choices (discipline, versus mode) itself. */
		TolvaneContent::FLevelOptions Level;
		/** JSON lines, one object per line; nothing is written when null. */
		std::ostream* Log = nullptr;
		/** The match as it goes, for a person; nothing is printed when null. */
		std::ostream* Report = nullptr;
		/** Where a stall is described for a person (state, turn, balls and jack); nothing is printed when null. */
		std::ostream* StallReport = nullptr;
		/** A picture of the screen after every minimap build goes here; none are taken when it is empty. */
		std::string PicturesDir;
	};

	enum class ERunOutcome
	{
		Finished,
		Stalled,
	};

	struct FRunResult
	{
		ERunOutcome Outcome = ERunOutcome::Finished;
		/** -1 when the match did not reach its end. */
		int32 Winner = -1;
		int32 ScoreGame[2] = {0, 0};
		int32 Rounds = 0;
		int32 Throws = 0;
		uint64 Frames = 0;
		double SimulatedSeconds = 0.0;
		double WallSeconds = 0.0;
		/** Balls and jacks in the level, on average over the frames played. */
		double MeanThrownBodies = 0.0;
		/** Pictures of the minimap written. */
		int32 Pictures = 0;
	};

	/** Options the runner cannot play with, or a discipline it has no scripted player for. */
	class FRunError : public std::runtime_error
	{
	public:
		using std::runtime_error::runtime_error;
	};

	/** Plays a match to its podium, or until the stall guard stops it; with bLobby, the skin lobby first. */
	FRunResult RunMatch(const FRunOptions& Options);

	/** The last line of a run, for a person: discipline, versus, seed, winner, score, rounds, throws and times. */
	std::string FormatSummary(const FRunOptions& Options, const FRunResult& Result);
}
