// UGameInstance: the game's state that outlives levels; owns the local players.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameInstance.generated.h"

class UWorld;
class UEngine;
class ULocalPlayer;
class APlayerController;

UCLASS(configname = Game, transient, BlueprintType, Blueprintable)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	/** Runs once, when the game starts; later worlds that reuse this instance do not repeat it. */
	virtual void Init();
	virtual void Shutdown();
	/** Runs each time a world made with this instance begins play. */
	virtual void OnStart() {}

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveInit();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveShutdown();

	UWorld* GetWorld() const override { return World; }
	UEngine* GetEngine() const;
	bool IsInitialized() const { return bInitialized; }

	ULocalPlayer* GetFirstGamePlayer() const { return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr; }
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetLocalPlayerByIndex(int32 Index) const { return LocalPlayers.IsValidIndex(Index) ? LocalPlayers[Index] : nullptr; }
	APlayerController* GetFirstLocalPlayerController(const UWorld* InWorld = nullptr) const;
	/** Player 0, made the first time a world asks for it. */
	ULocalPlayer* FindOrCreateFirstLocalPlayer();

	/** The world currently played; set by the world while it lives. */
	void SetWorld(UWorld* InWorld) { World = InWorld; }
	/** Runs Init once and flags the instance as started. */
	void InitOnce();
	/** Shuts down if initialized and frees the instance and its local players. */
	void DestroyGameInstance();

protected:
	UPROPERTY()
	TArray<ULocalPlayer*> LocalPlayers;

private:
	UWorld* World = nullptr;
	bool bInitialized = false;
};
