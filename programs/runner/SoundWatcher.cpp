#include "SoundWatcher.h"
#include "StandIn/Objects.h"

#include "MatchView.h"

#include "Components/ActorComponent.h"
#include "Components/AudioComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneRunner
{
	namespace
	{
		const TCHAR* const EmitterClassName = TEXT("SoundEmitter");
		const TCHAR* const PlayingSounds = TEXT("playingSounds");
		// The log's seconds add up frame steps; a sound that played its length may come out a hair short of it.
		constexpr double LengthTolerance = 1e-6;
	}

	FSoundWatcher::FSoundWatcher(UWorld* InWorld)
		: World(InWorld)
		, EmitterClass(UE::StandIn::FindFirstClassByName(EmitterClassName))
	{
		if (!EmitterClass)
		{
			throw FBindingError(std::string("no class ") + EmitterClassName + " is registered");
		}
	}

	TArray<FSoundSeen> FSoundWatcher::Look(const FMatchClock& Clock)
	{
		if (!bLookedBefore)
		{
			LastLook = Clock.Seconds;
			bLookedBefore = true;
		}
		TArray<FSoundSeen> Changes;
		LookForStarts(Changes);
		LookForEnds(Clock, Changes);
		Known.RemoveAll([](const FKnownSound& Sound) { return !Sound.Component.IsValid(); });
		LastLook = Clock.Seconds;
		return Changes;
	}

	void FSoundWatcher::LookForStarts(TArray<FSoundSeen>& Out)
	{
		const AActor* Settings = World ? World->GetWorldSettings() : nullptr;
		if (!Settings)
		{
			return;
		}
		for (UActorComponent* Owned : Settings->GetOwnedComponents())
		{
			UAudioComponent* Component = Cast<UAudioComponent>(Owned);
			if (!IsValid(Component) || !Component->IsPlaying())
			{
				continue;
			}
			FKnownSound* Sound = Known.FindByPredicate([Component](const FKnownSound& Entry) { return Entry.Component.Get() == Component; });
			if (Sound && Sound->bPlaying)
			{
				continue;
			}
			// A component that played before and plays again is a new sound.
			if (!Sound)
			{
				Sound = &Known.Emplace_GetRef();
				Sound->Component = Component;
			}
			Sound->bPlaying = true;
			Sound->StartedAt = LastLook;
			Sound->Seen = DescribeStart(Component);
			Sound->Seen.Id = NextId++;
			Out.Add(Sound->Seen);
		}
	}

	void FSoundWatcher::LookForEnds(const FMatchClock& Clock, TArray<FSoundSeen>& Out)
	{
		for (FKnownSound& Sound : Known)
		{
			const UAudioComponent* Component = Sound.Component.Get();
			if (!Sound.bPlaying || (Component && Component->IsPlaying()))
			{
				continue;
			}
			Sound.bPlaying = false;
			FSoundSeen End = Sound.Seen;
			End.Played = Clock.Seconds - Sound.StartedAt;
			End.Change = !End.bLooping && End.Played + LengthTolerance >= End.Length ? ESoundChange::Finish : ESoundChange::Stop;
			Out.Add(End);
		}
	}

	FSoundSeen FSoundWatcher::DescribeStart(UAudioComponent* Component) const
	{
		FSoundSeen Seen;
		Seen.Change = ESoundChange::Start;
		Seen.Location = Component->GetComponentLocation();
		if (const USoundBase* Sound = Component->Sound)
		{
			Seen.Sound = Sound->GetName();
			Seen.bLooping = Sound->IsLooping();
			Seen.Length = Sound->Duration;
		}
		Attribute(Component, Seen);
		return Seen;
	}

	void FSoundWatcher::Attribute(const UAudioComponent* Component, FSoundSeen& Seen) const
	{
		TArray<AActor*> Actors;
		UGameplayStatics::GetAllActorsOfClass(World, AActor::StaticClass(), Actors);
		for (const AActor* Actor : Actors)
		{
			for (const UActorComponent* Emitter : Actor->GetOwnedComponents())
			{
				if (!Emitter || !Emitter->IsA(EmitterClass))
				{
					continue;
				}
				TArray<UObject*> Playing;
				if (!UE::Designer::GetValue(Emitter, PlayingSounds, Playing))
				{
					FMatchView::ThrowBindingError(Emitter, PlayingSounds);
				}
				if (Playing.Contains(const_cast<UAudioComponent*>(Component)))
				{
					Seen.On = Actor->GetClass()->GetName();
					Seen.Emitter = Emitter->GetName();
					return;
				}
			}
		}
	}
}
