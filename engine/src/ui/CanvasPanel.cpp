#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Templates/Casts.h"

namespace
{
	// A fresh canvas child is 100 x 30 at the canvas's top left corner.
	const FMargin FreshSlotOffsets(0.0f, 0.0f, 100.0f, 30.0f);

	// A point anchor on the canvas's near or far edge: the child's offset from it widens what the canvas asks for.
	bool IsDockedOnEdge(double AnchorMin, double AnchorMax)
	{
		return AnchorMin == AnchorMax && (AnchorMin == 0.0 || AnchorMin == 1.0);
	}
}

UCanvasPanelSlot::UCanvasPanelSlot()
{
	LayoutData.Offsets = FreshSlotOffsets;
}

void UCanvasPanelSlot::SetPosition(FVector2D InPosition)
{
	LayoutData.Offsets.Left = static_cast<float>(InPosition.X);
	LayoutData.Offsets.Top = static_cast<float>(InPosition.Y);
}

FVector2D UCanvasPanelSlot::GetPosition() const
{
	return FVector2D(LayoutData.Offsets.Left, LayoutData.Offsets.Top);
}

void UCanvasPanelSlot::SetSize(FVector2D InSize)
{
	LayoutData.Offsets.Right = static_cast<float>(InSize.X);
	LayoutData.Offsets.Bottom = static_cast<float>(InSize.Y);
}

FVector2D UCanvasPanelSlot::GetSize() const
{
	return FVector2D(LayoutData.Offsets.Right, LayoutData.Offsets.Bottom);
}

UCanvasPanelSlot* UCanvasPanel::AddChildToCanvas(UWidget* Content)
{
	return Cast<UCanvasPanelSlot>(AddChild(Content));
}

UClass* UCanvasPanel::GetSlotClass() const
{
	return UCanvasPanelSlot::StaticClass();
}

FVector2D UCanvasPanel::ComputeDesiredSize() const
{
	FVector2D Desired = FVector2D::ZeroVector;
	for (const UPanelSlot* Each : Slots)
	{
		const UCanvasPanelSlot* Child = Cast<UCanvasPanelSlot>(Each);
		if (!Child || !Child->Content)
		{
			continue;
		}
		const FAnchorData& Layout = Child->LayoutData;
		const FVector2D Size = Child->bAutoSize ? Child->Content->GetDesiredSize() : Child->GetSize();
		const double Left = IsDockedOnEdge(Layout.Anchors.Minimum.X, Layout.Anchors.Maximum.X) ? FMath::Abs(Layout.Offsets.Left) : 0.0;
		const double Top = IsDockedOnEdge(Layout.Anchors.Minimum.Y, Layout.Anchors.Maximum.Y) ? FMath::Abs(Layout.Offsets.Top) : 0.0;
		Desired = FVector2D::Max(Desired, FVector2D(Size.X + Left, Size.Y + Top));
	}
	return Desired;
}
