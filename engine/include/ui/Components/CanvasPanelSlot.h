// UCanvasPanelSlot: the slot of a canvas panel child: anchors, offsets, alignment.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Widgets/Layout/Anchors.h"
#include "CanvasPanelSlot.generated.h"

/**
 * On an axis with a point anchor, Offsets' Left/Top are the position relative to the anchor point and Right/Bottom
 * the size; on a stretched axis they are the insets from the minimum and the maximum anchor lines.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FAnchorData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FMargin Offsets;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FAnchors Anchors;

	/** The child's pivot as a fraction of its own size: (0, 0) top left, (1, 1) bottom right. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FVector2D Alignment;

	bool operator==(const FAnchorData& Other) const { return Offsets == Other.Offsets && Anchors == Other.Anchors && Alignment == Other.Alignment; }
	bool operator!=(const FAnchorData& Other) const { return !(*this == Other); }
};

UCLASS()
class ENGINE_API UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/** Position (0, 0), size 100 x 30, anchored top left, aligned by its top left corner, z-order 0. */
	UCanvasPanelSlot();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	FAnchorData LayoutData;

	/** The child takes its desired size instead of Offsets' Right/Bottom (point anchors only). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	bool bAutoSize;

	/** Higher z-orders draw over lower ones; equal ones in the order they were added. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	int32 ZOrder;

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetLayout(const FAnchorData& InLayoutData) { LayoutData = InLayoutData; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FAnchorData GetLayout() const { return LayoutData; }

	/** Sets Offsets' Left and Top. */
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetPosition(FVector2D InPosition);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FVector2D GetPosition() const;

	/** Sets Offsets' Right and Bottom. */
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetSize(FVector2D InSize);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FVector2D GetSize() const;

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetOffsets(FMargin InOffset) { LayoutData.Offsets = InOffset; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FMargin GetOffsets() const { return LayoutData.Offsets; }

	/** Changes the anchors only: the offsets keep their values. */
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAnchors(FAnchors InAnchors) { LayoutData.Anchors = InAnchors; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FAnchors GetAnchors() const { return LayoutData.Anchors; }

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetMinimum(FVector2D InMinimumAnchors) { LayoutData.Anchors.Minimum = InMinimumAnchors; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetMaximum(FVector2D InMaximumAnchors) { LayoutData.Anchors.Maximum = InMaximumAnchors; }

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAlignment(FVector2D InAlignment) { LayoutData.Alignment = InAlignment; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	FVector2D GetAlignment() const { return LayoutData.Alignment; }

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAutoSize(bool InbAutoSize) { bAutoSize = InbAutoSize; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	bool GetAutoSize() const { return bAutoSize; }

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetZOrder(int32 InZOrder) { ZOrder = InZOrder; }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	int32 GetZOrder() const { return ZOrder; }
};
