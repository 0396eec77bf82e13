// UMaterialInterface: the base of materials and material instances.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

UCLASS(Abstract, BlueprintType, MinimalAPI)
class UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
