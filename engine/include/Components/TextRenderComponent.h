// UTextRenderComponent: text shown in the world.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "TextRenderComponent.generated.h"

UCLASS(ClassGroup = Rendering, editinlinenew)
class ENGINE_API UTextRenderComponent : public UPrimitiveComponent
{
	GENERATED_BODY()
};
