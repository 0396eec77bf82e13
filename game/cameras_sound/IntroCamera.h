// A camera class for the designer's intro sequence.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "IntroCamera.generated.h"

UCLASS()
class TOLVANE_API AIntroCamera : public ACameraActor
{
	GENERATED_BODY()
};
