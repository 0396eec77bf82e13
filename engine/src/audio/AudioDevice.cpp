#include "AudioDevice.h"

#include "Components/AudioComponent.h"
#include "Sound/SoundBase.h"

namespace UE::Audio::Private
{
	void FAudioDevice::StartSound(UAudioComponent* Component, const USoundBase* Sound, float StartTime)
	{
		FActiveSound Active;
		Active.Component = Component;
		Active.PlaybackTime = FMath::Max(StartTime, 0.0f);
		Active.Duration = Sound->GetDuration();
		Active.bLooping = Sound->IsLooping();
		ActiveSounds.Add(Active);
	}

	void FAudioDevice::StopSounds(const UAudioComponent* Component)
	{
		for (FActiveSound& Active : ActiveSounds)
		{
			if (Active.Component.Get() == Component) { Active.bFinished = true; }
		}
	}

	void FAudioDevice::Update(float RealDeltaSeconds, bool bGamePaused)
	{
		if (!bGamePaused) { Advance(RealDeltaSeconds); }
		// Sounds started or stopped by the finish handlers wait for the next update.
		for (const TWeakObjectPtr<UAudioComponent>& Weak : TakeFinished())
		{
			UAudioComponent* Component = Weak.Get();
			if (Component && !HasSound(Component)) { Component->PlaybackCompleted(false); }
		}
	}

	void FAudioDevice::Advance(float RealDeltaSeconds)
	{
		for (FActiveSound& Active : ActiveSounds)
		{
			if (Active.bFinished) { continue; }
			Active.PlaybackTime += RealDeltaSeconds;
			if (!Active.bLooping && Active.PlaybackTime >= Active.Duration) { Active.bFinished = true; }
		}
	}

	TArray<TWeakObjectPtr<UAudioComponent>> FAudioDevice::TakeFinished()
	{
		TArray<TWeakObjectPtr<UAudioComponent>> Finished;
		for (const FActiveSound& Active : ActiveSounds)
		{
			// A destroyed component's sound simply ends: there is nobody left to tell.
			if (Active.bFinished && Active.Component.IsValid()) { Finished.AddUnique(Active.Component); }
		}
		ActiveSounds.RemoveAll([](const FActiveSound& Active) { return Active.bFinished || !Active.Component.IsValid(); });
		return Finished;
	}

	bool FAudioDevice::HasSound(const UAudioComponent* Component) const
	{
		for (const FActiveSound& Active : ActiveSounds)
		{
			if (Active.Component.Get() == Component) { return true; }
		}
		return false;
	}
}

namespace
{
// The world sits below this area and cannot make its device itself; with the engine's whole archive linked, this
// runs before any world is made.
const bool bAudioDeviceFactoryInstalled = [] {
	UE::Framework::Private::SetAudioDeviceFactory([]() -> UE::Framework::Private::FWorldAudioDevice* { return new UE::Audio::Private::FAudioDevice; });
	return true;
}();
}
