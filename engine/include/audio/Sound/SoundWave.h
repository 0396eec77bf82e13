// USoundWave: a recorded sound asset, played once or looped.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"
#include "SoundWave.generated.h"

UCLASS(hidecategories = Object, editinlinenew, BlueprintType)
class ENGINE_API USoundWave : public USoundBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = Sound)
	bool bLooping;

	float GetDuration() const override { return bLooping ? INDEFINITELY_LOOPING_DURATION : Duration; }
};
