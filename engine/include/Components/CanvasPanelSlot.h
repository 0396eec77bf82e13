// UCanvasPanelSlot: the slot of a canvas panel child: anchors, offsets, alignment.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "CanvasPanelSlot.generated.h"

UCLASS()
class ENGINE_API UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()
};
