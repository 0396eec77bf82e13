// USoundBase: the base of sound assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundBase.generated.h"

/** A sound at least this long never ends by itself: it plays until it is stopped. */
#define INDEFINITELY_LOOPING_DURATION 10000.0f

UCLASS(config = Engine, abstract, editinlinenew, BlueprintType, MinimalAPI)
class USoundBase : public UObject
{
	GENERATED_BODY()

public:
	/** Seconds the sound plays for. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Developer)
	float Duration;

	virtual float GetDuration() const { return Duration; }
	virtual bool IsLooping() const { return GetDuration() >= INDEFINITELY_LOOPING_DURATION; }
};
