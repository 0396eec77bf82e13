// The world's physics scene, behind a handful of free functions the world calls.
#pragma once

#include "CoreMinimal.h"

class UWorld;
class FPhysScene;

ENGINE_API FPhysScene* CreatePhysScene(UWorld* World);
ENGINE_API void DestroyPhysScene(FPhysScene* Scene);
/** Advances the scene by DeltaSeconds, then dispatches the hit and overlap notifications of that step. */
ENGINE_API void StepPhysScene(FPhysScene* Scene, float DeltaSeconds);
