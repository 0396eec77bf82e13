// UMaterial: a material asset.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

// Adds no members to UMaterialInterface; it makes a concrete type of it.
UCLASS(BlueprintType, MinimalAPI)
class UMaterial : public UMaterialInterface
{
	GENERATED_BODY()
};
