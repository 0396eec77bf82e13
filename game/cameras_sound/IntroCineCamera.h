// A cine camera class for the designer's intro sequence.
#pragma once

#include "CoreMinimal.h"
#include "CineCameraActor.h"
#include "IntroCineCamera.generated.h"

UCLASS()
class TOLVANE_API AIntroCineCamera : public ACineCameraActor
{
	GENERATED_BODY()
};
