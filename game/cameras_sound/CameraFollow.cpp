#include "cameras_sound/CameraFollow.h"

void ACameraFollow::SetActorToTrack(const AActor* _actor)
{
}
