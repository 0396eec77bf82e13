// What each match level places, as a player finds it when the level opens, and what a test's level leaves out.
#include "game/GameTestWorld.h"

#include "Levels.h"

#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
#include "match/GM_Curling.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueTerrain.h"

#include <gtest/gtest.h>
#include <string>

using TolvaneContent::EMatchLevel;
using TolvaneContent::FLevelOptions;

namespace
{
	int32 CountActorsNamed(UWorld* World, const TCHAR* ClassNamePrefix)
	{
		TArray<AActor*> Actors;
		UGameplayStatics::GetAllActorsOfClass(World, AActor::StaticClass(), Actors);
		int32 Count = 0;
		for (const AActor* Actor : Actors)
		{
			Count += Actor->GetClass()->GetName().StartsWith(ClassNamePrefix) ? 1 : 0;
		}
		return Count;
	}

	struct FLevelRow
	{
		EMatchLevel Level;
		const TCHAR* Terrain;
		const TCHAR* Thrower;
		int32 Holes;
	};

	struct FOptionsRow
	{
		const char* Name;
		bool bTerrain;
		bool bTeamManager;
	};
}

TEST(LevelContent, EachLevelPlacesItsDisciplinesPiecesAndWhatATestLeavesOutIsAllThatIsMissing)
{
	const FLevelRow Levels[] = {
		{EMatchLevel::Petanque, TEXT("BP_PetanqueTerrain_C"), TEXT("BP_PetanqueCharacter_C"), 0},
		{EMatchLevel::Curling, TEXT("BP_CurlingTerrain_C"), TEXT("BP_CurlingCharacter_C"), 0},
		{EMatchLevel::Skeeball, TEXT("BP_SkeeballTerrain_C"), TEXT("BP_SkeeballCharacter_C"), 7},
	};
	const FOptionsRow Options[] = {
		{"the whole level", true, true},
		{"no terrain", false, true},
		{"no team manager", true, false},
	};
	for (const FLevelRow& Row : Levels)
	{
		for (const FOptionsRow& With : Options)
		{
			SCOPED_TRACE(std::string(TolvaneContent::GetLevelName(Row.Level)) + ", " + With.Name);
			FLevelOptions LevelOptions;
			LevelOptions.bWithTerrain = With.bTerrain;
			LevelOptions.bWithTeamManager = With.bTeamManager;
			FGameTestWorld World(Row.Level, LevelOptions);
			const bool bSkeeball = Row.Level == EMatchLevel::Skeeball;

			TArray<AActor*> Terrains;
			UGameplayStatics::GetAllActorsOfClass(World.Get(), APetanqueTerrain::StaticClass(), Terrains);
			ASSERT_EQ(Terrains.Num(), With.bTerrain ? 1 : 0);
			if (With.bTerrain)
			{
				EXPECT_EQ(Terrains[0]->GetClass()->GetName(), Row.Terrain);
			}
			EXPECT_EQ(CountActorsNamed(World.Get(), TEXT("BP_SkeeballHole")), With.bTerrain ? Row.Holes : 0);
			const int32 LanePieces = bSkeeball && With.bTerrain ? 1 : 0;
			EXPECT_EQ(CountActorsNamed(World.Get(), TEXT("BP_SkeeballBackStop")), LanePieces);
			EXPECT_EQ(CountActorsNamed(World.Get(), TEXT("BP_SkeeballGutter")), LanePieces);
			EXPECT_EQ(CountActorsNamed(World.Get(), TEXT("BP_SkeeballBallReturn")), LanePieces);

			// The minimap shown as play begins is what makes the game instance know the terrain before the first
			// throw; skee-ball has no minimap.
			const UCustomGameInstance* GameInstance = World->GetGameInstance<UCustomGameInstance>();
			EXPECT_EQ(GameInstance->terrain != nullptr, With.bTerrain && !bSkeeball);
			EXPECT_EQ(GameInstance->gameModeChoice, static_cast<int32>(Row.Level));

			if (const AGM_Curling* Curling = Cast<AGM_Curling>(UGameplayStatics::GetGameMode(World.Get())))
			{
				EXPECT_GT(Curling->BackEnd.X, Curling->Front1Point.X);
			}

			TArray<AActor*> Managers;
			UGameplayStatics::GetAllActorsOfClass(World.Get(), ATeamManager::StaticClass(), Managers);
			ASSERT_EQ(Managers.Num(), With.bTeamManager ? 1 : 0);
			EXPECT_EQ(CountActorsNamed(World.Get(), TEXT("BP_SpawnPoint")), With.bTeamManager ? TolvaneContent::NumSpawnPoints : 0);
			const APawn* Thrower = UGameplayStatics::GetPlayerPawn(World.Get(), 0);
			ASSERT_EQ(Thrower != nullptr, With.bTeamManager);
			if (Thrower)
			{
				// The player holds the discipline's thrower, standing on the level's own throwing spot.
				EXPECT_EQ(Thrower->GetClass()->GetName(), Row.Thrower);
				const ATeamManager* Manager = Cast<ATeamManager>(Managers[0]);
				const AActor* Spot = Manager->spawnPoint[Tolvane::ThrowingSpotOf(static_cast<int32>(Row.Level))];
				EXPECT_TRUE(Thrower->GetActorLocation().Equals(Spot->GetActorLocation(), 1e-6));
			}
		}
	}
}
