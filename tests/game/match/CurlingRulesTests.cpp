// The curling rules on a real level: the count by bands in the thrower's frame, the turn order, the end of an end,
// the tie break and the podium.
#include "game/PlayfieldTestSupport.h"

#include "match/GM_Curling.h"

#include <limits>
#include <string>
#include <vector>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	constexpr double StoneHeight = 14.0;

	class FCurling : public FPlayfield
	{
	public:
		explicit FCurling(int32 VersusMode = 0) : FPlayfield(EMatchLevel::Curling, Options(VersusMode)) {}

		static TolvaneContent::FLevelOptions Options(int32 VersusMode)
		{
			TolvaneContent::FLevelOptions Level;
			Level.VersusMode = VersusMode;
			return Level;
		}

		AGM_Curling* Rules() const { return Cast<AGM_Curling>(GameMode()); }
		UTeam* Team(int32 Index) const { return GameMode()->teamManager->teams[Index]; }

		/** Where the current thrower stands, and which way it faces, at yaw Yaw. */
		FVector Origin() const { return CurrentPlayer()->GetActorLocation(); }

		void TurnThrower(double Yaw) { CurrentPlayer()->SetActorRotation(FRotator(0.0, Yaw, 0.0)); }

		/** The six zone markers at these distances from the thrower along Direction. */
		void LayMarkers(const std::vector<double>& Distances, const FVector& Direction)
		{
			FVector* Markers[] = {&Rules()->Front1Point, &Rules()->Front2Points, &Rules()->FivePoints, &Rules()->Back2Points, &Rules()->Back1Point, &Rules()->BackEnd};
			for (int32 Index = 0; Index < 6; ++Index) { *Markers[Index] = Origin() + Direction * Distances[Index]; }
		}

		/** A stone of a team lying at Where; one that is not stopped keeps reading a small velocity. */
		ABall* LayStone(const FVector& Where, bool bTeam, bool bOut = false, bool bStopped = true)
		{
			ABall* Stone = SpawnBall(Where);
			MeshOf(Stone)->SetSimulatePhysics(false);
			MeshOf(Stone)->ComponentVelocity = bStopped ? FVector::ZeroVector : FVector(5.0, 0.0, 0.0);
			Stone->teamBall = bTeam;
			Stone->Out = bOut;
			Stone->isStoped = bStopped;
			return Stone;
		}

		void EmptyHands()
		{
			for (UTeam* T : GameMode()->teamManager->teams)
			{
				for (APetanqueCharacter* Member : T->nbPlayerByTeam) { Member->remainingBAll = 0; }
			}
		}

		/** The camera director as the curling minimap caches it when the level is set up. */
		void CacheDirector() { GameInstance()->cameraSys = Director(); }
	};

	const FVector Ahead(1.0, 0.0, 0.0);
	const std::vector<double> EvenMarkers = {100.0, 200.0, 300.0, 400.0, 500.0, 600.0};
}

TEST(CurlingCount, EachStoneScoresForItsOwnTeamByTheBandItLiesStrictlyIn)
{
	struct FStone { double Distance; double Sideways; bool bTeam; bool bOut; int32 Animation; };
	struct FRow { const char* Case; std::vector<double> Markers; std::vector<FStone> Stones; int32 Score0; int32 Score1; };
	const FRow Rows[] = {
		{"one stone in each band, both teams", EvenMarkers,
			{{150.0, 0.0, false, false, 0}, {250.0, 40.0, true, false, 1}, {350.0, -90.0, false, false, 3}, {450.0, 0.0, true, false, 1}, {550.0, 10.0, false, false, 0}},
			7, 4},
		{"before, on and beyond the markers", EvenMarkers,
			{{50.0, 0.0, false, false, -1}, {100.0, 0.0, true, false, -1}, {200.0, 0.0, false, false, -1}, {300.0, 0.0, true, false, -1},
				{600.0, 0.0, false, false, -1}, {650.0, 0.0, true, false, -1}},
			0, 0},
		{"a stone that left the sheet lies in no band", EvenMarkers, {{350.0, 0.0, false, true, -1}, {350.0, 30.0, true, false, 3}}, 0, 5},
		// The first band in table order that encloses the stone wins; a band turned inside out encloses nothing.
		{"markers out of order", {100.0, 300.0, 200.0, 400.0, 500.0, 600.0}, {{250.0, 0.0, false, false, 0}, {350.0, 0.0, true, false, 3}}, 1, 5},
		// The thresholds are single-precision: 100.1 rounds down, so a stone on that marker lies just inside.
		{"on a marker a float cannot hold", {100.1, 200.0, 300.0, 400.0, 500.0, 600.0}, {{100.1, 0.0, false, false, 0}}, 1, 0},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FCurling Field;
		Field.EmptyHands();
		Field.Team(0)->scoreGame = 4;
		Field.Team(1)->scoreGame = 6;
		Field.TurnThrower(0.0);
		Field.LayMarkers(Row.Markers, Ahead);
		TArray<ABall*> Stones;
		for (const FStone& Stone : Row.Stones)
		{
			const FVector Where(Field.Origin().X + Stone.Distance, Stone.Sideways, StoneHeight);
			Stones.Add(Field.LayStone(Where, Stone.bTeam, Stone.bOut));
		}
		Field.GameMode()->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(ShowingMap));
		EXPECT_TRUE(Field.GameMode()->roundScored);
		EXPECT_EQ(Field.Team(0)->scoreRound, Row.Score0);
		EXPECT_EQ(Field.Team(1)->scoreRound, Row.Score1);
		EXPECT_EQ(Field.Team(0)->scoreGame, 4 + Row.Score0);
		EXPECT_EQ(Field.Team(1)->scoreGame, 6 + Row.Score1);
		for (int32 Index = 0; Index < Stones.Num(); ++Index)
		{
			const int32 Animation = Row.Stones[Index].Animation;
			EXPECT_EQ(Field.EventArgs(Stones[Index], TEXT("PlayAnimScore")), Animation < 0 ? TArray<int32>() : TArray<int32>({Animation})) << "stone " << Index;
		}
		EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("UpdateBallHUD")), 1);
	}
}

TEST(CurlingCount, AGameScoreAtTheEndOfTheRangeStaysThere)
{
	// Designer content may set a score to anything; the end's points are added without overflowing.
	FCurling Field;
	Field.EmptyHands();
	Field.Team(0)->scoreGame = std::numeric_limits<int32>::max();
	Field.TurnThrower(0.0);
	Field.LayMarkers(EvenMarkers, Ahead);
	Field.LayStone(FVector(Field.Origin().X + 350.0, 0.0, StoneHeight), false);
	Field.GameMode()->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Field.Team(0)->scoreRound, 5);
	EXPECT_EQ(Field.Team(0)->scoreGame, std::numeric_limits<int32>::max());
}

TEST(CurlingCount, TheBandsAreMeasuredAlongTheWayTheLastThrowerFacesAtTheCount)
{
	struct FRow { double Yaw; int32 Points; };
	// The markers and the stone lie to the thrower's left.
	const FRow Rows[] = {{90.0, 5}, {0.0, 0}, {-90.0, 0}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("yaw " + std::to_string(Row.Yaw));
		FCurling Field;
		Field.EmptyHands();
		const FVector Left(0.0, 1.0, 0.0);
		Field.LayMarkers(EvenMarkers, Left);
		Field.LayStone(Field.Origin() + Left * 350.0 + FVector(0.0, 0.0, StoneHeight - Field.Origin().Z), false);
		Field.TurnThrower(Row.Yaw);
		Field.GameMode()->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Field.Team(0)->scoreRound, Row.Points);
	}
}

TEST(CurlingCount, TheEndIsScoredOnceOnTheFirstTickOnWhichEveryStoneOnTheSheetRests)
{
	FCurling Field;
	Field.EmptyHands();
	Field.TurnThrower(0.0);
	Field.LayMarkers(EvenMarkers, Ahead);
	const double X = Field.Origin().X;
	ABall* Resting = Field.LayStone(FVector(X + 350.0, 0.0, StoneHeight), false);
	ABall* Sliding = Field.LayStone(FVector(X + 150.0, 0.0, StoneHeight), true, false, false);
	// Gone off the sheet and still falling: it holds nothing up.
	ABall* Falling = Field.LayStone(FVector(X + 450.0, 0.0, StoneHeight), true, true, false);
	ACommonGameMode* Rules = Field.GameMode();
	Rules->state = Calcul;
	Field.Tick(3);
	EXPECT_EQ(Rules->state, static_cast<int32>(Calcul));
	EXPECT_EQ(Field.Team(0)->scoreRound + Field.Team(1)->scoreRound, 0);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("PlayAnimScore")), 0);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("UpdateBallHUD")), 3) << "the sheet is gathered again on every tick";

	// The sliding stone stops and reports its rest; the next evaluation scores the end.
	MeshOf(Sliding)->ComponentVelocity = FVector::ZeroVector;
	ASSERT_TRUE(Field.TickUntil([&] { return Rules->state != Calcul; }, 3));
	EXPECT_EQ(Rules->state, static_cast<int32>(ShowingMap));
	Field.Tick(2);
	EXPECT_EQ(Field.Team(0)->scoreGame, 5);
	EXPECT_EQ(Field.Team(1)->scoreGame, 1);
	EXPECT_EQ(Field.EventArgs(Resting, TEXT("PlayAnimScore")), TArray<int32>({3}));
	EXPECT_EQ(Field.EventArgs(Sliding, TEXT("PlayAnimScore")), TArray<int32>({0}));
	EXPECT_TRUE(Field.EventArgs(Falling, TEXT("PlayAnimScore")).IsEmpty());
}

TEST(CurlingTurns, TheTurnPassesWhileAStoneLiesOnTheSheetAndATeamWithoutStonesPasses)
{
	FCurling Field(1);
	ACommonGameMode* Rules = Field.GameMode();
	Field.CacheDirector();
	APetanqueCharacter* First = Field.CurrentPlayer();

	// The only stone left the sheet: the same player throws again.
	PlayfieldTest::Set(First, TEXT("canShoot"), false);
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
	EXPECT_EQ(Field.CurrentPlayer(), First);
	EXPECT_FALSE(Rules->teamTurn);
	EXPECT_TRUE(PlayfieldTest::Get<bool>(First, TEXT("canShoot")));
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), Field.SlotCamera(TEXT("PlayerCamera")));

	// A stone on the sheet: team 1 throws, whoever's stone it is.
	ABall* OnSheet = Field.LayStone(FVector(1000.0, 0.0, StoneHeight), true);
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_TRUE(Rules->teamTurn);
	APetanqueCharacter* Second = Field.CurrentPlayer();
	EXPECT_EQ(Second->teamIndex, 1);
	EXPECT_EQ(Field.Controller()->GetPawn(), Second);

	// Back to team 0, its next member.
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_FALSE(Rules->teamTurn);
	EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 0);
	EXPECT_NE(Field.CurrentPlayer(), First);

	// The only stone left the sheet, but its thrower has none left: the turn passes all the same.
	Field.CurrentPlayer()->remainingBAll = 0;
	OnSheet->Destroy();
	Field.Tick();
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_TRUE(Rules->teamTurn);
	EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 1);

	// Team 1 has thrown everything: team 0 throws on.
	Field.LayStone(FVector(1200.0, 0.0, StoneHeight), false);
	for (APetanqueCharacter* Member : Field.Team(1)->nbPlayerByTeam) { Member->remainingBAll = 0; }
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_FALSE(Rules->teamTurn);
	EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 0);
	EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
}

TEST(CurlingTurns, AThrowerWithoutStonesIsPassedOverOnceNotUntilOneWithStonesIsFound)
{
	FCurling Field(2);
	ACommonGameMode* Rules = Field.GameMode();
	UTeam* Other = Field.Team(1);
	// Team 1's next two members have thrown everything; the one now playing has not.
	Other->nbPlayerByTeam[1]->remainingBAll = 0;
	Other->nbPlayerByTeam[2]->remainingBAll = 0;
	Field.LayStone(FVector(1000.0, 0.0, StoneHeight), false);
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_TRUE(Rules->teamTurn);
	EXPECT_EQ(Other->playingPlayer, 2);
	EXPECT_EQ(Field.Controller()->GetPawn(), Other->nbPlayerByTeam[2]);
}

TEST(CurlingShow, TheShowCutsToTheShowingCameraAndClearsTheSheetAfterFiveSeconds)
{
	FCurling Field;
	Field.CacheDirector();
	Field.EmptyHands();
	const TWeakObjectPtr<ABall> Home(Field.LayStone(FVector(2500.0, 0.0, StoneHeight), false));
	const TWeakObjectPtr<ABall> Gone(Field.LayStone(FVector(3300.0, 0.0, StoneHeight), true, true));
	ACommonGameMode* Rules = Field.GameMode();
	Rules->state = Calcul;
	Field.Tick(2);
	ASSERT_EQ(Rules->state, static_cast<int32>(ShowingMap));
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.SlotCamera(TEXT("ShowingCam")));
	EXPECT_FALSE(Field.Camera()->IsBlending());

	// A stone coming to rest during the show does not count the end again.
	const TWeakObjectPtr<ABall> Late(Field.SpawnBall(FVector(1500.0, 0.0, StoneHeight)));
	MeshOf(Late.Get())->SetSimulatePhysics(false);
	Field.Tick(4 * 60);
	EXPECT_EQ(Rules->state, static_cast<int32>(ShowingMap));
	ASSERT_TRUE(Field.TickUntil([&] { return Rules->state != ShowingMap; }, 90));
	EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
	EXPECT_FALSE(Home.IsValid());
	EXPECT_FALSE(Gone.IsValid());
	EXPECT_TRUE(Late.IsValid()) << "only the stones of the count";
	EXPECT_FLOAT_EQ(Rules->showTimer, 0.0f);
}

TEST(CurlingEnds, TheHigherScoreWinsFromThirteenEqualScoresThereGiveOneMoreStoneEach)
{
	enum class EOutcome { Team0, Team1, NewEnd, TieBreak };
	struct FRow { int32 VersusMode; int32 Score0; int32 Score1; EOutcome Outcome; int32 Stones; };
	const FRow Rows[] = {
		{0, 13, 12, EOutcome::Team0, 0},
		{0, 13, 15, EOutcome::Team1, 0},
		{0, 11, 14, EOutcome::Team1, 0},
		{0, 12, 12, EOutcome::NewEnd, 3},
		{2, 12, 9, EOutcome::NewEnd, 2},
		{0, 13, 13, EOutcome::TieBreak, 1},
		{2, 15, 15, EOutcome::TieBreak, 1},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::to_string(Row.Score0) + " to " + std::to_string(Row.Score1) + ", versus " + std::to_string(Row.VersusMode));
		FCurling Field(Row.VersusMode);
		ACommonGameMode* Rules = Field.GameMode();
		Field.EmptyHands();
		Field.Team(0)->scoreGame = Row.Score0;
		Field.Team(1)->scoreGame = Row.Score1;
		Field.Team(0)->scoreRound = 3;
		Field.Team(1)->scoreRound = 2;
		Rules->teamTurn = true;
		Field.Tick();
		APetanqueCharacter* LastThrower = Field.CurrentPlayer();
		for (int32 T = 0; T < 2; ++T)
		{
			for (APetanqueCharacter* Member : Field.Team(T)->nbPlayerByTeam) { PlayfieldTest::Set(Member, TEXT("canShoot"), false); }
		}
		Rules->state = EndRound;
		Field.Tick();
		const TolvaneContent::FRecorder& Recorder = TolvaneContent::FRecorder::Get();
		EXPECT_EQ(Recorder.Count(TEXT("SetScoreHUD")), 1) << "after every tick of the close of an end";
		if (Row.Outcome == EOutcome::Team0 || Row.Outcome == EOutcome::Team1)
		{
			EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
			EXPECT_EQ(Rules->teamVictory, Row.Outcome == EOutcome::Team1);
			continue;
		}
		if (Row.Outcome == EOutcome::NewEnd)
		{
			EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
			Field.Tick(static_cast<int32>(2.4f * 60.0f));
			EXPECT_EQ(Rules->state, static_cast<int32>(EndRound)) << "the wait lasts 2.5 s";
			ASSERT_TRUE(Field.TickUntil([&] { return Rules->state != EndRound; }, 30));
			EXPECT_EQ(Recorder.Count(TEXT("ResetBallHUD")), 0);
		}
		else
		{
			EXPECT_EQ(Recorder.Count(TEXT("ResetBallHUD")), 1);
		}
		EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
		EXPECT_FLOAT_EQ(Rules->endRoundTimer, 0.0f);
		EXPECT_EQ(Field.Team(0)->scoreRound, 0);
		EXPECT_EQ(Field.Team(1)->scoreRound, 0);
		EXPECT_EQ(Field.Team(0)->scoreGame, Row.Score0);
		EXPECT_TRUE(Rules->teamTurn) << "the sheet is empty: whoever threw last throws first";
		EXPECT_EQ(Field.CurrentPlayer(), LastThrower);
		for (int32 T = 0; T < 2; ++T)
		{
			for (APetanqueCharacter* Member : Field.Team(T)->nbPlayerByTeam)
			{
				EXPECT_EQ(Member->remainingBAll, Row.Stones);
				EXPECT_TRUE(PlayfieldTest::Get<bool>(Member, TEXT("canShoot")));
			}
		}
	}
}

TEST(CurlingEnds, TheDebugPointGivesTheTeamToPlayThirteenWhateverScoreWins)
{
	struct FRow { int32 PointToVictory; int32 State; };
	const FRow Rows[] = {{13, EndGame}, {20, EndRound}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("playing to " + std::to_string(Row.PointToVictory));
		FCurling Field;
		ACommonGameMode* Rules = Field.GameMode();
		Rules->pointToVictory = Row.PointToVictory;
		Rules->teamTurn = true;
		Rules->teamVictory = false;
		Rules->AddPoint();
		EXPECT_EQ(Field.Team(1)->scoreGame, 13);
		EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
		EXPECT_FALSE(Rules->teamVictory);
		Field.Tick();
		EXPECT_EQ(Rules->state, Row.State);
		EXPECT_EQ(Rules->teamVictory, Row.State == EndGame);
	}
}

TEST(CurlingVictory, TheTeamsTakeThePodiumOnceAndTheViewGoesToTheWinners)
{
	FCurling Field(1);
	ACommonGameMode* Rules = Field.GameMode();
	Rules->teamVictory = true;
	Rules->state = EndGame;
	Field.Tick(40);
	const TArray<AActor*>& Markers = Rules->teamManager->spawnPoint;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APetanqueCharacter* Winner = Field.Team(1)->nbPlayerByTeam[Index];
		APetanqueCharacter* Loser = Field.Team(0)->nbPlayerByTeam[Index];
		EXPECT_TRUE(Winner->GetActorLocation().Equals(Markers[6 + Index]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Winner->GetActorRotation().Equals(Markers[6 + Index]->GetActorRotation(), 1e-9));
		EXPECT_TRUE(Loser->GetActorLocation().Equals(Markers[9 + Index]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Winner->isVictory);
		EXPECT_FALSE(Loser->isVictory);
	}
	const TArray<TolvaneContent::FRecordedEvent> Events = TolvaneContent::FRecorder::Get().GetEvents();
	TArray<FString> OnRules;
	for (const TolvaneContent::FRecordedEvent& Event : Events)
	{
		if (Event.ObjectName == Rules->GetName()) { OnRules.Add(Event.EventName + TEXT(" ") + Event.Argument); }
	}
	EXPECT_EQ(OnRules, TArray<FString>({TEXT("PlayVoice 0"), TEXT("PlaySFX 0")}));
	EXPECT_EQ(Field.Controller()->GetPawn(), nullptr);
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.SlotCamera(TEXT("CameraWin")));
}

TEST(CurlingRobustness, WithoutTeamsOrTheirMembersAnEndStillRunsToTheNextOne)
{
	struct FRow { const char* Case; bool bNoTeams; bool bNoManager; };
	const FRow Rows[] = {{"teams without members", false, false}, {"no teams", true, false}, {"no team manager", false, true}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FCurling Field;
		ACommonGameMode* Rules = Field.GameMode();
		Field.LayStone(FVector(2500.0, 0.0, StoneHeight), false);
		for (UTeam* T : Rules->teamManager->teams) { T->nbPlayerByTeam.Empty(); }
		if (Row.bNoTeams) { Rules->teamManager->teams.Empty(); }
		if (Row.bNoManager) { Rules->teamManager = nullptr; }
		EXPECT_EQ(Rules->GetCurrentPlayer(), nullptr);
		Rules->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Rules->state, static_cast<int32>(ShowingMap));
		ASSERT_TRUE(Field.TickUntil([&] { return Rules->state == IsPlaying; }, 10 * 60));
		Rules->AddPoint();
		Field.Tick();
		Rules->state = EndGame;
		Field.Tick(2);
		EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
	}
}
