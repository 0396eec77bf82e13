// UNiagaraSystem: a particle effect asset.
#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystem.h"
#include "NiagaraSystem.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UNiagaraSystem : public UFXSystemAsset
{
	GENERATED_BODY()
};
