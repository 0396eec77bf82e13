// UGameEngine: the engine of a game (not an editor).
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "GameEngine.generated.h"

UCLASS(config = Engine, transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()
};
