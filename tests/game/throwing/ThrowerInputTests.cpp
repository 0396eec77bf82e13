// The thrower's input: what its setup binds and to whom, and keys and axes reaching the aim on a possessed thrower.
#include "game/throwing/ThrowerTestSupport.h"

#include "Components/MeshComponent.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputCoreTypes.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueTerrain.h"

#include <cmath>
#include <string>
#include <vector>

using ThrowerTest::FThrowerLevel;
using ThrowerTest::Get;
using ThrowerTest::Set;

namespace
{
	// Holds one expected row, matched by position rather than by action name. A null Target is an
	// expectation of its own: the binding exists but has no object behind it.
	struct FExpectedBinding
	{
		const TCHAR* Action;
		ETriggerEvent Event;
		const UObject* Target;
	};

	UEnhancedInputComponent* InputOf(const APawn* Pawn)
	{
		return Cast<UEnhancedInputComponent>(Pawn->InputComponent);
	}

	// The mapping contexts belong to the local player, not the pawn, so the lookup goes through
	// the controller.
	UEnhancedInputLocalPlayerSubsystem* SubsystemOf(const APlayerController* Controller)
	{
		return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->GetLocalPlayer());
	}

	template <typename T>
	T* FirstOf(UWorld* World)
	{
		return Cast<T>(UGameplayStatics::GetActorOfClass(World, T::StaticClass()));
	}

	// Compares the whole list, so a missing, extra or reordered binding fails. An ASSERT here
	// leaves only this function, and the calling test runs on afterwards; Case names the level in
	// the failure text.
	void ExpectBindings(const UEnhancedInputComponent* Input, const std::vector<FExpectedBinding>& Expected, const char* Case)
	{
		ASSERT_NE(Input, nullptr) << Case;
		const auto& Bindings = Input->GetActionEventBindings();
		ASSERT_EQ(Bindings.Num(), static_cast<int32>(Expected.size())) << Case;
		for (int32 Index = 0; Index < Bindings.Num(); ++Index)
		{
			const FExpectedBinding& Row = Expected[Index];
			EXPECT_EQ(Bindings[Index]->GetAction(), TolvaneContent::FindThrowerAction(Row.Action)) << Case << ", binding " << Index;
			EXPECT_EQ(Bindings[Index]->GetTriggerEvent(), Row.Event) << Case << ", binding " << Index;
			EXPECT_EQ(Bindings[Index]->GetBoundObject(), Row.Target) << Case << ", binding " << Index;
		}
	}

	// Lists the rows in the order the setup has to bind them: seven without a terrain, eight with
	// one. Terrain and camera director are separate arguments because their absence shows
	// differently: no terrain drops the last row, while a terrain whose director is gone keeps the
	// row with a null target.
	std::vector<FExpectedBinding> ExpectedBindings(const APetanqueCharacter* Thrower, const UObject* Manager, const UObject* GameMode, bool bWithTerrain,
		const UObject* CameraDirector)
	{
		std::vector<FExpectedBinding> Rows = {
			{TEXT("IA_MoveHand"), ETriggerEvent::Triggered, Thrower},
			{TEXT("IA_PrepareBall"), ETriggerEvent::Triggered, Thrower},
			{TEXT("IA_LaunchBall"), ETriggerEvent::Triggered, Thrower},
			{TEXT("IA_Sweep"), ETriggerEvent::Started, Thrower},
			{TEXT("IA_Rotate"), ETriggerEvent::Triggered, Thrower},
			{TEXT("IA_SwitchPlayer"), ETriggerEvent::Triggered, Manager},
			{TEXT("IA_AddPoint"), ETriggerEvent::Triggered, GameMode},
		};
		if (bWithTerrain)
		{
			Rows.push_back({TEXT("IA_TopDownCamera"), ETriggerEvent::Triggered, CameraDirector});
		}
		return Rows;
	}

	// Input given by PressKey, ReleaseKey or InputAxis takes effect when the world ticks, so a
	// test calls this between giving input and reading its result.
	void Frame(const FThrowerLevel& Level)
	{
		Level.World->Tick(1.0f / 60.0f);
	}
}

TEST(ThrowerInput, TheLevelsFirstThrowerIsBoundToTheEightActionsInOrderWithTargetsTakenThen)
{
	FThrowerLevel Level(ThrowerTest::LevelOptions(true));
	APlayerController* Controller = Level.World->GetFirstPlayerController();
	ATeamManager* Manager = FirstOf<ATeamManager>(Level.World.Get());
	APetanqueTerrain* Terrain = FirstOf<APetanqueTerrain>(Level.World.Get());
	ASSERT_TRUE(Controller && Manager && Terrain && Terrain->CameraSystemComp);
	APetanqueCharacter* Thrower = Cast<APetanqueCharacter>(Controller->GetPawn());
	ASSERT_NE(Thrower, nullptr) << "the level script possesses team 0's first member";

	ExpectBindings(InputOf(Thrower), ExpectedBindings(Thrower, Manager, Level.World->GetAuthGameMode(), true, Terrain->CameraSystemComp), "full level");
	// Starts at a value that is not expected, so the check for 0 passes only if HasMappingContext
	// really wrote the priority.
	int32 Priority = -1;
	ASSERT_NE(SubsystemOf(Controller), nullptr);
	EXPECT_TRUE(SubsystemOf(Controller)->HasMappingContext(TolvaneContent::FindThrowerMappingContext(), Priority));
	EXPECT_EQ(Priority, 0);

	// A later change of the thrower's team manager does not reach the switch binding.
	Set(Thrower, TEXT("teamManager"), nullptr);
	// Index 5 is the sixth row of ExpectedBindings, IA_SwitchPlayer. It still points at the
	// manager because the target was stored in the binding at setup rather than read from
	// teamManager on each press.
	EXPECT_EQ(InputOf(Thrower)->GetActionEventBindings()[5]->GetBoundObject(), Manager);
}

TEST(ThrowerInput, TargetsMissingAtSetupLeaveBindingsThatDoNothing)
{
	{
		TolvaneContent::FLevelOptions Options = ThrowerTest::LevelOptions();
		// Takes the terrain away before the level is built, so setup finds none and the eighth
		// binding is not made at all. LevelOptions() also leaves the teams out, hence the null
		// manager target expected below.
		Options.bWithTerrain = false;
		FThrowerLevel Level(Options);
		APetanqueCharacter* Thrower = Level.Spawn();
		// Possession is what runs the input setup, so whatever should be missing has to be gone
		// before this call.
		Level.World->GetFirstPlayerController()->Possess(Thrower);
		ExpectBindings(InputOf(Thrower), ExpectedBindings(Thrower, nullptr, Level.World->GetAuthGameMode(), false, nullptr), "no terrain");
	}
	{
		TolvaneContent::FLevelOptions Options = ThrowerTest::LevelOptions();
		// A game mode does exist in this level, but it is only the engine's base class, so the
		// debug action is expected to have a null target.
		Options.GameModeClass = AGameModeBase::StaticClass();
		FThrowerLevel Level(Options);
		APetanqueTerrain* Terrain = FirstOf<APetanqueTerrain>(Level.World.Get());
		ASSERT_NE(Terrain, nullptr);
		Terrain->CameraSystemComp->DestroyComponent();
		APlayerController* Controller = Level.World->GetFirstPlayerController();
		APetanqueCharacter* Thrower = Level.Spawn();
		Controller->Possess(Thrower);
		ExpectBindings(InputOf(Thrower), ExpectedBindings(Thrower, nullptr, nullptr, true, nullptr), "no team manager, foreign game mode, no camera director");

		// Switch, debug win and top-down view: pressed, they reach nothing and the thrower keeps control.
		Frame(Level);
		for (const FKey& Key : {EKeys::Tab, EKeys::P, EKeys::T})
		{
			Controller->PressKey(Key);
			Frame(Level);
			Controller->ReleaseKey(Key);
			Frame(Level);
		}
		EXPECT_EQ(Controller->GetPawn(), Thrower);
		EXPECT_TRUE(IsValid(Thrower));
	}
}

TEST(ThrowerInput, AControllerThatIsNotAPlayerGetsNoBindingsAndNoContext)
{
	FThrowerLevel Level;
	APlayerController* Player = Level.World->GetFirstPlayerController();
	APetanqueCharacter* Thrower = Level.Spawn();
	// The engine's controller class is abstract: a designer one stands in for an AI.
	static UClass* const PlainController = UE::Designer::CreateClass(TEXT("Test_ThrowerPlainController"), AController::StaticClass());
	AController* Other = Cast<AController>(Level.World->SpawnActor(PlainController));
	ASSERT_NE(Other, nullptr);
	Other->Possess(Thrower);
	ASSERT_EQ(Thrower->GetController(), Other);

	// A component is passed in by hand, so the empty list below is due to the controller and not
	// to a missing component.
	UEnhancedInputComponent* Input = NewObject<UEnhancedInputComponent>(Thrower);
	static_cast<APawn*>(Thrower)->SetupPlayerInputComponent(Input);
	EXPECT_EQ(Input->GetActionEventBindings().Num(), 0);
	EXPECT_FALSE(SubsystemOf(Player)->HasMappingContext(TolvaneContent::FindThrowerMappingContext()));

	// The player's own keys do not reach it either.
	Player->PressKey(EKeys::LeftMouseButton);
	Frame(Level);
	EXPECT_FALSE(Get<bool>(Thrower, TEXT("isShooting")));

	// Without an input component there is nothing to bind, even under a player.
	APetanqueCharacter* Possessed = Level.Spawn();
	// Possessing first leaves the null component as the one thing missing, so this does not repeat
	// the wrong-controller case. The test passes if the call returns and control is unchanged.
	Player->Possess(Possessed);
	static_cast<APawn*>(Possessed)->SetupPlayerInputComponent(nullptr);
	EXPECT_EQ(Player->GetPawn(), Possessed);
}

TEST(ThrowerInput, MouseStickAndKeysDriveThePossessedThrowersAim)
{
	FThrowerLevel Level(ThrowerTest::LevelOptions(true));
	APlayerController* Controller = Level.World->GetFirstPlayerController();
	APetanqueCharacter* Thrower = Cast<APetanqueCharacter>(Controller->GetPawn());
	ASSERT_NE(Thrower, nullptr);
	// The frame update is another behaviour: here each handler's own effect is read after the frame.
	Thrower->SetActorTickEnabled(false);
	Frame(Level);

	Controller->InputAxis(EKeys::MouseY, 10.0f);
	Frame(Level);
	EXPECT_EQ(Get<FVector2D>(Thrower, TEXT("handOffset")), FVector2D(0.0, 0.0)) << "the hand must not move before an aim starts";

	Controller->PressKey(EKeys::LeftMouseButton);
	Frame(Level);
	ASSERT_TRUE(Get<bool>(Thrower, TEXT("isShooting")));

	// One unit of swipe moves the hand by 1 / HandSpeed, so a mouse move of (2, 10) is expected to
	// give an offset of (2 * Step, 10 * Step).
	const double Step = 1.0 / static_cast<double>(TolvaneContent::ThrowerTuning::HandSpeed);
	Controller->InputAxis(EKeys::MouseX, 2.0f);
	Controller->InputAxis(EKeys::MouseY, 10.0f);
	Frame(Level);
	EXPECT_EQ(Get<FVector2D>(Thrower, TEXT("handOffset")), FVector2D(2.0 * Step, 10.0 * Step));
	// The force is the length of the swipe before it is scaled by Step: 2 * 2 + 10 * 10 = 104,
	// whose root is about 10.2.
	EXPECT_EQ(Thrower->launchForce, static_cast<float>(std::sqrt(104.0)));

	// The preview of this aim: the path starts at the hand with the throw's velocity and is laid out, hidden, for the
	// frame update to place.
	const UMeshComponent* Hand = Get<UMeshComponent*>(Thrower, TEXT("Hand"));
	ASSERT_NE(Hand, nullptr);
	const TArray<FPredictProjectilePathPointData>& Path = Thrower->PathResult.PathData;
	ASSERT_GT(Path.Num(), 2);
	EXPECT_EQ(Path[0].Location, Hand->GetComponentLocation());
	const float Force = Thrower->launchForce;
	const float BallForce = Get<float>(Thrower, TEXT("BallForce"));
	const FVector Dir = Thrower->launchDirection;
	// The comparison is exact, so the order of multiplication matters: force times direction
	// first, then BallForce. Another grouping could round to a slightly different value.
	EXPECT_EQ(Path[0].Velocity, FVector((Force * Dir.X) * BallForce, (Force * Dir.Y) * BallForce, (Force * Dir.Z) * BallForce));
	EXPECT_GT(Path.Last().Location.X, Path[0].Location.X) << "a forward swipe throws forward";
	// Integer division: a path of 21 points gets 21 / 2 - 1 = 9 arrows, so the preview covers less
	// than half of the points.
	EXPECT_EQ(Thrower->arrows.Num(), Path.Num() / 2 - 1);
	for (const TWeakObjectPtr<AActor>& Arrow : Thrower->arrows)
	{
		ASSERT_TRUE(Arrow.IsValid());
		EXPECT_TRUE(Arrow->IsHidden());
	}

	// A sideways-only mouse move is not a hand event.
	Controller->InputAxis(EKeys::MouseX, 3.0f);
	Frame(Level);
	EXPECT_EQ(Get<FVector2D>(Thrower, TEXT("handOffset")), FVector2D(2.0 * Step, 10.0 * Step));

	// The stick pushed forward moves the hand as a swipe does.
	Controller->InputAxis(EKeys::Gamepad_LeftY, 0.4f);
	Frame(Level);
	// The stick value is scaled first and then treated like the length of a swipe. The offset
	// grows on top of the 10 * Step already there, while the force is replaced by that of the
	// latest move and does not add up.
	const double StickForward = 0.4f * TolvaneContent::ThrowerTuning::StickScale;
	EXPECT_NEAR(Get<FVector2D>(Thrower, TEXT("handOffset")).Y, 10.0 * Step + StickForward * Step, 1e-6);
	EXPECT_NEAR(Thrower->launchForce, StickForward, 1e-5);

	struct FTurn
	{
		FKey Key;
		bool bAxis;
		float Expected;
	};
	const FTurn Turns[] = {{EKeys::E, false, 1.0f}, {EKeys::Q, false, -1.0f}, {EKeys::Gamepad_RightX, true, 0.25f}};
	for (const FTurn& Turn : Turns)
	{
		if (Turn.bAxis)
		{
			Controller->InputAxis(Turn.Key, Turn.Expected);
		}
		else
		{
			Controller->PressKey(Turn.Key);
		}
		Frame(Level);
		EXPECT_EQ(Thrower->rotateInput, Turn.Expected) << *Turn.Key.ToString();
		if (!Turn.bAxis)
		{
			Controller->ReleaseKey(Turn.Key);
		}
		Frame(Level);
	}
}

TEST(ThrowerInput, TheSwitchKeyHandsTheThrowToTheNextTeamMember)
{
	FThrowerLevel Level(ThrowerTest::LevelOptions(true, 1));
	APlayerController* Controller = Level.World->GetFirstPlayerController();
	ATeamManager* Manager = FirstOf<ATeamManager>(Level.World.Get());
	ASSERT_NE(Manager, nullptr);
	ASSERT_EQ(Manager->teams.Num(), 2);
	UTeam* First = Manager->teams[0];
	ASSERT_EQ(First->nbPlayerByTeam.Num(), 2);
	ASSERT_EQ(Controller->GetPawn(), First->nbPlayerByTeam[0]);
	APetanqueCharacter* Next = First->nbPlayerByTeam[1];
	Frame(Level);

	Controller->PressKey(EKeys::Tab);
	Frame(Level);
	EXPECT_EQ(First->playingPlayer, 1);
	EXPECT_EQ(Controller->GetPawn(), Next);
	// Letting go must not count as another press: the pawn has to be the same one after the
	// release as after the press.
	Controller->ReleaseKey(EKeys::Tab);
	Frame(Level);
	EXPECT_EQ(Controller->GetPawn(), Next);
}
