#include "throwing/Cochonet.h"

ACochonet::ACochonet()
{
	PrimaryActorTick.bCanEverTick = true;
	isStoped = false;
	Out = false;
	skipLift = true;
}

void ACochonet::BeginPlay()
{
	Super::BeginPlay();
}

void ACochonet::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
