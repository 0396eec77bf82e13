#include "cameras_sound/CameraFollow.h"

void ACameraFollow::SetActorToTrack(const AActor* _actor)
{
	if (_actor)
	{
		LookatTrackingSettings.ActorToTrack = _actor;
	}
	else
	{
		LookatTrackingSettings.ActorToTrack.Reset();
	}
}
