#include "engine/audio/AudioTestTypes.h"

#include "Components/AudioComponent.h"

void UAudioTestListener::Listen(UAudioComponent* Component)
{
	Component->OnAudioFinishedNative.AddUObject(this, &UAudioTestListener::OnFinishedNative);
	Component->OnAudioFinished.AddDynamic(this, &UAudioTestListener::OnFinished);
}

void UAudioTestListener::OnFinishedNative(UAudioComponent* Component)
{
	NativeFinishes.Add(Component);
}

void UAudioTestListener::OnFinished()
{
	++DynamicFinishes;
}
