// UMaterialInstance: a material that overrides parameters of a parent.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "MaterialInstance.generated.h"

UCLASS(Abstract, BlueprintType, MinimalAPI)
class UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()
};
