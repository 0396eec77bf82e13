// FSlateBrush: how a widget draws an image: the resource, its size, the draw type, tint and rounded-box outline.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"
#include "SlateBrush.generated.h"

UENUM(BlueprintType)
namespace ESlateBrushDrawType
{
	enum Type
	{
		/** Nothing is drawn. */
		NoDrawType,
		/** Nine slices: the Margin's corners keep their size, the edges and centre stretch. */
		Box,
		/** Nine slices without the centre. */
		Border,
		/** The whole image stretched over the widget. */
		Image,
		/** A box with rounded corners and an outline (OutlineSettings). */
		RoundedBox,
	};
}

UENUM(BlueprintType)
namespace ESlateBrushRoundingType
{
	enum Type
	{
		/** The corners use OutlineSettings.CornerRadii. */
		FixedRadius,
		/** Every corner's radius is half the height, so the ends are round. */
		HalfHeightRadius,
	};
}

USTRUCT(BlueprintType)
struct ENGINE_API FSlateBrushOutlineSettings
{
	GENERATED_BODY()

	// The radii start as a default four-component vector does, with W at 1; the default rounding does not read them.
	FSlateBrushOutlineSettings()
		: CornerRadii(0.0, 0.0, 0.0, 1.0), Color(FLinearColor::Transparent), Width(0.0f), RoundingType(ESlateBrushRoundingType::HalfHeightRadius),
		  bUseBrushTransparency(false)
	{
	}

	/** Top left, top right, bottom right, bottom left, in layout units. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FVector4 CornerRadii;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FSlateColor Color;

	/** Line width in layout units, drawn inside the box's edge. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	float Width;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TEnumAsByte<ESlateBrushRoundingType::Type> RoundingType;

	/** The outline's opacity is multiplied by the brush's own. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	bool bUseBrushTransparency;

	bool operator==(const FSlateBrushOutlineSettings& Other) const
	{
		return CornerRadii == Other.CornerRadii && Color == Other.Color && Width == Other.Width && RoundingType == Other.RoundingType
			&& bUseBrushTransparency == Other.bUseBrushTransparency;
	}
	bool operator!=(const FSlateBrushOutlineSettings& Other) const { return !(*this == Other); }
};

USTRUCT(BlueprintType)
struct ENGINE_API FSlateBrush
{
	GENERATED_BODY()

	FSlateBrush();

	/** The size the brush asks for, in layout units (an image's desired size). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FVector2D ImageSize;

	/** For Box and Border: the slices, as fractions of the resource. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FMargin Margin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FSlateColor TintColor;

	/** Used by RoundedBox only. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FSlateBrushOutlineSettings OutlineSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TEnumAsByte<ESlateBrushDrawType::Type> DrawAs;

	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(FVector2D InImageSize) { ImageSize = InImageSize; }

	bool operator==(const FSlateBrush& Other) const
	{
		return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && OutlineSettings == Other.OutlineSettings
			&& DrawAs == Other.DrawAs && ResourceObject == Other.ResourceObject;
	}
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }

private:
	/** A texture, or nothing: without one the brush draws its tint as a flat colour. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush, meta = (AllowPrivateAccess = "true"))
	UObject* ResourceObject;
};
