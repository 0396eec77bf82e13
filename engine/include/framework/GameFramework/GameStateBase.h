// AGameStateBase: the state of the match that every player can see.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameStateBase.generated.h"

class AGameModeBase;

UCLASS(config = Game, notplaceable, BlueprintType, Blueprintable)
class ENGINE_API AGameStateBase : public AInfo
{
	GENERATED_BODY()

public:
	UPROPERTY()
	AGameModeBase* AuthorityGameMode;

	virtual void HandleBeginPlay();
	bool HasBegunPlay() const;
	double GetServerWorldTimeSeconds() const;
};
