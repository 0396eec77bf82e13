// UCanvasPanel: a panel that places children at free positions.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "CanvasPanel.generated.h"

class UCanvasPanelSlot;

UCLASS()
class ENGINE_API UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	/** AddChild, returning the new child's canvas slot. */
	UFUNCTION(BlueprintCallable, Category = "Canvas Panel")
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content);

protected:
	UClass* GetSlotClass() const override;
	FVector2D ComputeDesiredSize() const override;
};
