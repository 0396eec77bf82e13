#include "Kismet/GameplayStatics.h"

#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/UObjectGlobals.h"

UAudioComponent* UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, FRotator Rotation,
	float VolumeMultiplier, float PitchMultiplier, float StartTime, USoundAttenuation* AttenuationSettings, USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!Sound || !World || !World->bAllowAudioPlayback || !World->GetAudioDeviceRaw())
	{
		return nullptr;
	}
	// Owned by the world settings, as every sound and effect that travels with no actor is.
	AWorldSettings* Owner = World->GetWorldSettings();
	UAudioComponent* AudioComponent = Owner ? NewObject<UAudioComponent>(Owner) : NewObject<UAudioComponent>(World);
	AudioComponent->bAutoActivate = false;
	AudioComponent->bAutoDestroy = bAutoDestroy;
	AudioComponent->Sound = Sound;
	AudioComponent->VolumeMultiplier = VolumeMultiplier;
	AudioComponent->PitchMultiplier = PitchMultiplier;
	AudioComponent->SetWorldLocationAndRotation(Location, Rotation);
	AudioComponent->RegisterComponentWithWorld(World);
	AudioComponent->Play(StartTime);
	return AudioComponent;
}
