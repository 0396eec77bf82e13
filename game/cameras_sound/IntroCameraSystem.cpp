#include "cameras_sound/IntroCameraSystem.h"

#include "cameras_sound/IntroCineCamera.h"

AIntroCameraSystem::AIntroCameraSystem()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AIntroCameraSystem::BeginPlay()
{
	Super::BeginPlay();
}

void AIntroCameraSystem::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}
