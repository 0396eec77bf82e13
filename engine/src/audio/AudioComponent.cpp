#include "Components/AudioComponent.h"

#include "Engine/World.h"
#include "Sound/SoundBase.h"
#include "AudioDevice.h"

namespace
{
	UE::Audio::Private::FAudioDevice* DeviceOf(const UAudioComponent* Component)
	{
		const UWorld* World = Component->GetWorld();
		// Every device a world has comes from this area (see AudioDevice.cpp).
		return World ? static_cast<UE::Audio::Private::FAudioDevice*>(World->GetAudioDeviceRaw()) : nullptr;
	}
}

UAudioComponent::UAudioComponent()
{
	bAutoActivate = true;
	bAutoDestroy = false;
	VolumeMultiplier = 1.0f;
	PitchMultiplier = 1.0f;
}

void UAudioComponent::Play(float StartTime)
{
	UE::Audio::Private::FAudioDevice* Device = DeviceOf(this);
	if (!Sound || !Device || !IsRegistered())
	{
		return;
	}
	// The sound it replaces ends without a finished notification: the component is still playing.
	if (IsActive()) { Device->StopSounds(this); }
	Device->StartSound(this, Sound, StartTime);
	UActorComponent::Activate(true);
}

void UAudioComponent::Stop()
{
	if (!IsActive())
	{
		return;
	}
	UActorComponent::Deactivate();
	if (UE::Audio::Private::FAudioDevice* Device = DeviceOf(this)) { Device->StopSounds(this); }
}

bool UAudioComponent::IsPlaying() const
{
	return IsActive();
}

void UAudioComponent::PlaybackCompleted(bool bFailedToStart)
{
	UActorComponent::Deactivate();
	if (!bFailedToStart && GetWorld())
	{
		OnAudioFinished.Broadcast();
		OnAudioFinishedNative.Broadcast(this);
	}
	if (bAutoDestroy) { DestroyComponent(); }
}

void UAudioComponent::Activate(bool bReset)
{
	if (bReset || !IsActive()) { Play(); }
}

void UAudioComponent::Deactivate()
{
	Stop();
}

void UAudioComponent::OnUnregister()
{
	// A sound does not outlive its component's registration.
	Stop();
	Super::OnUnregister();
}
