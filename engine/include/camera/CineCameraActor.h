// ACineCameraActor: a camera actor with a cine camera component that can keep turning toward a point or an actor.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "UObject/SoftObjectPtr.h"
#include "CineCameraActor.generated.h"

class UCineCameraComponent;

/** What a cine camera looks at, and how closely it follows. */
USTRUCT(BlueprintType)
struct FCameraLookatTrackingSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	bool bEnableLookAtTracking = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	bool bDrawDebugLookAtTrackingPosition = false;

	/** 0 turns straight to the target each tick; higher values follow it faster. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	float LookAtTrackingInterpSpeed = 0.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	TSoftObjectPtr<AActor> ActorToTrack;

	/** In the tracked actor's space while it lives; a world position otherwise. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	FVector RelativeOffset = FVector::ZeroVector;

	/** Keeps the roll the camera already has instead of levelling it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LookAt")
	bool bAllowRoll = false;

	/** The rotation tracking gave last, the start of the next interpolation. */
	UPROPERTY(Transient)
	FRotator LastLookatTrackingRotation = FRotator::ZeroRotator;

	/** The world frame LastLookatTrackingRotation was set in; 0 before the first. */
	uint64 LastLookatTrackingFrame = 0;
};

UCLASS(ClassGroup = Common, Blueprintable)
class ENGINE_API ACineCameraActor : public ACameraActor
{
	GENERATED_BODY()

public:
	ACineCameraActor();

	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraLookatTrackingSettings LookatTrackingSettings;

	UCineCameraComponent* GetCineCameraComponent() const;

	/** Turns toward the look-at point when tracking is on; ticks after physics, before the camera update. */
	void Tick(float DeltaTime) override;

private:
	FVector GetLookatLocation() const;
	FRotator GetLookatRotation(float DeltaTime) const;
};
