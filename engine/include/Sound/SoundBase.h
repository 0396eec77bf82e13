// USoundBase: the base of sound assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundBase.generated.h"

UCLASS(config = Engine, abstract, editinlinenew, BlueprintType, MinimalAPI)
class USoundBase : public UObject
{
	GENERATED_BODY()
};
