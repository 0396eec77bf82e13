// A visit of the skin lobby before the match: the lobby level opens with the menus' versus mode, the scripted player
// dresses every preview at the lobby's menu and confirms, and the game instance, which holds the skin records, goes on
// to the match level as the engine carries it from level to level.
#pragma once

#include "CoreMinimal.h"
#include "MatchEvents.h"

class AActor;
class APawn;
class UGameInstance;
class UWorld;

namespace TolvaneRunner
{
	class FLobbyVisit
	{
	public:
		FLobbyVisit(int32 PlayersPerTeam, int32 Seed, int32 Fps);
		~FLobbyVisit();
		FLobbyVisit(const FLobbyVisit&) = delete;
		FLobbyVisit& operator=(const FLobbyVisit&) = delete;

		/** Plays the lobby frame by frame until the player has confirmed. */
		void Play();

		UWorld* GetWorld() const { return World; }
		UGameInstance* GetGameInstance() const { return GameInstance; }
		/** The gear of every preview as the player confirmed it: the skin records, in the order the lobby made them. */
		const FLobbySeen& GetSeen() const { return Seen; }
		/** The lobby's own frames and seconds, at the confirm. */
		const FMatchClock& GetClock() const { return Clock; }

		/** Closes the lobby level once the match level has taken the game instance over. */
		void Leave();

	private:
		AActor* FindLobbyActor() const;
		TArray<APawn*> GetPreviews() const;
		FLobbySeen ReadRecords() const;

		const int32 PlayersPerTeam;
		const int32 Seed;
		const int32 Fps;
		const float StepSeconds;
		UWorld* World = nullptr;
		UGameInstance* GameInstance = nullptr;
		FLobbySeen Seen;
		FMatchClock Clock;
	};
}
