// The shared match state: how each discipline starts, the ball hand-over, and levels missing their pieces.
#include "game/GameTestWorld.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"
#include "Levels.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>

using TolvaneContent::EMatchLevel;
using TolvaneContent::FLevelOptions;

namespace
{
	// A designer game-mode subclass of the level's own, whose default for the editable state is EndRound.
	UClass* GameModeWithStateDefault(EMatchLevel Level)
	{
		static std::map<EMatchLevel, UClass*> Made;
		UClass*& Class = Made[Level];
		if (!Class)
		{
			const FString Name = FString(TEXT("Test_StateDefault_")) + TolvaneContent::GetLevelName(Level);
			Class = UE::Designer::CreateClass(*Name, TolvaneContent::GetLevelGameModeClass(Level));
			EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("state"), static_cast<int32>(EndRound)));
		}
		return Class;
	}

	ABall* SpawnBall(UWorld* World, const FVector& Where = FVector(200.0, 0.0, 50.0))
	{
		UClass* BallClass = TolvaneContent::FindDesignerClass(TEXT("BP_Ball"));
		return World->SpawnActor<ABall>(BallClass, FTransform(FRotator::ZeroRotator, Where));
	}
}

TEST(MatchStart, EachDisciplineStartsInItsOwnStateWithFreshRoundCounters)
{
	struct FRow { EMatchLevel Level; bool bStateDefault; int32 Expected; };
	const FRow Rows[] = {
		{EMatchLevel::Petanque, false, LaunchCochonet},
		// Petanque writes no state at the start: a designer default is kept.
		{EMatchLevel::Petanque, true, EndRound},
		{EMatchLevel::Curling, false, IsPlaying},
		{EMatchLevel::Curling, true, IsPlaying},
		{EMatchLevel::Skeeball, false, IsPlaying},
		{EMatchLevel::Skeeball, true, IsPlaying},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::string(TolvaneContent::GetLevelName(Row.Level)) + (Row.bStateDefault ? " with a designer state" : ""));
		FLevelOptions Options;
		if (Row.bStateDefault) { Options.GameModeClass = GameModeWithStateDefault(Row.Level); }
		UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLevelSetup(Row.Level, Options);
		Setup.bBeginPlay = false;
		FGameTestWorld World(Setup);
		ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
		ASSERT_NE(GameMode, nullptr);
		EXPECT_TRUE(GameMode->PrimaryActorTick.bCanEverTick);
		EXPECT_EQ(GameMode->state, Row.bStateDefault ? static_cast<int32>(EndRound) : static_cast<int32>(LaunchCochonet));
		EXPECT_EQ(GameMode->pointToVictory, 13);
		EXPECT_FLOAT_EQ(GameMode->showDuration, 5.0f);
		EXPECT_FLOAT_EQ(GameMode->endRoundDelay, 2.5f);
		EXPECT_EQ(GameMode->customGI, nullptr);
		EXPECT_EQ(GameMode->teamManager, nullptr);
		// Whatever a previous match left, the start resets the round bookkeeping.
		GameMode->comebackArmed = true;
		GameMode->firstThrowOfRound = false;
		GameMode->roundNumber = 7;

		World->BeginPlay();
		EXPECT_EQ(GameMode->state, Row.Expected);
		EXPECT_EQ(GameMode->roundNumber, 1);
		EXPECT_TRUE(GameMode->firstThrowOfRound);
		EXPECT_FALSE(GameMode->comebackArmed);
		EXPECT_EQ(GameMode->customGI, World->GetGameInstance());
		EXPECT_NE(GameMode->customGI, nullptr);
		AActor* Manager = UGameplayStatics::GetActorOfClass(World.Get(), ATeamManager::StaticClass());
		ASSERT_NE(Manager, nullptr);
		EXPECT_EQ(GameMode->teamManager, Manager);
		ACommonGameMode* Self = nullptr;
		EXPECT_TRUE(UE::Designer::GetValue(GameMode, TEXT("gameMode"), Self));
		EXPECT_EQ(Self, GameMode);
	}
}

TEST(BallHandOver, TheFirstReportedBallFindsAndCachesTheTerrain)
{
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
	{
		SCOPED_TRACE(TolvaneContent::GetLevelName(Level));
		FGameTestWorld World(Level);
		ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
		UCustomGameInstance* GameInstance = World->GetGameInstance<UCustomGameInstance>();
		ASSERT_NE(GameMode, nullptr);
		ASSERT_NE(GameInstance, nullptr);
		APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(World.Get(), APetanqueTerrain::StaticClass()));
		ASSERT_NE(Terrain, nullptr);
		// The petanque and curling levels cache it when they show the minimap; the hand-over finds it while unset.
		GameInstance->terrain = nullptr;

		ABall* First = SpawnBall(World.Get());
		// Already at rest, so it does not report itself again when the world ticks.
		First->isStoped = true;
		GameMode->SetLastBallThrown(First);
		EXPECT_EQ(GameMode->lastBallThrown, First);
		EXPECT_EQ(GameInstance->terrain, Terrain);
		EXPECT_EQ(GameMode->GetLastBallThrown(), First);

		ABall* Second = SpawnBall(World.Get(), FVector(400.0, 0.0, 50.0));
		GameMode->SetLastBallThrown(Second);
		EXPECT_EQ(GameMode->GetLastBallThrown(), Second);
		EXPECT_EQ(GameInstance->terrain, Terrain);

		// A ball destroyed during the round reads as gone, not as a dangling ball.
		Second->Destroy();
		World.TickFrames(1);
		EXPECT_EQ(GameMode->lastBallThrown, nullptr);
		EXPECT_EQ(GameMode->GetLastBallThrown(), nullptr);
	}
}

TEST(BallHandOver, WithoutATerrainTheBallIsRecordedAndATerrainPlacedLaterIsFound)
{
	FLevelOptions Options;
	Options.bWithTerrain = false;
	FGameTestWorld World(EMatchLevel::Petanque, Options);
	ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
	UCustomGameInstance* GameInstance = World->GetGameInstance<UCustomGameInstance>();
	ASSERT_NE(GameMode, nullptr);
	ASSERT_NE(GameInstance, nullptr);

	ABall* Ball = SpawnBall(World.Get());
	GameMode->SetLastBallThrown(Ball);
	EXPECT_EQ(GameMode->lastBallThrown, Ball);
	EXPECT_EQ(GameInstance->terrain, nullptr);
	World.TickFrames(2);
	EXPECT_EQ(GameMode->state, LaunchCochonet);

	AActor* Terrain = World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueTerrain")), FTransform());
	ASSERT_NE(Terrain, nullptr);
	GameMode->SetLastBallThrown(Ball);
	EXPECT_EQ(GameInstance->terrain, Terrain);
}

TEST(BallHandOver, TheCommonGameModeKeepsNoBallAndDoesNotTick)
{
	FLevelOptions Options;
	Options.GameModeClass = ACommonGameMode::StaticClass();
	FGameTestWorld World(EMatchLevel::Petanque, Options);
	ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
	ASSERT_NE(GameMode, nullptr);
	ASSERT_EQ(GameMode->GetClass(), ACommonGameMode::StaticClass());
	EXPECT_FALSE(GameMode->PrimaryActorTick.bCanEverTick);

	ABall* Ball = SpawnBall(World.Get());
	GameMode->SetLastBallThrown(Ball);
	EXPECT_EQ(GameMode->GetLastBallThrown(), nullptr);
	EXPECT_EQ(GameMode->lastBallThrown, nullptr);
	EXPECT_EQ(GameMode->GetCurrentPlayer(), nullptr);
	EXPECT_EQ(World->GetGameInstance<UCustomGameInstance>()->terrain, nullptr);
}

TEST(MatchLevels, LevelsMissingTheirPiecesTickThroughEveryStateToTheVictory)
{
	struct FRow { const char* Name; bool bTerrain; bool bTeamManager; bool bPlainGameInstance; };
	const FRow Rows[] = {
		{"no terrain", false, true, false},
		{"no team manager", true, false, false},
		{"neither", false, false, false},
		{"a game instance of another class", true, true, true},
	};
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
	{
		for (const FRow& Row : Rows)
		{
			SCOPED_TRACE(std::string(TolvaneContent::GetLevelName(Level)) + ", " + Row.Name);
			FLevelOptions Options;
			Options.bWithTerrain = Row.bTerrain;
			Options.bWithTeamManager = Row.bTeamManager;
			UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLevelSetup(Level, Options);
			if (Row.bPlainGameInstance) { Setup.GameInstanceClass = UGameInstance::StaticClass(); }
			FGameTestWorld World(Setup);
			ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
			ASSERT_NE(GameMode, nullptr);
			EXPECT_EQ(GameMode->customGI != nullptr, !Row.bPlainGameInstance);
			EXPECT_EQ(GameMode->teamManager != nullptr, Row.bTeamManager);
			GameMode->SetLastBallThrown(SpawnBall(World.Get()));
			EXPECT_NE(GameMode->lastBallThrown, nullptr);
			for (int32 Value = LaunchCochonet; Value <= EndGame; ++Value)
			{
				GameMode->state = Value;
				World.TickFrames(3);
			}
			// The victory is staged once and the match stays there, whatever the level lacks.
			EXPECT_EQ(GameMode->state, static_cast<int32>(EndGame));
			EXPECT_TRUE(GameMode->victoryDone);
		}
	}
}

TEST(MatchLevels, EachLevelStartsItsThrowerOnTheSpotNearestTheTerrainFacingIt)
{
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
	{
		SCOPED_TRACE(TolvaneContent::GetLevelName(Level));
		FGameTestWorld World(Level);
		ACommonGameMode* GameMode = World->GetAuthGameMode<ACommonGameMode>();
		ATeamManager* Manager = GameMode->teamManager;
		ASSERT_NE(Manager, nullptr);
		ASSERT_EQ(Manager->spawnPoint.Num(), TolvaneContent::NumSpawnPoints);
		std::set<std::tuple<double, double, double>> Places;
		for (const AActor* Point : Manager->spawnPoint)
		{
			ASSERT_NE(Point, nullptr);
			const FVector Where = Point->GetActorLocation();
			Places.insert({Where.X, Where.Y, Where.Z});
		}
		EXPECT_EQ(Places.size(), 24u) << "no two spawn points share a place";

		const AActor* Terrain = UGameplayStatics::GetActorOfClass(World.Get(), APetanqueTerrain::StaticClass());
		ASSERT_NE(Terrain, nullptr);
		const FVector TerrainAt = Terrain->GetActorLocation();
		const FVector Spot = Manager->spawnPoint[GameTest::ThrowingSpotOf(Level)]->GetActorLocation();
		for (const int32 Other : Tolvane::ThrowingSpots)
		{
			if (Other != GameTest::ThrowingSpotOf(Level))
			{
				EXPECT_LT(FVector::Dist(Spot, TerrainAt), FVector::Dist(Manager->spawnPoint[Other]->GetActorLocation(), TerrainAt));
			}
		}
		for (int32 Podium = 6; Podium <= 11; ++Podium) { EXPECT_LT(FVector::Dist(Spot, Manager->spawnPoint[Podium]->GetActorLocation()), 1500.0); }

		// The player's first thrower stands there, turned toward the terrain.
		const APetanqueCharacter* Thrower = GameMode->GetPlayingCharacter();
		ASSERT_NE(Thrower, nullptr);
		EXPECT_EQ(UGameplayStatics::GetPlayerController(World.Get(), 0)->GetPawn(), Thrower);
		EXPECT_TRUE(Thrower->GetActorLocation().Equals(Spot, 1e-6));
		EXPECT_GT(FVector::DotProduct(Thrower->GetActorForwardVector(), TerrainAt - Spot), 0.0);
	}
}
