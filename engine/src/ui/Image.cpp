#include "Components/Image.h"
#include "Engine/Texture2D.h"

namespace
{
	// The size a brush asks for before anything sets it.
	constexpr double DefaultBrushImageSize = 32.0;
}

FSlateBrush::FSlateBrush()
	: ImageSize(DefaultBrushImageSize, DefaultBrushImageSize), Margin(0.0f), TintColor(FLinearColor::White), DrawAs(ESlateBrushDrawType::Image),
	  ResourceObject(nullptr)
{
}

UImage::UImage()
	: ColorAndOpacity(FLinearColor::White)
{
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	if (Brush.GetResourceObject() == Texture)
	{
		return;
	}
	Brush.SetResourceObject(Texture);
	if (bMatchSize)
	{
		Brush.ImageSize = Texture ? FVector2D(Texture->GetSizeX(), Texture->GetSizeY()) : FVector2D::ZeroVector;
	}
}
