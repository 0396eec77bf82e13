// AInfo: an actor with no presence in the world, holding game or world state.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Info.generated.h"

UCLASS(abstract, MinimalAPI, NotBlueprintable)
class AInfo : public AActor
{
	GENERATED_BODY()

public:
	ENGINE_API AInfo();
};
