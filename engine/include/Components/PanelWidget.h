// UPanelWidget: a widget that holds child widgets in slots.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "PanelWidget.generated.h"

UCLASS(Abstract)
class ENGINE_API UPanelWidget : public UWidget
{
	GENERATED_BODY()
};
