// The project's own game mode; matches run under the discipline game modes instead.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "TolvaneGameModeBase.generated.h"

UCLASS()
class TOLVANE_API ATolvaneGameModeBase : public AGameModeBase
{
	GENERATED_BODY()
};
