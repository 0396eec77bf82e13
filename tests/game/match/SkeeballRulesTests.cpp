// The skee-ball rules on a real level: reported points, the turn after every report, the end when every ball is
// thrown, the extra ball on equal totals, the debug point and the podium.
#include "game/PlayfieldTestSupport.h"

#include "match/GM_Skeeball.h"

#include <limits>
#include <string>

using PlayfieldTest::FPlayfield;
using TolvaneContent::EMatchLevel;

namespace
{
	// Playfield fixed to the skee-ball level, with shortcuts to set up balls, totals and
	// permissions and to read back what AddScore did. VersusMode 0, 1 and 2 give one, two and
	// three members a team.
	class FSkeeball : public FPlayfield
	{
	public:
		explicit FSkeeball(int32 VersusMode = 0) : FPlayfield(EMatchLevel::Skeeball, Options(VersusMode)) {}

		// Static because it builds the argument of the base constructor, at a time when no
		// FSkeeball object exists yet.
		static TolvaneContent::FLevelOptions Options(int32 VersusMode)
		{
			TolvaneContent::FLevelOptions Level;
			Level.VersusMode = VersusMode;
			return Level;
		}

		AGM_Skeeball* Rules() const { return Cast<AGM_Skeeball>(GameMode()); }
		UTeam* Team(int32 Index) const { return GameMode()->teamManager->teams[Index]; }

		void SetBalls(int32 TeamIndex, int32 Balls)
		{
			for (APetanqueCharacter* Member : Team(TeamIndex)->nbPlayerByTeam) { Member->remainingBAll = Balls; }
		}

		// Clears the flag on both teams, so that a later EveryoneMayThrow() proves the report gave
		// the permission back and did not just find it untouched.
		void ForbidThrows()
		{
			for (int32 T = 0; T < 2; ++T)
			{
				for (APetanqueCharacter* Member : Team(T)->nbPlayerByTeam) { PlayfieldTest::Set(Member, TEXT("canShoot"), false); }
			}
		}

		/** What a throw and its report do to the match: the thrower has one ball fewer, the lane reports Score. */
		void ThrowAndReport(int32 Score)
		{
			// The ball has to be taken off before the report, because AddScore checks on the spot
			// whether any balls are left and ends the match or hands out extra ones.
			CurrentPlayer()->remainingBAll -= 1;
			Rules()->AddScore(Score);
		}

		bool EveryoneMayThrow() const
		{
			for (int32 T = 0; T < 2; ++T)
			{
				for (APetanqueCharacter* Member : Team(T)->nbPlayerByTeam)
				{
					if (!PlayfieldTest::Get<bool>(Member, TEXT("canShoot"))) { return false; }
				}
			}
			return true;
		}

		/** The game instance's designer events, in the order they were raised. */
		TArray<FString> HudEvents() const
		{
			// The recorder holds events of all objects, so they are filtered by the name of the
			// game instance. The recorded order is kept, which lets tests compare whole sequences.
			TArray<FString> Names;
			for (const TolvaneContent::FRecordedEvent& Event : TolvaneContent::FRecorder::Get().GetEvents())
			{
				if (Event.ObjectName == GameInstance()->GetName()) { Names.Add(Event.EventName); }
			}
			return Names;
		}
	};
}

TEST(SkeeballScore, EveryReportAddsItsPointsAndPassesTheTurnZeroAndNegativeIncluded)
{
	// Total is what team 0 must hold after starting at 10: 30 gives 40, -15 gives -5, and the
	// largest int32 stays at the largest int32 instead of wrapping round.
	struct FRow { int32 Score; int32 Total; };
	// A report designer content makes may be any number; the total stops at the end of the range.
	const FRow Rows[] = {{30, 40}, {0, 10}, {-15, -5}, {std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max()}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("AddScore(" + std::to_string(Row.Score) + ")");
		FSkeeball Field;
		AGM_Skeeball* Rules = Field.Rules();
		Field.Team(0)->scoreGame = 10;
		Field.Team(1)->scoreGame = 25;
		Field.ForbidThrows();
		// Cleared after the set-up, so HudEvents() returns only what the one AddScore call raised.
		TolvaneContent::FRecorder::Get().Clear();
		Rules->AddScore(Row.Score);
		EXPECT_EQ(Field.Team(0)->scoreGame, Row.Total);
		EXPECT_EQ(Field.Team(1)->scoreGame, 25);
		EXPECT_TRUE(Rules->teamTurn);
		EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 1);
		EXPECT_EQ(Field.Controller()->GetPawn(), Field.CurrentPlayer());
		EXPECT_TRUE(Field.EveryoneMayThrow());
		// The order matters as much as the names: the score is shown first, then the balls, and
		// the map opacity comes with the change of team.
		EXPECT_EQ(Field.HudEvents(), TArray<FString>({TEXT("SetScoreHUD"), TEXT("UpdateBallHUD"), TEXT("SetSkeeballMapOpacity")}));
		EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
	}
}

TEST(SkeeballScore, AThrowerWithoutBallsIsPassedOverOnceNotUntilOneWithBallsIsFound)
{
	FSkeeball Field(2);
	UTeam* Other = Field.Team(1);
	// Three a side, with member 0 as the current player of team 1. The hand-over moves on to
	// member 1, who has no ball, and skips once to member 2. Member 2 has none either but keeps
	// the turn, though member 0 still has balls.
	Other->nbPlayerByTeam[1]->remainingBAll = 0;
	Other->nbPlayerByTeam[2]->remainingBAll = 0;
	Field.Rules()->AddScore(10);
	EXPECT_TRUE(Field.GameMode()->teamTurn);
	EXPECT_EQ(Other->playingPlayer, 2);
	EXPECT_EQ(Field.Controller()->GetPawn(), Other->nbPlayerByTeam[2]);
}

TEST(SkeeballEnd, TheLastReportComesBackToItsTeamAndDifferentTotalsEndTheMatchOnce)
{
	// Before0 is team 0's total ahead of the final 3 points: 9 + 3 = 12 beats 9, and 6 + 3 = 9
	// loses to 12. bWinner follows teamVictory, where true means team 1.
	struct FRow { int32 Before0; int32 Total1; bool bWinner; };
	const FRow Rows[] = {{9, 9, false}, {6, 12, true}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::to_string(Row.Before0 + 3) + " to " + std::to_string(Row.Total1));
		FSkeeball Field;
		AGM_Skeeball* Rules = Field.Rules();
		Field.SetBalls(0, 0);
		Field.SetBalls(1, 0);
		Field.Team(0)->scoreGame = Row.Before0;
		Field.Team(1)->scoreGame = Row.Total1;
		// Starts at the wrong answer, so the check after the tick can only pass if the end of the
		// match really wrote the winner.
		Rules->teamVictory = !Row.bWinner;
		TolvaneContent::FRecorder::Get().Clear();
		Rules->AddScore(3);
		// Two opacity events stand for two changes of team: to team 1, and straight back because
		// it has no ball left.
		EXPECT_EQ(Field.HudEvents(), TArray<FString>({TEXT("SetScoreHUD"), TEXT("UpdateBallHUD"), TEXT("SetSkeeballMapOpacity"), TEXT("SetSkeeballMapOpacity")}));
		EXPECT_FALSE(Rules->teamTurn) << "the other team had no ball left";
		EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));

		// AddScore only moves the state to EndGame; the winner is settled by the tick that
		// follows.
		Field.Tick();
		EXPECT_EQ(Rules->teamVictory, Row.bWinner);
		// Many ticks in EndGame must still leave a single voice and a single sound, so the podium
		// is set up once and not on every frame.
		Field.Tick(40);
		EXPECT_EQ(Field.EventArgs(Rules, TEXT("PlayVoice")), TArray<int32>({0}));
		EXPECT_EQ(Field.EventArgs(Rules, TEXT("PlaySFX")), TArray<int32>({0}));
		const TArray<AActor*>& Markers = Rules->teamManager->spawnPoint;
		APetanqueCharacter* Winner = Field.Team(Row.bWinner ? 1 : 0)->nbPlayerByTeam[0];
		APetanqueCharacter* Loser = Field.Team(Row.bWinner ? 0 : 1)->nbPlayerByTeam[0];
		// The podium uses two fixed entries of the spawn point array, 6 for the winner and 9 for
		// the loser, whichever team won.
		EXPECT_TRUE(Winner->GetActorLocation().Equals(Markers[6]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Loser->GetActorLocation().Equals(Markers[9]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Winner->isVictory);
		EXPECT_FALSE(Loser->isVictory);
		EXPECT_EQ(Field.Controller()->GetPawn(), nullptr);
		EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.SlotCamera(TEXT("CameraWin")));
	}
}

TEST(SkeeballEnd, EqualTotalsGiveEveryPlayerOneMoreBallAndTheLastTeamThrowsFirst)
{
	FSkeeball Field(1);
	AGM_Skeeball* Rules = Field.Rules();
	// Team 1 is made the thrower of the last ball: its 7 + 3 draws level with team 0's 10 when no
	// ball is left on either side.
	Rules->teamTurn = true;
	Field.SetBalls(0, 0);
	Field.SetBalls(1, 0);
	Field.Team(0)->scoreGame = 10;
	Field.Team(1)->scoreGame = 7;
	TolvaneContent::FRecorder::Get().Clear();
	Rules->AddScore(3);
	const TArray<FString> Events = Field.HudEvents();
	ASSERT_FALSE(Events.IsEmpty());
	EXPECT_EQ(Events[0], FString(TEXT("SetScoreHUD")));
	EXPECT_EQ(Events[1], FString(TEXT("UpdateBallHUD")));
	EXPECT_EQ(Events.Last(), FString(TEXT("ResetBallHUD")));
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("ResetBallHUD")), 1);
	EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
	for (int32 T = 0; T < 2; ++T)
	{
		for (APetanqueCharacter* Member : Field.Team(T)->nbPlayerByTeam) { EXPECT_EQ(Member->remainingBAll, 1); }
	}
	// Team 1 threw the last ball; its next member throws the first extra one.
	EXPECT_TRUE(Rules->teamTurn);
	// playingPlayer was 0 for the throw that levelled the totals, so the rotation has moved on by
	// one member.
	EXPECT_EQ(Field.Team(1)->playingPlayer, 1);
	EXPECT_EQ(Field.Controller()->GetPawn(), Field.Team(1)->nbPlayerByTeam[1]);

	// The extra balls level again: one more each, until the totals differ.
	for (int32 Throw = 0; Throw < 4; ++Throw) { Field.ThrowAndReport(20); }
	// Two members a side throw 20 each, which takes both teams from 10 to 50 and brings a second
	// round of extra balls. The throws went 1, 0, 1, 0, so team 0 threw last and opens the next
	// round.
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("ResetBallHUD")), 2);
	EXPECT_FALSE(Rules->teamTurn);
	Field.ThrowAndReport(10);
	for (int32 Throw = 0; Throw < 3; ++Throw) { Field.ThrowAndReport(0); }
	// Team 0 adds 10 with the first throw of this round and the other three score nothing, giving
	// 60 to 50. The lead ends the match only after all four balls are thrown.
	EXPECT_EQ(Field.Team(0)->scoreGame, 60);
	EXPECT_EQ(Field.Team(1)->scoreGame, 50);
	EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
	Field.Tick();
	EXPECT_FALSE(Rules->teamVictory);
}

TEST(SkeeballEnd, TheDebugPointEndsTheMatchAtOnceAndTheTotalsDecideTheWinner)
{
	// AddPoint brings team 0 from 0 to 13. Team 1 wins with 20 and also with an equal 13, since
	// this route gives no extra balls; with 12 it loses.
	struct FRow { int32 Other; bool bWinner; };
	const FRow Rows[] = {{20, true}, {13, true}, {12, false}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("the other team at " + std::to_string(Row.Other));
		FSkeeball Field;
		AGM_Skeeball* Rules = Field.Rules();
		Field.Team(1)->scoreGame = Row.Other;
		Rules->AddPoint();
		EXPECT_EQ(Field.Team(0)->scoreGame, 13);
		// Still false here even in the rows team 1 wins, because the totals are compared in the
		// next tick.
		EXPECT_FALSE(Rules->teamVictory);
		EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
		Field.Tick();
		EXPECT_EQ(Rules->teamVictory, Row.bWinner);
	}
}

TEST(SkeeballPlay, TheTerrainAndCameraDirectorAreCachedOnlyWhilePlaying)
{
	FSkeeball Field;
	UCustomGameInstance* GameInstance = Field.GameInstance();
	Field.Tick();
	EXPECT_EQ(GameInstance->terrain, Field.Terrain());
	EXPECT_EQ(GameInstance->cameraSys, Field.Director());

	// Once a ball has come to rest the match stays in the evaluation state, and reports still pass the turn.
	GameInstance->terrain = nullptr;
	GameInstance->cameraSys = nullptr;
	Field.GameMode()->state = Calcul;
	Field.Rules()->AddScore(10);
	Field.Tick(3);
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));
	EXPECT_TRUE(Field.GameMode()->teamTurn);
	EXPECT_EQ(GameInstance->terrain, nullptr);
	EXPECT_EQ(GameInstance->cameraSys, nullptr);
}

TEST(SkeeballRobustness, WithoutTeamsAReportEndsTheMatchAndNothingElseBreaks)
{
	struct FRow { const char* Case; bool bNoTeams; bool bNoManager; };
	const FRow Rows[] = {{"teams without members", false, false}, {"no teams", true, false}, {"no team manager", false, true}};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FSkeeball Field;
		AGM_Skeeball* Rules = Field.Rules();
		// Members are removed in every row, and the two flags take away more on top. The manager
		// has to go last, because the teams are reached through it.
		for (UTeam* T : Rules->teamManager->teams) { T->nbPlayerByTeam.Empty(); }
		if (Row.bNoTeams) { Rules->teamManager->teams.Empty(); }
		if (Row.bNoManager) { Rules->teamManager = nullptr; }
		EXPECT_EQ(Rules->GetCurrentPlayer(), nullptr);
		Rules->AddScore(10);
		EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
		// A further point and more ticks after the end must neither crash on the missing teams nor
		// leave EndGame.
		Rules->AddPoint();
		Field.Tick(3);
		EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
	}
}
