// What the runner saw happen in a match, handed to whoever prints or logs it.
#pragma once

#include "CoreMinimal.h"
#include "Recorder.h"
#include "UObject/WeakObjectPtr.h"

class AActor;

namespace TolvaneRunner
{
	struct FMatchClock
	{
		uint64 Frame = 0;
		/** Frames times the fixed step: the time a person watching would have waited, slow motion or not. */
		double Seconds = 0.0;
	};

	struct FBallSeen
	{
		/** The runner's own number for the ball, in the order the balls were thrown in the match. */
		int32 Id = 0;
		int32 Team = 0;
		FVector Location = FVector::ZeroVector;
		bool bOut = false;
		bool bStopped = false;
		/** Score animations the count raised on this ball. */
		int32 Points = 0;
		/** Which ball it was, for matching what the recorder saw raised on it; not part of what is reported. */
		TWeakObjectPtr<AActor> Actor;
		FString ObjectName;
	};

	struct FFieldSeen
	{
		bool bHasJack = false;
		FVector Jack = FVector::ZeroVector;
		TArray<FBallSeen> Balls;
	};

	struct FTurnSeen
	{
		int32 Team = -1;
		/** Index in its team. */
		int32 Player = -1;
	};

	struct FStartSeen
	{
		FString Discipline;
		int32 Versus = 1;
		int32 Seed = 0;
		int32 Fps = 0;
	};

	struct FStateChangeSeen
	{
		FString From;
		FString To;
	};

	struct FThrowSeen
	{
		FTurnSeen Thrower;
		bool bJack = false;
		bool bCarreau = false;
		int32 Remaining = 0;
	};

	struct FCountSeen
	{
		int32 Round = 0;
		FFieldSeen Field;
		int32 ScoreRound[2] = {0, 0};
		int32 ScoreGame[2] = {0, 0};
	};

	struct FPodiumPlaceSeen
	{
		FTurnSeen Player;
		/** The spawn point the player stands on; -1 when on none. */
		int32 SpawnPoint = -1;
	};

	struct FResultSeen
	{
		int32 Winner = -1;
		int32 ScoreGame[2] = {0, 0};
		int32 Rounds = 0;
		int32 Throws = 0;
		TArray<FPodiumPlaceSeen> Podium;
	};

	struct FStallSeen
	{
		/** "no progress" or "time cap". */
		FString Reason;
		FString State;
		FTurnSeen Turn;
		FFieldSeen Field;
		double SecondsWithoutProgress = 0.0;
	};

	class IMatchListener
	{
	public:
		virtual ~IMatchListener() = default;
		virtual void OnStart(const FMatchClock& Clock, const FStartSeen& Start) {}
		virtual void OnStateChange(const FMatchClock& Clock, const FStateChangeSeen& Change) {}
		virtual void OnRoundStart(const FMatchClock& Clock, int32 Round) {}
		virtual void OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw) {}
		virtual void OnCount(const FMatchClock& Clock, const FCountSeen& Count) {}
		virtual void OnTurn(const FMatchClock& Clock, const FTurnSeen& Turn) {}
		virtual void OnDesignerEvent(const FMatchClock& Clock, const TolvaneContent::FRecordedEvent& Event) {}
		virtual void OnResult(const FMatchClock& Clock, const FResultSeen& Result) {}
		virtual void OnStall(const FMatchClock& Clock, const FStallSeen& Stall) {}
	};
}
