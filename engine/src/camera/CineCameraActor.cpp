#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Engine/World.h"

ACineCameraActor::ACineCameraActor() : ACameraActor(UCineCameraComponent::StaticClass())
{
	PrimaryActorTick.bCanEverTick = true;
	// After physics, so a tracked ball is seen where this frame left it, and before the camera manager reads the view.
	PrimaryActorTick.TickGroup = TG_PostPhysics;
}

UCineCameraComponent* ACineCameraActor::GetCineCameraComponent() const
{
	return Cast<UCineCameraComponent>(GetCameraComponent());
}

void ACineCameraActor::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	if (!LookatTrackingSettings.bEnableLookAtTracking) { return; }
	const FRotator Rotation = GetLookatRotation(DeltaTime);
	SetActorRotation(Rotation);
	LookatTrackingSettings.LastLookatTrackingRotation = Rotation;
	UWorld* World = GetWorld();
	LookatTrackingSettings.LastLookatTrackingFrame = World ? World->GetFrameCounter() : 0;
}

FVector ACineCameraActor::GetLookatLocation() const
{
	if (const AActor* Tracked = LookatTrackingSettings.ActorToTrack.Get())
	{
		return Tracked->GetActorTransform().TransformPosition(LookatTrackingSettings.RelativeOffset);
	}
	return LookatTrackingSettings.RelativeOffset;
}

FRotator ACineCameraActor::GetLookatRotation(float DeltaTime) const
{
	FRotator Rotation = (GetLookatLocation() - GetActorLocation()).Rotation();
	const UWorld* World = GetWorld();
	const uint64 LastFrame = LookatTrackingSettings.LastLookatTrackingFrame;
	// Smoothing continues an unbroken run of tracked frames; after a gap the camera snaps to the target.
	const bool bTrackedLastFrame = World && LastFrame != 0 && LastFrame + 1 == World->GetFrameCounter();
	if (LookatTrackingSettings.LookAtTrackingInterpSpeed > 0.0f && bTrackedLastFrame)
	{
		Rotation = FMath::RInterpTo(LookatTrackingSettings.LastLookatTrackingRotation, Rotation, DeltaTime, LookatTrackingSettings.LookAtTrackingInterpSpeed);
	}
	if (LookatTrackingSettings.bAllowRoll)
	{
		Rotation.Roll = GetActorRotation().Roll;
	}
	return Rotation;
}
