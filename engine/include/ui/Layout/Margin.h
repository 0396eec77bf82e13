// FMargin: space around the four sides of a box, in layout units.
#pragma once

#include "CoreMinimal.h"
#include "Margin.generated.h"

// Keeps four side values, read as space around a box or, in a canvas slot with point anchors, as
// position and size.
USTRUCT(BlueprintType)
struct ENGINE_API FMargin
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Left;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Top;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Right;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Bottom;

	FMargin() : Left(0.0f), Top(0.0f), Right(0.0f), Bottom(0.0f) {}
	// Not explicit, so a plain float converts to an even margin.
	FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin) {}
	// FMargin(10, 4) sets Left and Right to 10, Top and Bottom to 4.
	FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	// The space the margin itself takes, without any content: (10, 4) gives (20, 8).
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	// Axis 0 is horizontal; any other value gives the vertical sum.
	float GetTotalSpaceAlong(int32 Axis) const { return Axis == 0 ? Left + Right : Top + Bottom; }

	bool operator==(const FMargin& Other) const { return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom; }
	bool operator!=(const FMargin& Other) const { return !(*this == Other); }
};
