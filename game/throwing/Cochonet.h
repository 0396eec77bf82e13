// The jack: reports its first rest, keeps above the terrain, and leaves when flagged out.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Cochonet.generated.h"

class ACommonGameMode;

UCLASS()
class TOLVANE_API ACochonet : public AActor
{
	GENERATED_BODY()

public:
	ACochonet();

	UPROPERTY()
	ACommonGameMode* gameMode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isStoped;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Out;

	bool skipLift;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

private:
	void ReportFirstRest();
	void KeepAboveTerrain();
};
