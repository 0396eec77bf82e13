// The fuzzer: an episode replays alone as it played in its run, a short run reaches the whole designer surface, the
// worlds start in the states asked for, a motion that is not finite is found, and a dying or hung run says where it
// stood.
#include "FuzzFaults.h"
#include "FuzzRun.h"
#include "FuzzSurface.h"
#include "FuzzWorld.h"

#include "Components/SceneComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "StandIn/Objects.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

using namespace TolvaneFuzz;

namespace
{
	int32 StateOf(const FFuzzWorld& World, const TCHAR* Name)
	{
		const UEnum* States = nullptr;
		for (const UEnum* Enum : UE::StandIn::GetRegisteredEnums(GamePackage))
		{
			if (Enum->GetName() == TEXT("State")) { States = Enum; }
		}
		return States ? static_cast<int32>(States->GetValueByName(FName(Name))) : INDEX_NONE;
	}

	template <typename T>
	T Read(const UObject* Object, const TCHAR* Name)
	{
		T Value{};
		EXPECT_TRUE(UE::Designer::GetValue(Object, Name, Value)) << Name;
		return Value;
	}
}

TEST(Fuzz, AnEpisodePlaysAloneStepForStepAsItPlayedInItsRun)
{
	FFuzzOptions Run;
	Run.Seed = 11;
	Run.CallsPerEpisode = 80;
	Run.Calls = 3 * Run.CallsPerEpisode;
	const FFuzzResult Whole = RunFuzz(Run);
	ASSERT_FALSE(Whole.HasFault()) << *Whole.Fault << " at " << *Whole.Position;
	ASSERT_EQ(Whole.EpisodeDigests.Num(), 3);
	EXPECT_NE(Whole.EpisodeDigests[1], Whole.EpisodeDigests[2]);

	FFuzzOptions Alone = Run;
	Alone.Episode = 2;
	const FFuzzResult Replay = RunFuzz(Alone);
	ASSERT_EQ(Replay.EpisodeDigests.Num(), 1);
	EXPECT_EQ(Replay.EpisodeDigests[0], Whole.EpisodeDigests[2]);
	EXPECT_EQ(Replay.Calls, Run.CallsPerEpisode);
}

TEST(Fuzz, AShortRunReachesEveryFunctionEventAndEditablePropertyOfTheGameInWorldsOfEveryKind)
{
	// A seed whose short run deals every member; another seed may need a longer run to find the rare classes.
	FFuzzOptions Run;
	Run.Seed = 3;
	Run.Calls = 3000;
	const FFuzzResult Result = RunFuzz(Run);
	ASSERT_FALSE(Result.HasFault()) << *Result.Fault << " at " << *Result.Position;
	std::string Missed;
	for (const FString& Member : Result.MembersMissed) { Missed += std::string(" ") + *Member; }
	EXPECT_TRUE(Result.MembersMissed.IsEmpty()) << "never reached:" << Missed;
	EXPECT_GT(Result.MembersReached, 0);
	for (int32 Kind = 0; Kind < static_cast<int32>(EStepKind::Num); ++Kind)
	{
		EXPECT_GT(Result.Steps[Kind], 0) << TCHAR_TO_UTF8(GetStepKindName(static_cast<EStepKind>(Kind)));
	}
	for (int32 Kind = 0; Kind < static_cast<int32>(EWorldKind::Num); ++Kind)
	{
		EXPECT_GT(Result.Worlds[Kind], 0) << TCHAR_TO_UTF8(GetWorldKindName(static_cast<EWorldKind>(Kind)));
	}
}

TEST(Fuzz, APetanqueWorldStartsInTheStateAskedFor)
{
	FGlobalObjects::Get();
	struct FCase
	{
		EStartState State;
		bool (*Holds)(const FFuzzWorld& World);
	};
	const FCase Cases[] = {
		{EStartState::MidAim, [](const FFuzzWorld& World) {
			const APawn* Thrower = UGameplayStatics::GetPlayerPawn(World.Get(), 0);
			return Thrower && Read<bool>(Thrower, TEXT("isShooting"));
		}},
		{EStartState::Rolling, [](const FFuzzWorld& World) {
			return UGameplayStatics::GetActorOfClass(World.Get(), UE::StandIn::FindFirstClassByName(TEXT("Cochonet"))) != nullptr;
		}},
		{EStartState::ResultShow, [](const FFuzzWorld& World) { return World.ReadState() == StateOf(World, TEXT("ShowingMap")) || World.ReadState() == StateOf(World, TEXT("EndRound")); }},
		{EStartState::EndGame, [](const FFuzzWorld& World) { return World.ReadState() == StateOf(World, TEXT("EndGame")); }},
		{EStartState::ActorsDestroyed, [](const FFuzzWorld& World) { return World.GatherDestroyableActors().Num() > 0; }},
	};
	for (const FCase& C : Cases)
	{
		for (int32 Seed = 1; Seed <= 3; ++Seed)
		{
			SCOPED_TRACE(testing::Message() << TCHAR_TO_UTF8(GetStartStateName(C.State)) << ", seed " << Seed);
			FRandomStream Random(Seed);
			FFuzzWorld World(EWorldKind::Petanque, 0, 1.0f / 60.0f);
			World.DriveTo(C.State, Random);
			EXPECT_TRUE(C.Holds(World));
			EXPECT_TRUE(FindNonFiniteMotion(World.Get()).IsEmpty());
		}
	}
}

TEST(Fuzz, AVelocityThatIsNotFiniteIsFoundAndNamed)
{
	FGlobalObjects::Get();
	FFuzzWorld World(EWorldKind::Curling, 1, 1.0f / 60.0f);
	EXPECT_TRUE(FindNonFiniteMotion(World.Get()).IsEmpty());
	AActor* Spot = UGameplayStatics::GetActorOfClass(World.Get(), LoadClass<AActor>(nullptr, TEXT("/Game/Blueprint/BP_SpawnPoint.BP_SpawnPoint_C")));
	ASSERT_NE(Spot, nullptr);
	ASSERT_NE(Spot->GetRootComponent(), nullptr);
	Spot->GetRootComponent()->ComponentVelocity = FVector(0.0, std::numeric_limits<double>::quiet_NaN(), 0.0);
	const std::string Found = *FindNonFiniteMotion(World.Get());
	EXPECT_NE(Found.find(*Spot->GetName()), std::string::npos) << Found;
	EXPECT_NE(Found.find("velocity"), std::string::npos) << Found;
}

TEST(FuzzFaults, ADyingRunSaysWhereItStoodAndHowToReplayIt)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(
		{
			const FFaultGuard Guard(DefaultHangSeconds);
			RunPosition::SetRun(7);
			RunPosition::SetEpisode(3);
			RunPosition::SetCall(5, 755);
			RunPosition::SetStep(TEXT("call Ball_1.OnHit()"));
			std::abort();
		},
		"fault \\(abort\\) at seed 7, episode 3, call 5 of the episode \\(call 755 of the run\\); last step: call Ball_1.OnHit\\(\\)"
		".*replay with: TolvaneFuzz --seed 7 --episode 3 --trace");
}

TEST(FuzzFaults, ARunThatStopsMovingIsEndedAsHung)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			const FFaultGuard Guard(0.5);
			RunPosition::SetRun(2);
			RunPosition::SetEpisode(9);
			std::this_thread::sleep_for(std::chrono::seconds(10));
		},
		testing::ExitedWithCode(ExitHang), "a frame or call did not return\\) at seed 2, episode 9");
}
