// UShapeComponent: a primitive with a simple collision shape and no mesh.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

UCLASS(Abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();

	/** Editor colour of the shape's outline; kept for code that sets it. */
	FColor ShapeColor;
};
