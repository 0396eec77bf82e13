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

	/** A zone marker of the curling sheet, by its name on the game mode. */
	struct FMarkerSeen
	{
		FString Name;
		FVector Location = FVector::ZeroVector;
	};

	/** A skee-ball hole that scores, and what it is worth. */
	struct FTargetSeen
	{
		FVector Location = FVector::ZeroVector;
		int32 Points = 0;
	};

	struct FCountSeen
	{
		int32 Round = 0;
		FFieldSeen Field;
		int32 ScoreRound[2] = {0, 0};
		int32 ScoreGame[2] = {0, 0};
		/** Curling: the frame the end is counted in (the last thrower's place and facing) and the zone markers. */
		bool bHasFrame = false;
		FVector Origin = FVector::ZeroVector;
		FVector Forward = FVector(1.0, 0.0, 0.0);
		TArray<FMarkerSeen> Markers;
	};

	/** Skee-ball: one ball reported by the lane, and the totals once its points are in. */
	struct FScoreSeen
	{
		int32 Team = 0;
		int32 Points = 0;
		int32 ScoreGame[2] = {0, 0};
	};

	/** Skee-ball: every ball is thrown and the totals are level, so every player gets one more. */
	struct FExtraBallsSeen
	{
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

	/** One player's gear as the lobby saved it: the skin record the match dresses that player from. */
	struct FSkinRecordSeen
	{
		FTurnSeen Player;
		int32 HeadGearIndex = 0;
		int32 TopGearIndex = 0;
		int32 DownGearIndex = 0;
		int32 ShoesGearIndex = 0;
		int32 BallsGearIndex = 0;
		bool bGender = false;
	};

	/** The skin lobby once the player confirmed: a record per preview, in the order the lobby created them. */
	struct FLobbySeen
	{
		int32 Versus = 1;
		TArray<FSkinRecordSeen> Records;
	};

	enum class ESoundChange
	{
		Start,
		/** Ended before its length had played: stopped, or a looping sound, which ends only when stopped. */
		Stop,
		/** A sound that does not loop played to its end. */
		Finish,
	};

	struct FSoundSeen
	{
		/** The runner's own number for the sound, in the order the sounds started. */
		int32 Id = 0;
		ESoundChange Change = ESoundChange::Start;
		/** The designer class of the actor whose emitter started it, and the emitter's name; empty when no emitter lists it. */
		FString On;
		FString Emitter;
		/** The sound asset's name. */
		FString Sound;
		FVector Location = FVector::ZeroVector;
		bool bLooping = false;
		/** The asset's own length in seconds (one pass of a looping sound). */
		double Length = 0.0;
		/** At its end: seconds from the start of the frame it started in to the end of the frame it ended in. */
		double Played = 0.0;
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
		virtual void OnLobby(const FMatchClock& Clock, const FLobbySeen& Lobby) {}
		virtual void OnStart(const FMatchClock& Clock, const FStartSeen& Start) {}
		virtual void OnStateChange(const FMatchClock& Clock, const FStateChangeSeen& Change) {}
		virtual void OnRoundStart(const FMatchClock& Clock, int32 Round) {}
		virtual void OnThrow(const FMatchClock& Clock, const FThrowSeen& Throw) {}
		virtual void OnCount(const FMatchClock& Clock, const FCountSeen& Count) {}
		virtual void OnScore(const FMatchClock& Clock, const FScoreSeen& Score) {}
		virtual void OnExtraBalls(const FMatchClock& Clock, const FExtraBallsSeen& Extra) {}
		virtual void OnTurn(const FMatchClock& Clock, const FTurnSeen& Turn) {}
		virtual void OnDesignerEvent(const FMatchClock& Clock, const TolvaneContent::FRecordedEvent& Event) {}
		virtual void OnSound(const FMatchClock& Clock, const FSoundSeen& Sound) {}
		virtual void OnResult(const FMatchClock& Clock, const FResultSeen& Result) {}
		virtual void OnStall(const FMatchClock& Clock, const FStallSeen& Stall) {}
	};
}
