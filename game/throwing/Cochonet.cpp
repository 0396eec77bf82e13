#include "throwing/Cochonet.h"

#include "Kismet/GameplayStatics.h"
#include "match/CommonGameMode.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	constexpr double RestSpeed = 1e-4;
	constexpr double LiftAboveTerrain = 55.0;
	constexpr int32 OutVoice = 0;
}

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
	const FVector Velocity = GetVelocity();
	const bool bResting = FMath::Abs(Velocity.X) <= RestSpeed && FMath::Abs(Velocity.Y) <= RestSpeed && FMath::Abs(Velocity.Z) <= RestSpeed;
	if (!isStoped && bResting)
	{
		ReportFirstRest();
	}
	else
	{
		KeepAboveTerrain();
	}
	if (Out)
	{
		PlayVoice(OutVoice);
		Destroy();
	}
	skipLift = false;
}

void ACochonet::ReportFirstRest()
{
	isStoped = true;
	gameMode = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	// A jack thrown as the last ball's fall ended the round rests during the show: the round is counted already.
	if (gameMode && !gameMode->roundScored)
	{
		gameMode->state = Calcul;
	}
}

void ACochonet::KeepAboveTerrain()
{
	const AActor* Terrain = UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass());
	if (!Terrain || skipLift)
	{
		return;
	}
	const FVector Location = GetActorLocation();
	const double TerrainHeight = Terrain->GetActorLocation().Z;
	if (Location.Z <= TerrainHeight)
	{
		SetActorLocation(FVector(Location.X, Location.Y, TerrainHeight + LiftAboveTerrain));
	}
}
