// The tracking cine camera that the camera director points at balls and players.
#pragma once

#include "CoreMinimal.h"
#include "CineCameraActor.h"
#include "CameraFollow.generated.h"

UCLASS()
class TOLVANE_API ACameraFollow : public ACineCameraActor
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable)
	void SetActorToTrack(const AActor* _actor);
};
