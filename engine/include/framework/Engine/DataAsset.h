// UDataAsset: an asset that only holds data.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataAsset.generated.h"

UCLASS(Abstract, MinimalAPI)
class UDataAsset : public UObject
{
	GENERATED_BODY()
};
