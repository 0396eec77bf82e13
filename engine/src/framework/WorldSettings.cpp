#include "GameFramework/WorldSettings.h"
#include "Engine/World.h"
#include "Engine/Level.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorldSettings, Warning, All);

AInfo::AInfo()
{
	PrimaryActorTick.bCanEverTick = false;
}

AWorldSettings::AWorldSettings()
{
	TimeDilation = 1.0f;
	CinematicTimeDilation = 1.0f;
	DemoPlayTimeDilation = 1.0f;
	MinGlobalTimeDilation = 0.0001f;
	MaxGlobalTimeDilation = 20.0f;
	MinUndilatedFrameTime = 0.0005f;
	MaxUndilatedFrameTime = 0.4f;
	GlobalGravityZ = 0.0f;
	DefaultGravityZ = -980.0f;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
	return TimeDilation * CinematicTimeDilation * DemoPlayTimeDilation;
}

float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
	const float Clamped = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
	if (Clamped != NewTimeDilation)
	{
		UE_LOG(LogWorldSettings, Warning, "Time dilation %g clamped to %g", NewTimeDilation, Clamped);
	}
	TimeDilation = Clamped;
	return TimeDilation;
}

float AWorldSettings::FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds)
{
	const float Dilation = GetEffectiveTimeDilation();
	return FMath::Clamp(DeltaSeconds, MinUndilatedFrameTime * Dilation, MaxUndilatedFrameTime * Dilation);
}

float AWorldSettings::GetGravityZ() const
{
	return bGlobalGravitySet ? GlobalGravityZ : DefaultGravityZ;
}

void AWorldSettings::NotifyBeginPlay()
{
	UWorld* World = GetWorld();
	if (!World || World->bBegunPlay) { return; }
	World->bBegunPlay = true;
	World->bStartingPlay = true;
	// Index loop: actors spawned while this runs begin play at spawn, and are skipped here.
	const TArray<AActor*>& Actors = World->GetCurrentLevel()->Actors;
	for (int32 i = 0; i < Actors.Num(); ++i)
	{
		if (AActor* Actor = Actors[i]) { Actor->DispatchBeginPlay(); }
	}
	World->bStartingPlay = false;
	// Only now, so that every actor's BeginPlay has bound the handlers of overlaps it starts in.
	World->UpdateOverlapsOfActors();
}
