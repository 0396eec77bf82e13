// UFXSystemComponent: the base of components that run effect systems.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ParticleSystemComponent.generated.h"

UCLASS(Abstract)
class ENGINE_API UFXSystemComponent : public UPrimitiveComponent
{
	GENERATED_BODY()
};
