// The view a camera produces.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "CameraTypes.generated.h"

UENUM(BlueprintType)
namespace ECameraProjectionMode
{
	enum Type
	{
		Perspective,
		Orthographic,
	};
}

USTRUCT(BlueprintType)
struct ENGINE_API FMinimalViewInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Location;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FRotator Rotation;
	/** Horizontal field of view in degrees. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FOV = 90.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AspectRatio = 1.777778f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode = ECameraProjectionMode::Perspective;

	bool Equals(const FMinimalViewInfo& Other) const
	{
		return Location == Other.Location && Rotation == Other.Rotation && FOV == Other.FOV;
	}
	/** Moves this view towards OtherInfo by OtherWeight: location and FOV linearly, rotation along the shortest way. */
	void BlendViewInfo(FMinimalViewInfo& OtherInfo, float OtherWeight);
};
