// UTexture2D: a two-dimensional texture asset.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Texture2D.generated.h"

UCLASS(BlueprintType, MinimalAPI)
class UTexture2D : public UTexture
{
	GENERATED_BODY()
};
