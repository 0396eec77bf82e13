// UPanelSlot: where a child sits in its panel.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "PanelSlot.generated.h"

// Ties one child widget to the panel that holds it; subclasses add layout data, and neither link
// is saved or carried into duplicates.
class UPanelWidget;
class UWidget;

UCLASS(BlueprintType)
class ENGINE_API UPanelSlot : public UVisual
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, DuplicateTransient, BlueprintReadOnly, Category = Slot)
	UPanelWidget* Parent;

	UPROPERTY(Transient, DuplicateTransient, BlueprintReadOnly, Category = Slot)
	UWidget* Content;
};
