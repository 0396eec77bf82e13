// UPanelWidget: a widget that holds child widgets in slots.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "PanelWidget.generated.h"

class UPanelSlot;

UCLASS(Abstract)
class ENGINE_API UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = Widget)
	int32 GetChildrenCount() const { return Slots.Num(); }

	/** The child at Index in the order children were added; null out of range. */
	UFUNCTION(BlueprintCallable, Category = Widget)
	UWidget* GetChildAt(int32 Index) const;

	UFUNCTION(BlueprintCallable, Category = Widget)
	TArray<UWidget*> GetAllChildren() const;

	UFUNCTION(BlueprintCallable, Category = Widget)
	int32 GetChildIndex(const UWidget* Content) const;

	UFUNCTION(BlueprintCallable, Category = Widget)
	bool HasChild(UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }

	/**
	 * Adds Content last, in a new slot of this panel's slot class, and returns the slot. Content first leaves the
	 * parent it had. Null for a null widget.
	 */
	UFUNCTION(BlueprintCallable, Category = Widget)
	UPanelSlot* AddChild(UWidget* Content);

	UFUNCTION(BlueprintCallable, Category = Widget)
	bool RemoveChildAt(int32 Index);

	UFUNCTION(BlueprintCallable, Category = Widget)
	bool RemoveChild(UWidget* Content);

	/** Removes every child; the children and their slots are left to whoever still refers to them. */
	UFUNCTION(BlueprintCallable, Category = Widget)
	virtual void ClearChildren();

	/** The slots in the order their children were added. */
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

protected:
	virtual UClass* GetSlotClass() const;

	UPROPERTY()
	TArray<UPanelSlot*> Slots;
};
