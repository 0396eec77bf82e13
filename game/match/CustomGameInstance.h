// The run's settings, the players' skin records and the HUD events, kept across levels.
#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "CustomGameInstance.generated.h"

class AActor;
class APetanqueTerrain;
class ATeamManager;
class UTerrainCameraSystemComponent;

// One player's gear choice from the skin lobby.
struct FSkinRecord
{
	int32 HeadGearIndex = 0;
	int32 TopGearIndex = 0;
	int32 DownGearIndex = 0;
	int32 ShoesGearIndex = 0;
	bool gender = false;
	int32 BallsGearIndex = 0;
};

UCLASS()
class TOLVANE_API UCustomGameInstance : public UGameInstance
{
	GENERATED_BODY()

public:
	UCustomGameInstance();
	virtual ~UCustomGameInstance() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	APetanqueTerrain* terrain;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTerrainCameraSystemComponent* cameraSys;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ATeamManager* teamManager;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 versusMode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 gameModeChoice;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* BP_Terrain;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float masterVolume;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float musicVolume;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float voicesVolume;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float ambientVolume;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float sfxVolume;

	// Owned by the game instance for the whole run; position is the player's creation order.
	TArray<FSkinRecord*> skins;

	UFUNCTION()
	virtual void Init() override;

	UFUNCTION(BlueprintImplementableEvent)
	void ResetBallHUD();

	UFUNCTION(BlueprintImplementableEvent)
	void SetScoreHUD();

	UFUNCTION(BlueprintImplementableEvent)
	void SetSkeeballMapOpacity(float _opacity);

	UFUNCTION(BlueprintImplementableEvent)
	void SwapBallHUD();

	UFUNCTION(BlueprintImplementableEvent)
	void UpdateBallHUD();
};
