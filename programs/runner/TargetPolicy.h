// Where the scripted player means a throw to end up: one policy per discipline, the hands stay the player's.
#pragma once

#include "CoreMinimal.h"
#include "Levels.h"
#include "MatchEvents.h"
#include "MatchView.h"
#include "Math/RandomStream.h"
#include "Templates/UniquePtr.h"

namespace TolvaneRunner
{
	struct FThrowSituation
	{
		FVector ThrowerLocation = FVector::ZeroVector;
		int32 Team = 0;
		/** No jack lies on the terrain, so this throw is the jack. */
		bool bJackThrow = false;
		FFieldSeen Field;
		FPlayArea Area;
		/** Curling: the sheet's zone markers, front to back. */
		TArray<FMarkerSeen> Markers;
		/** Skee-ball: the holes that score. */
		TArray<FTargetSeen> Targets;
	};

	struct FFlightSituation
	{
		FVector Location = FVector::ZeroVector;
		FVector Velocity = FVector::ZeroVector;
	};

	struct FThrowTarget
	{
		FVector Point = FVector::ZeroVector;
		/** Land right on the point (a ball to knock away) instead of coming to rest there. */
		bool bStrike = false;
	};

	class ITargetPolicy
	{
	public:
		virtual ~ITargetPolicy() = default;
		/** What the throw is for, before the player's own imprecision. */
		virtual FThrowTarget ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random) = 0;
		/** Asked every frame while the player's last throw still moves; true taps the sweep. */
		virtual bool WantsSweep(const FFlightSituation& Flight, FRandomStream& Random) { return false; }
		/**
		 * What the player believes, before its first throw has shown it, about how far a ball meant to come to rest
		 * runs on after landing, for each unit of its flight.
		 */
		virtual double GetRunOnPrior() const { return 0.0; }
		/** Whether a throw waits for the match state to ask for one, or only for the thrower's own flags. */
		virtual bool WaitsForPlayState() const { return true; }
	};

	/** Null for a discipline the scripted player cannot play yet. */
	TUniquePtr<ITargetPolicy> MakeTargetPolicy(TolvaneContent::EMatchLevel Discipline);
}
