// UNiagaraSystem: a particle effect asset.
#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystem.h"
#include "NiagaraSystem.generated.h"

/**
 * No particles are simulated: an asset only says how long a component running it stays active. Content sets
 * Duration, or bLooping for a system that runs until it is deactivated.
 */
UCLASS(BlueprintType)
class ENGINE_API UNiagaraSystem : public UFXSystemAsset
{
	GENERATED_BODY()

public:
	/** Seconds a one-shot system runs before it completes; 0 completes at its first tick. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "System")
	float Duration;

	/** Runs until deactivated; Duration is not used. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "System")
	bool bLooping;

	bool IsLooping() const { return bLooping; }
};
