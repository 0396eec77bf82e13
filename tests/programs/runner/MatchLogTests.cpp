// The log's lines as a reader gets them: one JSON object per line, the field names the log promises, numbers at a
// fixed precision so the same run always prints the same bytes.
#include "programs/runner/RunnerTestSupport.h"

#include "MatchLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace TolvaneRunner;

namespace
{
	FMatchClock At(uint64 Frame, double Seconds)
	{
		FMatchClock Clock;
		Clock.Frame = Frame;
		Clock.Seconds = Seconds;
		return Clock;
	}

	FBallSeen Ball(int32 Id, int32 Team, const FVector& Where, bool bOut, bool bStopped, int32 Points)
	{
		FBallSeen Seen;
		Seen.Id = Id;
		Seen.Team = Team;
		Seen.Location = Where;
		Seen.bOut = bOut;
		Seen.bStopped = bStopped;
		Seen.Points = Points;
		return Seen;
	}

	FTurnSeen Turn(int32 Team, int32 Player)
	{
		FTurnSeen Seen;
		Seen.Team = Team;
		Seen.Player = Player;
		return Seen;
	}

	TolvaneContent::FRecordedEvent Event(const TCHAR* On, const TCHAR* Name, const TCHAR* Argument, double Value)
	{
		TolvaneContent::FRecordedEvent Seen;
		Seen.ClassName = On;
		Seen.EventName = Name;
		Seen.Argument = Argument;
		Seen.bHasArgument = Argument[0] != '\0';
		Seen.Value = Value;
		return Seen;
	}

	std::string Written(const std::function<void(FMatchLog&)>& Report)
	{
		std::ostringstream Out;
		FMatchLog Log(Out);
		Report(Log);
		return Out.str();
	}
}

TEST(MatchLog, EachKindOfLineCarriesItsFieldsInOrder)
{
	FStartSeen Start;
	Start.Discipline = TEXT("petanque");
	Start.Versus = 2;
	Start.Seed = 7;
	Start.Fps = 60;

	FStateChangeSeen Change;
	Change.From = TEXT("Calcul");
	Change.To = TEXT("IsPlaying");

	FThrowSeen Throw;
	Throw.Thrower = Turn(1, 0);
	Throw.bCarreau = true;
	Throw.Remaining = 2;

	FCountSeen Count;
	Count.Round = 3;
	Count.Field.bHasJack = true;
	Count.Field.Jack = FVector(120.0, -3.5, 4.25);
	Count.Field.Balls.Add(Ball(4, 0, FVector(130.125, 0.0, 4.0), false, true, 1));
	Count.Field.Balls.Add(Ball(5, 1, FVector(900.0, 260.0, -300.0), true, false, 0));
	Count.ScoreRound[0] = 1;
	Count.ScoreGame[0] = 6;
	Count.ScoreGame[1] = 9;

	FCountSeen End;
	End.Round = 2;
	End.bHasFrame = true;
	End.Origin = FVector(-700.0, 0.0, 100.0);
	End.Forward = FVector(0.99984769515, 0.01745240644, 0.0);
	FMarkerSeen Marker;
	Marker.Name = TEXT("Front1Point");
	Marker.Location = FVector(2000.0, 0.0, 0.0);
	End.Markers.Add(Marker);
	Marker.Name = TEXT("BackEnd");
	Marker.Location = FVector(3000.0, 0.0, 0.0);
	End.Markers.Add(Marker);
	End.Field.Balls.Add(Ball(7, 1, FVector(2480.0, 12.5, 14.0), false, true, 5));
	End.ScoreRound[1] = 5;
	End.ScoreGame[1] = 5;

	FScoreSeen Score;
	Score.Team = 1;
	Score.Points = 40;
	Score.ScoreGame[0] = 30;
	Score.ScoreGame[1] = 70;

	FExtraBallsSeen Extra;
	Extra.ScoreGame[0] = 90;
	Extra.ScoreGame[1] = 90;

	FResultSeen Result;
	Result.Winner = 1;
	Result.ScoreGame[0] = 8;
	Result.ScoreGame[1] = 13;
	Result.Rounds = 11;
	Result.Throws = 80;
	FPodiumPlaceSeen Place;
	Place.Player = Turn(1, 0);
	Place.SpawnPoint = 6;
	Result.Podium.Add(Place);
	Place.Player = Turn(0, 0);
	Place.SpawnPoint = 9;
	Result.Podium.Add(Place);

	FLobbySeen Lobby;
	Lobby.Versus = 1;
	FSkinRecordSeen Record;
	Record.Player = Turn(0, 0);
	Record.HeadGearIndex = 4;
	Record.TopGearIndex = 1;
	Record.DownGearIndex = 5;
	Record.ShoesGearIndex = 3;
	Record.BallsGearIndex = 7;
	Record.bGender = true;
	Lobby.Records.Add(Record);
	Lobby.Records.Add(FSkinRecordSeen());
	Lobby.Records.Last().Player = Turn(1, 0);

	FSoundSeen SoundStart;
	SoundStart.Id = 3;
	SoundStart.On = TEXT("BP_Ball_C");
	SoundStart.Emitter = TEXT("VoiceEmitter");
	SoundStart.Sound = TEXT("VO_Carreau");
	SoundStart.Location = FVector(-669.061, 35.6049, 100.0);
	SoundStart.Length = 1.2;
	SoundStart.Played = 9.0;
	FSoundSeen SoundFinish = SoundStart;
	SoundFinish.Change = ESoundChange::Finish;
	SoundFinish.Played = 1.2000001;
	FSoundSeen LoopStop;
	LoopStop.Id = 4;
	LoopStop.Change = ESoundChange::Stop;
	LoopStop.Sound = TEXT("SFX_VictoryCrowd");
	LoopStop.bLooping = true;
	LoopStop.Length = 6.0;
	LoopStop.Played = 2.5;

	FStallSeen Stall;
	Stall.Reason = TEXT("no progress");
	Stall.State = TEXT("IsPlaying");
	Stall.Turn = Turn(0, 1);
	Stall.SecondsWithoutProgress = 120.0;

	struct FCase
	{
		const char* Kind;
		std::function<void(FMatchLog&)> Report;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"lobby", [&](FMatchLog& L) { L.OnLobby(At(763, 12.7166), Lobby); },
			R"({"t":12.717,"frame":763,"ev":"lobby","versus":1,"records":[)"
			R"({"team":0,"player":0,"HeadGearIndex":4,"TopGearIndex":1,"DownGearIndex":5,"ShoesGearIndex":3,"BallsGearIndex":7,"gender":true},)"
			R"({"team":1,"player":0,"HeadGearIndex":0,"TopGearIndex":0,"DownGearIndex":0,"ShoesGearIndex":0,"BallsGearIndex":0,"gender":false}]})"},
		{"sound start", [&](FMatchLog& L) { L.OnSound(At(323, 5.383), SoundStart); },
			R"({"t":5.383,"frame":323,"ev":"sound","what":"start","id":3,"on":"BP_Ball_C","emitter":"VoiceEmitter","sound":"VO_Carreau",)"
			R"("pos":[-669.06,35.6,100.0],"looping":false,"length":1.2})"},
		{"sound finish", [&](FMatchLog& L) { L.OnSound(At(395, 6.583), SoundFinish); },
			R"({"t":6.583,"frame":395,"ev":"sound","what":"finish","id":3,"on":"BP_Ball_C","emitter":"VoiceEmitter","sound":"VO_Carreau","played":1.2})"},
		{"sound stop without an emitter", [&](FMatchLog& L) { L.OnSound(At(400, 6.667), LoopStop); },
			R"({"t":6.667,"frame":400,"ev":"sound","what":"stop","id":4,"on":null,"emitter":null,"sound":"SFX_VictoryCrowd","played":2.5})"},
		{"start", [&](FMatchLog& L) { L.OnStart(At(0, 0.0), Start); },
			R"({"t":0.0,"frame":0,"ev":"start","discipline":"petanque","versus":2,"seed":7,"fps":60})"},
		{"state", [&](FMatchLog& L) { L.OnStateChange(At(90, 1.5), Change); }, R"({"t":1.5,"frame":90,"ev":"state","from":"Calcul","to":"IsPlaying"})"},
		{"throw", [&](FMatchLog& L) { L.OnThrow(At(100, 100.0 / 60.0), Throw); },
			R"({"t":1.667,"frame":100,"ev":"throw","team":1,"player":0,"kind":"ball","carreau":true,"remaining":2})"},
		{"count", [&](FMatchLog& L) { L.OnCount(At(6000, 100.0), Count); },
			R"({"t":100.0,"frame":6000,"ev":"count","round":3,"jack":[120.0,-3.5,4.25],"balls":[)"
			R"({"id":4,"team":0,"pos":[130.13,0.0,4.0],"out":false,"stopped":true,"points":1},)"
			R"({"id":5,"team":1,"pos":[900.0,260.0,-300.0],"out":true,"stopped":false,"points":0}],"scoreRound":[1,0],"scoreGame":[6,9]})"},
		{"curling count", [&](FMatchLog& L) { L.OnCount(At(60, 1.0), End); },
			R"({"t":1.0,"frame":60,"ev":"count","round":2,"origin":[-700.0,0.0,100.0],"forward":[0.999848,0.017452,0.0],)"
			R"("markers":{"Front1Point":[2000.0,0.0,0.0],"BackEnd":[3000.0,0.0,0.0]},"jack":null,"balls":[)"
			R"({"id":7,"team":1,"pos":[2480.0,12.5,14.0],"out":false,"stopped":true,"points":5}],"scoreRound":[0,5],"scoreGame":[0,5]})"},
		{"score", [&](FMatchLog& L) { L.OnScore(At(61, 1.017), Score); }, R"({"t":1.017,"frame":61,"ev":"score","team":1,"points":40,"scoreGame":[30,70]})"},
		{"extra", [&](FMatchLog& L) { L.OnExtraBalls(At(62, 1.033), Extra); }, R"({"t":1.033,"frame":62,"ev":"extra","scoreGame":[90,90]})"},
		{"turn", [&](FMatchLog& L) { L.OnTurn(At(7, 0.117), Turn(0, 2)); }, R"({"t":0.117,"frame":7,"ev":"turn","team":0,"player":2})"},
		{"event with an index", [&](FMatchLog& L) { L.OnDesignerEvent(At(8, 0.2), Event(TEXT("BP_Ball_C"), TEXT("PlayAnimScore"), TEXT("0"), 0.0)); },
			R"({"t":0.2,"frame":8,"ev":"event","on":"BP_Ball_C","name":"PlayAnimScore","args":[0]})"},
		{"event with a value", [&](FMatchLog& L) { L.OnDesignerEvent(At(8, 0.2), Event(TEXT("BP_CustomGameInstance_C"), TEXT("SetSkeeballMapOpacity"), TEXT("0.2500"), 0.25)); },
			R"({"t":0.2,"frame":8,"ev":"event","on":"BP_CustomGameInstance_C","name":"SetSkeeballMapOpacity","args":[0.25]})"},
		{"event without arguments", [&](FMatchLog& L) { L.OnDesignerEvent(At(8, 0.2), Event(TEXT("BP_CustomGameInstance_C"), TEXT("UpdateBallHUD"), TEXT(""), 0.0)); },
			R"({"t":0.2,"frame":8,"ev":"event","on":"BP_CustomGameInstance_C","name":"UpdateBallHUD","args":[]})"},
		{"result", [&](FMatchLog& L) { L.OnResult(At(9000, 150.0), Result); },
			R"({"t":150.0,"frame":9000,"ev":"result","winner":1,"scoreGame":[8,13],"rounds":11,"throws":80,)"
			R"("podium":[{"team":1,"player":0,"spawnPoint":6},{"team":0,"player":0,"spawnPoint":9}]})"},
		{"stall", [&](FMatchLog& L) { L.OnStall(At(7200, 120.0), Stall); },
			R"({"t":120.0,"frame":7200,"ev":"stall","reason":"no progress","secondsWithoutProgress":120.0,"state":"IsPlaying",)"
			R"("turn":{"team":0,"player":1},"jack":null,"balls":[]})"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Written(Case.Report), std::string(Case.Expected) + "\n") << Case.Kind;
	}
}

TEST(MatchLog, NumbersAreRoundedToTheirPrecisionAndNeverPrintANegativeZero)
{
	struct FCase
	{
		double Value;
		int32 Decimals;
		double Expected;
	};
	const FCase Cases[] = {
		{1.0 / 3.0, 2, 0.33},
		{-0.004, 2, 0.0},
		{-0.006, 2, -0.01},
		{2.675000001, 2, 2.68},
		{59.9999, 3, 60.0},
	};
	for (const FCase& Case : Cases)
	{
		const double Rounded = RoundForLog(Case.Value, Case.Decimals);
		EXPECT_EQ(Rounded, Case.Expected) << Case.Value;
		EXPECT_FALSE(std::signbit(Rounded) && Rounded == 0.0) << Case.Value;
	}
	FStallSeen Stall;
	Stall.Field.Balls.Add(Ball(1, 0, FVector(-0.001, 1e-9, -0.0), false, true, 0));
	const std::string Line = Written([&](FMatchLog& L) { L.OnStall(At(1, -0.0001), Stall); });
	EXPECT_EQ(Line.find("-0"), std::string::npos) << Line;
}
