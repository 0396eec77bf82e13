// The ball on a real terrain: rest and its report, damping, pushes, the carreau run, the sweep and the fall.
#include "game/PlayfieldTestSupport.h"

#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInterface.h"

#include <cmath>
#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	/** A ball held still in the air, whose velocity is whatever the test says. */
	ABall* HeldBall(FPlayfield& Field, const FVector& Where, const FVector& Velocity = FVector::ZeroVector)
	{
		ABall* Ball = Field.SpawnBall(Where);
		UStaticMeshComponent* Mesh = MeshOf(Ball);
		// With simulation off the ball neither falls nor moves, so a tick sees exactly the
		// position and velocity given here.
		Mesh->SetSimulatePhysics(false);
		Mesh->ComponentVelocity = Velocity;
		return Ball;
	}

	/** A simulated ball that gravity leaves alone, so its velocity holds until something acts on it. */
	ABall* FloatingBall(FPlayfield& Field, const FVector& Where, const FVector& Velocity)
	{
		ABall* Ball = Field.SpawnBall(Where);
		UStaticMeshComponent* Mesh = MeshOf(Ball);
		// Only gravity is switched off. The body is still simulated, so damping goes on slowing it
		// each frame, which is why a check made after a tick needs a wider tolerance than one made
		// right after the call.
		Mesh->SetEnableGravity(false);
		Mesh->SetPhysicsAngularVelocityInRadians(FVector::ZeroVector);
		Mesh->SetPhysicsLinearVelocity(Velocity);
		return Ball;
	}

	// The tolerance holds for each axis by itself, not for the distance between the points. EXPECT
	// rather than ASSERT lets one failure show all the axes that are off.
	void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}
}

// The limit is 1e-4 per component, sign ignored and the limit itself included: 1e-4 on all three
// axes still rests, while 1.01e-4 on a single axis counts as moving. Each row gets a new
// playfield, so no report carries over.
TEST(BallRest, EveryVelocityComponentWithinTheThresholdIsRestAndReportsToTheMatch)
{
	struct FRow { FVector Velocity; bool bOut; bool bRests; };
	const FRow Rows[] = {
		{FVector(1e-4, -1e-4, 1e-4), false, true},
		{FVector(0.0, 0.0, 0.0), false, true},
		{FVector(1.01e-4, 0.0, 0.0), false, false},
		{FVector(0.0, 0.0, -1.01e-4), false, false},
		// A ball outside the box never reports rest.
		{FVector(0.0, 0.0, 0.0), true, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("velocity (" + std::to_string(Row.Velocity.X) + ", " + std::to_string(Row.Velocity.Y) + ", " + std::to_string(Row.Velocity.Z) + ")" + (Row.bOut ? ", out" : ""));
		FPlayfield Field;
		ABall* Ball = HeldBall(Field, FVector(0.0, 0.0, 60.0), Row.Velocity);
		// Set by hand so that the clearing of the flag at rest can be seen. In the rows without
		// rest it has to survive the tick.
		Ball->isLaunched = true;
		Ball->Out = Row.bOut;
		Field.Tick();
		EXPECT_EQ(Ball->isStoped, Row.bRests);
		EXPECT_EQ(Ball->isLaunched, !Row.bRests);
		EXPECT_EQ(Field.GameMode()->lastBallThrown == Ball, Row.bRests);
		// The report reaches the camera director, which starts the evaluation of the throw.
		EXPECT_EQ(Field.GameMode()->state, Row.bRests ? static_cast<int32>(Calcul) : static_cast<int32>(LaunchCochonet));
	}
}

TEST(BallRest, ABallRolledOntoEachTerrainComesToRestAndMovesTheMatchToItsEvaluation)
{
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
	{
		SCOPED_TRACE(TolvaneContent::GetLevelName(Level));
		FPlayfield Field(Level);
		Field.GameMode()->state = IsPlaying;
		ABall* Ball = Field.SpawnBall(FVector(-300.0, 0.0, 30.0), FVector(150.0, 10.0, 0.0));
		Ball->isLaunched = true;
		Field.Tick();
		// At 150 units per second the ball is far above the rest threshold, so this proves that
		// the rest found below came from rolling to a halt and not from the first tick.
		ASSERT_FALSE(Ball->isStoped);
		// At 60 frames per second this allows a minute of match time, enough for the terrain where
		// a ball rolls longest.
		ASSERT_TRUE(Field.TickUntil([&] { return Ball->isStoped; }, 60 * 60));
		EXPECT_FALSE(Ball->isLaunched);
		EXPECT_FALSE(Ball->Out);
		EXPECT_EQ(Field.GameMode()->lastBallThrown, Ball);
		EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));
		EXPECT_GT(Ball->GetActorLocation().X, -300.0);
	}
}

TEST(BallHits, DampingFollowsTheDisciplineAndCurlingDampsEachStoneOnce)
{
	struct FRow { EMatchLevel Level; float Linear; float Angular; bool bEveryHit; };
	const FRow Rows[] = {
		{EMatchLevel::Petanque, 2.0f, 2.0f, true},
		{EMatchLevel::Curling, 0.25f, 100.0f, false},
		{EMatchLevel::Skeeball, 0.0f, 4.0f, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(TolvaneContent::GetLevelName(Row.Level));
		FPlayfield Field(Row.Level);
		ABall* Ball = Field.SpawnBall(FVector(0.0, 0.0, 40.0));
		UStaticMeshComponent* Mesh = MeshOf(Ball);
		// 9 occurs in no row, so the angular value moving away from it shows that the hit handler
		// has run. The linear value is set to 9 too, so a handler that left it alone would fail
		// the check below.
		Mesh->SetLinearDamping(9.0f);
		Mesh->SetAngularDamping(9.0f);
		// The first touch of the ground is a physics hit.
		ASSERT_TRUE(Field.TickUntil([&] { return Mesh->GetAngularDamping() != 9.0f; }, 120));
		EXPECT_FLOAT_EQ(Mesh->GetLinearDamping(), Row.Linear);
		EXPECT_FLOAT_EQ(Mesh->GetAngularDamping(), Row.Angular);

		// A second marker, 7, tells a repeated write from none. The next hit is called directly:
		// petanque and skeeball must write their row's values again, while the curling stone has
		// already used its one damping on landing and must keep 7.
		Mesh->SetLinearDamping(7.0f);
		Mesh->SetAngularDamping(7.0f);
		Ball->OnHit(Mesh, Field.Terrain(), nullptr, FVector::ZeroVector, FHitResult());
		EXPECT_FLOAT_EQ(Mesh->GetLinearDamping(), Row.bEveryHit ? Row.Linear : 7.0f);
		EXPECT_FLOAT_EQ(Mesh->GetAngularDamping(), Row.bEveryHit ? Row.Angular : 7.0f);
	}

	FPlayfield Field;
	// The choice is replaced after the playfield is built and before the hit, so the ball meets
	// the unknown value in its hit handler.
	Field.GameInstance()->gameModeChoice = GameTest::UnknownDiscipline;
	ABall* Ball = HeldBall(Field, FVector(0.0, 0.0, 60.0));
	MeshOf(Ball)->SetLinearDamping(7.0f);
	Ball->OnHit(MeshOf(Ball), Field.Terrain(), nullptr, FVector::ZeroVector, FHitResult());
	EXPECT_FLOAT_EQ(MeshOf(Ball)->GetLinearDamping(), 7.0f) << "an unknown discipline damps nothing";
}

TEST(BallHits, AStruckBallGetsAQuarterOfTheStrikersSpeedAlongTheLineOfCentres)
{
	FPlayfield Field;
	// The striker's velocity deliberately does not point at the struck ball. The centres lie (30,
	// 40) apart, which gives the direction (0.6, 0.8), and the push must follow that line; the
	// velocity supplies only its length, 200. A quarter is 50, so the push is (30, 40). No tick
	// runs in this test, so damping cannot blur the numbers.
	ABall* Striker = FloatingBall(Field, FVector(0.0, 0.0, 200.0), FVector(120.0, -160.0, 0.0));
	ABall* Struck = FloatingBall(Field, FVector(30.0, 40.0, 200.0), FVector(10.0, 0.0, 0.0));
	ACochonet* Jack = Field.SpawnJack(FVector(-40.0, 0.0, 200.0));

	Striker->OnHit(MeshOf(Striker), Struck, MeshOf(Struck), FVector::ZeroVector, FHitResult());
	// Speed 200 along (0.6, 0.8): a quarter of it added to what the struck ball had.
	ExpectNear(MeshOf(Struck)->GetPhysicsLinearVelocity(), FVector(10.0 + 30.0, 40.0, 0.0), 1e-6);

	// The jack is simulated with whatever velocity it spawned with, so the check compares before
	// and after instead of assuming zero.
	const FVector JackBefore = MeshOf(Jack)->GetPhysicsLinearVelocity();
	Striker->OnHit(MeshOf(Striker), Jack, MeshOf(Jack), FVector::ZeroVector, FHitResult());
	ExpectNear(MeshOf(Jack)->GetPhysicsLinearVelocity(), JackBefore, 1e-9);

	// The struck ball keeps the (40, 40, 0) of the first push. A second push would have made it
	// (70, 80, 0).
	Striker->carreau = true;
	Striker->OnHit(MeshOf(Striker), Struck, MeshOf(Struck), FVector::ZeroVector, FHitResult());
	SCOPED_TRACE("a carreau ball pushes nothing");
	ExpectNear(MeshOf(Struck)->GetPhysicsLinearVelocity(), FVector(40.0, 40.0, 0.0), 1e-6);
}

// Both limits are strict: at exactly 200 nothing starts, and at exactly 25 the slow motion runs
// but the impact does not happen. At 24.5 both happen in the same tick, so the slow motion does
// not depend on an earlier, more distant tick.
TEST(BallCarreau, SlowMotionAndCloseUpWithin200UnitsImpactWithin25)
{
	struct FRow { double Distance; bool bSlowMotion; bool bImpact; };
	const FRow Rows[] = {
		{200.0, false, false},
		{199.5, true, false},
		{25.0, true, false},
		{24.5, true, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("distance " + std::to_string(Row.Distance));
		FPlayfield Field;
		ABall* Target = HeldBall(Field, FVector(100.0, 0.0, 60.0));
		// The distance is made by moving the ball and not the target, so the expected place of the
		// close-up camera is the same in each row.
		ABall* Ball = HeldBall(Field, FVector(100.0 - Row.Distance, 0.0, 60.0));
		Ball->carreau = true;
		Ball->carreauTarget = Target;
		Field.Tick();
		EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), Row.bSlowMotion ? 0.3f : 1.0f);
		AActor* CloseUp = Field.SlotCamera(TEXT("CloseUpCamera"));
		EXPECT_EQ(Field.Camera()->GetViewTarget() == CloseUp, Row.bSlowMotion);
		if (Row.bSlowMotion)
		{
			// The camera sits 10 units above the target's centre, 60 + 10 = 70, whatever the
			// ball's distance.
			ExpectNear(Field.SlotComponent(TEXT("CloseUpCamera"))->GetComponentLocation(), FVector(100.0, 0.0, 70.0), 1e-9);
			EXPECT_EQ(Cast<ACameraFollow>(CloseUp)->LookatTrackingSettings.ActorToTrack.Get(), Field.CurrentPlayer());
		}
		EXPECT_EQ(Ball->carreau, !Row.bImpact);
	}
}

TEST(BallCarreau, TheImpactHandsTheSpeedToTheTargetDownwardAndStopsTheBall)
{
	FPlayfield Field;
	ABall* Target = FloatingBall(Field, FVector(0.0, 0.0, 190.0), FVector::ZeroVector);
	// Marked as resting beforehand, so the check below can see the impact clear the flag.
	Target->isStoped = true;
	// The offset to the target is (20, 0, -10), about 22.4 units long and so inside the impact
	// distance of 25. The very first tick is therefore the impact.
	ABall* Ball = FloatingBall(Field, FVector(-20.0, 0.0, 200.0), FVector(300.0, 0.0, 0.0));
	Ball->carreau = true;
	Ball->carreauTarget = Target;
	UTerrainCameraSystemComponent* Director = Field.Director();
	Field.GameInstance()->terrain = Field.Terrain();
	Director->SetBall(Ball, true);
	// The director must be following the carreau before the tick. Otherwise the check that it has
	// stopped would pass without the impact doing anything.
	ASSERT_TRUE(Director->followCarreauActive);

	Field.Tick();
	EXPECT_FALSE(Ball->carreau);
	EXPECT_FALSE(Target->isStoped) << "the target reports its own rest again";
	ExpectNear(MeshOf(Ball)->GetPhysicsLinearVelocity(), FVector::ZeroVector, 1e-6);
	// Along d = (2, 0, -1)/sqrt(5) at speed 300, with the vertical part turned upside down; one frame of damping 0.1.
	const FVector Handed = MeshOf(Target)->GetPhysicsLinearVelocity();
	// 300 along d is about (268.3, 0, -134.2), and the turned sign makes the expected Z +134.2. A
	// frame of damping 0.1 takes 0.1/60 of the speed, about 0.45 on X, which the tolerance of 1
	// covers.
	ExpectNear(Handed, FVector(600.0, 0.0, 300.0) / std::sqrt(5.0), 1.0);
	EXPECT_FLOAT_EQ(MeshOf(Target)->GetLinearDamping(), 0.1f);
	// The carreau camera stands beside the struck ball and the view blends to it.
	AActor* CarreauCamera = Field.SlotCamera(TEXT("CarreauCamera"));
	// The blend lasts 0.1 seconds and has only just begun, so the new camera is still the pending
	// target and not yet the current one.
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), CarreauCamera);
	EXPECT_FLOAT_EQ(Field.Camera()->GetBlendParams().BlendTime, 0.1f);
	EXPECT_EQ(Cast<ACameraFollow>(CarreauCamera)->LookatTrackingSettings.ActorToTrack.Get(), Target);
	EXPECT_FALSE(Director->followCarreauActive);
	EXPECT_EQ(Field.EventArgs(Ball, TEXT("PlayVoice")), TArray<int32>({0})) << "the voice step runs on the impact tick";
}

// The voice step is shared between balls and not kept per ball. Alone, the carreau ball plays 0
// and then 2 on the following ticks; a ball without the carreau flag ticking in between puts the
// step back, so 0 is played each time.
TEST(BallCarreau, TheVoiceFollowsOnlyWhenNoBallWithoutCarreauTicksBetween)
{
	struct FRow { bool bOtherBallFirst; TArray<int32> Voices; };
	const FRow Rows[] = {
		{false, {0, 2, 2}},
		{true, {0, 0, 0}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.bOtherBallFirst ? "a resting ball ticks first" : "the carreau ball alone");
		FPlayfield Field;
		if (Row.bOtherBallFirst)
		{
			HeldBall(Field, FVector(500.0, 0.0, 60.0));
		}
		ABall* Ball = HeldBall(Field, FVector(0.0, 0.0, 60.0));
		Ball->carreau = true;
		Field.Tick(3);
		EXPECT_EQ(Field.EventArgs(Ball, TEXT("PlayVoice")), Row.Voices);
	}
}

TEST(BallSweep, OnlyAMovingStoneThatHasTouchedTheIceIsSpedUpByFivePercent)
{
	struct FRow { const TCHAR* Case; EMatchLevel Level; bool bTouchedDown; bool bMarkedAtRest; bool bSpedUp; };
	const FRow Rows[] = {
		{TEXT("curling, sliding"), EMatchLevel::Curling, true, false, true},
		{TEXT("curling, before the first hit"), EMatchLevel::Curling, false, false, false},
		{TEXT("curling, at rest"), EMatchLevel::Curling, true, true, false},
		{TEXT("petanque"), EMatchLevel::Petanque, true, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Row.Case));
		FPlayfield Field(Row.Level);
		// From a height of 20 the stone soon lands. From 400 it is still in the air when it is
		// swept, which gives the case before the first hit.
		ABall* Stone = Field.SpawnBall(FVector(0.0, 0.0, Row.bTouchedDown ? 20.0 : 400.0), FVector(400.0, 0.0, 0.0));
		UStaticMeshComponent* Mesh = MeshOf(Stone);
		const float UntouchedDamping = Mesh->GetLinearDamping();
		if (Row.bTouchedDown)
		{
			// The hit handler replaces the spawn damping, so a changed value is the sign that the
			// ball has touched the ground.
			ASSERT_TRUE(Field.TickUntil([&] { return Mesh->GetLinearDamping() != UntouchedDamping; }, 120));
		}
		// The flag is written by hand while the stone is still sliding, so the flag alone, not the
		// speed, decides the case at rest.
		Stone->isStoped = Row.bMarkedAtRest;
		const FVector Before = Mesh->GetPhysicsLinearVelocity();
		// Five percent of nothing is nothing: without real motion the swept and unswept rows could
		// not be told apart.
		ASSERT_GT(Before.Size(), 1.0);
		Stone->Sweep();
		ExpectNear(Mesh->GetPhysicsLinearVelocity(), Row.bSpedUp ? Before * 1.05 : Before, 1e-6);
	}
}

TEST(BallFall, AThrownBallLeavingTheBoxFallsTurnsTransparentAndEndsTheThrowTwoSecondsLater)
{
	FPlayfield Field;
	Field.GameMode()->state = IsPlaying;
	UGameplayStatics::SetGlobalTimeDilation(Field.World.Get(), 0.3f);
	ABall* Ball = Field.SpawnBall(Field.NearTheFarEnd(), FVector(900.0, 0.0, 0.0));
	Ball->isLaunched = true;
	ASSERT_TRUE(Field.TickUntil([&] { return Ball->Out; }, 60));
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 1.0f) << "leaving the box ends a slow motion";
	ASSERT_TRUE(Field.TickUntil([&] { return !MeshOf(Ball)->IsSimulatingPhysics(); }, 120));
	EXPECT_EQ(Field.EventArgs(Ball, TEXT("PlaySFX")), TArray<int32>({0}));
	// The number of voice events is left open, but there must be at least one and each must carry
	// 1.
	EXPECT_GE(Field.EventArgs(Ball, TEXT("PlayVoice")).Num(), 1);
	for (int32 Voice : Field.EventArgs(Ball, TEXT("PlayVoice"))) { EXPECT_EQ(Voice, 1); }
	EXPECT_EQ(MeshOf(Ball)->GetMaterial(0), static_cast<UMaterialInterface*>(Ball->matTransparent));
	EXPECT_NE(Ball->matTransparent, nullptr);
	EXPECT_FALSE(Ball->GetActorEnableCollision());
	EXPECT_FALSE(Ball->isStoped) << "an out ball never reports rest";

	// The actor is destroyed at the end of the throw, so from here on its life is watched through
	// a weak pointer and the raw one is not used again.
	const TWeakObjectPtr<ABall> Weak(Ball);
	// About 114 frames pass with the ball still there and the state unchanged. The 20 frames
	// allowed below then bracket the two-second mark at frame 120.
	Field.Tick(static_cast<int32>(1.9f * 60.0f));
	ASSERT_TRUE(Weak.IsValid()) << "two seconds after the fall";
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying));
	ASSERT_TRUE(Field.TickUntil([&] { return !Weak.IsValid(); }, 20));
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("StopAnimScore")), 1);
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));
}

TEST(BallFall, AResultShownAlreadyIsNotCountedAgainByALateFall)
{
	FPlayfield Field;
	Field.GameMode()->state = ShowingMap;
	// With the round already scored and the map showing, the late removal of the ball must leave
	// the state alone instead of starting another evaluation.
	Field.GameMode()->roundScored = true;
	ABall* Ball = Field.SpawnBall(Field.NearTheFarEnd(), FVector(900.0, 0.0, 0.0));
	const TWeakObjectPtr<ABall> Weak(Ball);
	ASSERT_TRUE(Field.TickUntil([&] { return !Weak.IsValid(); }, 60 * 5));
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(ShowingMap));
}

TEST(BallFall, ABallFallingWhileACarreauIsPendingTurnsTheCarreauCameraToTheThrowerAndTheMatchGoesOn)
{
	FPlayfield Field;
	Field.GameMode()->state = IsPlaying;
	UTerrainCameraSystemComponent* Director = Field.Director();
	AActor* PendingTarget = Field.World->SpawnActor<AActor>(FVector(300.0, 0.0, 50.0), FRotator::ZeroRotator);
	// The pending target is given to the director directly. The ball thrown below carries no
	// carreau flag, so the director's target alone sends the fall down this road.
	Director->carreauTarget = PendingTarget;
	APetanqueCharacter* Thrower = Field.CurrentPlayer();
	ASSERT_NE(Thrower, nullptr);

	ABall* Ball = Field.SpawnBall(Field.NearTheFarEnd(), FVector(900.0, 0.0, 0.0));
	const TWeakObjectPtr<ABall> Weak(Ball);
	ASSERT_TRUE(Field.TickUntil([&] { return !Weak.IsValid(); }, 60 * 5));
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Thrower, TEXT("chokbar")));
	EXPECT_FALSE(Director->carreauTarget.IsValid());
	EXPECT_EQ(Cast<ACameraFollow>(Field.SlotCamera(TEXT("CarreauCamera")))->LookatTrackingSettings.ActorToTrack.Get(), Thrower);
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying)) << "the chokbar road starts no evaluation itself";

	// The designer's logic moves the match on after the director's switch delay.
	float Delay = 0.0f;
	// The delay is read from the director and not written as a number, so the test still fits when
	// the designer value changes.
	ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("CarreauCamSwitchDelay"), Delay));
	// Rounded up to whole frames with two to spare: a delay of 1.5 seconds would allow 92 frames.
	const int32 DelayFrames = static_cast<int32>(std::ceil(Delay * 60.0f)) + 2;
	ASSERT_TRUE(Field.TickUntil([&] { return Field.GameMode()->state == Calcul; }, DelayFrames));
	EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("chokbar")));
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 1.0f);
}
