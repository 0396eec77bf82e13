// Watches the match frame by frame and tells the listeners what changed: states, rounds, throws, counts, turns,
// every designer event the content recorded and the sounds that started and ended.
#pragma once

#include "CoreMinimal.h"
#include "MatchEvents.h"
#include "MatchView.h"
#include "SoundWatcher.h"

class APawn;

namespace TolvaneRunner
{
	class FMatchWatcher
	{
	public:
		/** Reports the designer events recorded from FirstRecorderEvent on, so those of the level's start are not lost. */
		FMatchWatcher(const FMatchView& InView, TArray<IMatchListener*> InListeners, int32 FirstRecorderEvent);

		/** Reports the start, the first round and the first turn. */
		void Begin(const FMatchClock& Clock, const FStartSeen& Start);
		/** What the frame's ticks will see: the count of a round reads the field as it lay before the frame. */
		void BeforeFrame();
		void AfterFrame(const FMatchClock& Clock);

		/** The last frame changed the state or saw a throw. */
		bool MadeProgress() const { return bProgress; }
		bool HasReachedEndGame() const { return bEndGame; }
		int32 GetRound() const { return Round; }
		int32 GetThrows() const { return Throws; }
		int32 GetLastState() const { return LastState; }
		/** The jack and the balls in the world at the last look for throws. */
		int32 GetBodiesSeen() const { return BodiesSeen; }
		/** The field now, with the runner's ball numbers. */
		FFieldSeen SnapshotField();

		/** The skin lobby the players came from, before the match's start. */
		void ReportLobby(const FMatchClock& Clock, const FLobbySeen& Lobby);
		void ReportResult(const FMatchClock& Clock, const FResultSeen& Result);
		void ReportStall(const FMatchClock& Clock, const FStallSeen& Stall);

	private:
		struct FKnownBall
		{
			TWeakObjectPtr<AActor> Actor;
			int32 Id = 0;
		};

		int32 IdOf(const AActor* Ball);
		void NumberBalls(FFieldSeen& Field);
		void ForgetGoneActors();
		void DetectThrows(const FMatchClock& Clock);
		void ReportThrow(const FMatchClock& Clock, AActor* Thrown, bool bJack);
		TArray<TolvaneContent::FRecordedEvent> ForwardDesignerEvents(const FMatchClock& Clock);
		void DetectStateChange(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents);
		void ReportCount(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents);
		/** The points a count's score animation with this index gives its ball. */
		int32 PointsOfScoreAnimation(int32 Index) const;
		void SnapshotCountFrame();
		/** Skee-ball: the lane's reports and the extra balls of level totals. */
		void DetectScores(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents);
		void DetectTurn(const FMatchClock& Clock);
		void DetectSounds(const FMatchClock& Clock);

		template <typename FnType>
		void Tell(FnType&& Fn)
		{
			for (IMatchListener* Listener : Listeners)
			{
				Fn(*Listener);
			}
		}

		const FMatchView& View;
		const TolvaneContent::EMatchLevel Discipline;
		TArray<IMatchListener*> Listeners;
		const int32 ShowingMap;
		const int32 EndRound;
		const int32 EndGame;
		FSoundWatcher Sounds;

		TArray<FKnownBall> KnownBalls;
		TArray<TWeakObjectPtr<AActor>> KnownJacks;
		int32 NextBallId = 1;
		int32 RecorderCursor;

		FFieldSeen FieldBeforeFrame;
		FVector OriginBeforeFrame = FVector::ZeroVector;
		FVector ForwardBeforeFrame = FVector(1.0, 0.0, 0.0);
		int32 TeamTurnBeforeFrame = 0;
		TWeakObjectPtr<APawn> ThrowerBeforeFrame;
		TWeakObjectPtr<APawn> LastThrower;
		int32 LastState = 0;
		int32 Round = 1;
		int32 Throws = 0;
		int32 BodiesSeen = 0;
		bool bProgress = false;
		bool bEndGame = false;
	};
}
