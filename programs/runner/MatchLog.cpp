#include "MatchLog.h"

#include <cmath>

namespace TolvaneRunner
{
	double RoundForLog(double Value, int32 Decimals)
	{
		const double Scale = std::pow(10.0, Decimals);
		const double Rounded = std::round(Value * Scale) / Scale;
		return Rounded == 0.0 ? 0.0 : Rounded;
	}

	namespace
	{
		nlohmann::ordered_json Pair(const int32 (&Values)[2])
		{
			return nlohmann::ordered_json::array({Values[0], Values[1]});
		}

		nlohmann::ordered_json Turn(const FTurnSeen& Turn, nlohmann::ordered_json Line)
		{
			Line["team"] = Turn.Team;
			Line["player"] = Turn.Player;
			return Line;
		}

		const char* ChangeName(ESoundChange Change)
		{
			switch (Change)
			{
			case ESoundChange::Start: return "start";
			case ESoundChange::Stop: return "stop";
			default: return "finish";
			}
		}

		nlohmann::ordered_json NameOrNull(const FString& Name)
		{
			return Name.IsEmpty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(*Name);
		}

		// The recorder keeps each argument as the text the content wrote; a whole number stays one.
		nlohmann::ordered_json Arguments(const TolvaneContent::FRecordedEvent& Event)
		{
			nlohmann::ordered_json Args = nlohmann::ordered_json::array();
			if (!Event.bHasArgument)
			{
				return Args;
			}
			if (Event.Argument.Contains(TEXT(".")))
			{
				Args.push_back(RoundForLog(Event.Value, LogValueDecimals));
			}
			else
			{
				Args.push_back(static_cast<int64>(Event.Value));
			}
			return Args;
		}
	}

	FMatchLog::FJson FMatchLog::Line(const FMatchClock& Clock, const char* Event)
	{
		FJson Line = FJson::object();
		Line["t"] = RoundForLog(Clock.Seconds, LogTimeDecimals);
		Line["frame"] = Clock.Frame;
		Line["ev"] = Event;
		return Line;
	}

	FMatchLog::FJson FMatchLog::Position(const FVector& Location)
	{
		return FJson::array({RoundForLog(Location.X, LogPositionDecimals), RoundForLog(Location.Y, LogPositionDecimals),
			RoundForLog(Location.Z, LogPositionDecimals)});
	}

	FMatchLog::FJson FMatchLog::Direction(const FVector& Unit)
	{
		return FJson::array({RoundForLog(Unit.X, LogDirectionDecimals), RoundForLog(Unit.Y, LogDirectionDecimals),
			RoundForLog(Unit.Z, LogDirectionDecimals)});
	}

	void FMatchLog::AddField(const FFieldSeen& Field, FJson& Line)
	{
		Line["jack"] = Field.bHasJack ? Position(Field.Jack) : FJson(nullptr);
		FJson Balls = FJson::array();
		for (const FBallSeen& Ball : Field.Balls)
		{
			FJson Entry = FJson::object();
			Entry["id"] = Ball.Id;
			Entry["team"] = Ball.Team;
			Entry["pos"] = Position(Ball.Location);
			Entry["out"] = Ball.bOut;
			Entry["stopped"] = Ball.bStopped;
			Entry["points"] = Ball.Points;
			Balls.push_back(Entry);
		}
		Line["balls"] = Balls;
	}

	void FMatchLog::Write(const FJson& Line)
	{
		Out << Line.dump() << '\n';
	}

	void FMatchLog::OnLobby(const FMatchClock& Clock, const FLobbySeen& Lobby)
	{
		FJson L = Line(Clock, "lobby");
		L["versus"] = Lobby.Versus;
		FJson Records = FJson::array();
		for (const FSkinRecordSeen& Record : Lobby.Records)
		{
			FJson Entry = Turn(Record.Player, FJson::object());
			Entry["HeadGearIndex"] = Record.HeadGearIndex;
			Entry["TopGearIndex"] = Record.TopGearIndex;
			Entry["DownGearIndex"] = Record.DownGearIndex;
			Entry["ShoesGearIndex"] = Record.ShoesGearIndex;
			Entry["BallsGearIndex"] = Record.BallsGearIndex;
			Entry["gender"] = Record.bGender;
			Records.push_back(Entry);
		}
		L["records"] = Records;
		Write(L);
	}

	void FMatchLog::OnStart(const FMatchClock& Clock, const FStartSeen& Start)
	{
		FJson L = Line(Clock, "start");
		L["discipline"] = *Start.Discipline;
		L["versus"] = Start.Versus;
		L["seed"] = Start.Seed;
		L["fps"] = Start.Fps;
		Write(L);
	}

	void FMatchLog::OnStateChange(const FMatchClock& Clock, const FStateChangeSeen& Change)
	{
		FJson L = Line(Clock, "state");
		L["from"] = *Change.From;
		L["to"] = *Change.To;
		Write(L);
	}

	void FMatchLog::OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw)
	{
		FJson L = Turn(Throw.Thrower, Line(Clock, "throw"));
		L["kind"] = Throw.bJack ? "jack" : "ball";
		L["carreau"] = Throw.bCarreau;
		L["remaining"] = Throw.Remaining;
		Write(L);
	}

	void FMatchLog::OnCount(const FMatchClock& Clock, const FCountSeen& Count)
	{
		FJson L = Line(Clock, "count");
		L["round"] = Count.Round;
		if (Count.bHasFrame)
		{
			L["origin"] = Position(Count.Origin);
			L["forward"] = Direction(Count.Forward);
			FJson Markers = FJson::object();
			for (const FMarkerSeen& Marker : Count.Markers)
			{
				Markers[*Marker.Name] = Position(Marker.Location);
			}
			L["markers"] = Markers;
		}
		AddField(Count.Field, L);
		L["scoreRound"] = Pair(Count.ScoreRound);
		L["scoreGame"] = Pair(Count.ScoreGame);
		Write(L);
	}

	void FMatchLog::OnScore(const FMatchClock& Clock, const FScoreSeen& Score)
	{
		FJson L = Line(Clock, "score");
		L["team"] = Score.Team;
		L["points"] = Score.Points;
		L["scoreGame"] = Pair(Score.ScoreGame);
		Write(L);
	}

	void FMatchLog::OnExtraBalls(const FMatchClock& Clock, const FExtraBallsSeen& Extra)
	{
		FJson L = Line(Clock, "extra");
		L["scoreGame"] = Pair(Extra.ScoreGame);
		Write(L);
	}

	void FMatchLog::OnTurn(const FMatchClock& Clock, const FTurnSeen& Turn)
	{
		Write(TolvaneRunner::Turn(Turn, Line(Clock, "turn")));
	}

	void FMatchLog::OnDesignerEvent(const FMatchClock& Clock, const TolvaneContent::FRecordedEvent& Event)
	{
		FJson L = Line(Clock, "event");
		L["on"] = *Event.ClassName;
		L["name"] = *Event.EventName;
		L["args"] = Arguments(Event);
		Write(L);
	}

	void FMatchLog::OnSound(const FMatchClock& Clock, const FSoundSeen& Sound)
	{
		FJson L = Line(Clock, "sound");
		L["what"] = ChangeName(Sound.Change);
		L["id"] = Sound.Id;
		L["on"] = NameOrNull(Sound.On);
		L["emitter"] = NameOrNull(Sound.Emitter);
		L["sound"] = *Sound.Sound;
		if (Sound.Change == ESoundChange::Start)
		{
			L["pos"] = Position(Sound.Location);
			L["looping"] = Sound.bLooping;
			L["length"] = RoundForLog(Sound.Length, LogTimeDecimals);
		}
		else
		{
			L["played"] = RoundForLog(Sound.Played, LogTimeDecimals);
		}
		Write(L);
	}

	void FMatchLog::OnResult(const FMatchClock& Clock, const FResultSeen& Result)
	{
		FJson L = Line(Clock, "result");
		L["winner"] = Result.Winner;
		L["scoreGame"] = Pair(Result.ScoreGame);
		L["rounds"] = Result.Rounds;
		L["throws"] = Result.Throws;
		FJson Podium = FJson::array();
		for (const FPodiumPlaceSeen& Place : Result.Podium)
		{
			FJson Entry = Turn(Place.Player, FJson::object());
			Entry["spawnPoint"] = Place.SpawnPoint;
			Podium.push_back(Entry);
		}
		L["podium"] = Podium;
		Write(L);
	}

	void FMatchLog::OnStall(const FMatchClock& Clock, const FStallSeen& Stall)
	{
		FJson L = Line(Clock, "stall");
		L["reason"] = *Stall.Reason;
		L["secondsWithoutProgress"] = RoundForLog(Stall.SecondsWithoutProgress, LogTimeDecimals);
		L["state"] = *Stall.State;
		L["turn"] = Turn(Stall.Turn, FJson::object());
		AddField(Stall.Field, L);
		Write(L);
		Out.flush();
	}
}
