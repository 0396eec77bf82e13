#include "Soak.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"
#include "LevelTravel.h"
#include "Recorder.h"

#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace TolvaneRunner
{
	namespace
	{
		constexpr TolvaneContent::EMatchLevel Disciplines[] = {
			TolvaneContent::EMatchLevel::Petanque,
			TolvaneContent::EMatchLevel::Curling,
			TolvaneContent::EMatchLevel::Skeeball,
		};
		constexpr int32 NumDisciplines = sizeof(Disciplines) / sizeof(Disciplines[0]);
		constexpr int32 NumVersusModes = MaxPlayersPerTeam - MinPlayersPerTeam + 1;

		int32 CountLiveObjects()
		{
			CollectGarbage();
			return GUObjectArray.GetObjectArrayNumLive();
		}

		/**
		 * The engine, the game's designer classes and their assets exist before any level and stay after the last.
		 * The engine makes some of its defaults the first time a level needs them (its input settings, its default
		 * physical material) where the real engine has them from its start: a level opened and torn down before the
		 * count brings those up, so that the count compares only what the matches leave.
		 */
		void StartEngineAndContent()
		{
			UE::StandIn::StartEngine();
			TolvaneContent::RegisterDesignerContent();
			FLevelTravel FirstLoad;
			FirstLoad.Open(Disciplines[0], TolvaneContent::FLevelOptions());
		}

		std::string ReplayFlags(const FRunOptions& Match)
		{
			return std::string("--discipline ") + GetDisciplineName(Match.Discipline) + " --versus " + std::to_string(Match.PlayersPerTeam) +
				" --seed " + std::to_string(Match.Seed) + " --fps " + std::to_string(Match.Fps);
		}

		/** Which match it was and how to play it alone, for a stall or a fault. */
		void TellProblem(const FSoakOptions& Options, int32 Index, const FRunOptions& Match, const std::string& What)
		{
			if (Options.Errors)
			{
				*Options.Errors << "TolvaneRun: match " << Index + 1 << " (" << FormatMatch(Match) << "): " << What << "; alone: " << ReplayFlags(Match)
								<< std::endl;
			}
		}

		/** Plays match Index through the travel and adds it to the summary; returns its line. */
		std::string PlayOne(const FSoakOptions& Options, int32 Index, FLevelTravel& Travel, FSoakSummary& Summary)
		{
			FRunOptions Match = GetSoakMatch(Options, Index);
			Match.Travel = &Travel;
			// What content raised in the matches before is told already; the recorder would only grow.
			TolvaneContent::FRecorder::Get().Clear();
			++Summary.Played;
			try
			{
				const FRunResult Result = RunMatch(Match);
				Summary.SimulatedSeconds += Result.SimulatedSeconds;
				if (Result.Outcome == ERunOutcome::Finished)
				{
					++Summary.ReachedEndGame;
				}
				else
				{
					++Summary.Stalls;
					TellProblem(Options, Index, Match, "stalled");
				}
				return FormatSummary(Match, Result);
			}
			catch (const std::exception& Error)
			{
				++Summary.Faults;
				TellProblem(Options, Index, Match, Error.what());
				return FormatMatch(Match) + ": fault: " + Error.what();
			}
		}
	}

	FRunOptions GetSoakMatch(const FSoakOptions& Options, int32 Index)
	{
		FRunOptions Match = Options.Match;
		Match.Discipline = Disciplines[Index % NumDisciplines];
		Match.PlayersPerTeam = MinPlayersPerTeam + (Index / NumDisciplines) % NumVersusModes;
		// Wraps as the 32-bit seed it is, rather than overflowing.
		Match.Seed = static_cast<int32>(static_cast<uint32>(Options.Match.Seed) + static_cast<uint32>(Index));
		Match.Report = nullptr;
		return Match;
	}

	FSoakSummary RunSoak(const FSoakOptions& Options)
	{
		const auto WallStart = std::chrono::steady_clock::now();
		FSoakSummary Summary;
		StartEngineAndContent();
		Summary.LiveObjectsBefore = CountLiveObjects();
		{
			FLevelTravel Travel;
			for (int32 Index = 0; Index < Options.Matches; ++Index)
			{
				const std::string Line = PlayOne(Options, Index, Travel, Summary);
				if (Options.Lines)
				{
					*Options.Lines << "match " << Index + 1 << "/" << Options.Matches << ": " << Line << std::endl;
				}
			}
		}
		Summary.LiveObjectsAfter = CountLiveObjects();
		Summary.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count();
		return Summary;
	}

	std::string FormatSoakSummary(const FSoakSummary& Summary)
	{
		char Times[96];
		std::snprintf(Times, sizeof(Times), "%.1f s simulated, %.2f s wall", Summary.SimulatedSeconds, Summary.WallSeconds);
		std::string Line = "soak: " + std::to_string(Summary.Played) + " matches played, " + std::to_string(Summary.ReachedEndGame) +
			" reached EndGame, " + std::to_string(Summary.Stalls) + " stalls, " + std::to_string(Summary.Faults) + " faults, live objects " +
			std::to_string(Summary.LiveObjectsBefore) + " before the first world and " + std::to_string(Summary.LiveObjectsAfter) +
			" after the last";
		if (Summary.HasLeaked())
		{
			Line += " (" + std::to_string(Summary.LiveObjectsAfter - Summary.LiveObjectsBefore) + " leaked)";
		}
		return Line + ", " + Times;
	}
}
