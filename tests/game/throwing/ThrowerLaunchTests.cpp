// The throw itself and the thrower's frame: cancel, jack or ball, the launch velocity, a predicted carreau, the hold
// timer with its shake, the hand's return, the preview actors and the preview key.
#include "game/PlayfieldTestSupport.h"

#include "InputActionValue.h"
#include "InputCoreTypes.h"

#include <limits>
#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	/** The possessed thrower aiming with a forward swipe of Y, its view director known to the game instance. */
	APetanqueCharacter* AimWith(FPlayfield& Field, double Y)
	{
		Field.GameInstance()->terrain = Field.Terrain();
		APetanqueCharacter* Thrower = Field.CurrentPlayer();
		// PrepareBall has to come before MoveHand: without an aim under way, a swipe leaves the
		// hand where it is. A Y of 0 skips the swipe, so the aim is started but has no force,
		// which is what the cancel test needs.
		Thrower->PrepareBall();
		if (Y != 0.0)
		{
			Thrower->MoveHand(FInputActionValue(FVector2D(0.0, Y)));
		}
		return Thrower;
	}

	template <typename T>
	int32 CountOf(const FPlayfield& Field)
	{
		TArray<AActor*> Found;
		UGameplayStatics::GetAllActorsOfClass(Field.World.Get(), T::StaticClass(), Found);
		return Found.Num();
	}

	// Takes the last actor found as the newest. Where another ball already lies on the field, as
	// in the carreau test, this rests on the search returning actors in the order they were
	// spawned. Gives null when there is none.
	template <typename T>
	T* Last(const FPlayfield& Field)
	{
		TArray<AActor*> Found;
		UGameplayStatics::GetAllActorsOfClass(Field.World.Get(), T::StaticClass(), Found);
		return Found.Num() > 0 ? Cast<T>(Found.Last()) : nullptr;
	}
}

TEST(ThrowerLaunch, ANoForceReleaseCancelsTheAimAndKeepsTheTurn)
{
	struct FRow { const char* Case; bool bAiming; bool bCanShoot; bool bViewBack; };
	const FRow Rows[] = {
		{"aiming without force", true, true, true},
		{"not aiming", false, true, true},
		{"not allowed to shoot", false, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field;
		APetanqueCharacter* Thrower = Row.bAiming ? AimWith(Field, 0.0) : Field.CurrentPlayer();
		Field.GameInstance()->terrain = Field.Terrain();
		PlayfieldTest::Set(Thrower, TEXT("canShoot"), Row.bCanShoot);
		// Puts the hand off centre, so that the zero offset checked below proves a reset and not a
		// value that was never changed.
		PlayfieldTest::Set(Thrower, TEXT("handOffset"), FVector2D(3.0, 4.0));
		Thrower->LaunchBall();
		EXPECT_EQ(PlayfieldTest::Get<bool>(Thrower, TEXT("canShoot")), Row.bCanShoot);
		EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")));
		EXPECT_EQ(PlayfieldTest::Get<FVector2D>(Thrower, TEXT("handOffset")), FVector2D(0.0, 0.0));
		EXPECT_EQ(Thrower->launchForce, 0.0f);
		EXPECT_EQ(CountOf<ABall>(Field) + CountOf<ACochonet>(Field), 0);
		EXPECT_EQ(Field.Camera()->GetPendingViewTarget() == Field.SlotCamera(TEXT("PlayerCamera")), Row.bViewBack);
	}
}

TEST(ThrowerLaunch, PetanqueThrowsTheJackWhileNoneLiesThereOtherDisciplinesAlwaysABall)
{
	struct FRow { EMatchLevel Level; bool bJackLying; bool bExpectJack; };
	const FRow Rows[] = {
		{EMatchLevel::Petanque, false, true},
		{EMatchLevel::Petanque, true, false},
		{EMatchLevel::Curling, false, false},
		{EMatchLevel::Skeeball, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::string(TolvaneContent::GetLevelName(Row.Level)) + (Row.bJackLying ? ", a jack lying" : ""));
		FPlayfield Field(Row.Level);
		if (Row.bJackLying)
		{
			MeshOf(Field.SpawnJack(FVector(400.0, 0.0, 2.0)))->SetSimulatePhysics(false);
		}
		const int32 JacksBefore = CountOf<ACochonet>(Field);
		APetanqueCharacter* Thrower = AimWith(Field, 12.0);
		const int32 Remaining = Thrower->remainingBAll;
		Thrower->LaunchBall();
		EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")));
		EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("canShoot")));
		EXPECT_EQ(CountOf<ACochonet>(Field) - JacksBefore, Row.bExpectJack ? 1 : 0);
		EXPECT_EQ(CountOf<ABall>(Field), Row.bExpectJack ? 0 : 1);
		EXPECT_EQ(Thrower->remainingBAll, Row.bExpectJack ? Remaining : Remaining - 1);
		if (Row.bExpectJack)
		{
			continue;
		}
		ABall* Ball = Last<ABall>(Field);
		EXPECT_TRUE(Ball->isLaunched);
		EXPECT_EQ(Field.GameMode()->lastBallThrown, Ball);
		EXPECT_EQ(Ball->teamBall, Field.GameMode()->teamTurn);
		EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), Field.SlotCamera(TEXT("FollowBallCamera")));
	}
}

TEST(ThrowerLaunch, TheBallFliesThePredictedVelocityFromTheHand)
{
	FPlayfield Field;
	// A jack already lies on the terrain, so in petanque this throw makes a ball; without it
	// LaunchBall would throw the jack and Last<ABall> would find nothing.
	MeshOf(Field.SpawnJack(FVector(600.0, 300.0, 2.0)))->SetSimulatePhysics(false);
	APetanqueCharacter* Thrower = AimWith(Field, 9.0);
	// The force comes from this last swipe alone, not from the 9.0 before it: 1.5 * 1.5 + 9.5 *
	// 9.5 = 92.5, whose root is about 9.6.
	Thrower->MoveHand(FInputActionValue(FVector2D(1.5, 9.5)));
	const float Force = Thrower->launchForce;
	ASSERT_GT(Force, 0.0f);
	const FVector Direction = Thrower->launchDirection;
	float BallForce = 0.0f;
	ASSERT_TRUE(UE::Designer::GetValue(Thrower, TEXT("BallForce"), BallForce));
	UMeshComponent* Hand = nullptr;
	ASSERT_TRUE(UE::Designer::GetValue(Thrower, TEXT("Hand"), Hand));
	const FVector HandAt = Hand->GetComponentLocation();
	Thrower->LaunchBall();
	ABall* Ball = Last<ABall>(Field);
	ASSERT_NE(Ball, nullptr);
	const FVector Expected((Force * Direction.X) * BallForce, (Force * Direction.Y) * BallForce, (Force * Direction.Z) * BallForce);
	EXPECT_TRUE(MeshOf(Ball)->GetPhysicsLinearVelocity().Equals(Expected, 1e-9));
	EXPECT_TRUE(Ball->GetActorLocation().Equals(HandAt, 1e-9));
	EXPECT_FALSE(Ball->carreau) << "a path ending on the ground is no carreau";
}

TEST(ThrowerLaunch, ABallCountAtTheBottomOfTheRangeStaysThereAfterAThrow)
{
	FPlayfield Field;
	MeshOf(Field.SpawnJack(FVector(600.0, 300.0, 2.0)))->SetSimulatePhysics(false);
	APetanqueCharacter* Thrower = AimWith(Field, 9.0);
	// One less than this value does not fit into an int32, and signed overflow is undefined in
	// C++. The count therefore has to stop at the bottom, while the ball is still thrown.
	PlayfieldTest::Set(Thrower, TEXT("remainingBAll"), std::numeric_limits<int32>::min());
	const int32 Balls = CountOf<ABall>(Field);
	Thrower->LaunchBall();
	EXPECT_EQ(CountOf<ABall>(Field), Balls + 1);
	EXPECT_EQ(PlayfieldTest::Get<int32>(Thrower, TEXT("remainingBAll")), std::numeric_limits<int32>::min());
}

TEST(ThrowerLaunch, APathEndingOnABallIsAPredictedCarreau)
{
	FPlayfield Field;
	MeshOf(Field.SpawnJack(FVector(900.0, 300.0, 2.0)))->SetSimulatePhysics(false);
	APetanqueCharacter* Thrower = AimWith(Field, 10.0);
	ASSERT_GT(Thrower->PathResult.PathData.Num(), 1);
	// The first aim only finds out where the path ends. The target ball is then set down at that X
	// and Y, so the same aim leads to it.
	const FVector Landing = Thrower->PathResult.PathData.Last().Location;
	ABall* Target = Field.SpawnBall(FVector(Landing.X, Landing.Y, 4.0));
	MeshOf(Target)->SetSimulatePhysics(false);
	// The path in PathResult was worked out before the target existed. It has to be predicted
	// again, or HitResult would not name the ball and the throw would not count as a carreau.
	Thrower->UpdateAim();
	ASSERT_EQ(Thrower->PathResult.HitResult.GetActor(), Target);
	Thrower->LaunchBall();
	ABall* Ball = Last<ABall>(Field);
	EXPECT_TRUE(Ball->carreau);
	EXPECT_EQ(Ball->carreauTarget.Get(), Target);
	EXPECT_EQ(Field.Director()->carreauTarget.Get(), Target);
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), Field.SlotCamera(TEXT("FollowBallCarreauCamera")));
}

TEST(ThrowerLaunch, TheRoundVoicePlaysOnlyOnTheFirstJackOfARound)
{
	FPlayfield Field;
	APetanqueCharacter* Thrower = AimWith(Field, 12.0);
	Thrower->LaunchBall();
	// The recorded arguments add up over the whole test: {0} after the first jack, still {0} after
	// a second in the same round, and {0, 1} once round 2 has begun. An unchanged list is thus the
	// proof of a silent throw.
	EXPECT_EQ(Field.EventArgs(Thrower, TEXT("PlayVoice")), TArray<int32>({0}));
	EXPECT_FALSE(Field.GameMode()->firstThrowOfRound);

	// The jack left the terrain: a second jack in the same round is silent.
	Last<ACochonet>(Field)->Destroy();
	PlayfieldTest::Set(Thrower, TEXT("canShoot"), true);
	AimWith(Field, 12.0)->LaunchBall();
	EXPECT_EQ(Field.EventArgs(Thrower, TEXT("PlayVoice")), TArray<int32>({0}));

	Last<ACochonet>(Field)->Destroy();
	// The test starts the new round by hand: the flag lets the voice play again, and round number
	// 2 leads to argument 1.
	Field.GameMode()->firstThrowOfRound = true;
	Field.GameMode()->roundNumber = 2;
	PlayfieldTest::Set(Thrower, TEXT("canShoot"), true);
	AimWith(Field, 12.0)->LaunchBall();
	EXPECT_EQ(Field.EventArgs(Thrower, TEXT("PlayVoice")), TArray<int32>({0, 1}));
}

TEST(ThrowerFrame, AHeldAimShakesAfterHalfTheCooldownIsAbandonedAtItAndTheHandSlidesBack)
{
	FPlayfield Field;
	APetanqueCharacter* Thrower = AimWith(Field, 100.0);
	float Cooldown = 0.0f;
	ASSERT_TRUE(UE::Designer::GetValue(Thrower, TEXT("cooldown"), Cooldown));
	ASSERT_FLOAT_EQ(Cooldown, 2.0f);
	UChildActorComponent* AimSlot = Field.Director()->AimCamera;
	const FVector AimAt = AimSlot->GetComponentLocation();
	const double HandY = PlayfieldTest::Get<FVector2D>(Thrower, TEXT("handOffset")).Y;

	// At 60 frames per second, 55 frames are about 0.92 seconds, still short of half the 2 second
	// cooldown. The 10 further frames make 65, about 1.08 seconds, so the shake has to have begun.
	Field.Tick(55);
	EXPECT_TRUE(AimSlot->GetComponentLocation().Equals(AimAt, 1e-9)) << "no shake before half the cooldown";
	EXPECT_FALSE(Thrower->arrows.IsEmpty());
	Field.Tick(10);
	EXPECT_FALSE(AimSlot->GetComponentLocation().Equals(AimAt, 1e-6)) << "the aim camera shakes from one second on";
	EXPECT_DOUBLE_EQ(AimSlot->GetComponentLocation().Z, AimAt.Z);

	// Abandoned at the cooldown: the hand starts back at 300 units per second in that same frame.
	ASSERT_TRUE(Field.TickUntil([&] { return Thrower->handReturning; }, 70));
	// The cooldown ends at about frame 120; 65 are already over, so the limit of 70 leaves a few
	// to spare. The force is gone at once, but isShooting stays true until the hand is back in the
	// centre.
	EXPECT_EQ(Thrower->launchForce, 0.0f);
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")));
	// At 300 units per second, one frame moves the hand 300 / 60 = 5 units, so it is 5 short of
	// HandY here and 10 short after the next tick.
	EXPECT_NEAR(PlayfieldTest::Get<FVector2D>(Thrower, TEXT("handOffset")).Y, HandY - 300.0 / 60.0, 1e-4);
	Field.Tick(1);
	EXPECT_NEAR(PlayfieldTest::Get<FVector2D>(Thrower, TEXT("handOffset")).Y, HandY - 2.0 * 300.0 / 60.0, 1e-4);

	ASSERT_TRUE(Field.TickUntil([&] { return !PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")); }, 60));
	EXPECT_FALSE(Thrower->handReturning);
	EXPECT_EQ(PlayfieldTest::Get<FVector2D>(Thrower, TEXT("handOffset")), FVector2D(0.0, 0.0));
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Thrower, TEXT("canShoot")));
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), Field.SlotCamera(TEXT("PlayerCamera")));
	Field.Tick(1);
	EXPECT_TRUE(Thrower->arrows.IsEmpty()) << "a centred hand clears the preview";
}

TEST(ThrowerFrame, ThePreviewStandsOnThePathWhileTheHandIsOffCentre)
{
	FPlayfield Field;
	APetanqueCharacter* Thrower = AimWith(Field, 15.0);
	Field.Tick(1);
	const int32 Count = Thrower->arrows.Num();
	ASSERT_GT(Count, 2);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		AActor* Arrow = Thrower->arrows[Index].Get();
		ASSERT_NE(Arrow, nullptr);
		EXPECT_FALSE(Arrow->IsHidden());
		EXPECT_TRUE(Arrow->GetActorLocation().Equals(Thrower->PathResult.PathData[Index].Location, 1e-9)) << "arrow " << Index;
		if (Index + 1 < Count)
		{
			// An arrow's rotation comes from its own position minus the next one's, so it points
			// back along the path: with arrows at x = 0 and x = 10 the difference is -10, a yaw of
			// 180 degrees.
			const FRotator Expected = (Arrow->GetActorLocation() - Thrower->arrows[Index + 1]->GetActorLocation()).Rotation();
			EXPECT_TRUE(Arrow->GetActorRotation().Equals(Expected, 1e-6)) << "arrow " << Index;
		}
	}
	// The last arrow has no successor to be turned by, so it takes over the rotation of the one
	// before it.
	EXPECT_TRUE(Thrower->arrows[Count - 1]->GetActorRotation().Equals(Thrower->arrows[Count - 2]->GetActorRotation(), 1e-9));
}

TEST(ThrowerFrame, APreviewOfAClassWithCollisionNeitherBlocksThePathNorTouchesWhatLiesOnIt)
{
	FPlayfield Field;
	// A designer may pick any actor class for the preview; a ball is one with collision and physics.
	PlayfieldTest::Set(Field.CurrentPlayer(), TEXT("ArrowBody"), TolvaneContent::FindDesignerClass(PlayfieldTest::BallClassOf(EMatchLevel::Petanque)));
	// ArrowBody has to be set before this call, since the swipe already lays out the arrows from
	// that class.
	APetanqueCharacter* Thrower = AimWith(Field, 15.0);
	Field.Tick(1);
	const int32 Count = Thrower->arrows.Num();
	ASSERT_GT(Count, 2);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		AActor* Arrow = Thrower->arrows[Index].Get();
		ASSERT_NE(Arrow, nullptr);
		EXPECT_FALSE(Arrow->GetActorEnableCollision()) << "arrow " << Index;
	}
	FHitResult Hit;
	// The trace runs in a straight line from the first arrow to the last. Hitting something else
	// is allowed; only a ball in the way fails the test.
	Field.World->LineTraceSingleByChannel(Hit, Thrower->PathResult.PathData[0].Location, Thrower->PathResult.PathData[Count - 1].Location, ECC_WorldStatic);
	EXPECT_FALSE(Hit.bBlockingHit && Hit.GetActor() && Hit.GetActor()->IsA(TolvaneContent::FindDesignerClass(TEXT("BP_Ball")))) << "a preview ball stood in the path";
}

TEST(ThrowerFrame, ThePreviewKeyFlipsEveryFrameItIsHeldAndWaitingFollowsTheSpot)
{
	FPlayfield Field;
	APetanqueCharacter* Thrower = Field.CurrentPlayer();
	APlayerController* Controller = Field.Controller();
	// The flag flips once for each frame the key is held, so 2 frames bring back the old value and
	// 3 leave it reversed. The tick after the release must not flip it again.
	for (const int32 Frames : {2, 3})
	{
		const bool Before = Thrower->showFullTrajectory;
		Controller->PressKey(EKeys::NumPadSeven);
		Field.Tick(Frames);
		Controller->ReleaseKey(EKeys::NumPadSeven);
		Field.Tick(1);
		EXPECT_EQ(Thrower->showFullTrajectory, Frames % 2 == 0 ? Before : !Before) << Frames << " frames held";
	}

	struct FRow { int32 Spot; bool bWaiting; };
	const int32 PetanqueSpot = Tolvane::ThrowingSpotOf(Tolvane::Discipline::Petanque);
	const int32 CurlingSpot = Tolvane::ThrowingSpotOf(Tolvane::Discipline::Curling);
	const int32 SkeeballSpot = Tolvane::ThrowingSpotOf(Tolvane::Discipline::Skeeball);
	// The throwing spots of all three disciplines count as not waiting, though the level stays the
	// same throughout. The spots just after two of them, and -1, count as waiting.
	for (const FRow& Row : {FRow{PetanqueSpot, false}, FRow{CurlingSpot, false}, FRow{SkeeballSpot, false}, FRow{PetanqueSpot + 1, true}, FRow{-1, true},
			 FRow{CurlingSpot + 1, true}})
	{
		Thrower->spawnIndex = Row.Spot;
		Field.Tick(1);
		EXPECT_EQ(PlayfieldTest::Get<bool>(Thrower, TEXT("isWaiting")), Row.bWaiting) << "spot " << Row.Spot;
	}
}

TEST(ThrowerFrame, AThrowerLetGoWhileItAimsCanAimAgainWhenItsTurnComesBack)
{
	FPlayfield Field;
	APetanqueCharacter* Thrower = AimWith(Field, 20.0);
	ASSERT_TRUE(PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")));
	ASSERT_FALSE(Thrower->arrows.IsEmpty());
	Field.GameMode()->teamTurn = !Field.GameMode()->teamTurn;
	Field.GameMode()->teamManager->SwitchTeam();
	ASSERT_NE(Field.Controller()->GetPawn(), Thrower);
	// No launch or cancel was asked for here, so being let go has to end the aim by itself: flag,
	// force and arrows.
	EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("isShooting")));
	EXPECT_EQ(Thrower->launchForce, 0.0f);
	EXPECT_TRUE(Thrower->arrows.IsEmpty());

	Field.GameMode()->teamTurn = !Field.GameMode()->teamTurn;
	Field.GameMode()->teamManager->SwitchTeam();
	ASSERT_EQ(Field.Controller()->GetPawn(), Thrower);
	Field.Throw(12.0);
	// The interrupted aim threw nothing, so no jack lies on the terrain and this throw is the
	// jack.
	EXPECT_EQ(CountOf<ACochonet>(Field), 1) << "the turn that comes back can be thrown";
	EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("canShoot")));
}
