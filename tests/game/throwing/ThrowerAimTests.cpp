// The thrower's start of play, the start of an aim, the hand movement and the aim with its predicted path and preview.
#include "game/throwing/ThrowerTestSupport.h"

#include "Components/MeshComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/TeamManager.h"

#include <cmath>
#include <limits>
#include <string>

using ThrowerTest::FThrowerLevel;
using ThrowerTest::Get;
using ThrowerTest::Set;
namespace Discipline = Tolvane::Discipline;

namespace
{
	UCustomGameInstance* GameInstanceOf(const FThrowerLevel& Level)
	{
		return Cast<UCustomGameInstance>(Level.World->GetGameInstance());
	}

	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance, const std::string& What)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
	}

	/** An aiming thrower with the hand where the row puts it and no designer preview, so only the aim is computed. */
	APetanqueCharacter* Aiming(const FThrowerLevel& Level, double Yaw = 0.0)
	{
		APetanqueCharacter* Thrower = Level.Spawn(nullptr, Yaw);
		Set(Thrower, TEXT("isShooting"), true);
		return Thrower;
	}
}

TEST(ThrowerBeginPlay, ForceAndBallCountFollowTheDisciplineAndVersusMode)
{
	UClass* Tuned = ThrowerTest::DerivedThrowerClass(TEXT("Test_ThrowerOwnForce"), ThrowerTest::ThrowerClass(), [](UClass* Class) {
		EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("BallForce"), 12.5f));
		EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("remainingBAll"), 9));
	});
	struct FRow
	{
		int32 Choice;
		int32 Versus;
		float Force;
		int32 Balls;
	};
	const FRow Rows[] = {
		{Discipline::Petanque, One, 30.0f, 3}, {Discipline::Petanque, Two, 30.0f, 3}, {Discipline::Petanque, Three, 30.0f, 2},
		{Discipline::Curling, One, 80.0f, 3}, {Discipline::Curling, Three, 80.0f, 2},
		{Discipline::Skeeball, One, 40.0f, 5}, {Discipline::Skeeball, Three, 40.0f, 5},
		// No discipline of its own: the designer's force stays, the count is the versus mode's.
		{GameTest::UnknownDiscipline, Two, 12.5f, 3}, {GameTest::UnknownDiscipline, Three, 12.5f, 2}, {-1, One, 12.5f, 3},
	};
	FThrowerLevel Level;
	UCustomGameInstance* GameInstance = GameInstanceOf(Level);
	ASSERT_NE(GameInstance, nullptr);
	for (const FRow& Row : Rows)
	{
		GameInstance->gameModeChoice = Row.Choice;
		GameInstance->versusMode = Row.Versus;
		APetanqueCharacter* Thrower = Level.Spawn(Tuned);
		ASSERT_NE(Thrower, nullptr);
		EXPECT_EQ(Get<float>(Thrower, TEXT("BallForce")), Row.Force) << "discipline " << Row.Choice << ", versus " << Row.Versus;
		EXPECT_EQ(Thrower->remainingBAll, Row.Balls) << "discipline " << Row.Choice << ", versus " << Row.Versus;
		EXPECT_EQ(Thrower->customGIRef, GameInstance);
		EXPECT_EQ(Thrower->gameModeRef.Get(), Level.World->GetAuthGameMode());
		Thrower->Destroy();
	}
}

TEST(ThrowerBeginPlay, AGameModeOfAnotherFamilyLeavesNoGameModeReference)
{
	TolvaneContent::FLevelOptions Options = ThrowerTest::LevelOptions();
	Options.GameModeClass = AGameModeBase::StaticClass();
	FThrowerLevel Level(Options);
	APetanqueCharacter* Thrower = Level.Spawn();
	ASSERT_NE(Thrower, nullptr);
	EXPECT_EQ(Thrower->gameModeRef.Get(), nullptr);
	EXPECT_NE(Thrower->customGIRef, nullptr);
}

TEST(ThrowerAim, PrepareStartsAnAimOnlyWhenReady)
{
	struct FRow
	{
		const char* Name;
		bool bCanShoot;
		bool bShooting;
		bool bExpectShooting;
		FVector2D ExpectOffset;
	};
	const FVector2D Held(7.0, 8.0);
	const FRow Rows[] = {
		{"ready", true, false, true, FVector2D(0.0, 0.0)},
		{"spent", false, false, false, Held},
		{"already aiming", true, true, true, Held},
	};
	FThrowerLevel Level;
	for (const FRow& Row : Rows)
	{
		APetanqueCharacter* Thrower = Level.Spawn();
		Set(Thrower, TEXT("canShoot"), Row.bCanShoot);
		Set(Thrower, TEXT("isShooting"), Row.bShooting);
		Set(Thrower, TEXT("handOffset"), Held);
		Thrower->PrepareBall();
		EXPECT_EQ(Get<bool>(Thrower, TEXT("isShooting")), Row.bExpectShooting) << Row.Name;
		EXPECT_EQ(Get<FVector2D>(Thrower, TEXT("handOffset")), Row.ExpectOffset) << Row.Name;
		EXPECT_EQ(Get<bool>(Thrower, TEXT("canShoot")), Row.bCanShoot) << Row.Name;
	}
}

TEST(ThrowerAim, HandEventsMoveTheForceOnlyWhileTheyKeepPace)
{
	struct FRow
	{
		const char* Name;
		bool bAiming;
		float HandSpeed;
		FVector2D Start;
		double X;
		double Y;
		float ExpectForce;
		FVector2D ExpectOffset;
		bool bExpectReturning;
	};
	// Every row starts with a force of 3, a previous-frame force of 2 and the hand on its way back.
	const FVector2D Start(1.0, 50.0);
	const FRow Rows[] = {
		{"y exactly 0 is ignored whole", true, 4.0f, Start, 3.0, 0.0, 3.0f, Start, true},
		{"not aiming", false, 4.0f, Start, 1.0, 4.0, 3.0f, Start, true},
		{"forward equal to the previous force", true, 4.0f, Start, 1.5, 2.0, 2.5f, FVector2D(1.375, 50.5), false},
		{"forward just below the previous force", true, 4.0f, Start, 1.5, 1.999, 3.0f, FVector2D(1.375, 50.0 + 1.999 * 0.25), false},
		{"back at -1.5 keeps the force", true, 4.0f, Start, 2.0, -1.5, 3.0f, FVector2D(1.5, 49.625), false},
		{"back beyond -1.5 drops it and re-centres", true, 4.0f, Start, 2.0, -1.50001, 0.0f, FVector2D(0.5, 50.0 - 1.50001 * 0.25), false},
		{"a little back keeps everything but the hand", true, 4.0f, Start, -2.0, -0.5, 3.0f, FVector2D(0.5, 49.875), false},
		{"hand speed 0 leaves the hand where it is", true, 0.0f, Start, 3.0, 4.0, 5.0f, Start, false},
	};
	FThrowerLevel Level;
	for (const FRow& Row : Rows)
	{
		APetanqueCharacter* Thrower = Level.Spawn();
		Set(Thrower, TEXT("isShooting"), Row.bAiming);
		Set(Thrower, TEXT("HandSpeed"), Row.HandSpeed);
		Set(Thrower, TEXT("handOffset"), Row.Start);
		Thrower->launchForce = 3.0f;
		Thrower->lastLaunchForce = 2.0f;
		Thrower->handReturning = true;

		Thrower->MoveHand(FInputActionValue(FVector2D(Row.X, Row.Y)));

		const FVector2D Offset = Get<FVector2D>(Thrower, TEXT("handOffset"));
		EXPECT_EQ(Thrower->launchForce, Row.ExpectForce) << Row.Name;
		EXPECT_DOUBLE_EQ(Offset.X, Row.ExpectOffset.X) << Row.Name;
		EXPECT_DOUBLE_EQ(Offset.Y, Row.ExpectOffset.Y) << Row.Name;
		EXPECT_EQ(Thrower->handReturning, Row.bExpectReturning) << Row.Name;
		Thrower->Destroy();
	}
}

TEST(ThrowerAim, ForceIsTheSinglePrecisionLengthAndTheHandMovesByTheReciprocal)
{
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Aiming(Level);
	Set(Thrower, TEXT("HandSpeed"), 3.0f);
	Thrower->MoveHand(FInputActionValue(FVector2D(5.0, 7.0)));

	EXPECT_EQ(Thrower->launchForce, static_cast<float>(std::sqrt(74.0)));
	const double Step = 1.0 / 3.0;
	// Dividing would give other last bits here: the case tells the two apart.
	ASSERT_NE(5.0 * Step, 5.0 / 3.0);
	const FVector2D Offset = Get<FVector2D>(Thrower, TEXT("handOffset"));
	EXPECT_EQ(Offset.X, 5.0 * Step);
	EXPECT_EQ(Offset.Y, 7.0 * Step);
	EXPECT_TRUE(std::isfinite(Offset.X) && std::isfinite(Offset.Y));
}

TEST(ThrowerAim, HandStaysOnItsSplineBetweenZeroAndOneHundred)
{
	struct FRow
	{
		FVector2D Start;
		double X;
		double Y;
		FVector2D Expect;
	};
	const FRow Rows[] = {
		{FVector2D(0.0, 99.0), 0.0, 0.5, FVector2D(0.0, 99.5)},
		{FVector2D(0.0, 99.5), 0.0, 0.5, FVector2D(0.0, 100.0)},
		{FVector2D(0.0, 60.0), 0.0, 80.0, FVector2D(0.0, 100.0)},
		{FVector2D(0.0, 0.5), 0.0, -0.5, FVector2D(0.0, 0.0)},
		{FVector2D(0.0, 1.0), 0.0, -1.25, FVector2D(0.0, 0.0)},
		{FVector2D(0.0, 30.0), 0.0, -20.0, FVector2D(0.0, 10.0)},
		// Sideways the hand is not bounded.
		{FVector2D(1000.0, 50.0), 500.0, 1.0, FVector2D(1500.0, 51.0)},
		{FVector2D(-1000.0, 50.0), -500.0, 1.0, FVector2D(-1500.0, 51.0)},
	};
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Aiming(Level);
	Set(Thrower, TEXT("HandSpeed"), 1.0f);
	Set(Thrower, TEXT("ArrowBody"), nullptr);
	for (const FRow& Row : Rows)
	{
		Set(Thrower, TEXT("handOffset"), Row.Start);
		Thrower->MoveHand(FInputActionValue(FVector2D(Row.X, Row.Y)));
		EXPECT_EQ(Get<FVector2D>(Thrower, TEXT("handOffset")), Row.Expect) << "from " << Row.Start.Y << " by " << Row.Y;
	}
}

TEST(ThrowerAim, SidewaysAimIsMirroredUntilThereIsAForceAndTurnsWithTheThrower)
{
	struct FRow
	{
		const char* Name;
		float Force;
		FVector2D Offset;
		double Yaw;
		FVector Local;
		FVector Rotated;
	};
	const FRow Rows[] = {
		{"no force yet", 0.0f, FVector2D(30.0, 40.0), 0.0, FVector(0.8, -0.6, 0.0), FVector(0.8, -0.6, 0.0)},
		{"negative force", -2.0f, FVector2D(30.0, 40.0), 0.0, FVector(0.8, -0.6, 0.0), FVector(0.8, -0.6, 0.0)},
		{"no force, hand to the other side", 0.0f, FVector2D(-30.0, 40.0), 0.0, FVector(0.8, 0.6, 0.0), FVector(0.8, 0.6, 0.0)},
		{"with force", 5.0f, FVector2D(30.0, 40.0), 0.0, FVector(0.8, 0.6, 0.0), FVector(0.8, 0.6, 0.0)},
		{"with force, turned a quarter left", 5.0f, FVector2D(30.0, 40.0), 90.0, FVector(0.8, 0.6, 0.0), FVector(-0.6, 0.8, 0.0)},
		{"centred hand stays zero", 5.0f, FVector2D(0.0, 0.0), 0.0, FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0)},
		{"too short to normalise", 5.0f, FVector2D(0.0, 5e-5), 0.0, FVector(5e-5, 0.0, 0.0), FVector(5e-5, 0.0, 0.0)},
		{"just long enough to normalise", 5.0f, FVector2D(0.0, 2e-4), 0.0, FVector(1.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0)},
	};
	FThrowerLevel Level;
	for (const FRow& Row : Rows)
	{
		APetanqueCharacter* Thrower = Level.Spawn(nullptr, Row.Yaw);
		Set(Thrower, TEXT("ArrowBody"), nullptr);
		Set(Thrower, TEXT("handOffset"), Row.Offset);
		Thrower->launchForce = Row.Force;
		Thrower->UpdateAim();
		ExpectVectorNear(Thrower->aimDirLocal, Row.Local, 1e-12, std::string(Row.Name) + " (local)");
		ExpectVectorNear(Thrower->aimDirRotated, Row.Rotated, 1e-9, std::string(Row.Name) + " (turned)");
		Thrower->Destroy();
	}
}

TEST(ThrowerAim, LaunchDirectionBlendsTheDisciplinesSplineWithTheSidewaysAim)
{
	FThrowerLevel Level;
	UCustomGameInstance* GameInstance = GameInstanceOf(Level);
	const FVector2D Offset(20.0, 60.0);
	FVector SplineDirections[Discipline::Count];
	for (int32 Choice = 0; Choice < Discipline::Count; ++Choice)
	{
		GameInstance->gameModeChoice = Choice;
		APetanqueCharacter* Thrower = Level.Spawn(nullptr, 30.0);
		Set(Thrower, TEXT("ArrowBody"), nullptr);
		Set(Thrower, TEXT("handOffset"), Offset);
		Thrower->launchForce = 5.0f;
		const TArray<USplineComponent*> Curves = Get<TArray<USplineComponent*>>(Thrower, TEXT("HandCurve"));
		ASSERT_EQ(Curves.Num(), 3);
		const FVector Spline = Curves[Choice]->GetDirectionAtTime(0.6f, ESplineCoordinateSpace::World, false);
		SplineDirections[Choice] = Spline;

		Set(Thrower, TEXT("angleSensibility"), 0.0f);
		Thrower->UpdateAim();
		ExpectVectorNear(Thrower->handCurveDirection, Spline, 1e-12, "discipline " + std::to_string(Choice));
		ExpectVectorNear(Thrower->launchDirection, Spline, 1e-12, "sensibility 0, discipline " + std::to_string(Choice));

		Set(Thrower, TEXT("angleSensibility"), 1.0f);
		Thrower->UpdateAim();
		const FVector Side = Thrower->aimDirRotated;
		ExpectVectorNear(Thrower->launchDirection, FVector(Side.X, Side.Y, Spline.Z).GetSafeNormal(), 1e-12, "sensibility 1, discipline " + std::to_string(Choice));

		Set(Thrower, TEXT("angleSensibility"), 0.3f);
		Thrower->UpdateAim();
		const float A = 0.3f;
		const float B = 1.0f - A;
		const FVector Blend(B * Spline.X + A * Side.X, B * Spline.Y + A * Side.Y, A * Spline.Z + B * Spline.Z);
		ExpectVectorNear(Thrower->launchDirection, Blend.GetSafeNormal(), 1e-12, "sensibility 0.3, discipline " + std::to_string(Choice));
		Thrower->Destroy();
	}
	// Each discipline has its own hand curve, and every one of them rises as it goes forward.
	EXPECT_FALSE(SplineDirections[0].Equals(SplineDirections[1], 1e-3));
	EXPECT_FALSE(SplineDirections[1].Equals(SplineDirections[2], 1e-3));
	for (const FVector& Direction : SplineDirections)
	{
		EXPECT_GT(Direction.Z, 0.0);
		EXPECT_GT(FVector(Direction.X, Direction.Y, 0.0).Size(), Direction.Z);
	}
}

TEST(ThrowerAim, PreviewCountsFollowThePathFullOrHalf)
{
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Level.Spawn();
	Set(Thrower, TEXT("angleSensibility"), 0.0f);
	Set(Thrower, TEXT("handOffset"), FVector2D(0.0, 0.0));
	Thrower->launchForce = 20.0f;
	Thrower->UpdateAim();
	ASSERT_GE(Thrower->PathResult.PathData.Num(), 2);
	const FPredictProjectilePathPointData Launch = Thrower->PathResult.PathData[0];
	const UMeshComponent* Hand = Get<UMeshComponent*>(Thrower, TEXT("Hand"));
	ASSERT_NE(Hand, nullptr);
	EXPECT_EQ(Launch.Location, Hand->GetComponentLocation());
	const float BallForce = Get<float>(Thrower, TEXT("BallForce"));
	const FVector Dir = Thrower->launchDirection;
	EXPECT_EQ(Launch.Velocity, FVector((20.0f * Dir.X) * BallForce, (20.0f * Dir.Y) * BallForce, (20.0f * Dir.Z) * BallForce));
	ASSERT_GT(Launch.Velocity.X, 100.0);

	// A wall whose face the ball's sphere reaches in the middle of step N - 1 ends the path at its N-th point.
	const double StepAlongX = Launch.Velocity.X / 20.0;
	UClass* Preview = TolvaneContent::FindDesignerClass(TEXT("BP_ArrowBody"));
	TArray<TWeakObjectPtr<AActor>> Previous;
	for (int32 Points = 2; Points <= 7; ++Points)
	{
		AActor* Wall = ThrowerTest::SpawnWall(Level.World.Get(), Launch.Location + FVector(7.0 + StepAlongX * (Points - 1.5), 0.0, 0.0));
		for (bool bFull : {false, true})
		{
			Thrower->showFullTrajectory = bFull;
			Thrower->UpdateAim();
			const int32 N = Thrower->PathResult.PathData.Num();
			ASSERT_EQ(N, Points) << "the wall should end the path there";
			const int32 Expected = bFull ? N - 1 : FMath::Max(0, N / 2 - 1);
			EXPECT_EQ(Thrower->arrows.Num(), Expected) << N << " points, " << (bFull ? "full" : "half");
			// The last aim's preview is reused from its first actor on; what the new path does not need is gone.
			for (int32 Index = 0; Index < Previous.Num(); ++Index)
			{
				if (Index < Expected)
				{
					EXPECT_EQ(Previous[Index].Get(), Thrower->arrows[Index].Get()) << "preview actor " << Index;
				}
				else
				{
					EXPECT_FALSE(Previous[Index].IsValid()) << "preview actor " << Index << " is not needed any more";
				}
			}
			for (const TWeakObjectPtr<AActor>& Arrow : Thrower->arrows)
			{
				ASSERT_TRUE(Arrow.IsValid());
				EXPECT_TRUE(Arrow->IsA(Preview));
				EXPECT_TRUE(Arrow->IsHidden());
				EXPECT_TRUE(Arrow->GetActorTransform().Equals(Thrower->GetActorTransform()));
			}
			Previous = Thrower->arrows;
		}
		Wall->Destroy();
	}

	// Open air: the half preview covers the first half of the path, the full one all but its last point.
	Thrower->showFullTrajectory = false;
	Thrower->UpdateAim();
	const int32 Open = Thrower->PathResult.PathData.Num();
	EXPECT_GT(Open, 7);
	EXPECT_EQ(Thrower->arrows.Num(), Open / 2 - 1);
	Thrower->showFullTrajectory = true;
	Thrower->UpdateAim();
	EXPECT_EQ(Thrower->arrows.Num(), Thrower->PathResult.PathData.Num() - 1);
}

TEST(ThrowerAim, AReusedPreviewStandsAsAFreshOne)
{
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Level.Spawn();
	Set(Thrower, TEXT("isShooting"), true);
	Set(Thrower, TEXT("handOffset"), FVector2D(5.0, 60.0));
	Thrower->launchForce = 20.0f;
	Thrower->showFullTrajectory = true;
	Thrower->UpdateAim();
	ASSERT_GT(Thrower->arrows.Num(), 3);
	Level.World->Tick(1.0f / 60.0f);
	ASSERT_FALSE(Thrower->arrows[1]->IsHidden()) << "the frame shows the preview along the path";

	// Shown along the path, then the thrower turns and aims again: the same actors, hidden on the thrower once more.
	Thrower->SetActorRotation(FRotator(0.0, 35.0, 0.0));
	const TArray<TWeakObjectPtr<AActor>> Shown = Thrower->arrows;
	Thrower->UpdateAim();
	ASSERT_EQ(Thrower->arrows.Num(), Shown.Num());
	for (int32 Index = 0; Index < Shown.Num(); ++Index)
	{
		EXPECT_EQ(Thrower->arrows[Index].Get(), Shown[Index].Get());
		EXPECT_TRUE(Thrower->arrows[Index]->IsHidden());
		EXPECT_TRUE(Thrower->arrows[Index]->GetActorTransform().Equals(Thrower->GetActorTransform())) << "preview actor " << Index;
	}

	// One destroyed by someone else is replaced; the count stays the path's.
	Thrower->arrows[1]->Destroy();
	Thrower->UpdateAim();
	ASSERT_EQ(Thrower->arrows.Num(), Shown.Num());
	for (const TWeakObjectPtr<AActor>& Arrow : Thrower->arrows)
	{
		EXPECT_TRUE(Arrow.IsValid());
	}

	// Another preview class: nothing of the old one is kept.
	UClass* Other = ThrowerTest::DerivedThrowerClass(TEXT("Test_OtherArrow"), AActor::StaticClass(), [](UClass* Class) {
		UE::Designer::AddComponent(Class, USceneComponent::StaticClass(), FName(TEXT("Root")));
	});
	const TArray<TWeakObjectPtr<AActor>> Before = Thrower->arrows;
	Set(Thrower, TEXT("ArrowBody"), TSubclassOf<AActor>(Other));
	Thrower->UpdateAim();
	ASSERT_EQ(Thrower->arrows.Num(), Before.Num());
	for (int32 Index = 0; Index < Before.Num(); ++Index)
	{
		EXPECT_FALSE(Before[Index].IsValid());
		EXPECT_EQ(Thrower->arrows[Index]->GetClass(), Other);
	}
}

TEST(ThrowerAim, MissingDesignerPiecesSkipWhatNeedsThem)
{
	FThrowerLevel Level;
	UCustomGameInstance* GameInstance = GameInstanceOf(Level);

	// A discipline without a hand curve: the spline direction keeps its last value, the path is still predicted.
	GameInstance->gameModeChoice = GameTest::UnknownDiscipline;
	APetanqueCharacter* NoCurve = Aiming(Level);
	NoCurve->handCurveDirection = FVector(0.0, 0.0, 1.0);
	Set(NoCurve, TEXT("HandSpeed"), 1.0f);
	NoCurve->MoveHand(FInputActionValue(FVector2D(0.0, 40.0)));
	EXPECT_EQ(NoCurve->handCurveDirection, FVector(0.0, 0.0, 1.0));
	EXPECT_GT(NoCurve->PathResult.PathData.Num(), 1);
	EXPECT_GT(NoCurve->arrows.Num(), 0);
	GameInstance->gameModeChoice = Discipline::Petanque;

	// No preview class: the path is predicted and nothing is spawned.
	APetanqueCharacter* NoPreview = Aiming(Level);
	Set(NoPreview, TEXT("ArrowBody"), nullptr);
	Set(NoPreview, TEXT("HandSpeed"), 1.0f);
	NoPreview->MoveHand(FInputActionValue(FVector2D(0.0, 40.0)));
	EXPECT_GT(NoPreview->PathResult.PathData.Num(), 1);
	EXPECT_EQ(NoPreview->arrows.Num(), 0);

	// The native class alone has no hand and no curves: there is nothing to predict from, and no stale path is kept.
	const FTransform Spot = TolvaneContent::GetSpawnPointTransform(TolvaneContent::EMatchLevel::Petanque, GameTest::ThrowingSpotOf(TolvaneContent::EMatchLevel::Petanque));
	APetanqueCharacter* Bare = Cast<APetanqueCharacter>(Level.World->SpawnActor(APetanqueCharacter::StaticClass(), &Spot));
	ASSERT_NE(Bare, nullptr);
	Set(Bare, TEXT("isShooting"), true);
	Set(Bare, TEXT("HandSpeed"), 1.0f);
	Bare->PathResult.AddPoint(FVector(1.0, 2.0, 3.0), FVector::ZeroVector, 0.0f);
	Bare->MoveHand(FInputActionValue(FVector2D(0.0, 40.0)));
	EXPECT_EQ(Get<FVector2D>(Bare, TEXT("handOffset")), FVector2D(0.0, 40.0));
	EXPECT_EQ(Bare->PathResult.PathData.Num(), 0);
	EXPECT_EQ(Bare->arrows.Num(), 0);
}

TEST(ThrowerAim, AHandOffsetThatIsNotANumberReadsTheStartOfTheHandCurve)
{
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Aiming(Level);
	const TArray<USplineComponent*> Curves = Get<TArray<USplineComponent*>>(Thrower, TEXT("HandCurve"));
	ASSERT_GT(Curves.Num(), 0);
	Set(Thrower, TEXT("handOffset"), FVector2D(0.0, std::numeric_limits<double>::quiet_NaN()));
	Thrower->UpdateAim();
	ExpectVectorNear(Thrower->handCurveDirection, Curves[0]->GetDirectionAtTime(0.0f, ESplineCoordinateSpace::World, false), 1e-12, "hand curve direction");
}

TEST(ThrowerReflected, DesignerCallsReachTheTurnFlags)
{
	FThrowerLevel Level;
	APetanqueCharacter* Thrower = Level.Spawn();
	for (bool bCanShoot : {false, true})
	{
		for (bool bShooting : {false, true})
		{
			Set(Thrower, TEXT("canShoot"), bCanShoot);
			Set(Thrower, TEXT("isShooting"), bShooting);
			bool bShowable = !(bCanShoot && !bShooting);
			ASSERT_TRUE(UE::Designer::CallWithResult(Thrower, TEXT("IsTuToShowable"), bShowable)) << *UE::Designer::LastError();
			EXPECT_EQ(bShowable, bCanShoot && !bShooting) << "canShoot " << bCanShoot << ", isShooting " << bShooting;
		}
	}

	Set(Thrower, TEXT("canShoot"), false);
	ASSERT_TRUE(UE::Designer::Call(Thrower, TEXT("NewRound")));
	EXPECT_TRUE(Get<bool>(Thrower, TEXT("canShoot")));

	ASSERT_TRUE(UE::Designer::Call(Thrower, TEXT("SetChokbar"), true));
	EXPECT_TRUE(Get<bool>(Thrower, TEXT("chokbar")));
	ASSERT_TRUE(UE::Designer::Call(Thrower, TEXT("SetChokbar"), false));
	EXPECT_FALSE(Get<bool>(Thrower, TEXT("chokbar")));

	AActor* Thrown = Level.World->SpawnActor<AActor>();
	Set(Thrower, TEXT("ball"), Thrown);
	ASSERT_TRUE(UE::Designer::Call(Thrower, TEXT("OnBallDestroyed")));
	EXPECT_EQ(Get<AActor*>(Thrower, TEXT("ball")), nullptr);
}
