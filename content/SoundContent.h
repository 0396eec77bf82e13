// The game's sounds: the sound assets at their paths, and the emitters that play them on the actors whose designer
// events stand for sounds.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace TolvaneContent
{
	/**
	 * A step of RegisterDesignerContent: registers the sound assets under "/Game/Sound/" and gives the game modes, the
	 * thrower, the ball and the jack a "SFXEmitter" and a "VoiceEmitter" filled with their sounds.
	 */
	void BuildSoundContent();

	/**
	 * What designer content does on a PlaySFX or PlayVoice event of Self: plays the sound at that index on the
	 * matching emitter. A voice does not start while another voice of the same actor is still playing, since some
	 * voice events arrive on every frame. Other events, and actors without that emitter, play nothing.
	 */
	void PlayEventSound(UObject* Self, const TCHAR* EventName, int32 Index);

	namespace SoundNames
	{
		constexpr const TCHAR* SFXEmitter = TEXT("SFXEmitter");
		constexpr const TCHAR* VoiceEmitter = TEXT("VoiceEmitter");
	}

	/** The path of a sound asset by its name ("SFX_Throw"), for tests and tools; empty for an unknown name. */
	FString GetSoundAssetPath(const TCHAR* Name);
}
