// UCameraComponent: a viewpoint with a field of view; an actor's active one is what a view target shows.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Camera/CameraTypes.h"
#include "CameraComponent.generated.h"

UCLASS(Blueprintable, ClassGroup = Camera)
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();

	/** Horizontal field of view in degrees. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float FieldOfView;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float AspectRatio;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bConstrainAspectRatio;
	/** Looks where the owning pawn's controller looks. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bUsePawnControlRotation;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode;

	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	void SetConstraintAspectRatio(bool bInConstrainAspectRatio) { bConstrainAspectRatio = bInConstrainAspectRatio; }
	/** The view from this camera. */
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
