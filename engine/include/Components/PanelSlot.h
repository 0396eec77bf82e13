// UPanelSlot: where a child sits in its panel.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "PanelSlot.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UPanelSlot : public UVisual
{
	GENERATED_BODY()
};
