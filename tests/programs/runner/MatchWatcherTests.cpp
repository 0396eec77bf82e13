// What the runner reports from the world: throws with their thrower, counts with the field as the count saw it and
// the points raised on each ball, rounds and turns. The tests change the world by hand between the watcher's two
// looks at a frame, so no game rule runs in between.
#include "programs/runner/RunnerTestSupport.h"

#include "game/GameTestWorld.h"

#include "DesignerContent.h"
#include "Levels.h"
#include "MatchView.h"
#include "MatchWatcher.h"
#include "Recorder.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

using TolvaneRunner::FMatchClock;

namespace
{
	TolvaneContent::FLevelOptions TwoAgainstTwo()
	{
		TolvaneContent::FLevelOptions Options;
		Options.VersusMode = 1;
		return Options;
	}

	class FWatchedLevel
	{
	public:
		FWatchedLevel()
			: FirstEvent(TolvaneContent::FRecorder::Get().GetEvents().Num())
			, World(TolvaneContent::EMatchLevel::Petanque, TwoAgainstTwo())
			, View(World.Get())
			, Watcher(View, {&Listener}, FirstEvent)
		{
			Watcher.Begin(Clock, TolvaneRunner::FStartSeen());
		}

		AActor* Spawn(const TCHAR* DesignerClass, const FVector& Where)
		{
			const FTransform Transform(FRotator::ZeroRotator, Where);
			AActor* Actor = World->SpawnActor(TolvaneContent::FindDesignerClass(DesignerClass), &Transform);
			EXPECT_NE(Actor, nullptr) << DesignerClass;
			return Actor;
		}

		APawn* Member(int32 Team, int32 Index) const
		{
			return View.GetMembers(View.GetTeams()[Team])[Index];
		}

		void SetState(const TCHAR* Name)
		{
			ASSERT_TRUE(UE::Designer::SetValue(World->GetAuthGameMode(), TEXT("state"), View.GetStateValue(Name)));
		}

		/** A frame in which only Change happens to the world. */
		template <typename ChangeType>
		void Frame(ChangeType&& Change)
		{
			Watcher.BeforeFrame();
			Change();
			++Clock.Frame;
			Watcher.AfterFrame(Clock);
		}

		RunnerTest::FRecordingListener Listener;
		const int32 FirstEvent;
		FGameTestWorld World;
		TolvaneRunner::FMatchView View;
		TolvaneRunner::FMatchWatcher Watcher;
		FMatchClock Clock;
	};

	template <typename T>
	void Set(UObject* Object, const TCHAR* Name, const T& Value)
	{
		ASSERT_TRUE(UE::Designer::SetValue(Object, Name, Value)) << Name << ": " << *UE::Designer::LastError();
	}
}

TEST(MatchWatcher, EachThrowIsReportedOnceWithWhoHeldTheControllerDuringTheFrame)
{
	FWatchedLevel Level;
	ASSERT_EQ(Level.Listener.Seen.Turns.size(), 1u);
	EXPECT_EQ(Level.Listener.Seen.Turns[0].Team, 0);
	EXPECT_EQ(Level.Listener.Seen.Turns[0].Player, 0);

	Level.Frame([&] { Level.Spawn(TEXT("BP_Cochonet"), FVector(300.0, 0.0, 0.0)); });
	Level.Frame([&] {
		AActor* Ball = Level.Spawn(TEXT("BP_Ball"), FVector(250.0, 0.0, 0.0));
		Set(Ball, TEXT("carreau"), true);
		Set(Level.Member(0, 0), TEXT("remainingBAll"), 2);
	});
	Level.Frame([] {});
	// The hand-over comes after the throw within the frame: the ball is still the first thrower's.
	Level.Frame([&] {
		Level.Spawn(TEXT("BP_Ball"), FVector(200.0, 0.0, 0.0));
		APlayerController* Player = Level.View.GetPlayer();
		Player->UnPossess();
		Player->Possess(Level.Member(1, 1));
	});

	const auto& Throws = Level.Listener.Seen.Throws;
	ASSERT_EQ(Throws.size(), 3u);
	struct FExpected { bool bJack; bool bCarreau; int32 Remaining; };
	const FExpected Expected[] = {{true, false, 3}, {false, true, 2}, {false, false, 2}};
	for (size_t i = 0; i < Throws.size(); ++i)
	{
		EXPECT_EQ(Throws[i].bJack, Expected[i].bJack) << "throw " << i;
		EXPECT_EQ(Throws[i].bCarreau, Expected[i].bCarreau) << "throw " << i;
		EXPECT_EQ(Throws[i].Remaining, Expected[i].Remaining) << "throw " << i;
		EXPECT_EQ(Throws[i].Thrower.Team, 0) << "throw " << i;
		EXPECT_EQ(Throws[i].Thrower.Player, 0) << "throw " << i;
	}
	ASSERT_EQ(Level.Listener.Seen.Turns.size(), 2u);
	EXPECT_EQ(Level.Listener.Seen.Turns[1].Team, 1);
	EXPECT_EQ(Level.Listener.Seen.Turns[1].Player, 1);
	EXPECT_EQ(Level.Watcher.GetThrows(), 3);
}

TEST(MatchWatcher, ACountReportsTheFieldAsItLayBeforeTheFrameWithThePointsRaisedOnEachBall)
{
	FWatchedLevel Level;
	AActor* Near = nullptr;
	AActor* Far = nullptr;
	AActor* Fallen = nullptr;
	Level.Frame([&] {
		Level.Spawn(TEXT("BP_Cochonet"), FVector(100.0, 0.0, 0.0));
		Near = Level.Spawn(TEXT("BP_Ball"), FVector(110.0, 0.0, 0.0));
		Far = Level.Spawn(TEXT("BP_Ball"), FVector(150.0, -20.0, 0.0));
		Fallen = Level.Spawn(TEXT("BP_Ball"), FVector(300.0, 0.0, -50.0));
		Set(Far, TEXT("teamBall"), true);
		Set(Fallen, TEXT("Out"), true);
		Set(Near, TEXT("isStoped"), true);
	});
	const size_t EventsBefore = Level.Listener.Seen.Events.size();

	Level.Frame([&] {
		// What happens after the count in the same frame does not reach what the count saw.
		Near->SetActorLocation(FVector(900.0, 0.0, 0.0));
		ASSERT_TRUE(UE::Designer::Call(Near, TEXT("PlayAnimScore"), 0)) << *UE::Designer::LastError();
		const TArray<UObject*> Teams = Level.View.GetTeams();
		Set(Teams[0], TEXT("scoreRound"), 1);
		Set(Teams[0], TEXT("scoreGame"), 4);
		Set(Teams[1], TEXT("scoreGame"), 2);
		Level.SetState(TEXT("ShowingMap"));
	});

	const auto& Counts = Level.Listener.Seen.Counts;
	ASSERT_EQ(Counts.size(), 1u);
	const TolvaneRunner::FCountSeen& Count = Counts[0];
	EXPECT_EQ(Count.Round, 1);
	ASSERT_TRUE(Count.Field.bHasJack);
	EXPECT_EQ(Count.Field.Jack, FVector(100.0, 0.0, 0.0));
	ASSERT_EQ(Count.Field.Balls.Num(), 3);
	struct FExpected { int32 Id; int32 Team; FVector Location; bool bOut; bool bStopped; int32 Points; };
	const FExpected Expected[] = {
		{1, 0, FVector(110.0, 0.0, 0.0), false, true, 1},
		{2, 1, FVector(150.0, -20.0, 0.0), false, false, 0},
		{3, 0, FVector(300.0, 0.0, -50.0), true, false, 0},
	};
	for (int32 i = 0; i < 3; ++i)
	{
		const TolvaneRunner::FBallSeen& Ball = Count.Field.Balls[i];
		EXPECT_EQ(Ball.Id, Expected[i].Id) << "ball " << i;
		EXPECT_EQ(Ball.Team, Expected[i].Team) << "ball " << i;
		EXPECT_EQ(Ball.Location, Expected[i].Location) << "ball " << i;
		EXPECT_EQ(Ball.bOut, Expected[i].bOut) << "ball " << i;
		EXPECT_EQ(Ball.bStopped, Expected[i].bStopped) << "ball " << i;
		EXPECT_EQ(Ball.Points, Expected[i].Points) << "ball " << i;
	}
	EXPECT_EQ(Count.ScoreRound[0], 1);
	EXPECT_EQ(Count.ScoreRound[1], 0);
	EXPECT_EQ(Count.ScoreGame[0], 4);
	EXPECT_EQ(Count.ScoreGame[1], 2);

	ASSERT_EQ(Level.Listener.Seen.Events.size(), EventsBefore + 1);
	EXPECT_EQ(Level.Listener.Seen.Events.back().EventName, FString(TEXT("PlayAnimScore")));
	EXPECT_EQ(Level.Listener.Seen.Events.back().ClassName, FString(TEXT("BP_Ball_C")));
	ASSERT_EQ(Level.Listener.Seen.States.size(), 1u);
	EXPECT_EQ(Level.Listener.Seen.States[0].From, FString(TEXT("LaunchCochonet")));
	EXPECT_EQ(Level.Listener.Seen.States[0].To, FString(TEXT("ShowingMap")));
}

TEST(MatchWatcher, LeavingEndRoundForPlayStartsARoundAndEndGameEndsTheMatch)
{
	FWatchedLevel Level;
	const TCHAR* const Road[] = {TEXT("IsPlaying"), TEXT("Calcul"), TEXT("ShowingMap"), TEXT("EndRound"), TEXT("LaunchCochonet"), TEXT("IsPlaying"),
		TEXT("EndRound"), TEXT("EndGame")};
	for (const TCHAR* State : Road)
	{
		Level.Frame([&] { Level.SetState(State); });
		EXPECT_TRUE(Level.Watcher.MadeProgress()) << State;
	}
	Level.Frame([] {});
	EXPECT_FALSE(Level.Watcher.MadeProgress()) << "a frame without a change is no progress";

	EXPECT_EQ(Level.Listener.Seen.Rounds, (std::vector<int32>{1, 2}));
	EXPECT_EQ(Level.Listener.Seen.States.size(), std::size(Road));
	EXPECT_EQ(Level.Listener.Seen.Counts.size(), 1u) << "one count: the one entering ShowingMap";
	EXPECT_TRUE(Level.Watcher.HasReachedEndGame());
}
