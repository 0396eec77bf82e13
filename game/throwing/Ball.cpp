#include "throwing/Ball.h"

ABall::ABall()
{
	PrimaryActorTick.bCanEverTick = true;
	carreau = false;
	destroyDelay = 2.0f;
	fellOff = false;
	dampingApplied = false;
	Out = false;
}

void ABall::BeginPlay()
{
	Super::BeginPlay();
}

void ABall::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void ABall::OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
}

void ABall::FallOffTerrain() {}
void ABall::Sweep() {}
