#include "StandIn/Viewport.h"

#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Engine/World.h"

#include "GameViewport.h"
#include "PngFile.h"
#include "ScreenPainter.h"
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

		UE::UI::Private::FScreenImage PaintScreen(const UE::UI::Private::FGameViewport& Viewport)
		{
			const double Scale = UE::UI::Private::ScreenScale(Viewport.SizeX, Viewport.SizeY);
			UE::UI::Private::FScreenImage Screen = UE::UI::Private::MakeBlackScreen(Viewport.SizeX, Viewport.SizeY);
			for (const FArrangedWidget& Each : ArrangeScreen(Viewport))
			{
				if (const UImage* Image = Cast<UImage>(Each.Widget)) { UE::UI::Private::PaintImage(Screen, *Image, Each, Scale); }
			}
			return Screen;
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

	bool WriteViewportToPNG(const UWorld* World, const FString& FilePath)
	{
		if (!World)
		{
			UE_LOG(LogViewport, Warning, "no world to take a picture of for %s", *FilePath);
			return false;
		}
		const UE::UI::Private::FGameViewport& Viewport = UE::UI::Private::FindOrAddViewport(*World);
		const UE::UI::Private::FScreenImage Screen = PaintScreen(Viewport);
		return UE::UI::Private::WriteRGBPNG(FilePath, Screen.SizeX, Screen.SizeY, UE::UI::Private::EncodeScreenSRGB(Screen));
	}
}
