// UTextRenderComponent: text shown in the world.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "TextRenderComponent.generated.h"

// Declares a primitive component that carries a text with its alignment, color and line height as
// reflected properties. Blueprints can read these but not write them, and change the text through
// a function instead.
UENUM()
enum EHorizTextAligment
{
	// Values count up from 0, so inserting an enumerator before others renumbers those that
	// follow.
	EHTA_Left,
	EHTA_Center,
	EHTA_Right,
};

UENUM()
enum EVerticalTextAligment
{
	EVRTA_TextTop,
	EVRTA_TextCenter,
	EVRTA_TextBottom,
	EVRTA_QuadTop,
};

UCLASS(ClassGroup = Rendering, editinlinenew)
class ENGINE_API UTextRenderComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UTextRenderComponent();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Text)
	FText Text;

	// TEnumAsByte keeps the enum in a single byte.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Text)
	TEnumAsByte<EHorizTextAligment> HorizontalAlignment;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Text)
	TEnumAsByte<EVerticalTextAligment> VerticalAlignment;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Text)
	FColor TextRenderColor;

	/** Height of a line of text in world units. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Text)
	float WorldSize;

	// Has no UFUNCTION marker; Blueprints call K2_SetText, which they see as "Set Text".
	void SetText(const FText& Value);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|TextRender", meta = (DisplayName = "Set Text"))
	void K2_SetText(const FText& Value);
};
