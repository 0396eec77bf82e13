// ACineCameraActor: a camera actor with film-camera settings.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "CineCameraActor.generated.h"

UCLASS(ClassGroup = Common, Blueprintable)
class ENGINE_API ACineCameraActor : public ACameraActor
{
	GENERATED_BODY()
};
