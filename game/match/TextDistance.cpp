#include "match/TextDistance.h"

ATextDistance::ATextDistance()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATextDistance::BeginPlay()
{
	Super::BeginPlay();
}

void ATextDistance::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}
