/*
 * Plays one match in a world of its own and turns it into a result and a summary line. The
 * constructor of the run checks the options, plays the lobby if asked, opens the level and builds
 * the view, player and watcher on that world. Play then goes frame by frame: the scripted player
 * acts, the world ticks a fixed step and the watcher compares before with after. The loop ends
 * once the end of the game has settled or the guard calls a stall. Match time is counted in
 * frames; the wall clock serves only the speed figure.
 */
#include "MatchRunner.h"

#include "LobbyVisit.h"
#include "MatchLog.h"
#include "MatchReport.h"
#include "MatchView.h"
#include "MatchWatcher.h"
#include "MiniMapPictures.h"
#include "Recorder.h"
#include "ScriptedPlayer.h"
#include "StallGuard.h"
#include "TargetPolicy.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace TolvaneRunner
{
	namespace
	{
		// Long enough for the victory staging (it runs in the first frame of EndGame) and its camera blend.
		constexpr double VictorySettleSeconds = 1.0;
		// A player stands on a podium marker when this close to it.
		constexpr double OnMarkerDistance = 1.0;
		// The team manager makes two teams; the result has room for no more.
		constexpr int32 NumTeams = 2;

		struct FDisciplineName
		{
			TolvaneContent::EMatchLevel Level;
			const char* Name;
		};

		// Read in both directions, by level in GetDisciplineName and by name in FindDiscipline, so
		// a level or a name should stand here once; of two equal entries the first wins.
		constexpr FDisciplineName DisciplineNames[] = {
			{TolvaneContent::EMatchLevel::Petanque, "petanque"},
			{TolvaneContent::EMatchLevel::Curling, "curling"},
			{TolvaneContent::EMatchLevel::Skeeball, "skeeball"},
		};

		// Returns the reference it was given, so the check can sit in the constructor's
		// initializer list, ahead of any lobby or level. A frame rate of 0 must stop here, since
		// the step and the clock divide by it.
		const FRunOptions& CheckedOptions(const FRunOptions& Options)
		{
			if (Options.PlayersPerTeam < MinPlayersPerTeam || Options.PlayersPerTeam > MaxPlayersPerTeam)
			{
				throw FRunError("players per team must be 1, 2 or 3, not " + std::to_string(Options.PlayersPerTeam));
			}
			if (Options.Fps <= 0)
			{
				throw FRunError("frames per second must be above 0, not " + std::to_string(Options.Fps));
			}
			return Options;
		}

		/** Destroys the match level's world however the run ends. */
		struct FLevelWorld
		{
			// Owned, and may be null. A copy of this struct would destroy the world twice, so
			// FMatchRun builds its member in place.
			UWorld* World;
			~FLevelWorld()
			{
				if (World)
				{
					World->DestroyWorld();
				}
			}
		};

		/** The lobby as the player left it, its level still open; null for a run without the lobby. */
		TUniquePtr<FLobbyVisit> VisitLobby(const FRunOptions& Options)
		{
			if (!Options.bLobby)
			{
				return nullptr;
			}
			TUniquePtr<FLobbyVisit> Visit = MakeUnique<FLobbyVisit>(Options.PlayersPerTeam, Options.Seed, Options.Fps);
			Visit->Play();
			return Visit;
		}

		// Works on a copy, so the caller's level options stay as they were. The versus mode counts
		// from 0: one player per team is mode 0, three are mode 2.
		UWorld* OpenLevel(const FRunOptions& Options, const TUniquePtr<FLobbyVisit>& Lobby)
		{
			TolvaneContent::FLevelOptions Level = Options.Level;
			Level.bSetMenuChoices = true;
			Level.VersusMode = Options.PlayersPerTeam - 1;
			if (Lobby)
			{
				Level.GameInstance = Lobby->GetGameInstance();
			}
			return TolvaneContent::CreateLevelWorld(Options.Discipline, Level);
		}

		// Takes the first marker in range, not the nearest; a distance of exactly 1.0 still
		// counts. Player must not be null, which ReadResult checks before it calls.
		int32 FindSpawnPoint(const TArray<AActor*>& SpawnPoints, const AActor* Player)
		{
			for (int32 Index = 0; Index < SpawnPoints.Num(); ++Index)
			{
				if (SpawnPoints[Index] && FVector::Dist(SpawnPoints[Index]->GetActorLocation(), Player->GetActorLocation()) <= OnMarkerDistance)
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		// Reads the world as it stands, so it has to wait until the victory staging has placed the
		// players. A null member still gets a podium entry, with INDEX_NONE for its marker.
		FResultSeen ReadResult(const FMatchView& View, const FMatchWatcher& Watcher)
		{
			FResultSeen Result;
			Result.Winner = View.GetWinningTeam();
			Result.Rounds = Watcher.GetRound();
			Result.Throws = Watcher.GetThrows();
			const TArray<AActor*> SpawnPoints = View.GetSpawnPoints();
			const TArray<UObject*> Teams = View.GetTeams();
			for (int32 Team = 0; Team < FMath::Min(Teams.Num(), NumTeams); ++Team)
			{
				Result.ScoreGame[Team] = View.GetScoreGame(Team);
				const TArray<APawn*> Members = View.GetMembers(Teams[Team]);
				for (int32 Player = 0; Player < Members.Num(); ++Player)
				{
					FPodiumPlaceSeen Place;
					Place.Player.Team = Team;
					Place.Player.Player = Player;
					Place.SpawnPoint = Members[Player] ? FindSpawnPoint(SpawnPoints, Members[Player]) : INDEX_NONE;
					Result.Podium.Add(Place);
				}
			}
			return Result;
		}

		FStallSeen ReadStall(const FMatchView& View, FMatchWatcher& Watcher, EStall Stall, double SecondsWithoutProgress)
		{
			FStallSeen Seen;
			Seen.Reason = GetStallReason(Stall);
			Seen.State = View.GetStateName(View.GetState());
			Seen.Turn = View.GetTurnOf(View.GetThrower());
			Seen.Field = Watcher.SnapshotField();
			Seen.SecondsWithoutProgress = SecondsWithoutProgress;
			return Seen;
		}

		// One division of the frame count instead of a running sum of steps, so rounding does not
		// pile up over a long match: frame 90 at 60 frames per second is 1.5 s.
		FMatchClock ClockAt(uint64 Frame, int32 Fps)
		{
			FMatchClock Clock;
			Clock.Frame = Frame;
			Clock.Seconds = static_cast<double>(Frame) / static_cast<double>(Fps);
			return Clock;
		}
	}

	const char* GetDisciplineName(TolvaneContent::EMatchLevel Discipline)
	{
		for (const FDisciplineName& Entry : DisciplineNames)
		{
			if (Entry.Level == Discipline)
			{
				return Entry.Name;
			}
		}
		return "unknown";
	}

	// Compares the whole name, case included. On false, OutDiscipline keeps what the caller put
	// there.
	bool FindDiscipline(const std::string& Name, TolvaneContent::EMatchLevel& OutDiscipline)
	{
		for (const FDisciplineName& Entry : DisciplineNames)
		{
			if (Name == Entry.Name)
			{
				OutDiscipline = Entry.Level;
				return true;
			}
		}
		return false;
	}

	namespace
	{
		TUniquePtr<ITargetPolicy> MakePolicyOrFail(TolvaneContent::EMatchLevel Discipline)
		{
			TUniquePtr<ITargetPolicy> Policy = MakeTargetPolicy(Discipline);
			if (!Policy)
			{
				throw FRunError(std::string("the scripted player cannot play ") + GetDisciplineName(Discipline) + " yet");
			}
			return Policy;
		}

		// Hands out raw pointers, so the log and the report must outlive the watcher that gets
		// them.
		TArray<IMatchListener*> ListenersOf(const TUniquePtr<FMatchLog>& Log, const TUniquePtr<FMatchReport>& Report)
		{
			TArray<IMatchListener*> Listeners;
			if (Log) { Listeners.Add(Log.get()); }
			if (Report) { Listeners.Add(Report.get()); }
			return Listeners;
		}

		/** One match, from the level's opening to its podium or its stall. */
		class FMatchRun
		{
		public:
			// Initializers run in the order the members are declared. The lobby plays before the
			// recorder's length is taken, which keeps its events out of the match, while those
			// from opening the level fall after that mark and count. If a later step throws, such
			// as a discipline without a policy, the members already built are destroyed and the
			// world goes with them.
			explicit FMatchRun(const FRunOptions& InOptions)
				: Options(CheckedOptions(InOptions))
				, StepSeconds(1.0f / static_cast<float>(InOptions.Fps))
				, Lobby(VisitLobby(Options))
				, FirstRecorderEvent(TolvaneContent::FRecorder::Get().GetEvents().Num())
				, Level{OpenLevel(InOptions, Lobby)}
				, View(Level.World)
				, Player(View, MakePolicyOrFail(InOptions.Discipline), InOptions.Seed, StepSeconds)
				, Log(InOptions.Log ? MakeUnique<FMatchLog>(*InOptions.Log) : nullptr)
				, Report(InOptions.Report ? MakeUnique<FMatchReport>(*InOptions.Report) : nullptr)
				, Watcher(View, ListenersOf(Log, Report), FirstRecorderEvent)
				, Guard(InOptions.NoProgressSeconds, InOptions.TimeCapSeconds)
				, Pictures(InOptions.PicturesDir.empty() ? nullptr : MakeUnique<FMiniMapPictures>(Level.World, InOptions.PicturesDir))
			{
				// The match level holds the game instance now, so the lobby level goes as a level change takes it.
				if (Lobby)
				{
					Lobby->Leave();
				}
			}

			FRunResult Play()
			{
				const auto WallStart = std::chrono::steady_clock::now();
				if (Lobby)
				{
					Watcher.ReportLobby(Lobby->GetClock(), Lobby->GetSeen());
				}
				Watcher.Begin(ClockAt(Frame, Options.Fps), MakeStart());
				LookAtMiniMap();
				while (PlayFrame())
				{
				}
				Result.Rounds = Watcher.GetRound();
				Result.Throws = Watcher.GetThrows();
				Result.Frames = Frame;
				Result.SimulatedSeconds = ClockAt(Frame, Options.Fps).Seconds;
				// BodyFrames adds up the bodies of each frame: 4 bodies over 100 frames and 6 over
				// the next 100 make 1000, a mean of 5 over 200 frames.
				Result.MeanThrownBodies = Frame > 0 ? static_cast<double>(BodyFrames) / static_cast<double>(Frame) : 0.0;
				Result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count();
				Result.Pictures = Pictures ? Pictures->GetWritten() : 0;
				if (Options.Log)
				{
					Options.Log->flush();
				}
				return Result;
			}

		private:
			FStartSeen MakeStart() const
			{
				FStartSeen Start;
				Start.Discipline = GetDisciplineName(Options.Discipline);
				Start.Versus = Options.PlayersPerTeam;
				Start.Seed = Options.Seed;
				Start.Fps = Options.Fps;
				return Start;
			}

			/** Plays one frame; false once the match is over, finished or stalled. */
			bool PlayFrame()
			{
				// The watcher must store the field and the turn before the player's input can
				// change them. The input gets the clock of the frame's start, the watcher's
				// reports that of its end.
				Watcher.BeforeFrame();
				Player.BeforeFrame(ClockAt(Frame, Options.Fps));
				Level.World->Tick(StepSeconds);
				const FMatchClock Clock = ClockAt(++Frame, Options.Fps);
				Watcher.AfterFrame(Clock);
				BodyFrames += Watcher.GetBodiesSeen();
				LookAtMiniMap();
				if (Watcher.MadeProgress())
				{
					Guard.NoteProgress(Clock.Seconds);
				}
				// Asked before the guard, so the wait for the victory staging cannot be taken for
				// a stall.
				if (Watcher.HasReachedEndGame())
				{
					return !SettleVictory(Clock);
				}
				const EStall Stall = Guard.Check(Clock.Seconds);
				if (Stall != EStall::None)
				{
					StopStalled(Clock, Stall);
					return false;
				}
				return true;
			}

			void LookAtMiniMap()
			{
				if (Pictures)
				{
					Pictures->Look();
				}
			}

			/** True once the victory staging has had its time and the result is reported. */
			bool SettleVictory(const FMatchClock& Clock)
			{
				// A negative EndGameAt means the end has not been seen yet; the first call sets it
				// and later ones keep it. At 60 frames per second an end seen at 10.0 s is
				// reported at 11.0 s.
				EndGameAt = EndGameAt < 0.0 ? Clock.Seconds : EndGameAt;
				if (Clock.Seconds - EndGameAt < VictorySettleSeconds)
				{
					return false;
				}
				const FResultSeen Seen = ReadResult(View, Watcher);
				Watcher.ReportResult(Clock, Seen);
				Result.Outcome = ERunOutcome::Finished;
				Result.Winner = Seen.Winner;
				Result.ScoreGame[0] = Seen.ScoreGame[0];
				Result.ScoreGame[1] = Seen.ScoreGame[1];
				return true;
			}

			// Winner keeps its default of -1. The scores are copied as they stand, and a team that
			// does not exist keeps 0.
			void StopStalled(const FMatchClock& Clock, EStall Stall)
			{
				const FStallSeen Seen = ReadStall(View, Watcher, Stall, Guard.GetSecondsWithoutProgress(Clock.Seconds));
				Watcher.ReportStall(Clock, Seen);
				if (Options.StallReport)
				{
					PrintStall(*Options.StallReport, Clock, Seen);
				}
				Result.Outcome = ERunOutcome::Stalled;
				const int32 Teams = FMath::Min(View.GetTeams().Num(), NumTeams);
				for (int32 Team = 0; Team < Teams; ++Team)
				{
					Result.ScoreGame[Team] = View.GetScoreGame(Team);
				}
			}

			// Refers to the caller's options, which must outlive the run.
			const FRunOptions& Options;
			const float StepSeconds;
			TUniquePtr<FLobbyVisit> Lobby;
			const int32 FirstRecorderEvent;
			// Members are destroyed in reverse order, so the pictures, watcher, player and view
			// declared below go before the world they use.
			FLevelWorld Level;
			const FMatchView View;
			FScriptedPlayer Player;
			TUniquePtr<FMatchLog> Log;
			TUniquePtr<FMatchReport> Report;
			FMatchWatcher Watcher;
			FStallGuard Guard;
			TUniquePtr<FMiniMapPictures> Pictures;
			FRunResult Result;
			uint64 Frame = 0;
			uint64 BodyFrames = 0;
			double EndGameAt = -1.0;
		};
	}

	FRunResult RunMatch(const FRunOptions& Options)
	{
		FMatchRun Run(Options);
		return Run.Play();
	}

	std::string FormatSummary(const FRunOptions& Options, const FRunResult& Result)
	{
		// A wall time of 0 gives 0 instead of a division by zero; 600 s simulated in 4 s of wall
		// time give 150.
		const double TimesRealTime = Result.WallSeconds > 0.0 ? Result.SimulatedSeconds / Result.WallSeconds : 0.0;
		const std::string Winner = Result.Outcome == ERunOutcome::Finished ? "team " + std::to_string(Result.Winner) : std::string("none (stalled)");
		char Times[160];
		std::snprintf(Times, sizeof(Times), "%.1f s simulated, %.2f s wall, %.1fx real time", Result.SimulatedSeconds, Result.WallSeconds, TimesRealTime);
		return std::string(GetDisciplineName(Options.Discipline)) + ", " + std::to_string(Options.PlayersPerTeam) + " v " +
			std::to_string(Options.PlayersPerTeam) + ", seed " + std::to_string(Options.Seed) + ": winner " + Winner + ", score " +
			std::to_string(Result.ScoreGame[0]) + "-" + std::to_string(Result.ScoreGame[1]) + ", " + std::to_string(Result.Rounds) + " rounds, " +
			std::to_string(Result.Throws) + " throws, " + Times;
	}
}
