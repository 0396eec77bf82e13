// UCapsuleComponent: a capsule-shaped collision primitive, upright along its Z axis.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

// Describes an upright capsule by an unscaled radius and half-height, and overrides the bounds and
// shape queries through which UPrimitiveComponent learns its geometry. The setters keep the two
// sizes consistent with each other.
UCLASS(ClassGroup = Collision, editinlinenew)
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UCapsuleComponent();

	/** The half-height includes the caps and is never less than the radius. */
	UFUNCTION(BlueprintCallable, Category = Shape)
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintCallable, Category = Shape)
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintCallable, Category = Shape)
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	float GetScaledCapsuleRadius() const;
	float GetScaledCapsuleHalfHeight() const;

	FBox GetLocalBounds() const override;
	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

protected:
	// Measured from the centre to the tip of a cap. With radius 34 and half-height 88 the capsule
	// is 176 tall, and its straight part reaches 54 either side of the centre.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CapsuleHalfHeight;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CapsuleRadius;
};
