// The sounds one world plays. Playback runs in real time, as the audio hardware does, not in dilated game time; a
// paused game holds its sounds. Finishes are reported on the game thread, at the update once a frame.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

class UAudioComponent;
class USoundBase;

namespace UE::Audio::Private
{
	class FAudioDevice : public UE::Framework::Private::FWorldAudioDevice
	{
	public:
		void StartSound(UAudioComponent* Component, const USoundBase* Sound, float StartTime);
		/** Ends every sound of the component; the finish is reported at the next update. */
		void StopSounds(const UAudioComponent* Component);
		/** Advances playback by a frame of real time, unless the game is paused, then reports the sounds that finished. */
		void Update(float RealDeltaSeconds, bool bGamePaused) override;

	private:
		struct FActiveSound
		{
			TWeakObjectPtr<UAudioComponent> Component;
			double PlaybackTime = 0.0;
			float Duration = 0.0f;
			bool bLooping = false;
			bool bFinished = false;
		};

		void Advance(float RealDeltaSeconds);
		TArray<TWeakObjectPtr<UAudioComponent>> TakeFinished();
		bool HasSound(const UAudioComponent* Component) const;

		/** In the order they started. */
		TArray<FActiveSound> ActiveSounds;
	};
}
