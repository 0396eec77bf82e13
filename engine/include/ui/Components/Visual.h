// UVisual: the base of widgets and slots.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Visual.generated.h"

UCLASS(BlueprintType, DefaultToInstanced, MinimalAPI, Abstract)
class UVisual : public UObject
{
	GENERATED_BODY()
};
