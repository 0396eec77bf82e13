#include "cameras_sound/SoundEmitter.h"

#include "Components/AudioComponent.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

USoundEmitter::USoundEmitter()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void USoundEmitter::BeginPlay()
{
	Super::BeginPlay();
	if (const AActor* Actor = SoundActor())
	{
		emitterLocation = Actor->GetActorLocation();
	}
}

void USoundEmitter::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void USoundEmitter::PlaySound(int32 _soundIndex)
{
	if (!sounds.IsValidIndex(_soundIndex))
	{
		return;
	}
	const AActor* Actor = SoundActor();
	const UObject* WorldContext = Actor ? static_cast<const UObject*>(Actor) : this;
	UAudioComponent* Started = UGameplayStatics::SpawnSoundAtLocation(WorldContext, sounds[_soundIndex], emitterLocation, FRotator::ZeroRotator,
		1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	if (!Started)
	{
		return;
	}
	Started->OnAudioFinishedNative.AddUObject(this, &USoundEmitter::OnSoundFinished);
	playingSounds.Add(Started);
}

void USoundEmitter::StopSoundWithIndex(int32 _soundIndex)
{
	if (!playingSounds.IsValidIndex(_soundIndex))
	{
		return;
	}
	// An entry whose component the engine already destroyed is only dropped.
	if (UAudioComponent* Playing = playingSounds[_soundIndex]; IsValid(Playing))
	{
		Playing->Stop();
	}
	playingSounds.RemoveAt(_soundIndex);
}

void USoundEmitter::StopSoundWithAudioComp(UAudioComponent* _playingSound)
{
	if (!_playingSound || !playingSounds.Contains(_playingSound))
	{
		return;
	}
	if (IsValid(_playingSound))
	{
		_playingSound->Stop();
	}
	playingSounds.Remove(_playingSound);
}

void USoundEmitter::OnSoundFinished(UAudioComponent* AudioComponent)
{
	if (!AudioComponent)
	{
		return;
	}
	// A loop stays listed until one of the stop functions takes it out.
	if (AudioComponent->Sound && AudioComponent->Sound->IsLooping())
	{
		return;
	}
	playingSounds.Remove(AudioComponent);
}

AActor* USoundEmitter::SoundActor() const
{
	// An emitter that is its actor's root has no parent to ask: its own actor stands where the sounds play.
	if (AActor* Parent = GetAttachParentActor())
	{
		return Parent;
	}
	return GetOwner();
}
