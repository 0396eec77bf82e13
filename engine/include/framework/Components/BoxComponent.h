// UBoxComponent: a box-shaped collision primitive.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

// Stores a box as an unscaled half-size and answers UPrimitiveComponent's bounds and
// collision-shape queries from it, with the world scale applied separately.
UCLASS(ClassGroup = Collision, editinlinenew)
class ENGINE_API UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UBoxComponent();

	UFUNCTION(BlueprintCallable, Category = Shape)
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintPure, Category = Shape)
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	/** Half-size times the world scale. */
	UFUNCTION(BlueprintPure, Category = Shape)
	FVector GetScaledBoxExtent() const;

	FBox GetLocalBounds() const override;
	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

protected:
	// Half the size on each axis: 50 on X means 100 units wide at scale 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	FVector BoxExtent;
};
