// UImage: a widget that shows a brush (a texture or a material).
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Image.generated.h"

UCLASS()
class ENGINE_API UImage : public UWidget
{
	GENERATED_BODY()
};
