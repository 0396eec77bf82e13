/*
 * Works out what happened in a match by comparing the world before and after each frame, and tells
 * the listeners. BeforeFrame stores the field, the thrower and the turn; AfterFrame then looks for
 * new bodies, recorder events, sounds, a changed state and a new thrower. Begin must run first, as
 * it sets the state that the first frame is compared with. A throw or a state change counts as
 * progress, which the runner passes to its stall guard; scores and sounds alone do not.
 */
#include "MatchWatcher.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Recorder.h"

#include <utility>

namespace TolvaneRunner
{
	namespace
	{
		const TCHAR* const ScoreAnimationEvent = TEXT("PlayAnimScore");
		const TCHAR* const LaneReport = TEXT("AddScore");
		const TCHAR* const ExtraBallsEvent = TEXT("ResetBallHUD");

		struct FBandAnimation
		{
			int32 Index;
			int32 Points;
		};

		// A curling stone's score animation tells its band: 1, 2 or 5 points.
		constexpr FBandAnimation CurlingBandAnimations[] = {{0, 1}, {1, 2}, {3, 5}};
		// A count's scores are those of the team manager's two teams.
		constexpr int32 NumTeams = 2;
	}

	// FirstRecorderEvent marks where the match's events begin; earlier ones are not forwarded. The
	// state values are looked up by name here, so a missing one throws before play starts.
	FMatchWatcher::FMatchWatcher(const FMatchView& InView, TArray<IMatchListener*> InListeners, int32 FirstRecorderEvent)
		: View(InView)
		, Discipline(InView.GetDiscipline())
		, Listeners(std::move(InListeners))
		, ShowingMap(InView.GetStateValue(TEXT("ShowingMap")))
		, EndRound(InView.GetStateValue(TEXT("EndRound")))
		, EndGame(InView.GetStateValue(TEXT("EndGame")))
		, Sounds(InView.GetWorld())
		, RecorderCursor(FirstRecorderEvent)
	{
	}

	// Stores the opening state without reporting it as a change. The detectors then run once, to
	// pass on what opening the level already produced.
	void FMatchWatcher::Begin(const FMatchClock& Clock, const FStartSeen& Start)
	{
		Tell([&](IMatchListener& L) { L.OnStart(Clock, Start); });
		LastState = View.GetState();
		bEndGame = LastState == EndGame;
		Tell([&](IMatchListener& L) { L.OnRoundStart(Clock, Round); });
		ForwardDesignerEvents(Clock);
		DetectSounds(Clock);
		DetectThrows(Clock);
		DetectTurn(Clock);
	}

	void FMatchWatcher::BeforeFrame()
	{
		FieldBeforeFrame = SnapshotField();
		ThrowerBeforeFrame = View.GetThrower();
		TeamTurnBeforeFrame = View.GetTeamTurn();
		if (Discipline == TolvaneContent::EMatchLevel::Curling)
		{
			SnapshotCountFrame();
		}
	}

	// Falls back to the world origin and the X axis when nobody is to play or the character has no
	// root.
	void FMatchWatcher::SnapshotCountFrame()
	{
		const APawn* Thrower = View.GetPlayingCharacter();
		const USceneComponent* Root = Thrower ? Thrower->GetRootComponent() : nullptr;
		OriginBeforeFrame = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
		ForwardBeforeFrame = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
	}

	// Events are gathered before the state is compared, because a count needs this frame's score
	// animations. The turn comes last, so a throw is told before the turn that follows it.
	void FMatchWatcher::AfterFrame(const FMatchClock& Clock)
	{
		bProgress = false;
		ForgetGoneActors();
		DetectThrows(Clock);
		const TArray<TolvaneContent::FRecordedEvent> FrameEvents = ForwardDesignerEvents(Clock);
		DetectSounds(Clock);
		DetectStateChange(Clock, FrameEvents);
		if (Discipline == TolvaneContent::EMatchLevel::Skeeball)
		{
			DetectScores(Clock, FrameEvents);
		}
		DetectTurn(Clock);
	}

	// Numbering a ball also makes it known, and DetectThrows reports only unknown balls. Call this
	// after DetectThrows has met the current balls, or a new one gets an id but no throw.
	FFieldSeen FMatchWatcher::SnapshotField()
	{
		FFieldSeen Field = View.ReadField();
		NumberBalls(Field);
		return Field;
	}

	void FMatchWatcher::ReportLobby(const FMatchClock& Clock, const FLobbySeen& Lobby)
	{
		Tell([&](IMatchListener& L) { L.OnLobby(Clock, Lobby); });
	}

	void FMatchWatcher::ReportResult(const FMatchClock& Clock, const FResultSeen& Result)
	{
		Tell([&](IMatchListener& L) { L.OnResult(Clock, Result); });
	}

	void FMatchWatcher::ReportStall(const FMatchClock& Clock, const FStallSeen& Stall)
	{
		Tell([&](IMatchListener& L) { L.OnStall(Clock, Stall); });
	}

	// Ids follow the order of first sight and are not used again after ForgetGoneActors drops a
	// ball, since NextBallId only goes up.
	int32 FMatchWatcher::IdOf(const AActor* Ball)
	{
		for (const FKnownBall& Known : KnownBalls)
		{
			if (Known.Actor.Get() == Ball)
			{
				return Known.Id;
			}
		}
		FKnownBall Known;
		Known.Actor = Ball;
		Known.Id = NextBallId++;
		KnownBalls.Add(Known);
		return Known.Id;
	}

	void FMatchWatcher::NumberBalls(FFieldSeen& Field)
	{
		for (FBallSeen& Ball : Field.Balls)
		{
			Ball.Id = IdOf(Ball.Actor.Get());
		}
	}

	void FMatchWatcher::ForgetGoneActors()
	{
		KnownBalls.RemoveAll([](const FKnownBall& Known) { return !Known.Actor.IsValid(); });
		KnownJacks.RemoveAll([](const TWeakObjectPtr<AActor>& Known) { return !Known.IsValid(); });
	}

	// Counts the bodies afresh each time: a jack and three balls make 4. A body not met before is
	// a throw, so a jack that comes back as a new actor is reported again.
	void FMatchWatcher::DetectThrows(const FMatchClock& Clock)
	{
		BodiesSeen = 0;
		if (AActor* Jack = View.GetJack())
		{
			++BodiesSeen;
			if (!KnownJacks.Contains(TWeakObjectPtr<AActor>(Jack)))
			{
				KnownJacks.Add(Jack);
				ReportThrow(Clock, Jack, true);
			}
		}
		const TArray<AActor*> Balls = View.GetBalls();
		BodiesSeen += Balls.Num();
		for (AActor* Ball : Balls)
		{
			const int32 Known = KnownBalls.IndexOfByPredicate([Ball](const FKnownBall& Entry) { return Entry.Actor.Get() == Ball; });
			if (Known == INDEX_NONE)
			{
				IdOf(Ball);
				ReportThrow(Clock, Ball, false);
			}
		}
	}

	void FMatchWatcher::ReportThrow(const FMatchClock& Clock, AActor* Thrown, bool bJack)
	{
		// The throw happened in the frame's input, so the thrower is whoever held the controller before it.
		const APawn* Thrower = ThrowerBeforeFrame.IsValid() ? ThrowerBeforeFrame.Get() : View.GetThrower();
		FThrowSeen Throw;
		Throw.Thrower = View.GetTurnOf(Thrower);
		Throw.bJack = bJack;
		// The jack is ruled out before the read, so only balls need the property.
		Throw.bCarreau = !bJack && View.Read<bool>(Thrown, TEXT("carreau"));
		Throw.Remaining = Thrower ? View.Read<int32>(Thrower, TEXT("remainingBAll")) : 0;
		++Throws;
		bProgress = true;
		Tell([&](IMatchListener& L) { L.OnThrow(Clock, Throw); });
	}

	// The cursor moves on with each event, so none is passed on twice. The returned copies are
	// what the count and the scores search afterwards.
	TArray<TolvaneContent::FRecordedEvent> FMatchWatcher::ForwardDesignerEvents(const FMatchClock& Clock)
	{
		const TArray<TolvaneContent::FRecordedEvent>& All = TolvaneContent::FRecorder::Get().GetEvents();
		TArray<TolvaneContent::FRecordedEvent> FrameEvents;
		for (; RecorderCursor < All.Num(); ++RecorderCursor)
		{
			const TolvaneContent::FRecordedEvent& Event = All[RecorderCursor];
			FrameEvents.Add(Event);
			Tell([&](IMatchListener& L) { L.OnDesignerEvent(Clock, Event); });
		}
		return FrameEvents;
	}

	// Compares the states at the frame ends, so one entered and left within a single tick goes
	// unseen. The count is told first, while Round still names the round that was counted. Leaving
	// EndRound opens a new round unless the match goes to EndGame.
	void FMatchWatcher::DetectStateChange(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents)
	{
		const int32 State = View.GetState();
		if (State == LastState)
		{
			return;
		}
		if (State == ShowingMap)
		{
			ReportCount(Clock, FrameEvents);
		}
		FStateChangeSeen Change;
		Change.From = View.GetStateName(LastState);
		Change.To = View.GetStateName(State);
		Tell([&](IMatchListener& L) { L.OnStateChange(Clock, Change); });
		const bool bNewRound = LastState == EndRound && State != EndGame;
		LastState = State;
		// Stays set once reached, even if the state moves on.
		bEndGame = bEndGame || State == EndGame;
		bProgress = true;
		if (bNewRound)
		{
			++Round;
			Tell([&](IMatchListener& L) { L.OnRoundStart(Clock, Round); });
		}
	}

	// Joins two moments: positions from before the frame, scores from after it. A ball's points
	// are summed over the score animations that carry its object name, so a ball without one gains
	// nothing.
	void FMatchWatcher::ReportCount(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents)
	{
		FCountSeen Count;
		Count.Round = Round;
		Count.Field = FieldBeforeFrame;
		for (FBallSeen& Ball : Count.Field.Balls)
		{
			for (const TolvaneContent::FRecordedEvent& Event : FrameEvents)
			{
				if (Event.EventName == ScoreAnimationEvent && Event.ObjectName == Ball.ObjectName)
				{
					Ball.Points += PointsOfScoreAnimation(static_cast<int32>(Event.Value));
				}
			}
		}
		if (Discipline == TolvaneContent::EMatchLevel::Curling)
		{
			Count.bHasFrame = true;
			Count.Origin = OriginBeforeFrame;
			Count.Forward = ForwardBeforeFrame;
			Count.Markers = View.ReadZoneMarkers();
		}
		for (int32 Team = 0; Team < NumTeams; ++Team)
		{
			Count.ScoreRound[Team] = View.GetScoreRound(Team);
			Count.ScoreGame[Team] = View.GetScoreGame(Team);
		}
		Tell([&](IMatchListener& L) { L.OnCount(Clock, Count); });
	}

	// Outside curling an animation is worth 1 whatever its index. In curling index 3 gives 5, and
	// an index not in the table, such as 2, gives 0.
	int32 FMatchWatcher::PointsOfScoreAnimation(int32 Index) const
	{
		if (Discipline != TolvaneContent::EMatchLevel::Curling)
		{
			return 1;
		}
		for (const FBandAnimation& Band : CurlingBandAnimations)
		{
			if (Band.Index == Index)
			{
				return Band.Points;
			}
		}
		return 0;
	}

	void FMatchWatcher::DetectScores(const FMatchClock& Clock, const TArray<TolvaneContent::FRecordedEvent>& FrameEvents)
	{
		// A report hands the throw on, so only one ball is ever in play: a frame holds at most one report, made for
		// the team that was to play before it.
		for (const TolvaneContent::FRecordedEvent& Event : FrameEvents)
		{
			if (Event.EventName == LaneReport)
			{
				FScoreSeen Score;
				Score.Team = TeamTurnBeforeFrame;
				Score.Points = static_cast<int32>(Event.Value);
				Score.ScoreGame[0] = View.GetScoreGame(0);
				Score.ScoreGame[1] = View.GetScoreGame(1);
				Tell([&](IMatchListener& L) { L.OnScore(Clock, Score); });
			}
			else if (Event.EventName == ExtraBallsEvent)
			{
				FExtraBallsSeen Extra;
				Extra.ScoreGame[0] = View.GetScoreGame(0);
				Extra.ScoreGame[1] = View.GetScoreGame(1);
				Tell([&](IMatchListener& L) { L.OnExtraBalls(Clock, Extra); });
			}
		}
	}

	// LastThrower is kept while the player holds no pawn, so letting go of a pawn and taking the
	// same one again is not a new turn.
	void FMatchWatcher::DetectTurn(const FMatchClock& Clock)
	{
		APawn* Thrower = View.GetThrower();
		if (!Thrower || LastThrower.Get() == Thrower)
		{
			return;
		}
		LastThrower = Thrower;
		const FTurnSeen Turn = View.GetTurnOf(Thrower);
		Tell([&](IMatchListener& L) { L.OnTurn(Clock, Turn); });
	}

	void FMatchWatcher::DetectSounds(const FMatchClock& Clock)
	{
		for (const FSoundSeen& Sound : Sounds.Look(Clock))
		{
			Tell([&](IMatchListener& L) { L.OnSound(Clock, Sound); });
		}
	}
}
