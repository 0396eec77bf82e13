// The match levels of the three disciplines, and how tests and the runner make a world for one.
#pragma once

#include "CoreMinimal.h"
#include "StandIn/Framework.h"
#include "Engine/World.h"
#include "match/Disciplines.h"

class UGameInstance;

namespace TolvaneContent
{
	/** A match level by the discipline it is played in: the value the menus write into the game's gameModeChoice. */
	enum class EMatchLevel : int32
	{
		Petanque = Tolvane::Discipline::Petanque,
		Curling = Tolvane::Discipline::Curling,
		Skeeball = Tolvane::Discipline::Skeeball,
	};

	struct FLevelOptions
	{
		bool bWithTerrain = true;
		bool bWithTeamManager = true;
		/** What the menus set before the level opens: the discipline of the level and this versus mode. */
		bool bSetMenuChoices = true;
		int32 VersusMode = 0;
		/** A game instance carried over from an earlier world; a new one of the project's class otherwise. */
		UGameInstance* GameInstance = nullptr;
		/** Overrides the level's game-mode class (a test's own designer subclass, say). */
		UClass* GameModeClass = nullptr;
		/** The level's script creates the teams and possesses the first thrower once play begins. */
		bool bCreateTeams = true;
		/** Runs at the end of the level's content, before play begins. */
		TFunction<void(UWorld*)> ExtraContent;
	};

	constexpr int32 NumSpawnPoints = 24;

	const TCHAR* GetLevelName(EMatchLevel Level);
	/** Accepts the level names, case-insensitively. */
	bool FindLevelByName(const FString& Name, EMatchLevel& OutLevel);
	/** The designer game-mode class the level runs. */
	UClass* GetLevelGameModeClass(EMatchLevel Level);
	/** Where spawn point Index of the level stands, and which way it faces. */
	FTransform GetSpawnPointTransform(EMatchLevel Level, int32 Index);

	UE::StandIn::FWorldSetup MakeLevelSetup(EMatchLevel Level, const FLevelOptions& Options = FLevelOptions());
	/** Starts the engine when it is not running, then creates the level's world and begins play. */
	UWorld* CreateLevelWorld(EMatchLevel Level, const FLevelOptions& Options = FLevelOptions());
}
