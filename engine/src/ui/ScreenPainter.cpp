#include "ScreenPainter.h"

#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "Templates/Casts.h"

#include <array>
#include <cmath>

namespace UE::UI::Private
{
	namespace
	{
		constexpr int32 ByteLevels = 256;
		constexpr double MaxByte = 255.0;
		constexpr int32 BytesPerScreenPixel = 3;

		// The sRGB transfer curve: a linear segment near black, a power curve above it.
		constexpr double SRGBLinearLimit = 0.04045;
		constexpr double LinearSRGBLimit = 0.0031308;
		constexpr double SRGBLinearSlope = 12.92;
		constexpr double SRGBCurveScale = 1.055;
		constexpr double SRGBCurveOffset = 0.055;
		constexpr double SRGBCurveExponent = 2.4;

		double DecodeSRGBChannel(double Encoded)
		{
			return Encoded <= SRGBLinearLimit ? Encoded / SRGBLinearSlope : std::pow((Encoded + SRGBCurveOffset) / SRGBCurveScale, SRGBCurveExponent);
		}

		uint8 EncodeSRGBChannel(double Linear)
		{
			const double Clamped = FMath::Clamp(Linear, 0.0, 1.0);
			const double Encoded = Clamped <= LinearSRGBLimit ? Clamped * SRGBLinearSlope : SRGBCurveScale * std::pow(Clamped, 1.0 / SRGBCurveExponent) - SRGBCurveOffset;
			return static_cast<uint8>(std::lround(Encoded * MaxByte));
		}

		const std::array<float, ByteLevels>& SRGBToLinearTable()
		{
			static const std::array<float, ByteLevels> Table = [] {
				std::array<float, ByteLevels> Values{};
				for (int32 Level = 0; Level < ByteLevels; ++Level) { Values[Level] = static_cast<float>(DecodeSRGBChannel(Level / MaxByte)); }
				return Values;
			}();
			return Table;
		}

		FLinearColor TexelToLinear(const FColor& Texel)
		{
			const std::array<float, ByteLevels>& Table = SRGBToLinearTable();
			return FLinearColor(Table[Texel.R], Table[Texel.G], Table[Texel.B], static_cast<float>(Texel.A / MaxByte));
		}

		// Unless a colour is given outright it follows the foreground, which on the game's screen is white.
		FLinearColor ResolveColor(const FSlateColor& Color)
		{
			return Color.IsColorSpecified() ? Color.GetSpecifiedColor() : FLinearColor::White;
		}

		void Blend(FScreenImage& Screen, int32 X, int32 Y, const FLinearColor& Source)
		{
			FLinearColor& Dest = Screen.Pixels[Y * Screen.SizeX + X];
			const float Alpha = FMath::Clamp(Source.A, 0.0f, 1.0f);
			Dest = FLinearColor(Source.R * Alpha + Dest.R * (1.0f - Alpha), Source.G * Alpha + Dest.G * (1.0f - Alpha), Source.B * Alpha + Dest.B * (1.0f - Alpha), 1.0f);
		}

		/** What fills a brush: a texture's pixels times a colour, or the colour alone. */
		struct FFill
		{
			const UTexture2D* Texture = nullptr;
			FLinearColor Color;
		};

		FFill MakeFill(const UImage& Image)
		{
			const UTexture2D* Texture = Cast<UTexture2D>(Image.Brush.GetResourceObject());
			const bool bHasPixels = Texture && Texture->GetSourcePixels().Num() == Texture->GetSizeX() * Texture->GetSizeY() && Texture->GetSizeX() > 0;
			return FFill{bHasPixels ? Texture : nullptr, ResolveColor(Image.Brush.TintColor) * Image.ColorAndOpacity};
		}

		FLinearColor SampleFill(const FFill& Fill, double U, double V)
		{
			if (!Fill.Texture) { return Fill.Color; }
			const int32 SizeX = Fill.Texture->GetSizeX();
			const int32 SizeY = Fill.Texture->GetSizeY();
			const int32 X = FMath::Clamp(static_cast<int32>(std::floor(U * SizeX)), 0, SizeX - 1);
			const int32 Y = FMath::Clamp(static_cast<int32>(std::floor(V * SizeY)), 0, SizeY - 1);
			return TexelToLinear(Fill.Texture->GetSourcePixels()[Y * SizeX + X]) * Fill.Color;
		}

		/** One axis of a nine-slice brush: the margins' lengths on screen and their share of the texture. */
		struct FSliceAxis
		{
			double Length = 0.0;
			double StartLength = 0.0;
			double EndLength = 0.0;
			double StartShare = 0.0;
			double EndShare = 0.0;
		};

		// Margins longer together than the box shrink in proportion, as the box cannot hold them.
		FSliceAxis MakeSliceAxis(double Length, double StartShare, double EndShare, double ImageLength, double Scale)
		{
			double Start = StartShare * ImageLength * Scale;
			double End = EndShare * ImageLength * Scale;
			if (Start + End > Length && Start + End > 0.0)
			{
				const double Shrink = Length / (Start + End);
				Start *= Shrink;
				End *= Shrink;
			}
			return FSliceAxis{Length, Start, End, StartShare, EndShare};
		}

		bool InSliceMiddle(const FSliceAxis& Axis, double T)
		{
			return T >= Axis.StartLength && T < Axis.Length - Axis.EndLength;
		}

		double SliceToTexture(const FSliceAxis& Axis, double T)
		{
			if (T < Axis.StartLength) { return T / Axis.StartLength * Axis.StartShare; }
			if (T >= Axis.Length - Axis.EndLength)
			{
				return (1.0 - Axis.EndShare) + (T - (Axis.Length - Axis.EndLength)) / Axis.EndLength * Axis.EndShare;
			}
			const double Middle = Axis.Length - Axis.StartLength - Axis.EndLength;
			return Axis.StartShare + (T - Axis.StartLength) / Middle * (1.0 - Axis.StartShare - Axis.EndShare);
		}

		/** The screen pixels whose centres may fall inside Box. */
		struct FPixelSpan
		{
			int32 MinX = 0;
			int32 MinY = 0;
			int32 MaxX = 0;
			int32 MaxY = 0;
		};

		// Clamped before the conversion, so a box far off the screen covers no pixel; one placed or sized by a value
		// that is not finite covers none either.
		int32 ToPixelIndex(double Coordinate, int32 Limit)
		{
			if (!(Coordinate > 0.0)) { return 0; }
			return Coordinate >= Limit ? Limit : static_cast<int32>(Coordinate);
		}

		FPixelSpan SpanOf(const FScreenImage& Screen, const UE::StandIn::FArrangedWidget& Box)
		{
			if (Box.Position.ContainsNaN() || Box.Size.ContainsNaN()) { return FPixelSpan{}; }
			const double Right = Box.Position.X + FMath::Max(Box.Size.X, 0.0);
			const double Bottom = Box.Position.Y + FMath::Max(Box.Size.Y, 0.0);
			return FPixelSpan{ToPixelIndex(std::floor(Box.Position.X), Screen.SizeX), ToPixelIndex(std::floor(Box.Position.Y), Screen.SizeY),
				ToPixelIndex(std::ceil(Right), Screen.SizeX), ToPixelIndex(std::ceil(Bottom), Screen.SizeY)};
		}

		/** Calls Paint(x, y, local x, local y) for each pixel whose centre lies inside Box. */
		template <typename PaintType>
		void ForEachPixelIn(const FScreenImage& Screen, const UE::StandIn::FArrangedWidget& Box, PaintType&& Paint)
		{
			const FPixelSpan Span = SpanOf(Screen, Box);
			for (int32 Y = Span.MinY; Y < Span.MaxY; ++Y)
			{
				const double LocalY = Y + 0.5 - Box.Position.Y;
				if (LocalY < 0.0 || LocalY >= Box.Size.Y) { continue; }
				for (int32 X = Span.MinX; X < Span.MaxX; ++X)
				{
					const double LocalX = X + 0.5 - Box.Position.X;
					if (LocalX >= 0.0 && LocalX < Box.Size.X) { Paint(X, Y, LocalX, LocalY); }
				}
			}
		}

		void PaintSliced(FScreenImage& Screen, const UImage& Image, const UE::StandIn::FArrangedWidget& Box, double Scale, bool bWithCentre)
		{
			const FSlateBrush& Brush = Image.Brush;
			const bool bSliced = Brush.DrawAs == ESlateBrushDrawType::Box || Brush.DrawAs == ESlateBrushDrawType::Border;
			const FMargin Margin = bSliced ? Brush.Margin : FMargin(0.0f);
			const FSliceAxis Horizontal = MakeSliceAxis(Box.Size.X, Margin.Left, Margin.Right, Brush.ImageSize.X, Scale);
			const FSliceAxis Vertical = MakeSliceAxis(Box.Size.Y, Margin.Top, Margin.Bottom, Brush.ImageSize.Y, Scale);
			const FFill Fill = MakeFill(Image);
			ForEachPixelIn(Screen, Box, [&](int32 X, int32 Y, double LocalX, double LocalY) {
				if (!bWithCentre && InSliceMiddle(Horizontal, LocalX) && InSliceMiddle(Vertical, LocalY)) { return; }
				Blend(Screen, X, Y, SampleFill(Fill, SliceToTexture(Horizontal, LocalX), SliceToTexture(Vertical, LocalY)));
			});
		}

		/** A rounded rectangle at the origin: its size and corner radii (top left, top right, bottom right, bottom left). */
		struct FRoundedShape
		{
			double Width = 0.0;
			double Height = 0.0;
			std::array<double, 4> Radii{};
		};

		FRoundedShape MakeRoundedShape(const FSlateBrushOutlineSettings& Outline, FVector2D Size, double Scale)
		{
			const double Largest = FMath::Max(FMath::Min(Size.X, Size.Y) * 0.5, 0.0);
			FRoundedShape Shape{Size.X, Size.Y, {}};
			const double Given[4] = {Outline.CornerRadii.X, Outline.CornerRadii.Y, Outline.CornerRadii.Z, Outline.CornerRadii.W};
			for (int32 Corner = 0; Corner < 4; ++Corner)
			{
				const double Radius = Outline.RoundingType == ESlateBrushRoundingType::HalfHeightRadius ? Size.Y * 0.5 : Given[Corner] * Scale;
				Shape.Radii[Corner] = FMath::Clamp(Radius, 0.0, Largest);
			}
			return Shape;
		}

		FRoundedShape Inset(const FRoundedShape& Shape, double By)
		{
			FRoundedShape Inner{Shape.Width - 2.0 * By, Shape.Height - 2.0 * By, {}};
			for (int32 Corner = 0; Corner < 4; ++Corner) { Inner.Radii[Corner] = FMath::Max(Shape.Radii[Corner] - By, 0.0); }
			return Inner;
		}

		bool IsInside(const FRoundedShape& Shape, double X, double Y)
		{
			if (X < 0.0 || Y < 0.0 || X >= Shape.Width || Y >= Shape.Height) { return false; }
			const bool bLeft = X < Shape.Width * 0.5;
			const bool bTop = Y < Shape.Height * 0.5;
			const double Radius = Shape.Radii[bTop ? (bLeft ? 0 : 1) : (bLeft ? 3 : 2)];
			const double CentreX = bLeft ? Radius : Shape.Width - Radius;
			const double CentreY = bTop ? Radius : Shape.Height - Radius;
			const bool bInCorner = (bLeft ? X < CentreX : X > CentreX) && (bTop ? Y < CentreY : Y > CentreY);
			return !bInCorner || FMath::Square(X - CentreX) + FMath::Square(Y - CentreY) <= FMath::Square(Radius);
		}

		void PaintRoundedBox(FScreenImage& Screen, const UImage& Image, const UE::StandIn::FArrangedWidget& Box, double Scale)
		{
			const FSlateBrushOutlineSettings& Outline = Image.Brush.OutlineSettings;
			const FRoundedShape Shape = MakeRoundedShape(Outline, Box.Size, Scale);
			const double OutlineWidth = FMath::Max(static_cast<double>(Outline.Width), 0.0) * Scale;
			const FRoundedShape Inner = Inset(Shape, OutlineWidth);
			const FFill Fill = MakeFill(Image);
			FLinearColor OutlineColor = ResolveColor(Outline.Color);
			if (Outline.bUseBrushTransparency) { OutlineColor.A *= Fill.Color.A; }
			ForEachPixelIn(Screen, Box, [&](int32 X, int32 Y, double LocalX, double LocalY) {
				if (!IsInside(Shape, LocalX, LocalY)) { return; }
				Blend(Screen, X, Y, SampleFill(Fill, LocalX / Box.Size.X, LocalY / Box.Size.Y));
				if (OutlineWidth > 0.0 && !IsInside(Inner, LocalX - OutlineWidth, LocalY - OutlineWidth)) { Blend(Screen, X, Y, OutlineColor); }
			});
		}
	}

	FScreenImage MakeBlackScreen(int32 SizeX, int32 SizeY)
	{
		FScreenImage Screen{SizeX, SizeY, {}};
		Screen.Pixels.Init(FLinearColor::Black, SizeX * SizeY);
		return Screen;
	}

	void PaintImage(FScreenImage& Screen, const UImage& Image, const UE::StandIn::FArrangedWidget& Box, double Scale)
	{
		switch (Image.Brush.DrawAs)
		{
		case ESlateBrushDrawType::NoDrawType: return;
		case ESlateBrushDrawType::Border: PaintSliced(Screen, Image, Box, Scale, false); return;
		case ESlateBrushDrawType::RoundedBox: PaintRoundedBox(Screen, Image, Box, Scale); return;
		default: PaintSliced(Screen, Image, Box, Scale, true); return;
		}
	}

	TArray<uint8> EncodeScreenSRGB(const FScreenImage& Screen)
	{
		TArray<uint8> Bytes;
		Bytes.Reserve(Screen.Pixels.Num() * BytesPerScreenPixel);
		for (const FLinearColor& Pixel : Screen.Pixels)
		{
			Bytes.Add(EncodeSRGBChannel(Pixel.R));
			Bytes.Add(EncodeSRGBChannel(Pixel.G));
			Bytes.Add(EncodeSRGBChannel(Pixel.B));
		}
		return Bytes;
	}
}
