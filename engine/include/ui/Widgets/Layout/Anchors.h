// FAnchors: where a canvas child is attached, as fractions of its parent's size.
#pragma once

#include "CoreMinimal.h"
#include "Anchors.generated.h"

/** Minimum equal to Maximum on an axis is a point anchor; different, the child stretches between the two lines. */
USTRUCT(BlueprintType)
struct ENGINE_API FAnchors
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FVector2D Minimum;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FVector2D Maximum;

	FAnchors() : Minimum(0.0, 0.0), Maximum(0.0, 0.0) {}
	FAnchors(float UnifiedAnchor) : Minimum(UnifiedAnchor, UnifiedAnchor), Maximum(UnifiedAnchor, UnifiedAnchor) {}
	FAnchors(float Horizontal, float Vertical) : Minimum(Horizontal, Vertical), Maximum(Horizontal, Vertical) {}
	FAnchors(float MinX, float MinY, float MaxX, float MaxY) : Minimum(MinX, MinY), Maximum(MaxX, MaxY) {}

	bool IsStretchedHorizontal() const { return Minimum.X != Maximum.X; }
	bool IsStretchedVertical() const { return Minimum.Y != Maximum.Y; }

	bool operator==(const FAnchors& Other) const { return Minimum == Other.Minimum && Maximum == Other.Maximum; }
	bool operator!=(const FAnchors& Other) const { return !(*this == Other); }
};
