// AGameModeBase: the rules of the game; exists only on the authority and owns player joining.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameModeBase.generated.h"

class APawn;
class AController;
class APlayerController;
class AGameStateBase;
class UPlayer;

UCLASS(config = Game, notplaceable, BlueprintType, Blueprintable, Transient)
class ENGINE_API AGameModeBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameModeBase();

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerController> PlayerControllerClass;
	/** Spawned and possessed for each joining player; none when null. */
	UPROPERTY(EditAnywhere)
	TSubclassOf<APawn> DefaultPawnClass;
	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameStateBase> GameStateClass;

	UPROPERTY()
	AGameStateBase* GameState;

	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) {}
	virtual void InitGameState();
	/** Makes the controller of a joining player. */
	virtual APlayerController* Login(UPlayer* NewPlayer, const FString& Options, FString& ErrorMessage);
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual void Logout(AController* Exiting) {}
	/** Spawns the default pawn (if the game names one) and has the controller possess it. */
	virtual void RestartPlayer(AController* NewPlayer);
	virtual AActor* ChoosePlayerStart(AController* Player) { return nullptr; }
	virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
	virtual UClass* GetDefaultPawnClassForController(AController* InController) const;
	virtual void StartPlay();
	bool HasMatchStarted() const { return bMatchStarted; }

	AGameStateBase* GetGameState() const { return GameState; }
	template <typename T>
	T* GetGameState() const { return Cast<T>(GameState); }
	int32 GetNumPlayers() const;

protected:
	virtual APlayerController* SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation);

private:
	bool bMatchStarted = false;
};
