/*
 * Pins down what one world frame does and in which order: input, tick groups, the physics step,
 * the camera and collection, along with the delta time handed to actors, components and physics.
 * The test types and a physics observer write names into the shared log, and the tests compare
 * that log or the values stored on actors after W->Tick. A key or axis event waits until the next
 * tick, so events go in before the tick that should see them.
 */
#include "engine/framework/FrameworkTestWorld.h"
#include "StandIn/Framework.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace FrameworkTest;

namespace
{
	// The classes are linked through defaults: the mode names the controller and pawn classes, and
	// the controller names the camera manager. The static builds them once, so both tests that
	// call this share the same classes.
	UClass* FrameOrderGameMode()
	{
		static UClass* Mode = [] {
			UClass* PC = UE::Designer::CreateClass(TEXT("FrameOrderPlayerController"), AFrameworkTestPlayerController::StaticClass());
			UE::Designer::SetDefault(PC, TEXT("PlayerCameraManagerClass"), AFrameworkTestCameraManager::StaticClass());
			UClass* Class = UE::Designer::CreateClass(TEXT("FrameOrderGameMode"), AGameModeBase::StaticClass());
			UE::Designer::SetDefault(Class, TEXT("PlayerControllerClass"), PC);
			UE::Designer::SetDefault(Class, TEXT("DefaultPawnClass"), AFrameworkTestPawn::StaticClass());
			return Class;
		}();
		return Mode;
	}

	AFrameworkTestActor* SpawnInGroup(UWorld* World, const TCHAR* Label, ETickingGroup Group)
	{
		AFrameworkTestActor* Actor = World->SpawnActor<AFrameworkTestActor>();
		Actor->Label = Label;
		Actor->Comp->Label = Label;
		// Actor and component own separate tick functions, so both are moved; otherwise the
		// component would tick in its default group.
		Actor->PrimaryActorTick.TickGroup = Group;
		Actor->Comp->PrimaryComponentTick.TickGroup = Group;
		return Actor;
	}
}

TEST(FrameworkFrame, RunsInputThenTickGroupsPhysicsCameraAndCollection)
{
	UE::StandIn::FWorldSetup Setup;
	Setup.GameModeClass = FrameOrderGameMode();
	Setup.LevelContent = [](UWorld* World) {
		// Spawned out of group order on purpose: groups, not spawn order, decide between groups.
		SpawnInGroup(World, TEXT("Late"), TG_PostUpdateWork);
		SpawnInGroup(World, TEXT("Post"), TG_PostPhysics);
		SpawnInGroup(World, TEXT("During"), TG_DuringPhysics);
		SpawnInGroup(World, TEXT("Pre"), TG_PrePhysics);
		AFrameworkTestActor* Victim = World->SpawnActor<AFrameworkTestActor>();
		Victim->Label = TEXT("Victim");
		// With both ticks switched off, Victim's one entry in the expected frame is the one made
		// when it is freed.
		Victim->PrimaryActorTick.bStartWithTickEnabled = false;
		Victim->Comp->PrimaryComponentTick.bStartWithTickEnabled = false;
	};
	FTestWorld W(Setup);
	UE::StandIn::AddPhysicsStepObserver(W.World, [](float) { Record(TEXT("Physics")); });

	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsOfClass(W.World, AFrameworkTestActor::StaticClass(), Actors);
	ASSERT_EQ(Actors.Num(), 5);
	// This relies on the list following spawn order, which puts Victim last at index 4. Destroying
	// it inside a tick must not free it there: Victim.Freed comes at the very end of the frame.
	static_cast<AFrameworkTestActor*>(Actors[0])->DestroyOnTick = Actors[4];

	APlayerController* PC = W->GetFirstPlayerController();
	ASSERT_TRUE(PC && PC->IsA(AFrameworkTestPlayerController::StaticClass()));
	AFrameworkTestPawn* Pawn = Cast<AFrameworkTestPawn>(PC->GetPawn());
	ASSERT_NE(Pawn, nullptr);

	Log().clear();
	PC->PressKey(EKeys::SpaceBar);
	W->Tick(1.0f / 60.0f);

	const std::vector<std::string> Expected = {
		"Pawn.Input",
		"Controller.Tick", "Pre.Tick", "Pre.Comp.Tick", "Pawn.Tick",
		"During.Tick", "During.Comp.Tick",
		"Physics",
		"Post.Tick", "Post.Comp.Tick",
		"Camera",
		"Late.Tick", "Late.Comp.Tick",
		"Victim.Freed",
	};
	EXPECT_EQ(Log(), Expected);
	EXPECT_TRUE(Pawn->bSawSpaceDownInTick);
	EXPECT_TRUE(Pawn->bSawSpaceJustPressedInTick);

	// Held keys stay down but are no longer "just pressed"; a release shows the frame after it is queued.
	W->Tick(1.0f / 60.0f);
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::SpaceBar));
	EXPECT_FALSE(PC->WasInputKeyJustPressed(EKeys::SpaceBar));
	PC->ReleaseKey(EKeys::SpaceBar);
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::SpaceBar));
	W->Tick(1.0f / 60.0f);
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::SpaceBar));
	EXPECT_TRUE(PC->WasInputKeyJustReleased(EKeys::SpaceBar));
	// The key was held over more than one frame, yet the pressed binding ran once.
	EXPECT_EQ(Pawn->JumpPresses, 1);
}

TEST(FrameworkFrame, AxisSamplesLastOneFrameAndFeedTheirPairedKey)
{
	UE::StandIn::FWorldSetup Setup;
	Setup.GameModeClass = FrameOrderGameMode();
	FTestWorld W(Setup);
	APlayerController* PC = W->GetFirstPlayerController();
	AFrameworkTestPawn* Pawn = Cast<AFrameworkTestPawn>(PC->GetPawn());
	ASSERT_NE(Pawn, nullptr);

	// Samples within one frame add up, 2.0 + 1.5 = 3.5, and MouseX and MouseY together fill
	// Mouse2D. Without new samples the next frame reads zero, and the axis binding is still called
	// with it.
	PC->InputAxis(EKeys::MouseX, 2.0f);
	PC->InputAxis(EKeys::MouseX, 1.5f);
	PC->InputAxis(EKeys::MouseY, -1.0f);
	W->Tick(1.0f / 60.0f);
	EXPECT_FLOAT_EQ(Pawn->LastAxis, 3.5f);
	EXPECT_FLOAT_EQ(PC->GetInputAnalogKeyState(EKeys::MouseX), 3.5f);
	EXPECT_EQ(PC->GetInputVectorKeyState(EKeys::Mouse2D), FVector(3.5, -1.0, 0.0));

	W->Tick(1.0f / 60.0f);
	EXPECT_FLOAT_EQ(Pawn->LastAxis, 0.0f);
	EXPECT_EQ(PC->GetInputVectorKeyState(EKeys::Mouse2D), FVector::ZeroVector);
}

TEST(FrameworkFrame, DeltaSecondsFollowGlobalDilationWithinFrameTimeLimits)
{
	struct FCase { float Dilation; float RealDelta; float ExpectedTick; float ExpectedPhysics; };
	// The numbers fit real time limited to 0.0005 through 0.4 and then multiplied by the dilation:
	// 1.0 at 0.25 gives 0.4 * 0.25 = 0.1. Physics gets the same delta but at most 1/30, so at
	// dilation 2 the actors see 1/15 and physics 1/30.
	const FCase Cases[] = {
		{1.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f},
		{0.5f, 1.0f / 60.0f, 1.0f / 120.0f, 1.0f / 120.0f},
		{2.0f, 1.0f / 30.0f, 1.0f / 15.0f, 1.0f / 30.0f},
		{1.0f, 1.0f, 0.4f, 1.0f / 30.0f},
		{0.25f, 1.0f, 0.1f, 1.0f / 30.0f},
		{1.0f, 0.0001f, 0.0005f, 0.0005f},
	};
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"));
	AFrameworkTestActor* Fast = W.Spawn<AFrameworkTestActor>(TEXT("Fast"));
	// An actor's own dilation multiplies the global one and reaches its components too.
	Fast->CustomTimeDilation = 2.0f;
	float PhysicsDelta = -1.0f;
	UE::StandIn::AddPhysicsStepObserver(W.World, [&PhysicsDelta](float Delta) { PhysicsDelta = Delta; });

	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "dilation " << Case.Dilation << ", real " << Case.RealDelta);
		UGameplayStatics::SetGlobalTimeDilation(Actor, Case.Dilation);
		W->Tick(Case.RealDelta);
		EXPECT_NEAR(Actor->LastDelta, Case.ExpectedTick, 1e-6);
		EXPECT_NEAR(Actor->Comp->LastDelta, Case.ExpectedTick, 1e-6);
		EXPECT_NEAR(W->GetDeltaSeconds(), Case.ExpectedTick, 1e-6);
		EXPECT_NEAR(PhysicsDelta, Case.ExpectedPhysics, 1e-6);
		EXPECT_NEAR(Fast->LastDelta, 2.0f * Case.ExpectedTick, 1e-6);
		EXPECT_NEAR(Fast->Comp->LastDelta, 2.0f * Case.ExpectedTick, 1e-6);
	}
}

TEST(FrameworkFrame, GlobalTimeDilationIsClampedWhenStored)
{
	FTestWorld W;
	struct FCase { float Requested; float Stored; };
	// Requests are held within 0.0001 and 20, so zero and negative values cannot stop or reverse
	// time.
	const FCase Cases[] = {{1.5f, 1.5f}, {100.0f, 20.0f}, {0.0f, 0.0001f}, {-3.0f, 0.0001f}};
	for (const FCase& Case : Cases)
	{
		UGameplayStatics::SetGlobalTimeDilation(W.World, Case.Requested);
		EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(W.World), Case.Stored) << Case.Requested;
	}
	// The cinematic factor is kept apart: the global value still reads 2.0 while the effective one
	// is 2.0 * 0.5 = 1.0.
	W->GetWorldSettings()->CinematicTimeDilation = 0.5f;
	UGameplayStatics::SetGlobalTimeDilation(W.World, 2.0f);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(W.World), 2.0f);
	EXPECT_FLOAT_EQ(W->GetWorldSettings()->GetEffectiveTimeDilation(), 1.0f);
}

TEST(FrameworkFrame, TickFunctionsCanBeSwitchedRegroupedAndSlowed)
{
	FTestWorld W;
	AFrameworkTestActor* A = W.Spawn<AFrameworkTestActor>(TEXT("A"));
	AFrameworkTestActor* B = W.Spawn<AFrameworkTestActor>(TEXT("B"));
	UE::StandIn::AddPhysicsStepObserver(W.World, [](float) { Record(TEXT("Physics")); });

	// Only the actor's tick changes group; its component stays ahead of physics, which is why
	// A.Comp.Tick is first and A.Tick last.
	A->SetTickGroup(TG_PostPhysics);
	B->Comp->SetComponentTickEnabled(false);
	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"A.Comp.Tick", "B.Tick", "Physics", "A.Tick"}));

	A->SetActorTickEnabled(false);
	// Steps of 0.01 reach the interval of 0.025 on every third frame, so six frames give two
	// ticks. The delta is the time since the last tick, 3 * 0.01 = 0.03, not the interval.
	B->SetActorTickInterval(0.025f);
	int32 BTicks = B->Ticks;
	for (int i = 0; i < 6; ++i) { W->Tick(0.01f); }
	EXPECT_EQ(A->Ticks, 1);
	EXPECT_EQ(B->Ticks - BTicks, 2);
	EXPECT_NEAR(B->LastDelta, 0.03f, 1e-5);
}

TEST(FrameworkFrame, ActorsSpawnedDuringPlayBeginAtOnceAndTickFromTheNextRunOfTheirGroup)
{
	FTestWorld W;
	AFrameworkTestActor* Spawner = W.Spawn<AFrameworkTestActor>(TEXT("Spawner"));
	W->Tick(0.01f);
	Log().clear();
	// Spawned between frames, so BeginPlay runs inside the spawn call and its entry comes before
	// the ticks of the next frame.
	AFrameworkTestActor* Late = W.Spawn<AFrameworkTestActor>(TEXT("Late"));
	EXPECT_TRUE(Late->HasActorBegunPlay());
	EXPECT_EQ(Late->BeginPlayCalls, 1);
	EXPECT_EQ(Late->Comp->BeginPlayCalls, 1);
	W->Tick(0.01f);
	EXPECT_EQ(Log(), (std::vector<std::string>{"Late.BeginPlay", "Spawner.Tick", "Spawner.Comp.Tick", "Late.Tick", "Late.Comp.Tick"}));
}
