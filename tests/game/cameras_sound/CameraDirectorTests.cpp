// The camera director: every view as a blend or a cut through player 0's controller, the tracking cameras, the
// ball reports that start an evaluation, the top-down toggle and the petanque show camera.
#include "game/PlayfieldTestSupport.h"

#include "Camera/CameraActor.h"

#include <functional>
#include <limits>
#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;
using TolvaneContent::EMatchLevel;

namespace
{
	ABall* MovingBall(FPlayfield& Field, const FVector& Where = FVector(0.0, 0.0, 200.0))
	{
		ABall* Ball = Field.SpawnBall(Where, FVector(100.0, 0.0, 0.0));
		MeshOf(Ball)->SetEnableGravity(false);
		return Ball;
	}

	ABall* RestingBall(FPlayfield& Field, const FVector& Where)
	{
		ABall* Ball = Field.SpawnBall(Where);
		MeshOf(Ball)->SetSimulatePhysics(false);
		Ball->isStoped = true;
		return Ball;
	}

	AActor* TrackedBy(AActor* Camera)
	{
		return Cast<ACameraFollow>(Camera)->LookatTrackingSettings.ActorToTrack.Get();
	}

	struct FExpectedView
	{
		const TCHAR* Slot;
		/** Zero for a cut. */
		float BlendTime;
		EViewTargetBlendFunction Function;
		float Exponent;
	};

	void ExpectView(const FPlayfield& Field, const FExpectedView& View)
	{
		APlayerCameraManager* Camera = Field.Camera();
		AActor* SlotCamera = Field.SlotCamera(View.Slot);
		ASSERT_NE(SlotCamera, nullptr);
		if (View.BlendTime == 0.0f)
		{
			EXPECT_EQ(Camera->GetViewTarget(), SlotCamera);
			EXPECT_EQ(Camera->GetPendingViewTarget(), nullptr);
			return;
		}
		EXPECT_EQ(Camera->GetPendingViewTarget(), SlotCamera);
		const FViewTargetTransitionParams& Params = Camera->GetBlendParams();
		EXPECT_FLOAT_EQ(Params.BlendTime, View.BlendTime);
		EXPECT_EQ(Params.BlendFunction, View.Function);
		EXPECT_FLOAT_EQ(Params.BlendExp, View.Exponent);
		EXPECT_FALSE(Params.bLockOutgoing);
	}
}

TEST(CameraDirector, EachViewIsTheBlendOrCutOfItsSlot)
{
	struct FRow
	{
		const char* Operation;
		std::function<void(FPlayfield&, UTerrainCameraSystemComponent*)> Run;
		FExpectedView View;
	};
	const FRow Rows[] = {
		{"aim", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetCameraAimView(); }, {TEXT("AimCamera"), 0.5f, VTBlend_Linear, 0.0f}},
		{"player", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetCameraPlayerView(0.7f); }, {TEXT("PlayerCamera"), 0.7f, VTBlend_Linear, 0.0f}},
		{"top-down", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetCameraTopDown(); }, {TEXT("TopDownCamera"), 1.0f, VTBlend_Cubic, 100.0f}},
		{"follow ball", [](FPlayfield& F, UTerrainCameraSystemComponent* D) { D->SetBall(MovingBall(F), false); }, {TEXT("FollowBallCamera"), 0.5f, VTBlend_Linear, 0.0f}},
		{"follow carreau", [](FPlayfield& F, UTerrainCameraSystemComponent* D) { D->SetBall(MovingBall(F), true); }, {TEXT("FollowBallCarreauCamera"), 0.5f, VTBlend_Linear, 0.0f}},
		{"close-up", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetCameraCloseUp(FVector(1.0, 2.0, 3.0), FVector(0.0, 0.0, 10.0), nullptr); }, {TEXT("CloseUpCamera"), 0.0f, VTBlend_Cubic, 2.0f}},
		{"showing", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetShowingCamera(); }, {TEXT("ShowingCam"), 0.0f, VTBlend_Cubic, 2.0f}},
		{"win", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetCameraWinView(); }, {TEXT("CameraWin"), 0.5f, VTBlend_Linear, 0.0f}},
		{"target", [](FPlayfield&, UTerrainCameraSystemComponent* D) { D->SetTargetCamera(); }, {TEXT("TargetCamera"), 0.0f, VTBlend_Cubic, 2.0f}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Operation);
		FPlayfield Field;
		Row.Run(Field, Field.Director());
		ExpectView(Field, Row.View);
	}
}

TEST(CameraDirector, TrackingCamerasLookWhereTheyAreToldAndPlacedCamerasMove)
{
	FPlayfield Field;
	UTerrainCameraSystemComponent* Director = Field.Director();
	ABall* Target = RestingBall(Field, FVector(400.0, 0.0, 60.0));
	ABall* Ball = MovingBall(Field);
	Ball->carreauTarget = Target;

	Director->SetBall(Ball, false);
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("FollowBallCamera"))), Ball);
	EXPECT_FALSE(Director->carreauTarget.IsValid());

	Director->SetBall(Ball, true);
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("FollowBallCarreauCamera"))), Target);
	EXPECT_EQ(Director->carreauTarget.Get(), Target);
	EXPECT_TRUE(Director->followCarreauActive);
	// The follow-carreau camera rides with the ball at the designer's offset, placed before the ball moves on.
	const FVector BallBefore = Ball->GetActorLocation();
	Field.Tick();
	FVector Offset;
	ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("FollowBallCarreauOffset"), Offset));
	EXPECT_TRUE(Field.SlotComponent(TEXT("FollowBallCarreauCamera"))->GetComponentLocation().Equals(BallBefore + Offset, 1e-6));

	Director->SetCameraCarreau(Target);
	FVector CarreauOffset;
	ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("CarreauOffset"), CarreauOffset));
	EXPECT_TRUE(Field.SlotCamera(TEXT("CarreauCamera"))->GetActorLocation().Equals(Target->GetActorLocation() + CarreauOffset, 1e-6));
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CarreauCamera"))), Target);
	EXPECT_FALSE(Director->followCarreauActive);

	// Without the ride, and a second time, the carreau camera does not change.
	AActor* Other = RestingBall(Field, FVector(-200.0, 100.0, 60.0));
	Director->SetCameraCarreau(Other);
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CarreauCamera"))), Target);

	Director->SetCameraCloseUp(FVector(10.0, 20.0, 30.0), FVector(0.0, 0.0, 10.0), Field.CurrentPlayer());
	EXPECT_TRUE(Field.SlotComponent(TEXT("CloseUpCamera"))->GetComponentLocation().Equals(FVector(10.0, 20.0, 40.0), 1e-9));
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CloseUpCamera"))), Field.CurrentPlayer());
	Director->SetCameraCloseUp(FVector(10.0, 20.0, 30.0), FVector::ZeroVector, nullptr);
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CloseUpCamera"))), nullptr);

	// The chokbar turns the carreau camera to the thrower without a view change.
	AActor* ViewBefore = Field.Camera()->GetPendingViewTarget();
	Director->SetCameraChokbar();
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CarreauCamera"))), Field.CurrentPlayer());
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Field.CurrentPlayer(), TEXT("chokbar")));
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), ViewBefore);
}

TEST(CameraDirector, ACameraPlacedByAnOffsetThatIsNotFiniteStaysWhereItWasAndTheViewStillChanges)
{
	const FVector Infinite(std::numeric_limits<double>::infinity(), 0.0, 0.0);
	const FVector NotANumber(0.0, std::numeric_limits<double>::quiet_NaN(), 0.0);
	FPlayfield Field;
	UTerrainCameraSystemComponent* Director = Field.Director();

	USceneComponent* CloseUp = Field.SlotComponent(TEXT("CloseUpCamera"));
	const FVector CloseUpBefore = CloseUp->GetComponentLocation();
	Director->SetCameraCloseUp(FVector(10.0, 20.0, 30.0), Infinite, Field.CurrentPlayer());
	EXPECT_EQ(CloseUp->GetComponentLocation(), CloseUpBefore);
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.SlotCamera(TEXT("CloseUpCamera")));
	EXPECT_EQ(TrackedBy(Field.SlotCamera(TEXT("CloseUpCamera"))), Field.CurrentPlayer());

	ABall* Target = RestingBall(Field, FVector(400.0, 0.0, 60.0));
	ABall* Ball = MovingBall(Field);
	Ball->carreauTarget = Target;
	PlayfieldTest::Set(Director, TEXT("FollowBallCarreauOffset"), NotANumber);
	PlayfieldTest::Set(Director, TEXT("CarreauOffset"), Infinite);
	Director->SetBall(Ball, true);
	USceneComponent* Riding = Field.SlotComponent(TEXT("FollowBallCarreauCamera"));
	const FVector RidingBefore = Riding->GetComponentLocation();
	Field.Tick();
	EXPECT_EQ(Riding->GetComponentLocation(), RidingBefore);
	AActor* CarreauCamera = Field.SlotCamera(TEXT("CarreauCamera"));
	const FVector CarreauBefore = CarreauCamera->GetActorLocation();
	Director->SetCameraCarreau(Target);
	EXPECT_EQ(CarreauCamera->GetActorLocation(), CarreauBefore);
	EXPECT_EQ(TrackedBy(CarreauCamera), Target);
}

TEST(CameraDirector, GuardedViewsNeedATrackingCameraAndMissingSlotsNeverFault)
{
	FPlayfield Field;
	UTerrainCameraSystemComponent* Director = Field.Director();
	for (const TCHAR* Slot : {TEXT("FollowBallCamera"), TEXT("FollowBallCarreauCamera"), TEXT("CarreauCamera"), TEXT("CloseUpCamera")})
	{
		Field.SlotComponent(Slot)->SetChildActorClass(ACameraActor::StaticClass());
	}
	ASSERT_EQ(Cast<ACameraFollow>(Field.SlotCamera(TEXT("CloseUpCamera"))), nullptr);
	AActor* Before = Field.Camera()->GetViewTarget();
	ABall* Ball = MovingBall(Field);
	Director->SetBall(Ball, false);
	Director->SetBall(Ball, true);
	Director->SetCameraCloseUp(FVector::ZeroVector, FVector::ZeroVector, nullptr);
	Director->SetCameraChokbar();
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Before);
	EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), nullptr);
	EXPECT_FALSE(PlayfieldTest::Get<bool>(Field.CurrentPlayer(), TEXT("chokbar")));
	EXPECT_FALSE(Director->followCarreauActive) << "the ride starts only with a tracking camera";
	Director->followCarreauActive = true;
	Director->SetCameraCarreau(Ball);
	EXPECT_FALSE(Director->followCarreauActive) << "the carreau view still ends the ride";

	// Empty slots: guarded views do nothing, the others hand the controller no camera, which means its own view.
	for (const TCHAR* Slot : {TEXT("AimCamera"), TEXT("PlayerCamera"), TEXT("CloseUpCamera"), TEXT("ShowingCam")})
	{
		ASSERT_TRUE(UE::Designer::SetValue(Director, Slot, static_cast<UChildActorComponent*>(nullptr)));
	}
	Director->SetCameraCloseUp(FVector::ZeroVector, FVector::ZeroVector, nullptr);
	Director->SetShowingCamera();
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.Controller());
	Director->SetCameraAimView();
	Director->SetCameraPlayerView(0.0f);
	Field.Tick();
	EXPECT_EQ(Field.Camera()->GetViewTarget(), Field.Controller()) << "without their cameras the aim and player views leave the player's own";
}

TEST(CameraDirector, TopDownTogglesOnlyWhileThePlayerToThrowStandsIdle)
{
	struct FRow { const char* Case; int32 State; bool bCanShoot; bool bShooting; bool bToggles; };
	const FRow Rows[] = {
		{"idle, playing", IsPlaying, true, false, true},
		{"idle, jack to throw", LaunchCochonet, true, false, true},
		{"aiming", IsPlaying, true, true, false},
		{"thrown", IsPlaying, false, false, false},
		{"evaluating", Calcul, true, false, false},
		{"showing", ShowingMap, true, false, false},
		{"between rounds", EndRound, true, false, false},
		{"over", EndGame, true, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field;
		UTerrainCameraSystemComponent* Director = Field.Director();
		Field.GameMode()->state = Row.State;
		APetanqueCharacter* Player = Field.CurrentPlayer();
		PlayfieldTest::Set(Player, TEXT("canShoot"), Row.bCanShoot);
		PlayfieldTest::Set(Player, TEXT("isShooting"), Row.bShooting);
		Director->SetCameraTopDown();
		bool bTopView = false;
		ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("isTopView"), bTopView));
		EXPECT_EQ(bTopView, Row.bToggles);
		if (!Row.bToggles)
		{
			EXPECT_EQ(Field.Camera()->GetPendingViewTarget(), nullptr);
			continue;
		}
		ExpectView(Field, {TEXT("TopDownCamera"), 1.0f, VTBlend_Cubic, 100.0f});
		// Back only once the blend is over: a blend begun during another leaves from a still view.
		Field.Tick(70);
		PlayfieldTest::Set(Director, TEXT("isAiming"), true);
		Director->trackedBall = Player;
		Director->SetCameraTopDown();
		ExpectView(Field, {TEXT("PlayerCamera"), 1.0f, VTBlend_Linear, 0.0f});
		bool bAiming = true;
		ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("isTopView"), bTopView));
		ASSERT_TRUE(UE::Designer::GetValue(Director, TEXT("isAiming"), bAiming));
		EXPECT_FALSE(bTopView);
		EXPECT_FALSE(bAiming);
		EXPECT_FALSE(Director->trackedBall.IsValid());
	}
}

TEST(CameraDirector, ARestingBallStartsTheEvaluationUnlessACarreauIsPendingOrTheRoundIsScored)
{
	struct FRow { const char* Case; bool bOwnCarreauFlag; int32 Pending; bool bRoundScored; bool bEvaluates; bool bPendingAfter; };
	// Pending: 0 none, 1 this ball, 2 another ball.
	const FRow Rows[] = {
		{"plain rest", false, 0, false, true, false},
		{"the struck ball itself", false, 1, false, true, false},
		{"another ball is still to rest", false, 2, false, false, true},
		{"its own carreau never arrived", true, 0, false, false, false},
		{"the round is scored", false, 1, true, false, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field;
		UTerrainCameraSystemComponent* Director = Field.Director();
		Field.GameMode()->state = IsPlaying;
		Field.GameMode()->roundScored = Row.bRoundScored;
		ABall* Ball = RestingBall(Field, FVector(100.0, 0.0, 60.0));
		ABall* Other = RestingBall(Field, FVector(200.0, 0.0, 60.0));
		Director->carreauTarget = Row.Pending == 1 ? Ball : (Row.Pending == 2 ? Other : nullptr);
		Director->SetBall(Ball, Row.bOwnCarreauFlag);
		EXPECT_EQ(Director->trackedBall.Get(), Ball);
		EXPECT_EQ(Field.GameMode()->state, Row.bEvaluates ? static_cast<int32>(Calcul) : static_cast<int32>(IsPlaying));
		EXPECT_EQ(Director->carreauTarget.IsValid(), Row.bPendingAfter);
	}

	FPlayfield Field;
	UTerrainCameraSystemComponent* Director = Field.Director();
	Director->SetBall(Field.CurrentPlayer(), false);
	Director->SetBall(nullptr, false);
	EXPECT_FALSE(Director->trackedBall.IsValid());
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(LaunchCochonet));
}

TEST(CameraDirector, ThePetanqueShowCameraRisesAboveTheJackAndACurlingShowLeavesItAlone)
{
	struct FRow { EMatchLevel Level; int32 Frames; double Height; };
	const FRow Rows[] = {
		{EMatchLevel::Petanque, 60, 500.0},
		{EMatchLevel::Petanque, 150, 1000.0},
		{EMatchLevel::Curling, 60, -1.0},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::string(TolvaneContent::GetLevelName(Row.Level)) + " after " + std::to_string(Row.Frames) + " frames");
		FPlayfield Field(Row.Level);
		UTerrainCameraSystemComponent* Director = Field.Director();
		ACochonet* Jack = Field.SpawnJack(FVector(350.0, 20.0, 40.0));
		MeshOf(Jack)->SetSimulatePhysics(false);
		Field.Tick();
		const FVector PlacedAt = Field.SlotComponent(TEXT("ShowingCam"))->GetComponentLocation();
		Field.GameMode()->state = ShowingMap;
		// The rules' show is not what is tested here: hold the state while the camera rises.
		for (int32 Index = 0; Index < Row.Frames; ++Index)
		{
			Field.GameMode()->state = ShowingMap;
			Field.Tick();
		}
		const FVector Location = Field.SlotComponent(TEXT("ShowingCam"))->GetComponentLocation();
		if (Row.Height < 0.0)
		{
			EXPECT_TRUE(Location.Equals(PlacedAt, 1e-9));
			EXPECT_FLOAT_EQ(Director->showTimer, 0.0f);
			continue;
		}
		EXPECT_NEAR(Location.Z - Jack->GetActorLocation().Z, Row.Height, 0.05);
		EXPECT_DOUBLE_EQ(Location.X, Jack->GetActorLocation().X);
		EXPECT_EQ(Director->showFocus.Get(), Jack);
		Field.GameMode()->state = EndRound;
		Field.Tick();
		EXPECT_FLOAT_EQ(Director->showTimer, 0.0f);
	}
}
