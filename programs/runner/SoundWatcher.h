// Watches the sounds a world plays: the audio components that sounds played at a location get, which the engine
// keeps on the world settings. A sound is seen starting once its component plays, and ending once the component no
// longer plays or is gone.
#pragma once

#include "CoreMinimal.h"
#include "MatchEvents.h"
#include "UObject/WeakObjectPtr.h"

class UAudioComponent;
class UClass;
class UWorld;

namespace TolvaneRunner
{
	class FSoundWatcher
	{
	public:
		explicit FSoundWatcher(UWorld* InWorld);

		/** What changed since the last look: the sounds that started, then those that ended. */
		TArray<FSoundSeen> Look(const FMatchClock& Clock);

	private:
		struct FKnownSound
		{
			TWeakObjectPtr<UAudioComponent> Component;
			bool bPlaying = false;
			FSoundSeen Seen;
			double StartedAt = 0.0;
		};

		void LookForStarts(TArray<FSoundSeen>& Out);
		void LookForEnds(const FMatchClock& Clock, TArray<FSoundSeen>& Out);
		FSoundSeen DescribeStart(UAudioComponent* Component) const;
		/** Finds the emitter whose playingSounds lists the component, for the actor and emitter names. */
		void Attribute(const UAudioComponent* Component, FSoundSeen& Seen) const;

		UWorld* World;
		UClass* EmitterClass;
		TArray<FKnownSound> Known;
		int32 NextId = 1;
		/** The clock of the last look: a sound seen now started within the frame that began then. */
		double LastLook = 0.0;
		bool bLookedBefore = false;
	};
}
