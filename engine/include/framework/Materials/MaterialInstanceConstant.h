// UMaterialInstanceConstant: a material instance made as content, whose parameters do not change at run time.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceConstant.generated.h"

UCLASS(BlueprintType, MinimalAPI)
class UMaterialInstanceConstant : public UMaterialInstance
{
	GENERATED_BODY()
};
