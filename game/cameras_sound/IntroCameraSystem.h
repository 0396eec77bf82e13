// Holds the intro's cameras; the sequence itself is designer content.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "IntroCameraSystem.generated.h"

class AIntroCineCamera;

UCLASS()
class TOLVANE_API AIntroCameraSystem : public AActor
{
	GENERATED_BODY()

public:
	AIntroCameraSystem();

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<AIntroCineCamera*> cameras;

public:
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;
};
