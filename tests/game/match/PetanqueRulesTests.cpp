// The petanque rules on a real level: the count, the turn order, the end of a round, the podium and the show.
#include "game/PlayfieldTestSupport.h"

#include "Components/TextRenderComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "UObject/UObjectGlobals.h"
#include "match/GM_Tolvane.h"

#include <limits>
#include <string>
#include <vector>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	// Tests place balls as offsets from this point, so the length of the offset is the ball's
	// distance to the jack.
	const FVector JackSpot(300.0, 0.0, 1.5);

	// Sets up one petanque match in a chosen state. Tests lay bodies by hand, write the match
	// state they want evaluated, then tick and read what the rules made of it.
	class FPetanque : public FPlayfield
	{
	public:
		// Mode 0 is one against one, 1 is two against two. Options is static because it runs while
		// the base class is still being built, before this object can be used.
		explicit FPetanque(int32 VersusMode = 0) : FPlayfield(EMatchLevel::Petanque, Options(VersusMode)) {}

		static TolvaneContent::FLevelOptions Options(int32 VersusMode)
		{
			TolvaneContent::FLevelOptions Level;
			Level.VersusMode = VersusMode;
			return Level;
		}

		// The cast gives null for any other game mode and callers dereference it directly, so the
		// fixture has to open the petanque level.
		AGM_Tolvane* Rules() const { return Cast<AGM_Tolvane>(GameMode()); }
		UTeam* Team(int32 Index) const { return GameMode()->teamManager->teams[Index]; }

		/** The jack lying still at Where, its first rest already reported. */
		ACochonet* LayJack(const FVector& Where = JackSpot)
		{
			// Physics goes off before the tick so the jack cannot roll from Where. The state is
			// written after the tick, so the test starts from IsPlaying whatever that first report
			// did to it.
			ACochonet* Jack = SpawnJack(Where);
			MeshOf(Jack)->SetSimulatePhysics(false);
			Tick();
			GameMode()->state = IsPlaying;
			return Jack;
		}

		/** A ball of a team lying still at Where, as if it had come to rest there. */
		ABall* LayBall(const FVector& Where, bool bTeam, bool bOut = false)
		{
			// No throw takes place, so the flags a finished throw would leave are written by hand.
			// A laid ball is either stopped or out, not both. There is no tick here: the caller's
			// next one is the first to see the ball.
			ABall* Ball = SpawnBall(Where);
			MeshOf(Ball)->SetSimulatePhysics(false);
			Ball->teamBall = bTeam;
			Ball->Out = bOut;
			Ball->isStoped = !bOut;
			return Ball;
		}

		// With no ball left in either team, an evaluation counts the round and goes to ShowingMap
		// instead of choosing the next thrower. Every team slot is dereferenced, so call this
		// before a test empties one.
		void EmptyHands()
		{
			for (UTeam* T : GameMode()->teamManager->teams)
			{
				for (APetanqueCharacter* Member : T->nbPlayerByTeam) { Member->remainingBAll = 0; }
			}
		}
	};
}

// Each row lays balls at known distances, runs one evaluation and checks the scores and which
// balls were animated. In the first row team 0 has balls at 100 and 150, both nearer than team 1's
// best at 200, so it scores two; its ball at 250 lies beyond and does not count.
TEST(PetanqueCount, TheNearestTeamScoresEachBallNearerThanTheOtherTeamsNearest)
{
	struct FBallRow { double Distance; bool bTeam; bool bOut; };
	// Counted runs parallel to Balls: entry i says whether ball i should be animated as a scoring
	// ball, so both lists need the same length.
	struct FRow { const char* Case; std::vector<FBallRow> Balls; int32 Score0; int32 Score1; std::vector<bool> Counted; };
	const FRow Rows[] = {
		{"0,0,1,0 gives two", {{100.0, false, false}, {150.0, false, false}, {200.0, true, false}, {250.0, false, false}}, 2, 0, {true, true, false, false}},
		{"0,1 gives one", {{100.0, false, false}, {150.0, true, false}}, 1, 0, {true, false}},
		{"team 1 nearest", {{180.0, false, false}, {90.0, true, false}, {120.0, true, false}}, 0, 2, {false, true, true}},
		{"the nearest left the terrain", {{100.0, false, true}, {150.0, false, false}}, 0, 0, {false, false}},
		{"an out ball stops the run", {{100.0, false, false}, {120.0, true, true}, {150.0, false, false}}, 1, 0, {true, false, false}},
		// Equal distances keep the order the sort leaves: the first found wins the tie.
		{"equal, team 1 first", {{150.0, true, false}, {150.0, false, false}}, 0, 1, {true, false}},
		{"equal, team 0 first", {{150.0, false, false}, {150.0, true, false}}, 1, 0, {true, false}},
		{"no ball at all", {}, 0, 0, {}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPetanque Field;
		Field.LayJack();
		Field.EmptyHands();
		// Unequal, non-zero starting scores show that the round is added to the game score and
		// does not replace it: two points for team 0 turn 4 into 6 while team 1 stays at 6.
		Field.Team(0)->scoreGame = 4;
		Field.Team(1)->scoreGame = 6;
		TArray<ABall*> Balls;
		for (const FBallRow& Ball : Row.Balls)
		{
			Balls.Add(Field.LayBall(JackSpot + FVector(0.0, Ball.Distance, 0.0), Ball.bTeam, Ball.bOut));
		}
		// Starting from true, which stands for team 1, makes a win by team 0 visible as a change
		// to false, and lets the rows without a score show that the old value is kept.
		Field.Rules()->lastRoundWinner = true;
		Field.GameMode()->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(ShowingMap));
		EXPECT_TRUE(Field.GameMode()->roundScored);
		EXPECT_EQ(Field.Team(0)->scoreRound, Row.Score0);
		EXPECT_EQ(Field.Team(1)->scoreRound, Row.Score1);
		EXPECT_EQ(Field.Team(0)->scoreGame, 4 + Row.Score0);
		EXPECT_EQ(Field.Team(1)->scoreGame, 6 + Row.Score1);
		EXPECT_EQ(Field.Rules()->lastRoundWinner, Row.Score0 > 0 ? false : true) << "unchanged when nobody scores";
		for (int32 Index = 0; Index < Balls.Num(); ++Index)
		{
			// The whole argument list is compared, so a scoring ball must be animated exactly
			// once, with index 0, and any other ball not at all.
			EXPECT_EQ(Field.EventArgs(Balls[Index], TEXT("PlayAnimScore")), Row.Counted[Index] ? TArray<int32>({0}) : TArray<int32>()) << "ball " << Index;
		}
	}
}

// The arming outlives a single count. With 8 to 3 the gap of 5 arms the voice, 8 to 5 leaves it
// armed at 3, and 8 to 6 calls it at 2. In the first row the second count at 10 to 8 stays silent,
// because the call has used up the arming.
TEST(PetanqueCount, TheComebackVoiceIsArmedByAGapOfFiveAndCalledWhenItFallsToTwo)
{
	struct FStep { int32 Score0; int32 Score1; bool bVoice; };
	struct FRow { const char* Case; std::vector<FStep> Steps; };
	const FRow Rows[] = {
		{"gap 7 then 2", {{10, 3, false}, {10, 8, true}, {10, 8, false}}},
		{"gap 4 never arms", {{7, 3, false}, {7, 6, false}}},
		{"gap 5 then 3, then 2", {{8, 3, false}, {8, 5, false}, {8, 6, true}}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPetanque Field;
		Field.LayJack();
		Field.EmptyHands();
		// The recorded events pile up over the steps, so each step is judged by the growth since
		// the previous total.
		int32 Voices = 0;
		for (const FStep& Step : Row.Steps)
		{
			Field.Team(0)->scoreGame = Step.Score0;
			Field.Team(1)->scoreGame = Step.Score1;
			// The count is called directly, without the match state. Only the jack is on the
			// ground, so it adds no points and the gap is exactly the one written above.
			Field.Rules()->CountPoints();
			const int32 Now = Field.EventArgs(Field.GameMode(), TEXT("PlayVoice")).Num();
			EXPECT_EQ(Now - Voices, Step.bVoice ? 1 : 0) << Step.Score0 << " to " << Step.Score1;
			Voices = Now;
		}
		for (int32 Voice : Field.EventArgs(Field.GameMode(), TEXT("PlayVoice"))) { EXPECT_EQ(Voice, 1); }
	}
}

// Two separate fields, each in its own scope, so the first match is gone before the second is
// built.
TEST(PetanqueCount, ACountGoesOnWithATeamSlotEmptiedOrScoresAtTheEndsOfTheRange)
{
	{
		SCOPED_TRACE("team 1's slot holds no team");
		FPetanque Field;
		Field.LayJack();
		Field.EmptyHands();
		Field.LayBall(JackSpot + FVector(0.0, 100.0, 0.0), false);
		// Emptied only after EmptyHands, which reads the players of both teams. The count must
		// still finish and give team 0 its point.
		Field.GameMode()->teamManager->teams[1] = nullptr;
		Field.GameMode()->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(ShowingMap));
		EXPECT_EQ(Field.Team(0)->scoreRound, 1);
		EXPECT_EQ(Field.Team(0)->scoreGame, 1);
	}
	{
		SCOPED_TRACE("scores at the ends of the range");
		FPetanque Field;
		Field.LayJack();
		Field.EmptyHands();
		Field.LayBall(JackSpot + FVector(0.0, 100.0, 0.0), false);
		// One more point would overflow both of team 0's scores, so they are expected to stay at
		// the maximum. The gap between the teams, 4294967295, does not fit an int32 either, which
		// tests the comeback check as well.
		Field.Team(0)->scoreRound = std::numeric_limits<int32>::max();
		Field.Team(0)->scoreGame = std::numeric_limits<int32>::max();
		Field.Team(1)->scoreGame = std::numeric_limits<int32>::min();
		Field.GameMode()->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(ShowingMap));
		EXPECT_EQ(Field.Team(0)->scoreRound, std::numeric_limits<int32>::max());
		EXPECT_EQ(Field.Team(0)->scoreGame, std::numeric_limits<int32>::max());
		EXPECT_EQ(Field.Team(1)->scoreGame, std::numeric_limits<int32>::min());
	}
}

// One match carried through successive evaluations, each building on the balls and the turn left
// by the one before, so the steps cannot be reordered. Two against two is needed to see the turn
// move between partners. A true teamTurn means team 1.
TEST(PetanqueTurns, ThePointDecidesWhoThrowsNextAndATeamWithoutBallsPasses)
{
	FPetanque Field(1);
	ACommonGameMode* Rules = Field.GameMode();
	APetanqueCharacter* First = Field.CurrentPlayer();
	Field.LayJack();

	// The jack alone: whoever threw it throws the first ball.
	PlayfieldTest::Set(First, TEXT("canShoot"), false);
	// canShoot was cleared just before, so finding it true after the tick proves that the
	// evaluation gave the throw back.
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
	EXPECT_EQ(Field.CurrentPlayer(), First);
	EXPECT_TRUE(PlayfieldTest::Get<bool>(First, TEXT("canShoot")));
	EXPECT_EQ(Rules->closestBall, nullptr);

	// Team 0's first ball holds the point: team 1 throws.
	ABall* Point = Field.LayBall(JackSpot + FVector(0.0, 100.0, 0.0), false);
	// LayBall bypasses the throw, so the ball to be evaluated has to be named as the last one
	// thrown by hand.
	Rules->lastBallThrown = Point;
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->closestBall, Point);
	EXPECT_TRUE(Rules->teamTurn);
	APetanqueCharacter* SecondTeamPlayer = Field.CurrentPlayer();
	EXPECT_EQ(SecondTeamPlayer->teamIndex, 1);
	// Passing the turn also moves the controller into the new player's pawn; without that the turn
	// would change but the input would not.
	EXPECT_EQ(Field.Controller()->GetPawn(), SecondTeamPlayer);

	// Team 1 stops farther away: still team 1, its next player.
	ABall* Far = Field.LayBall(JackSpot + FVector(0.0, -160.0, 0.0), true);
	Rules->lastBallThrown = Far;
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->closestBall, Point);
	EXPECT_TRUE(Rules->teamTurn);
	// The turn stays with team 1 but goes to the partner, so one player does not throw all the
	// team's balls in a row.
	EXPECT_NE(Field.CurrentPlayer(), SecondTeamPlayer);
	EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 1);

	// Exactly as far as the point does not take it.
	ABall* Equal = Field.LayBall(JackSpot + FVector(100.0, 0.0, 0.0), true);
	// This ball lies 100 away along X and the point 100 away along Y. Taking the point requires
	// being strictly nearer.
	Rules->lastBallThrown = Equal;
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->closestBall, Point);

	// Team 1 has thrown everything: it passes and team 0 throws on.
	for (APetanqueCharacter* Member : Field.Team(1)->nbPlayerByTeam) { Member->remainingBAll = 0; }
	// No new ball is laid. Team 0 still holds the point, so team 1 would be due to throw, and only
	// its empty hands hand the turn back.
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_FALSE(Rules->teamTurn);
	EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 0);
	EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying));
}

TEST(PetanqueTurns, WithNoBallNearTheJackAThrowerOrATeamWithoutBallsStillPasses)
{
	// Every ball thrown so far left the terrain, so none is near the jack: the soak's petanque one against one of
	// seed 31 had the player in place throw on with no ball left, and the other team never threw again.
	struct FCase
	{
		const char* Why;
		int32 VersusMode;
		bool bWholeTeamDry;
		int32 NextTeam;
	};
	// The thrower is dry in each case; what varies is who can take over. A partner with balls left
	// goes before the other team.
	const FCase Cases[] = {
		{"one against one: the other team throws", 0, true, 1},
		{"two against two, a partner with balls: the partner throws", 1, false, 0},
		{"two against two, the whole team dry: the other team throws", 1, true, 1},
	};
	for (const FCase& Case : Cases)
	{
		FPetanque Field(Case.VersusMode);
		ACommonGameMode* Rules = Field.GameMode();
		APetanqueCharacter* Dry = Field.CurrentPlayer();
		Field.LayJack();
		for (APetanqueCharacter* Member : Field.Team(0)->nbPlayerByTeam)
		{
			// Only team 0 is emptied, since the player in place at the start belongs to it. A
			// partner keeps the balls dealt to him unless the whole team is to be dry.
			Member->remainingBAll = (Case.bWholeTeamDry || Member == Dry) ? 0 : Member->remainingBAll;
		}
		PlayfieldTest::Set(Dry, TEXT("canShoot"), false);
		Rules->state = Calcul;
		Field.Tick();
		EXPECT_EQ(Rules->closestBall, nullptr) << Case.Why;
		EXPECT_EQ(Rules->state, static_cast<int32>(IsPlaying)) << Case.Why;
		APetanqueCharacter* Next = Field.CurrentPlayer();
		// Stops here on null, because the checks below read the player.
		ASSERT_NE(Next, nullptr) << Case.Why;
		EXPECT_NE(Next, Dry) << Case.Why;
		EXPECT_EQ(Next->teamIndex, Case.NextTeam) << Case.Why;
		EXPECT_GT(Next->remainingBAll, 0) << Case.Why;
		EXPECT_EQ(Field.Controller()->GetPawn(), Next) << Case.Why;
	}
}

TEST(PetanqueTurns, AJackKnockedOffLetsTheSamePlayerThrowANewOneAndTheBallsStay)
{
	FPetanque Field;
	ACommonGameMode* Rules = Field.GameMode();
	// Off the terrain and flagged out, evaluated before its own tick has destroyed it.
	Field.LayJack(FVector(Field.FarEndX() + 200.0, 0.0, 1.5))->Out = true;
	APetanqueCharacter* Player = Field.CurrentPlayer();
	ABall* Ball = Field.LayBall(FVector(200.0, 50.0, 4.0), false);
	// Set by hand so the test can show that replacing the jack keeps the point as it was, along
	// with the ball itself.
	Rules->closestBall = Ball;
	PlayfieldTest::Set(Player, TEXT("canShoot"), false);
	Rules->state = Calcul;
	Field.Tick();
	EXPECT_EQ(Rules->state, static_cast<int32>(LaunchCochonet));
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Player, TEXT("canShoot")));
	EXPECT_EQ(Field.CurrentPlayer(), Player);
	EXPECT_EQ(Rules->closestBall, Ball);
	EXPECT_TRUE(IsValid(Ball));
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("UpdateBallHUD")), 0);
}

// The first two rows reach 13 or more and end the game in a single tick; 12 does not. The other
// two follow the wait into a new round and check the balls dealt: three each in one against one,
// two each in mode 2.
TEST(PetanqueRounds, ThirteenWinsAtOnceAndBelowItANewRoundStartsAfterTheWait)
{
	struct FRow { int32 VersusMode; int32 Score0; int32 Score1; bool bWinner; bool bTeamVictory; int32 Balls; };
	const FRow Rows[] = {
		{0, 13, 9, true, false, 0},
		{0, 9, 14, true, true, 0},
		{0, 12, 9, false, false, 3},
		{2, 12, 9, false, false, 2},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::to_string(Row.Score0) + " to " + std::to_string(Row.Score1) + ", versus " + std::to_string(Row.VersusMode));
		FPetanque Field(Row.VersusMode);
		ACommonGameMode* Rules = Field.GameMode();
		// Hands are emptied first so that the numbers read after the new round can only come from
		// a fresh deal.
		Field.EmptyHands();
		Field.Team(0)->scoreGame = Row.Score0;
		Field.Team(1)->scoreGame = Row.Score1;
		// A leftover round score and a leftover nearest ball give the new round something to
		// clear.
		Field.Team(1)->scoreRound = 2;
		Field.Rules()->lastRoundWinner = true;
		Rules->closestBall = Field.LayBall(FVector(200.0, 0.0, 4.0), false);
		const int32 RoundBefore = Rules->roundNumber;
		Rules->state = EndRound;
		Field.Tick();
		if (Row.bWinner)
		{
			EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
			EXPECT_EQ(Rules->teamVictory, Row.bTeamVictory);
			// A won match has no next round, so the checks below do not apply to it.
			continue;
		}
		EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
		// 2.4 s at 60 ticks a second is 144 ticks, just short of the 150 that make up the wait.
		// The 30 further ticks allowed below leave room for the state to change.
		Field.Tick(static_cast<int32>(2.4f * 60.0f));
		EXPECT_EQ(Rules->state, static_cast<int32>(EndRound)) << "the wait lasts 2.5 s";
		ASSERT_TRUE(Field.TickUntil([&] { return Rules->state != EndRound; }, 30));
		EXPECT_EQ(Rules->state, static_cast<int32>(LaunchCochonet));
		EXPECT_EQ(Rules->roundNumber, RoundBefore + 1);
		EXPECT_TRUE(Rules->firstThrowOfRound);
		EXPECT_EQ(Rules->closestBall, nullptr);
		EXPECT_EQ(Field.Team(1)->scoreRound, 0);
		EXPECT_TRUE(Rules->teamTurn) << "the team that scored the round throws the jack";
		EXPECT_EQ(Field.CurrentPlayer()->teamIndex, 1);
		for (int32 T = 0; T < 2; ++T)
		{
			for (APetanqueCharacter* Member : Field.Team(T)->nbPlayerByTeam) { EXPECT_EQ(Member->remainingBAll, Row.Balls); }
		}
		EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SetScoreHUD")), 1);
	}
}

TEST(PetanqueVictory, TheTeamsTakeThePodiumOnceAndTheViewGoesToTheWinners)
{
	FPetanque Field(1);
	ACommonGameMode* Rules = Field.GameMode();
	Field.GameInstance()->terrain = Field.Terrain();
	// Written by hand because the test jumps straight to EndGame and skips the round end that
	// would have picked the winner.
	Rules->teamVictory = true;
	Rules->state = EndGame;
	// 40 ticks are about 0.67 s, enough for the 0.5 s camera blend to finish.
	Field.Tick(40);
	const TArray<AActor*>& Markers = Rules->teamManager->spawnPoint;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		APetanqueCharacter* Winner = Field.Team(1)->nbPlayerByTeam[Index];
		APetanqueCharacter* Loser = Field.Team(0)->nbPlayerByTeam[Index];
		// Markers 6 and 7 take the two winners, 9 and 10 the two losers. The order of the spawn
		// points is therefore part of the rules.
		EXPECT_TRUE(Winner->GetActorLocation().Equals(Markers[6 + Index]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Loser->GetActorLocation().Equals(Markers[9 + Index]->GetActorLocation(), 1e-9));
		EXPECT_TRUE(Winner->isVictory);
		EXPECT_FALSE(Loser->isVictory);
	}
	// A single entry after 40 ticks in EndGame shows that the victory runs once and not on each
	// tick.
	EXPECT_EQ(Field.EventArgs(Rules, TEXT("PlayVoice")), TArray<int32>({0}));
	EXPECT_EQ(Field.EventArgs(Rules, TEXT("PlaySFX")), TArray<int32>({0}));
	EXPECT_EQ(Field.Controller()->GetPawn(), nullptr);
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.SlotCamera(TEXT("CameraWin"))) << "after the 0.5 s blend";
}

// AddPoint only sets the score and moves to EndRound; the ordinary round end on the next tick then
// finds the 13 points and declares the winner.
TEST(PetanqueVictory, TheDebugPointWinsForThePlayingTeamAtTheNextTick)
{
	FPetanque Field;
	ACommonGameMode* Rules = Field.GameMode();
	Rules->teamTurn = true;
	Rules->AddPoint();
	EXPECT_EQ(Field.Team(1)->scoreGame, 13);
	EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
	Field.Tick();
	EXPECT_EQ(Rules->state, static_cast<int32>(EndGame));
	EXPECT_TRUE(Rules->teamVictory);
}

// The evaluation first reaches ShowingMap by the normal route, then ShowRoundResult is called
// directly with chosen time steps of 1 s, 4 s and one frame, so the timer values are known
// exactly.
TEST(PetanqueShow, TheBarGrowsFromTheJackTowardTheNearestBallAndEverythingGoesAfterFiveSeconds)
{
	FPetanque Field;
	AGM_Tolvane* Rules = Field.Rules();
	ACochonet* Jack = Field.LayJack(FVector(300.0, 0.0, 4.0));
	ABall* Near = Field.LayBall(FVector(300.0, 200.0, 4.0), false);
	ABall* Other = Field.LayBall(FVector(300.0, -260.0, 4.0), true);
	Field.EmptyHands();
	Rules->state = Calcul;
	Field.Tick();
	ASSERT_EQ(Rules->state, static_cast<int32>(ShowingMap));
	ASSERT_EQ(Rules->closestBall, Near);

	// The first tick makes the bar at the lowered jack point and the label above the midpoint.
	Rules->showTimer = 0.0f;
	Rules->ShowRoundResult(1.0f);
	UStaticMeshComponent* Bar = nullptr;
	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("StaticMesh'/Engine/BasicShapes/Cube.Cube'"));
	// The bar is not reached through the rules, so it is searched for by its cube mesh. The world
	// check keeps out components belonging to another field.
	ForEachObjectOfClass(UStaticMeshComponent::StaticClass(), [&](UObject* Object) {
		UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Object);
		if (IsValid(Mesh) && Mesh->GetWorld() == Field.World.Get() && Mesh->GetStaticMesh() == Cube) { Bar = Mesh; }
	});
	ASSERT_NE(Bar, nullptr);
	EXPECT_FALSE(Bar->IsQueryCollisionEnabled());
	EXPECT_FALSE(Bar->bCastDynamicShadow);
	EXPECT_EQ(Bar->GetMaterial(0), LoadObject<UMaterialInterface>(nullptr, TEXT("/Script/Engine.Material'/Game/Graph/Material/Jaune.Jaune'")));
	// A quarter of each body's height below its centre: the jack is 3 high, the ball 8.
	const FVector LoweredJack(300.0, 0.0, 4.0 - 0.75);
	const FVector LoweredBall(300.0, 200.0, 4.0 - 2.0);
	EXPECT_TRUE(Bar->GetComponentLocation().Equals(LoweredJack, 1e-6));
	AActor* Label = Rules->textDistanceActor.Get();
	ASSERT_NE(Label, nullptr);
	// The midpoint of the two lowered points is (300, 100, 2.625), which puts the label at a
	// height of 52.625.
	EXPECT_TRUE(Label->GetActorLocation().Equals((LoweredJack + LoweredBall) / 2.0 + FVector(0.0, 0.0, 50.0), 1e-6));
	UTextRenderComponent* Text = Label->FindComponentByClass<UTextRenderComponent>();
	ASSERT_NE(Text, nullptr);

	// One second in, at about 200 units: a bar about 100 long, centred a quarter of the way from the jack's centre to
	// the ball's, 10 above; the label reads 1.00.
	Rules->ShowRoundResult(4.0f);
	// The step of 4 s is added after drawing, so this call still shows the bar at 1 s. The lowered
	// points are about 200.0039 apart, giving a scale of 1.00002; using the plain 200 between the
	// centres would miss by more than the tolerance.
	const double Length = (LoweredBall - LoweredJack).Size();
	EXPECT_TRUE(Bar->GetComponentScale().Equals(FVector(Length * 0.005, 0.04, 0.01), 1e-5));
	EXPECT_TRUE(Bar->GetComponentLocation().Equals(FVector(300.0, 50.0, 14.0), 1e-6));
	EXPECT_EQ(Text->Text.ToString(), FString(TEXT("1.00")));
	EXPECT_TRUE(Text->GetComponentLocation().Equals(FVector(300.0, 50.0, 114.0), 1e-6));
	EXPECT_EQ(Rules->state, static_cast<int32>(ShowingMap));

	// Five seconds: the round's balls, its jack, the bar and the number go; the label actor stays.
	Rules->ShowRoundResult(1.0f / 60.0f);
	EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
	EXPECT_FLOAT_EQ(Rules->showTimer, 0.0f);
	EXPECT_FALSE(IsValid(Near));
	EXPECT_FALSE(IsValid(Other));
	EXPECT_FALSE(IsValid(Jack));
	EXPECT_FALSE(IsValid(Bar));
	EXPECT_FALSE(IsValid(Text));
	EXPECT_TRUE(IsValid(Label));
}

TEST(PetanqueShow, AShowWithoutANearestBallOrALabelStillEndsAfterFiveSeconds)
{
	FPetanque Field;
	AGM_Tolvane* Rules = Field.Rules();
	// Without a prefab there is no label to place, and without a nearest ball no bar to stretch.
	// Neither may hold the match in ShowingMap.
	Rules->textDistancePrefab = nullptr;
	Field.LayJack();
	Field.EmptyHands();
	Rules->closestBall = nullptr;
	Rules->state = Calcul;
	Field.Tick();
	ASSERT_EQ(Rules->state, static_cast<int32>(ShowingMap));
	// Six seconds of ticks is an upper limit one second above the length of the show, so a show
	// that never ends fails here instead of hanging.
	ASSERT_TRUE(Field.TickUntil([&] { return Rules->state != ShowingMap; }, 6 * 60));
	EXPECT_EQ(Rules->state, static_cast<int32>(EndRound));
}
