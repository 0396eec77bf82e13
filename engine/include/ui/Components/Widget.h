// UWidget: a user-interface element.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "Widget.generated.h"

class UPanelSlot;
class UPanelWidget;

UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	/** Where this widget sits in its parent panel; null while it has no parent. */
	UPROPERTY(Instanced, BlueprintReadOnly, Category = Layout)
	UPanelSlot* Slot;

	UFUNCTION(BlueprintCallable, Category = Widget)
	UPanelWidget* GetParent() const;

	/** Takes the widget out of its parent panel; nothing happens without one. */
	UFUNCTION(BlueprintCallable, Category = Widget)
	virtual void RemoveFromParent();

	/** The size the widget asks of its parent, in layout units. */
	UFUNCTION(BlueprintCallable, Category = Widget)
	FVector2D GetDesiredSize() const;

protected:
	virtual FVector2D ComputeDesiredSize() const { return FVector2D::ZeroVector; }
};
