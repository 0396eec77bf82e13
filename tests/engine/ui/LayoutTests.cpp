#include "engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;
using namespace UITest;

namespace
{
	struct FLayoutCase
	{
		const char* What;
		FAnchors Anchors;
		FMargin Offsets;
		FVector2D Alignment;
		FVector2D ExpectedPosition;
		FVector2D ExpectedSize;
	};

	void ExpectBox(const UE::StandIn::FArrangedWidget* Box, FVector2D Position, FVector2D Size, const char* What)
	{
		ASSERT_NE(Box, nullptr) << What;
		EXPECT_NEAR(Box->Position.X, Position.X, 1e-9) << What;
		EXPECT_NEAR(Box->Position.Y, Position.Y, 1e-9) << What;
		EXPECT_NEAR(Box->Size.X, Size.X, 1e-9) << What;
		EXPECT_NEAR(Box->Size.Y, Size.Y, 1e-9) << What;
	}
}

TEST(WidgetLayout, CanvasChildrenByAnchorsOffsetsAndAlignment)
{
	// On a 1920 x 1080 screen, one layout unit is one pixel.
	const FLayoutCase Cases[] = {
		{"fresh slot", FAnchors(0.0f), FMargin(0.0f, 0.0f, 100.0f, 30.0f), FVector2D(0.0, 0.0), FVector2D(0.0, 0.0), FVector2D(100.0, 30.0)},
		{"point anchor at the centre", FAnchors(0.5f), FMargin(-50.0f, 20.0f, 100.0f, 40.0f), FVector2D(0.0, 0.0), FVector2D(910.0, 560.0), FVector2D(100.0, 40.0)},
		{"centred on its anchor", FAnchors(0.5f), FMargin(0.0f, 0.0f, 100.0f, 40.0f), FVector2D(0.5, 0.5), FVector2D(910.0, 520.0), FVector2D(100.0, 40.0)},
		{"pivot at the bottom right corner", FAnchors(1.0f), FMargin(-10.0f, -20.0f, 30.0f, 40.0f), FVector2D(1.0, 1.0), FVector2D(1880.0, 1020.0), FVector2D(30.0, 40.0)},
		{"point anchor off the corner", FAnchors(0.07f, 0.45f), FMargin(-44.5f, -398.5f, 89.0f, 797.0f), FVector2D(0.0, 0.0),
			FVector2D(0.07f * 1920.0 - 44.5, 0.45f * 1080.0 - 398.5), FVector2D(89.0, 797.0)},
		{"stretched across the top", FAnchors(0.0f, 0.0f, 1.0f, 0.0f), FMargin(10.0f, 5.0f, 20.0f, 30.0f), FVector2D(0.0, 0.0), FVector2D(10.0, 5.0), FVector2D(1890.0, 30.0)},
		{"stretched over the lower half", FAnchors(0.0f, 0.5f, 1.0f, 1.0f), FMargin(0.0f, 40.0f, 0.0f, 60.0f), FVector2D(0.0, 0.0), FVector2D(0.0, 580.0), FVector2D(1920.0, 440.0)},
		{"stretching ignores alignment", FAnchors(0.0f, 0.0f, 1.0f, 1.0f), FMargin(0.0f), FVector2D(0.5, 0.5), FVector2D(0.0, 0.0), FVector2D(1920.0, 1080.0)},
		{"stretched on one axis, aligned on the other", FAnchors(0.25f, 0.5f, 0.75f, 0.5f), FMargin(0.0f, 0.0f, 0.0f, 40.0f), FVector2D(0.5, 0.5),
			FVector2D(480.0, 520.0), FVector2D(960.0, 40.0)},
	};
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	ASSERT_NE(Shown.Canvas, nullptr);
	TArray<UImage*> Images;
	for (const FLayoutCase& Case : Cases)
	{
		UImage* Image = NewObject<UImage>(Shown.Canvas);
		UCanvasPanelSlot* Slot = Shown.Canvas->AddChildToCanvas(Image);
		Slot->SetAnchors(Case.Anchors);
		Slot->SetOffsets(Case.Offsets);
		Slot->SetAlignment(Case.Alignment);
		Images.Add(Image);
	}
	const TArray<UE::StandIn::FArrangedWidget> Arranged = UE::StandIn::ArrangeViewport(W.World);
	ExpectBox(FindArranged(Arranged, Shown.Widget), FVector2D(0.0, 0.0), FVector2D(1920.0, 1080.0), "user widget fills the screen");
	ExpectBox(FindArranged(Arranged, Shown.Canvas), FVector2D(0.0, 0.0), FVector2D(1920.0, 1080.0), "its root canvas too");
	for (int32 Index = 0; Index < Images.Num(); ++Index)
	{
		ExpectBox(FindArranged(Arranged, Images[Index]), Cases[Index].ExpectedPosition, Cases[Index].ExpectedSize, Cases[Index].What);
	}
}

TEST(WidgetLayout, AutoSizeNestedCanvasesAndScreenScale)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);

	// An auto-sized image takes its brush's size, and its alignment works on that size.
	UImage* Auto = AddImage(Shown.Canvas, FVector2D(100.0, 100.0), FVector2D(5.0, 5.0));
	UCanvasPanelSlot* AutoSlot = Cast<UCanvasPanelSlot>(Auto->Slot);
	AutoSlot->SetAutoSize(true);
	AutoSlot->SetAlignment(FVector2D(0.5, 0.5));

	// A canvas inside the canvas: its children are placed inside its own box.
	UCanvasPanel* Inner = NewObject<UCanvasPanel>(Shown.Canvas);
	UCanvasPanelSlot* InnerSlot = Shown.Canvas->AddChildToCanvas(Inner);
	InnerSlot->SetPosition(FVector2D(200.0, 300.0));
	InnerSlot->SetSize(FVector2D(400.0, 100.0));
	UImage* InInner = NewObject<UImage>(Inner);
	UCanvasPanelSlot* InInnerSlot = Inner->AddChildToCanvas(InInner);
	InInnerSlot->SetAnchors(FAnchors(1.0f, 0.5f));
	InInnerSlot->SetPosition(FVector2D(-20.0, 0.0));
	InInnerSlot->SetSize(FVector2D(20.0, 10.0));

	TArray<UE::StandIn::FArrangedWidget> Arranged = UE::StandIn::ArrangeViewport(W.World);
	ExpectBox(FindArranged(Arranged, Auto), FVector2D(84.0, 84.0), FVector2D(32.0, 32.0), "auto size");
	ExpectBox(FindArranged(Arranged, InInner), FVector2D(580.0, 350.0), FVector2D(20.0, 10.0), "in the inner canvas");

	// Half the screen's shortest side halves every box.
	UE::StandIn::SetViewportSize(W.World, 960, 540);
	Arranged = UE::StandIn::ArrangeViewport(W.World);
	ExpectBox(FindArranged(Arranged, Shown.Widget), FVector2D(0.0, 0.0), FVector2D(960.0, 540.0), "smaller screen");
	ExpectBox(FindArranged(Arranged, InInner), FVector2D(290.0, 175.0), FVector2D(10.0, 5.0), "in the inner canvas, smaller screen");
}

TEST(WidgetLayout, HigherZOrdersDrawLaterAndTiesKeepTheOrderAdded)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	const int32 ZOrders[] = {1, 0, 6, 0, 1, -1};
	TArray<UImage*> Images;
	for (int32 ZOrder : ZOrders)
	{
		UImage* Image = AddImage(Shown.Canvas, FVector2D(0.0, 0.0), FVector2D(10.0, 10.0));
		Cast<UCanvasPanelSlot>(Image->Slot)->SetZOrder(ZOrder);
		Images.Add(Image);
	}
	const TArray<UE::StandIn::FArrangedWidget> Arranged = UE::StandIn::ArrangeViewport(W.World);
	const int32 ExpectedOrder[] = {5, 1, 3, 0, 4, 2};
	TArray<int32> DrawIndices;
	for (int32 Index : ExpectedOrder) { DrawIndices.Add(DrawIndexOf(Arranged, Images[Index])); }
	for (int32 Step = 1; Step < DrawIndices.Num(); ++Step)
	{
		EXPECT_LT(DrawIndices[Step - 1], DrawIndices[Step]) << "image " << ExpectedOrder[Step];
	}
	// The canvas is drawn before what it holds, and the order of its children is unchanged by drawing.
	EXPECT_LT(DrawIndexOf(Arranged, Shown.Canvas), DrawIndices[0]);
	EXPECT_EQ(Shown.Canvas->GetChildAt(0), Images[0]);
}
