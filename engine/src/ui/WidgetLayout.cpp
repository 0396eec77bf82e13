#include "WidgetLayout.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"

namespace UE::UI::Private
{
	namespace
	{
		// The engine's default scale rule reads the screen's shortest side on a curve that is that side over 1080
		// between its first and last keys, and flat beyond them.
		constexpr double ScaleReferenceSide = 1080.0;
		constexpr double ScaleCurveFirstSide = 480.0;
		constexpr double ScaleCurveLastSide = 8640.0;

		FAxisSlot HorizontalSlot(const FAnchorData& Layout)
		{
			return FAxisSlot{Layout.Anchors.Minimum.X, Layout.Anchors.Maximum.X, Layout.Offsets.Left, Layout.Offsets.Right, Layout.Alignment.X};
		}

		FAxisSlot VerticalSlot(const FAnchorData& Layout)
		{
			return FAxisSlot{Layout.Anchors.Minimum.Y, Layout.Anchors.Maximum.Y, Layout.Offsets.Top, Layout.Offsets.Bottom, Layout.Alignment.Y};
		}

		void ArrangeCanvasChildren(const UCanvasPanel& Canvas, const UE::StandIn::FArrangedWidget& Box, TArray<UE::StandIn::FArrangedWidget>& Out)
		{
			for (const UCanvasPanelSlot* Slot : SlotsInDrawOrder(Canvas))
			{
				UE::StandIn::FArrangedWidget Child = ArrangeCanvasChild(*Slot, Box.Size);
				Child.Position += Box.Position;
				ArrangeWidgetTree(Child.Widget, Child, Out);
			}
		}
	}

	FAxisPlacement PlaceOnAxis(const FAxisSlot& Slot, double ParentSize, double ChildSize)
	{
		const double MinLine = Slot.AnchorMin * ParentSize;
		if (Slot.AnchorMin != Slot.AnchorMax)
		{
			const double Start = MinLine + Slot.OffsetStart;
			return FAxisPlacement{Start, Slot.AnchorMax * ParentSize - Slot.OffsetEnd - Start};
		}
		return FAxisPlacement{MinLine + Slot.OffsetStart - Slot.Alignment * ChildSize, ChildSize};
	}

	UE::StandIn::FArrangedWidget ArrangeCanvasChild(const UCanvasPanelSlot& Slot, FVector2D ParentSize)
	{
		const FVector2D ChildSize = Slot.bAutoSize && Slot.Content ? Slot.Content->GetDesiredSize() : Slot.GetSize();
		const FAxisPlacement X = PlaceOnAxis(HorizontalSlot(Slot.LayoutData), ParentSize.X, ChildSize.X);
		const FAxisPlacement Y = PlaceOnAxis(VerticalSlot(Slot.LayoutData), ParentSize.Y, ChildSize.Y);
		return UE::StandIn::FArrangedWidget{Slot.Content, FVector2D(X.Position, Y.Position), FVector2D(X.Size, Y.Size)};
	}

	TArray<UCanvasPanelSlot*> SlotsInDrawOrder(const UCanvasPanel& Canvas)
	{
		TArray<UCanvasPanelSlot*> Ordered;
		for (UPanelSlot* Each : Canvas.GetSlots())
		{
			UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Each);
			if (Slot && Slot->Content) { Ordered.Add(Slot); }
		}
		Ordered.Sort([](const UCanvasPanelSlot* A, const UCanvasPanelSlot* B) { return A->ZOrder < B->ZOrder; });
		return Ordered;
	}

	void ArrangeWidgetTree(UWidget* Widget, const UE::StandIn::FArrangedWidget& Box, TArray<UE::StandIn::FArrangedWidget>& Out)
	{
		if (!Widget) { return; }
		Out.Add(UE::StandIn::FArrangedWidget{Widget, Box.Position, Box.Size});
		if (const UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			if (User->WidgetTree) { ArrangeWidgetTree(User->WidgetTree->RootWidget, Box, Out); }
		}
		else if (const UCanvasPanel* Canvas = Cast<UCanvasPanel>(Widget))
		{
			ArrangeCanvasChildren(*Canvas, Box, Out);
		}
	}

	double ScreenScale(int32 SizeX, int32 SizeY)
	{
		const double Shortest = FMath::Clamp(static_cast<double>(FMath::Min(SizeX, SizeY)), ScaleCurveFirstSide, ScaleCurveLastSide);
		return Shortest / ScaleReferenceSide;
	}
}
