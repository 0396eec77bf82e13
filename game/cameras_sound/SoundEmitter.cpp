#include "cameras_sound/SoundEmitter.h"

USoundEmitter::USoundEmitter()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void USoundEmitter::BeginPlay()
{
	Super::BeginPlay();
}

void USoundEmitter::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void USoundEmitter::PlaySound(int32 _soundIndex) {}
void USoundEmitter::StopSoundWithIndex(int32 _soundIndex) {}
void USoundEmitter::StopSoundWithAudioComp(UAudioComponent* _playingSound) {}
void USoundEmitter::OnSoundFinished(UAudioComponent* AudioComponent) {}
