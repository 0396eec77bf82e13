// UCanvasPanel: a panel that places children at free positions.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "CanvasPanel.generated.h"

UCLASS()
class ENGINE_API UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()
};
