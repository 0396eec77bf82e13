// ACameraActor: a placed camera.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CameraActor.generated.h"

class UCameraComponent;

UCLASS(ClassGroup = Common, Blueprintable)
class ENGINE_API ACameraActor : public AActor
{
	GENERATED_BODY()

public:
	ACameraActor();

	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

protected:
	/** For subclasses whose camera component is of a subclass of UCameraComponent. */
	explicit ACameraActor(UClass* CameraComponentClass);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly)
	UCameraComponent* CameraComponent;
};
