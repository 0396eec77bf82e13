#include "engine/ui/UITestSupport.h"

#include "Engine/Texture2D.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace FrameworkTest;
using namespace UITest;

namespace
{
	struct FPicture
	{
		int32 SizeX = 0;
		int32 SizeY = 0;
		std::vector<uint8> RGB;

		FColor At(int32 X, int32 Y) const
		{
			const size_t At = (static_cast<size_t>(Y) * SizeX + X) * 3;
			return FColor(RGB[At], RGB[At + 1], RGB[At + 2]);
		}
	};

	// Read with libpng itself, so the file is checked as any PNG reader would see it.
	bool ReadPicture(const FString& Path, FPicture& Out)
	{
		png_image Image;
		std::memset(&Image, 0, sizeof(Image));
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, *Path)) { return false; }
		Image.format = PNG_FORMAT_RGB;
		Out.SizeX = static_cast<int32>(Image.width);
		Out.SizeY = static_cast<int32>(Image.height);
		Out.RGB.resize(PNG_IMAGE_SIZE(Image));
		return png_image_finish_read(&Image, nullptr, Out.RGB.data(), 0, nullptr) != 0;
	}

	::testing::AssertionResult SameColor(const FColor& Actual, const FColor& Expected)
	{
		if (Actual.R == Expected.R && Actual.G == Expected.G && Actual.B == Expected.B) { return ::testing::AssertionSuccess(); }
		return ::testing::AssertionFailure() << "got (" << int(Actual.R) << ", " << int(Actual.G) << ", " << int(Actual.B) << "), expected ("
											 << int(Expected.R) << ", " << int(Expected.G) << ", " << int(Expected.B) << ")";
	}

	const FColor TopLeftTexel(200, 120, 40);
	const FColor BottomRightTexel(255, 255, 255);
}

TEST(Screenshot, WritesTheScreenAsAPngThatReadsBack)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	ASSERT_NE(Shown.Canvas, nullptr);

	// A 2 x 2 ground stretched over 200 x 100 at (100, 100): each texel covers a 100 x 50 quarter.
	UTexture2D* Ground = UE::Designer::CreateTexture(TEXT("/Game/Tests/T_Shot.T_Shot"), 2, 2,
		TArray<FColor>{TopLeftTexel, FColor(10, 200, 30), FColor(90, 90, 250), BottomRightTexel});
	ASSERT_NE(Ground, nullptr);
	UImage* Background = AddImage(Shown.Canvas, FVector2D(100.0, 100.0), FVector2D(200.0, 100.0));
	Background->SetBrushFromTexture(Ground);
	FSlateBrush Box = Background->GetBrush();
	Box.DrawAs = ESlateBrushDrawType::Box;
	Background->SetBrush(Box);

	// A 20 x 20 round icon in the top left quarter, tinted by its colour, with a 2-unit yellow outline.
	UImage* Icon = AddImage(Shown.Canvas, FVector2D(140.0, 120.0), FVector2D(20.0, 20.0));
	FSlateBrush Round = Icon->GetBrush();
	Round.DrawAs = ESlateBrushDrawType::RoundedBox;
	Round.OutlineSettings.Color = FSlateColor(FLinearColor(1.0f, 0.956863f, 0.176471f, 1.0f));
	Round.OutlineSettings.Width = 2.0f;
	Icon->SetBrush(Round);
	Icon->SetColorAndOpacity(FLinearColor(0.0f, 0.745404f, 1.0f, 1.0f));

	// A 30 % red bar over the bottom right quarter.
	UImage* Bar = AddImage(Shown.Canvas, FVector2D(200.0, 150.0), FVector2D(100.0, 50.0));
	Bar->SetBrushTintColor(FSlateColor(FLinearColor(1.0f, 0.0f, 0.0f, 0.3f)));

	const FString Path = FString(::testing::TempDir().c_str()) / FString::Printf(TEXT("viewport_%d.png"), static_cast<int32>(::getpid()));
	ASSERT_TRUE(UE::StandIn::WriteViewportToPNG(W.World, Path));
	FPicture Picture;
	ASSERT_TRUE(ReadPicture(Path, Picture));
	EXPECT_EQ(Picture.SizeX, 1920);
	EXPECT_EQ(Picture.SizeY, 1080);

	EXPECT_TRUE(SameColor(Picture.At(5, 5), FColor(0, 0, 0))) << "nothing drawn";
	EXPECT_TRUE(SameColor(Picture.At(110, 105), TopLeftTexel)) << "background";
	EXPECT_TRUE(SameColor(Picture.At(150, 180), FColor(90, 90, 250))) << "background, bottom left quarter";
	// Colours are linear and the picture is sRGB: linear 0.745404 is 224, 0.956863 is 250 and 0.176471 is 117.
	EXPECT_TRUE(SameColor(Picture.At(150, 130), FColor(0, 224, 255))) << "icon inside";
	EXPECT_TRUE(SameColor(Picture.At(140, 130), FColor(255, 250, 117))) << "icon outline";
	EXPECT_TRUE(SameColor(Picture.At(140, 120), TopLeftTexel)) << "outside the icon's rounded corner";
	// Blended in linear light: 70 % of white and 30 % of red, then encoded as sRGB.
	EXPECT_TRUE(SameColor(Picture.At(250, 175), FColor(255, 218, 218))) << "translucent bar over white";
	EXPECT_TRUE(SameColor(Picture.At(300, 175), FColor(0, 0, 0))) << "right of the background";

	UE::StandIn::SetViewportSize(W.World, 640, 360);
	ASSERT_TRUE(UE::StandIn::WriteViewportToPNG(W.World, Path));
	ASSERT_TRUE(ReadPicture(Path, Picture));
	EXPECT_EQ(Picture.SizeX, 640);
	EXPECT_EQ(Picture.SizeY, 360);
	std::remove(*Path);

	EXPECT_FALSE(UE::StandIn::WriteViewportToPNG(W.World, TEXT("/nonexistent-folder/viewport.png")));
}
