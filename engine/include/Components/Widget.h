// UWidget: a user-interface element.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "Widget.generated.h"

UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API UWidget : public UVisual
{
	GENERATED_BODY()
};
