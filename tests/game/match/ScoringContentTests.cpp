// The curling sheet's zone markers and the skee-ball lane's targets, played with real throws.
#include "game/PlayfieldTestSupport.h"

#include "ScoringContent.h"

#include "Components/BoxComponent.h"
#include "match/GM_Curling.h"

#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	UTeam* TeamOf(const FPlayfield& Field, int32 Index)
	{
		return Field.GameMode()->teamManager->teams[Index];
	}

	// The count comes from the recorder shared by the whole process, so it is the number of score
	// updates raised since that recorder was last empty, not the number for one ball.
	int32 ScoreReports()
	{
		return TolvaneContent::FRecorder::Get().Count(TEXT("SetScoreHUD"));
	}
}

TEST(CurlingSheet, TheMarkersLieOnTheSheetOneBandAfterAnotherAwayFromTheThrowingSpot)
{
	FPlayfield Field(EMatchLevel::Curling);
	const AGM_Curling* Rules = Cast<AGM_Curling>(Field.GameMode());
	const AActor* Spot = Rules->teamManager->spawnPoint[GameTest::ThrowingSpotOf(EMatchLevel::Curling)];
	const FVector Forward = Spot->GetActorForwardVector();
	const FVector Markers[] = {Rules->Front1Point, Rules->Front2Points, Rules->FivePoints, Rules->Back2Points, Rules->Back1Point, Rules->BackEnd};
	const FBox Box = Field.Terrain()->box->GetWorldBounds();
	double Previous = 0.0;
	// Each marker is projected on the thrower's forward direction. Previous starts at 0, so even
	// the first marker has to lie strictly ahead of the spot, and two markers at the same distance
	// fail.
	for (const FVector& Marker : Markers)
	{
		const double Along = FVector::DotProduct(Forward, Marker - Spot->GetActorLocation());
		EXPECT_GT(Along, Previous);
		Previous = Along;
		EXPECT_TRUE(Box.IsInside(Marker)) << "marker at " << Marker.X << ", " << Marker.Y;
	}
}

TEST(CurlingSheet, AStoneThrownIntoTheHouseRestsThereAndScoresFive)
{
	FPlayfield Field(EMatchLevel::Curling);
	ACommonGameMode* Rules = Field.GameMode();
	for (int32 T = 0; T < 2; ++T)
	{
		// With every other ball taken away, the single ball given back below is the last of the
		// round, so the round is evaluated as soon as that stone rests.
		for (APetanqueCharacter* Member : TeamOf(Field, T)->nbPlayerByTeam) { Member->remainingBAll = 0; }
	}
	Field.CurrentPlayer()->remainingBAll = 1;
	ABall* Stone = Field.Throw(11.0);
	ASSERT_NE(Stone, nullptr);
	ASSERT_TRUE(Field.TickUntil([&] { return Rules->state == ShowingMap; }, 30 * 60));
	EXPECT_TRUE(Stone->isStoped);
	EXPECT_FALSE(Stone->Out);
	EXPECT_EQ(TeamOf(Field, 0)->scoreRound, 5);
	EXPECT_EQ(Field.EventArgs(Stone, TEXT("PlayAnimScore")), TArray<int32>({3}));
}

TEST(SkeeballLane, EveryThrownBallIsReportedOnceByWhereItEnds)
{
	struct FRow { const char* Case; double Sideways; double Swipe; int32 Points; };
	const FRow Rows[] = {
		{"short of the ramp: it rests on the lane", 0.0, 10.0, 0},
		{"just over the lip", 0.0, 22.0, 10},
		{"second row", 0.0, 24.0, 20},
		{"third row", 0.0, 26.0, 30},
		{"fourth row", 0.0, 28.0, 40},
		{"centre hole", 0.0, 30.5, 50},
		{"corner hole", 6.5, 29.0, 100},
		{"against the back wall", 0.0, 40.0, 0},
		{"over the back wall and off the lane", 0.0, 150.0, 0},
	};
	for (const FRow& Row : Rows)
	{
		// A new playfield per row keeps totals, turn and reports apart. The final count of exactly
		// 1 relies on the recorder starting empty for each of them.
		SCOPED_TRACE(Row.Case);
		FPlayfield Field(EMatchLevel::Skeeball);
		ACommonGameMode* Rules = Field.GameMode();
		ABall* Ball = Field.Throw(Row.Swipe, Row.Sideways);
		ASSERT_NE(Ball, nullptr);
		// The ball is destroyed during the row, so its end is watched through a weak pointer; the
		// raw pointer must not be read after that.
		const TWeakObjectPtr<ABall> Thrown(Ball);
		ASSERT_TRUE(Field.TickUntil([&] { return ScoreReports() > 0; }, 20 * 60));
		EXPECT_EQ(TeamOf(Field, 0)->scoreGame, Row.Points);
		EXPECT_TRUE(Rules->teamTurn);
		EXPECT_TRUE(Field.TickUntil([&] { return !Thrown.IsValid(); }, 5 * 60)) << "swallowed, handed back or fallen";
		// The extra 60 ticks after the ball is gone give a second, late report the time to show up
		// in the count.
		Field.Tick(60);
		EXPECT_EQ(ScoreReports(), 1);
	}
}

TEST(SkeeballLane, ABallRollingBackPastTheThrowerGoesDownTheGutterAndABallNeverThrownIsLeftAlone)
{
	FPlayfield Field(EMatchLevel::Skeeball);
	ABall* Back = Field.SpawnBall(FVector(-600.0, 100.0, 10.0), FVector(-400.0, 0.0, 0.0));
	// The flag marks this ball as thrown although no throw took place. The second ball below goes
	// without it, and that is the difference the test turns on.
	Back->isLaunched = true;
	const TWeakObjectPtr<ABall> Rolling(Back);
	ABall* Still = Field.SpawnBall(FVector(0.0, -80.0, 10.0));
	Field.Tick(3 * 60);
	EXPECT_FALSE(Rolling.IsValid());
	// The gutter counts as a report of 0 points: one HUD update, an unchanged total, and the turn
	// still passes.
	EXPECT_EQ(ScoreReports(), 1);
	EXPECT_EQ(TeamOf(Field, 0)->scoreGame, 0);
	EXPECT_TRUE(Field.GameMode()->teamTurn);
	EXPECT_TRUE(IsValid(Still));
	EXPECT_TRUE(Still->isStoped);
}

TEST(SkeeballLane, AHoleWhoseOpeningWasDestroyedCatchesNothingAndTheThrowIsStillReported)
{
	FPlayfield Field(EMatchLevel::Skeeball);
	TArray<AActor*> Holes;
	UGameplayStatics::GetAllActorsOfClass(Field.GameMode(), TolvaneContent::FindDesignerClass(TEXT("BP_SkeeballHole50")), Holes);
	ASSERT_EQ(Holes.Num(), 1);
	// Without its box the hole has nothing left to detect a ball with. The same swipe of 30.5
	// scores 50 in the table of throws above; here it must give 0.
	Holes[0]->FindComponentByClass<UBoxComponent>()->DestroyComponent();
	ABall* Ball = Field.Throw(30.5);
	ASSERT_NE(Ball, nullptr);
	ASSERT_TRUE(Field.TickUntil([&] { return ScoreReports() > 0; }, 20 * 60));
	EXPECT_EQ(TeamOf(Field, 0)->scoreGame, 0);
	EXPECT_TRUE(Field.GameMode()->teamTurn);
}

TEST(SkeeballLane, HolesAndTheBallReturnPlacedInAPetanqueLevelLeaveItsBallsAlone)
{
	FPlayfield Field(EMatchLevel::Petanque);
	const FVector Where(200.0, 0.0, 5.0);
	ABall* Ball = Field.SpawnBall(Where);
	// Marked as thrown, so the ball cannot be spared merely for never having been launched.
	Ball->isLaunched = true;
	for (const TCHAR* Part : {TEXT("BP_SkeeballHole10"), TEXT("BP_SkeeballBallReturn")})
	{
		// Both parts are put exactly where the ball lies. The spawn is asserted because a part
		// that failed to appear would let the test pass for nothing.
		ASSERT_NE(Field.GameMode()->GetWorld()->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(Part), FTransform(FRotator::ZeroRotator, Where)), nullptr) << Part;
	}
	Field.Tick(3 * 60);
	EXPECT_TRUE(IsValid(Ball));
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("AddScore")), 0);
}
