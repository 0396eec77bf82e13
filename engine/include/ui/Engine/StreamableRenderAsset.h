// UStreamableRenderAsset: an asset whose render data can be streamed.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StreamableRenderAsset.generated.h"

UCLASS(Abstract, MinimalAPI)
class UStreamableRenderAsset : public UObject
{
	GENERATED_BODY()
};
