// The path a thrown ball flies, predicted the same way wherever the game needs it: the aim and the fall off the terrain.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/GameplayStaticsTypes.h"

class AActor;

namespace Tolvane
{
	/** A thin sphere, fifty seconds at most, stopped by the static world; Predictor itself is ignored. */
	FPredictProjectilePathParams MakeThrowPredictionParams(AActor* Predictor, const FVector& Start, const FVector& Velocity);
}
