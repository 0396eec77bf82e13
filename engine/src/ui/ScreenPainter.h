// Drawing laid-out widgets into a picture of the screen.
#pragma once

#include "CoreMinimal.h"
#include "StandIn/Viewport.h"

class UImage;

namespace UE::UI::Private
{
	/** Linear colours, row by row from the top; each pixel is opaque. */
	struct FScreenImage
	{
		int32 SizeX = 0;
		int32 SizeY = 0;
		TArray<FLinearColor> Pixels;
	};

	FScreenImage MakeBlackScreen(int32 SizeX, int32 SizeY);

	/** Draws the image's brush over the screen in Box (pixels); Scale is pixels per layout unit. */
	void PaintImage(FScreenImage& Screen, const UImage& Image, const UE::StandIn::FArrangedWidget& Box, double Scale);

	/** Three sRGB bytes a pixel, row by row from the top. */
	TArray<uint8> EncodeScreenSRGB(const FScreenImage& Screen);
}
