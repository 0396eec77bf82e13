// Stand-in hooks of the framework, not the real engine's API: with no engine loop and no level assets on disk,
// programs and tests start the engine, describe a world to make, and watch its physics step here.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

class UClass;
class UEngine;
class UGameInstance;

namespace UE::StandIn
{
	/** What a world is made from (UWorld::CreateWorld): the stand-in for a level asset and the game's classes for it. */
	struct FWorldSetup
	{
		FName MapName = FName(TEXT("Untitled"));
		/** Spawns and sets up the level's actors. Runs after the game mode and the player controller exist. */
		TFunction<void(UWorld*)> LevelContent;
		/** Falls back to the world settings' DefaultGameMode, then to AGameModeBase. */
		UClass* GameModeClass = nullptr;
		/** Used when no game instance is handed over; falls back to UGameInstance. */
		UClass* GameInstanceClass = nullptr;
		/** The previous world's game instance, taken over by this world; its Init has already run and is not repeated. */
		UGameInstance* GameInstance = nullptr;
		UClass* WorldSettingsClass = nullptr;
		/** Sets the world's gravity instead of the default -980 cm/s^2. */
		bool bOverrideGravity = false;
		float GravityZ = -980.0f;
		/** Runs BeginPlay at the end of creation. */
		bool bBeginPlay = true;
	};

	/** Creates GEngine and runs its Init; later calls return the same engine. */
	ENGINE_API UEngine* StartEngine();
	/** Frees GEngine and its assets. */
	ENGINE_API void ShutdownEngine();

	/** Observer is called after each physics step of World's frame, once the scene stepped and dispatched its events. */
	ENGINE_API void AddPhysicsStepObserver(UWorld* World, TFunction<void(float StepDeltaSeconds)> Observer);
}
