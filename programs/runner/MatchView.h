// The match as the runner sees it: the world read through the engine and the game's reflected names, the way
// designer content reads it. A name that does not resolve is a broken binding and throws FBindingError.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Levels.h"
#include "MatchEvents.h"

#include <stdexcept>

class AActor;
class APawn;
class APlayerController;
class UEnum;
class UWorld;

namespace TolvaneRunner
{
	class FBindingError : public std::runtime_error
	{
	public:
		using std::runtime_error::runtime_error;
	};

	/** The playing area: the terrain's out-of-bounds box, in its own axes. */
	struct FPlayArea
	{
		FVector Centre = FVector::ZeroVector;
		FVector Forward = FVector(1.0, 0.0, 0.0);
		FVector Right = FVector(0.0, 1.0, 0.0);
		double HalfLength = 0.0;
		double HalfWidth = 0.0;
	};

	class FMatchView
	{
	public:
		explicit FMatchView(UWorld* InWorld);

		UWorld* GetWorld() const { return World; }

		/** The discipline the menus chose: the game instance's discipline index. */
		TolvaneContent::EMatchLevel GetDiscipline() const;

		int32 GetState() const;
		/** The name of a value of the game's State enum. */
		FString GetStateName(int32 State) const;
		int32 GetStateValue(const TCHAR* Name) const;

		APlayerController* GetPlayer() const;
		/** The thrower the player controls; null when it controls none. */
		APawn* GetThrower() const;
		FTurnSeen GetTurnOf(const APawn* Thrower) const;
		/** The team to play, by the game mode's turn. */
		int32 GetTeamTurn() const;
		/** The player whose turn it is by the game's rule (the team to play, its member at playingPlayer); null for none. */
		APawn* GetPlayingCharacter() const;
		TArray<UObject*> GetTeams() const;
		TArray<APawn*> GetMembers(const UObject* Team) const;
		int32 GetScoreGame(int32 Team) const;
		int32 GetScoreRound(int32 Team) const;
		int32 GetWinningTeam() const;
		TArray<AActor*> GetSpawnPoints() const;

		TArray<AActor*> GetBalls() const;
		/** The first jack of the world; null while none lies there. */
		AActor* GetJack() const;
		FPlayArea GetPlayArea() const;
		UClass* GetTerrainClass() const { return TerrainClass; }
		/** The jack and every ball with its team and flags; the ids are left to whoever numbers the balls. */
		FFieldSeen ReadField() const;
		/** The curling game mode's six zone markers, front to back. */
		TArray<FMarkerSeen> ReadZoneMarkers() const;
		/** The skee-ball holes that score, wherever the level placed them. */
		TArray<FTargetSeen> ReadTargets() const;

		template <typename T>
		T Read(const UObject* Object, const TCHAR* Name) const
		{
			T Value{};
			if (!UE::Designer::GetValue(Object, Name, Value))
			{
				ThrowBindingError(Object, Name);
			}
			return Value;
		}

		[[noreturn]] static void ThrowBindingError(const UObject* Object, const TCHAR* Name);

	private:
		UClass* ResolveClass(const TCHAR* Name) const;
		UObject* GetGameMode() const;
		UObject* GetTeamManager() const;
		UObject* GetTeam(int32 Team) const;

		UWorld* World;
		UClass* BallClass;
		UClass* JackClass;
		UClass* TerrainClass;
		const UEnum* StateEnum;
	};
}
