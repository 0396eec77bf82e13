#include "engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;
using namespace UITest;

namespace
{
	UUserWidget* MakeWidget(UWorld* World)
	{
		return CreateWidget(World, CanvasWidgetClass());
	}

	TArray<UWidget*> ScreenWidgets(UWorld* World)
	{
		TArray<UWidget*> Shown;
		for (const UE::StandIn::FArrangedWidget& Each : UE::StandIn::ArrangeViewport(World))
		{
			if (Cast<UUserWidget>(Each.Widget)) { Shown.Add(Each.Widget); }
		}
		return Shown;
	}
}

TEST(Viewport, WidgetsGoOnAndOffTheScreen)
{
	FTestWorld W;
	UUserWidget* Widget = MakeWidget(W.World);
	ASSERT_NE(Widget, nullptr);
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_TRUE(ScreenWidgets(W.World).IsEmpty());

	Widget->AddToViewport();
	EXPECT_TRUE(Widget->IsInViewport());
	Widget->AddToViewport(5);
	EXPECT_EQ(ScreenWidgets(W.World), (TArray<UWidget*>{Widget}));

	Widget->RemoveFromParent();
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_TRUE(ScreenWidgets(W.World).IsEmpty());
	Widget->RemoveFromParent();
	Widget->AddToViewport();
	EXPECT_TRUE(Widget->IsInViewport());
}

TEST(Viewport, HigherZOrdersDrawOnTopAndTiesInTheOrderAdded)
{
	FTestWorld W;
	UUserWidget* First = MakeWidget(W.World);
	UUserWidget* Behind = MakeWidget(W.World);
	UUserWidget* Second = MakeWidget(W.World);
	UUserWidget* Front = MakeWidget(W.World);
	First->AddToViewport(0);
	Behind->AddToViewport(-2);
	Second->AddToViewport(0);
	Front->AddToViewport(3);
	EXPECT_EQ(ScreenWidgets(W.World), (TArray<UWidget*>{Behind, First, Second, Front}));

	// Put back on screen, a widget counts as added last.
	First->RemoveFromParent();
	First->AddToViewport(0);
	EXPECT_EQ(ScreenWidgets(W.World), (TArray<UWidget*>{Behind, Second, First, Front}));
}

TEST(Viewport, AWidgetIsEitherOnTheScreenOrInAPanel)
{
	FTestWorld W;
	const FScreenCanvas Host = ShowCanvas(W.World);
	UUserWidget* Widget = MakeWidget(W.World);
	Widget->AddToViewport();

	// Placed in a panel, it leaves the screen and is drawn inside the panel instead.
	Host.Canvas->AddChildToCanvas(Widget);
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_EQ(ScreenWidgets(W.World), (TArray<UWidget*>{Host.Widget, Widget}));

	Widget->AddToViewport();
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_EQ(Widget->GetParent(), Host.Canvas);

	Widget->RemoveFromParent();
	EXPECT_EQ(Host.Canvas->GetChildrenCount(), 0);
	Widget->AddToViewport();
	EXPECT_TRUE(Widget->IsInViewport());
}

TEST(Viewport, EachWorldHasAScreenOfItsOwn)
{
	FTestWorld A;
	FTestWorld B;
	UUserWidget* OnA = MakeWidget(A.World);
	OnA->AddToViewport();
	EXPECT_EQ(ScreenWidgets(A.World), (TArray<UWidget*>{OnA}));
	EXPECT_TRUE(ScreenWidgets(B.World).IsEmpty());
	EXPECT_TRUE(UE::StandIn::ArrangeViewport(nullptr).IsEmpty());
}
