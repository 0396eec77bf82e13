// UAudioComponent: a component that plays a sound at its location.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AudioComponent.generated.h"

UCLASS(ClassGroup = Audio)
class ENGINE_API UAudioComponent : public USceneComponent
{
	GENERATED_BODY()
};
