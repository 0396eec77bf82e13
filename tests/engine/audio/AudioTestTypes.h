// What the audio tests listen with: counts both finished notifications of the components it is bound to.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AudioTestTypes.generated.h"

class UAudioComponent;

UCLASS()
class UAudioTestListener : public UObject
{
	GENERATED_BODY()

public:
	/** Binds both notifications of Component to this listener. */
	void Listen(UAudioComponent* Component);

	void OnFinishedNative(UAudioComponent* Component);

	UFUNCTION()
	void OnFinished();

	TArray<UAudioComponent*> NativeFinishes;
	int32 DynamicFinishes = 0;
};
