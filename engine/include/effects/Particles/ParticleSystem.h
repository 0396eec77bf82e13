// UFXSystemAsset: the base of effect system assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ParticleSystem.generated.h"

UCLASS(Abstract, MinimalAPI)
class UFXSystemAsset : public UObject
{
	GENERATED_BODY()
};
