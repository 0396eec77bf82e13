// UCineCameraComponent: the camera component of a cine camera.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraComponent.h"
#include "CineCameraComponent.generated.h"

/** Film back, lens and focus settings are not modelled: the view is the plain camera component's. */
UCLASS(Blueprintable, ClassGroup = Camera)
class ENGINE_API UCineCameraComponent : public UCameraComponent
{
	GENERATED_BODY()
};
