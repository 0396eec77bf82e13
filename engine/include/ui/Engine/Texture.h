// UTexture: the base of texture assets.
#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableRenderAsset.h"
#include "Texture.generated.h"

UCLASS(Abstract, BlueprintType, MinimalAPI)
class UTexture : public UStreamableRenderAsset
{
	GENERATED_BODY()
};
