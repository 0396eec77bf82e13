// UImage: a widget that shows a brush (a texture or a material).
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "Image.generated.h"

class UTexture2D;

UCLASS()
class ENGINE_API UImage : public UWidget
{
	GENERATED_BODY()

public:
	/** White, fully opaque, with a default brush (32 x 32, drawn as an image, white tint). */
	UImage();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush Brush;

	/** Multiplies the brush's tint. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FLinearColor ColorAndOpacity;

	UFUNCTION(BlueprintCallable, Category = Appearance)
	void SetBrush(const FSlateBrush& InBrush) { Brush = InBrush; }
	const FSlateBrush& GetBrush() const { return Brush; }

	/**
	 * Makes Texture the brush's resource. With bMatchSize the brush takes the texture's size (zero for no texture);
	 * otherwise its image size stays as it is. Nothing changes when the brush already shows Texture.
	 */
	UFUNCTION(BlueprintCallable, Category = Appearance)
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);

	UFUNCTION(BlueprintCallable, Category = Appearance)
	void SetBrushTintColor(FSlateColor TintColor) { Brush.TintColor = TintColor; }

	UFUNCTION(BlueprintCallable, Category = Appearance)
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity; }

	/** Sets the alpha of ColorAndOpacity. */
	UFUNCTION(BlueprintCallable, Category = Appearance)
	void SetOpacity(float InOpacity) { ColorAndOpacity.A = InOpacity; }

protected:
	FVector2D ComputeDesiredSize() const override { return Brush.ImageSize; }
};
