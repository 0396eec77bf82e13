// The actor class designer content builds the round-result distance label on.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TextDistance.generated.h"

UCLASS()
class TOLVANE_API ATextDistance : public AActor
{
	GENERATED_BODY()

public:
	ATextDistance();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;
};
