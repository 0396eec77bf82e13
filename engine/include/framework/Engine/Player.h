// UPlayer: a player of the game, local or remote; the controller it drives.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Player.generated.h"

class APlayerController;

UCLASS(MinimalAPI, transient, config = Engine)
class UPlayer : public UObject
{
	GENERATED_BODY()

public:
	/** The controller in the current world; cleared when that world goes away. */
	UPROPERTY()
	APlayerController* PlayerController;

	ENGINE_API APlayerController* GetPlayerController(const UWorld* InWorld) const;
};
