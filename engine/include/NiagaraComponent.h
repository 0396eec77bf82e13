// UNiagaraComponent: a component that runs a particle effect.
#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystemComponent.h"
#include "NiagaraComponent.generated.h"

UCLASS(ClassGroup = Rendering, editinlinenew)
class ENGINE_API UNiagaraComponent : public UFXSystemComponent
{
	GENERATED_BODY()
};
