#include "StandIn/Viewport.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"

#include "GameViewport.h"
#include "WidgetLayout.h"

DEFINE_LOG_CATEGORY_STATIC(LogViewport, Warning, All);

namespace UE::StandIn
{
	namespace
	{
		// Laid out in layout units over the whole screen, then turned into pixels.
		TArray<FArrangedWidget> ArrangeScreen(const UE::UI::Private::FGameViewport& Viewport)
		{
			const double Scale = UE::UI::Private::ScreenScale(Viewport.SizeX, Viewport.SizeY);
			const FArrangedWidget Screen{nullptr, FVector2D::ZeroVector, FVector2D(Viewport.SizeX, Viewport.SizeY) / Scale};
			TArray<FArrangedWidget> Arranged;
			for (UUserWidget* Widget : UE::UI::Private::GetScreenWidgetsInDrawOrder(Viewport))
			{
				UE::UI::Private::ArrangeWidgetTree(Widget, Screen, Arranged);
			}
			for (FArrangedWidget& Each : Arranged)
			{
				Each.Position *= Scale;
				Each.Size *= Scale;
			}
			return Arranged;
		}
	}

	void SetViewportSize(const UWorld* World, int32 SizeX, int32 SizeY)
	{
		if (!World || SizeX < 1 || SizeY < 1)
		{
			UE_LOG(LogViewport, Warning, "a viewport needs a world and a size of at least 1 x 1 (given %d x %d)", SizeX, SizeY);
			return;
		}
		UE::UI::Private::FGameViewport& Viewport = UE::UI::Private::FindOrAddViewport(*World);
		Viewport.SizeX = SizeX;
		Viewport.SizeY = SizeY;
	}

	TArray<FArrangedWidget> ArrangeViewport(const UWorld* World)
	{
		return World ? ArrangeScreen(UE::UI::Private::FindOrAddViewport(*World)) : TArray<FArrangedWidget>();
	}
}
