// Laying widgets out: canvas children by their slots, user widgets by their root, the screen by its scale.
#pragma once

#include "CoreMinimal.h"
#include "StandIn/Viewport.h"

class UCanvasPanel;
class UCanvasPanelSlot;
class UWidget;

namespace UE::UI::Private
{
	struct FAxisPlacement
	{
		double Position = 0.0;
		double Size = 0.0;
	};

	/** The slot's numbers on one axis, as fractions of the parent (anchors, alignment) and layout units (offsets). */
	struct FAxisSlot
	{
		double AnchorMin = 0.0;
		double AnchorMax = 0.0;
		double OffsetStart = 0.0;
		double OffsetEnd = 0.0;
		double Alignment = 0.0;
	};

	/**
	 * One axis of a canvas child inside a parent of ParentSize. A point anchor places the child's pivot (Alignment
	 * of ChildSize) at the anchor point plus OffsetStart; a stretched one runs from OffsetStart inside the minimum
	 * line to OffsetEnd inside the maximum line, whatever the alignment.
	 */
	FAxisPlacement PlaceOnAxis(const FAxisSlot& Slot, double ParentSize, double ChildSize);

	/** The child's box relative to its canvas's top left corner, in layout units. */
	UE::StandIn::FArrangedWidget ArrangeCanvasChild(const UCanvasPanelSlot& Slot, FVector2D ParentSize);

	/** The canvas's slots in draw order: by z-order, ties in the order they were added. */
	TArray<UCanvasPanelSlot*> SlotsInDrawOrder(const UCanvasPanel& Canvas);

	/** Widget in Box and everything under it, appended to Out in draw order, in the units of Box. */
	void ArrangeWidgetTree(UWidget* Widget, const UE::StandIn::FArrangedWidget& Box, TArray<UE::StandIn::FArrangedWidget>& Out);

	/** Pixels per layout unit on a screen of that size. */
	double ScreenScale(int32 SizeX, int32 SizeY);
}
