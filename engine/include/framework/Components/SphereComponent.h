// USphereComponent: a sphere-shaped collision primitive.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "SphereComponent.generated.h"

// Keeps one radius in local units and reports it raw or scaled by the component's world scale. The
// field is protected and read-only to Blueprint graphs, so runtime changes go through
// SetSphereRadius, while bounds and collision queries are overridden to describe a sphere.
UCLASS(ClassGroup = Collision, editinlinenew)
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	USphereComponent();

	UFUNCTION(BlueprintCallable, Category = Shape)
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintPure, Category = Shape)
	float GetUnscaledSphereRadius() const { return SphereRadius; }
	/** The radius times the smallest axis of the world scale. */
	UFUNCTION(BlueprintPure, Category = Shape)
	float GetScaledSphereRadius() const;
	float GetShapeScale() const;

	FBox GetLocalBounds() const override;
	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float SphereRadius;
};
