#include "MatchReport.h"

#include <cstdio>
#include <string>

namespace TolvaneRunner
{
	namespace
	{
		std::string Format(const char* Pattern, double A, double B = 0.0, double C = 0.0)
		{
			char Buffer[128];
			std::snprintf(Buffer, sizeof(Buffer), Pattern, A, B, C);
			return Buffer;
		}

		std::string Where(const FVector& Location)
		{
			return Format("(%.1f, %.1f, %.1f)", Location.X, Location.Y, Location.Z);
		}

		std::string Who(const FTurnSeen& Turn)
		{
			return "team " + std::to_string(Turn.Team) + " player " + std::to_string(Turn.Player);
		}

		std::string Score(const int32 (&Values)[2])
		{
			return std::to_string(Values[0]) + "-" + std::to_string(Values[1]);
		}

		void PrintField(std::ostream& Out, const FFieldSeen& Field, const char* Indent)
		{
			Out << Indent << "jack: " << (Field.bHasJack ? Where(Field.Jack) : std::string("none")) << '\n';
			for (const FBallSeen& Ball : Field.Balls)
			{
				Out << Indent << "ball " << Ball.Id << " of team " << Ball.Team << " at " << Where(Ball.Location);
				if (Field.bHasJack)
				{
					Out << Format(", %.1f from the jack", FVector::Dist(Ball.Location, Field.Jack));
				}
				Out << (Ball.bOut ? ", out" : "") << (Ball.bStopped ? ", at rest" : ", moving");
				if (Ball.Points > 0)
				{
					Out << ", " << Ball.Points << (Ball.Points == 1 ? " point" : " points");
				}
				Out << '\n';
			}
		}
	}

	std::ostream& FMatchReport::Stamp(const FMatchClock& Clock)
	{
		return Out << Format("  [%8.2f s] ", Clock.Seconds);
	}

	void FMatchReport::OnLobby(const FMatchClock& Clock, const FLobbySeen& Lobby)
	{
		Out << "Skin lobby, " << Lobby.Versus << " against " << Lobby.Versus << Format(": confirmed after %.2f s\n", Clock.Seconds);
		for (const FSkinRecordSeen& Record : Lobby.Records)
		{
			Out << "  " << Who(Record.Player) << " wears head " << Record.HeadGearIndex << ", top " << Record.TopGearIndex << ", down "
				<< Record.DownGearIndex << ", shoes " << Record.ShoesGearIndex << ", balls " << Record.BallsGearIndex << ", gender "
				<< (Record.bGender ? 1 : 0) << '\n';
		}
	}

	void FMatchReport::OnStart(const FMatchClock& Clock, const FStartSeen& Start)
	{
		Out << *Start.Discipline << ", " << Start.Versus << " against " << Start.Versus << ", seed " << Start.Seed << ", " << Start.Fps
			<< " frames per second\n";
	}

	void FMatchReport::OnRoundStart(const FMatchClock& Clock, int32 Round)
	{
		Out << "Round " << Round << '\n';
	}

	void FMatchReport::OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw)
	{
		Stamp(Clock) << Who(Throw.Thrower) << (Throw.bJack ? " throws the jack" : " throws a ball") << (Throw.bCarreau ? " for a carreau" : "")
					 << ", " << Throw.Remaining << " left\n";
	}

	void FMatchReport::OnCount(const FMatchClock& Clock, const FCountSeen& Count)
	{
		Stamp(Clock) << "count of round " << Count.Round << ": " << Score(Count.ScoreRound) << " this round, " << Score(Count.ScoreGame)
					 << " in the game\n";
		if (Count.bHasFrame)
		{
			Out << "      counted from " << Where(Count.Origin) << Format(" facing (%.3f, %.3f)", Count.Forward.X, Count.Forward.Y) << '\n';
		}
		PrintField(Out, Count.Field, "      ");
	}

	void FMatchReport::OnScore(const FMatchClock& Clock, const FScoreSeen& Seen)
	{
		Stamp(Clock) << "team " << Seen.Team << " scores " << Seen.Points << ": " << Score(Seen.ScoreGame) << '\n';
	}

	void FMatchReport::OnExtraBalls(const FMatchClock& Clock, const FExtraBallsSeen& Extra)
	{
		Stamp(Clock) << "level at " << Score(Extra.ScoreGame) << ": one more ball each\n";
	}

	void FMatchReport::OnResult(const FMatchClock& Clock, const FResultSeen& Result)
	{
		Out << "Winner: team " << Result.Winner << ", " << Score(Result.ScoreGame) << " after " << Result.Rounds << " rounds and " << Result.Throws
			<< " throws\nPodium:\n";
		for (const FPodiumPlaceSeen& Place : Result.Podium)
		{
			Out << "  " << Who(Place.Player) << " on spawn point " << Place.SpawnPoint << '\n';
		}
	}

	void PrintStall(std::ostream& Out, const FMatchClock& Clock, const FStallSeen& Stall)
	{
		Out << "Stall (" << *Stall.Reason << ") at " << Format("%.2f s", Clock.Seconds) << ", frame " << Clock.Frame
			<< Format(", %.2f s without a state change or a throw\n", Stall.SecondsWithoutProgress);
		Out << "  state: " << *Stall.State << '\n';
		Out << "  turn: " << (Stall.Turn.Team < 0 ? std::string("nobody holds the controller") : Who(Stall.Turn)) << '\n';
		PrintField(Out, Stall.Field, "  ");
	}
}
