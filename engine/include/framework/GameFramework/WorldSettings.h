// AWorldSettings: per-world settings: time dilation and its limits, gravity, the default game mode.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "WorldSettings.generated.h"

class AGameModeBase;

UCLASS(config = game, notplaceable)
class ENGINE_API AWorldSettings : public AInfo
{
	GENERATED_BODY()

public:
	AWorldSettings();

	/** The global time dilation; set it through SetTimeDilation to keep it within limits. */
	UPROPERTY(BlueprintReadOnly)
	float TimeDilation;
	UPROPERTY()
	float CinematicTimeDilation;
	UPROPERTY()
	float DemoPlayTimeDilation;
	UPROPERTY(config, EditAnywhere)
	float MinGlobalTimeDilation;
	UPROPERTY(config, EditAnywhere)
	float MaxGlobalTimeDilation;
	/** Limits of one frame's real time, before dilation. */
	UPROPERTY(config, EditAnywhere)
	float MinUndilatedFrameTime;
	UPROPERTY(config, EditAnywhere)
	float MaxUndilatedFrameTime;

	UPROPERTY(EditAnywhere)
	bool bGlobalGravitySet;
	UPROPERTY(EditAnywhere)
	float GlobalGravityZ;
	/** Gravity of worlds that do not set their own. */
	UPROPERTY(config)
	float DefaultGravityZ;

	UPROPERTY(EditAnywhere)
	TSubclassOf<AGameModeBase> DefaultGameMode;

	virtual float GetEffectiveTimeDilation() const;
	/** Stores Value clamped to [MinGlobalTimeDilation, MaxGlobalTimeDilation] and returns what was stored. */
	virtual float SetTimeDilation(float NewTimeDilation);
	/** Clamps a dilated frame time to the undilated frame-time limits scaled by the dilation. */
	virtual float FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds);
	virtual float GetGravityZ() const;
	virtual void NotifyBeginPlay();
};
