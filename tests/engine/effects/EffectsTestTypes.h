// What the effect tests bind to: a listener that records each finished system.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "EffectsTestTypes.generated.h"

class UNiagaraComponent;

UCLASS()
class AEffectsTestListener : public AActor
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnSystemFinished(UNiagaraComponent* PSystem);

	TArray<UNiagaraComponent*> Finished;
	/** Deactivates the finished component again from inside the event. */
	bool bDeactivateAgain = false;
};
