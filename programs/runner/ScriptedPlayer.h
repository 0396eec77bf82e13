// The scripted player: plays every turn through the thrower's input actions, as a person at the mouse would. It
// turns toward its target, holds the aim, swipes the hand forward, watches where the trajectory preview ends and
// lets go when the preview lands near its mark. It learns from its throws: how hard to swipe for a distance, and how
// far a throw runs on past its landing.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "MatchEvents.h"
#include "MatchView.h"
#include "Math/RandomStream.h"
#include "TargetPolicy.h"

class APawn;
class APlayerController;

namespace TolvaneRunner
{
	class FScriptedPlayer
	{
	public:
		FScriptedPlayer(const FMatchView& InView, TUniquePtr<ITargetPolicy> InPolicy, int32 Seed, double InStepSeconds);

		/** Looks at the match as the last frame left it and feeds this frame's input. */
		void BeforeFrame(const FMatchClock& Clock);

	private:
		enum class EPhase
		{
			Waiting,
			Thinking,
			Turning,
			Preparing,
			Swiping,
			Released,
		};

		enum EThrowKind
		{
			JackThrow = 0,
			BallThrow = 1,
			NumThrowKinds = 2,
		};

		/** One forward swipe of the hand; a new one starts when the force it set cannot reach the mark. */
		struct FStroke
		{
			double Force = 0.0;
			bool bStarted = false;
			bool bHasPrevious = false;
			double PreviousAlong = 0.0;
			double PreviousHand = 0.0;
		};

		/** What the preview shows: where its last visible marker stands, how high the path rises, where it lands. */
		struct FPreview
		{
			bool bVisible = false;
			FVector End = FVector::ZeroVector;
			double Apex = 0.0;
			bool bHasGround = false;
			/** Height of the ground below the last marker. */
			double Ground = 0.0;
			FVector Landing = FVector::ZeroVector;
			/** The path meets a wall of the terrain before the ground: no throw along it goes farther. */
			bool bAtWall = false;
		};

		/** The preview end and the mark in the thrower's frame: along its facing and to its right. */
		struct FAimError
		{
			double Wanted = 0.0;
			double Along = 0.0;
			double AlongShort = 0.0;
			double Lateral = 0.0;
			double LateralTolerance = 0.0;
			/** How far one frame of turning moves the landing sideways. */
			double TurnStepLateral = 0.0;
		};

		// Phases
		void Wait(APawn* Thrower);
		void Think(APawn* Thrower);
		void Turn(APawn* Thrower);
		void Prepare(APawn* Thrower);
		void Swipe(APawn* Thrower);
		void SwipeBlind(APawn* Thrower);
		void Nudge(APawn* Thrower);
		void AimByPreview(APawn* Thrower, const FPreview& Preview);
		/** The force of a new stroke when this one cannot reach the mark; 0 when creeping on will do. */
		double ForceOfNewStroke(const FAimError& Error, double Hand, double Slope) const;
		void AwaitLaunch(APawn* Thrower);
		void EnterPhase(EPhase NewPhase);
		void Abandon();

		// Planning
		bool MayThrow(const APawn* Thrower) const;
		void PlanThrow(APawn* Thrower);
		/** Where a throw meant for the mark lands instead, around it: a normal spread, now and then a wide one. */
		FVector Imprecision(double Spread);
		double ForceFor(double Distance) const;

		// The swipe
		void StartStroke(double Force);
		void FeedHand(double Forward);
		void Restart(APawn* Thrower, double Force);
		void Release(APawn* Thrower, const FAimError& Error, const FPreview& Preview);
		double EstimateSlope(const FAimError& Error, double Hand) const;
		void Creep(APawn* Thrower, const FAimError& Error, double Slope);
		void SteerToward(const FAimError& Error);
		FPreview ReadPreview(const APawn* Thrower) const;
		bool FindGroundBelow(const FVector& Point, double& OutHeight) const;
		static FVector ExtendToGround(const FVector& BeforeEnd, const FPreview& Preview);
		/** Moves the landing back to where the line from the preview's end to it meets a wall of the terrain, if one does. */
		void StopAtWall(FPreview& Preview) const;
		FAimError MeasureAim(const APawn* Thrower, const FPreview& Preview) const;
		/** True when it pressed the trajectory key, so the preview seen now is not the one to aim by. */
		bool ShowWholePathOnce(const FPreview& Preview);

		// Learning from the last throw, and the sweep
		void FollowLastThrow();
		void RememberLaunchedThrow();
		void LearnRunOn(const FVector& Rest);

		// Keys
		void HoldTurnKey(const FKey* Key);
		void HoldAim(bool bHold);
		void Tap(const FKey& Key);
		void ReleaseTappedKeys();

		double YawErrorTo(const APawn* Thrower, const FVector& Point) const;
		double GetHandForward(const APawn* Thrower) const;
		double GetTurnStepDegrees(const APawn* Thrower) const;

		const FMatchView& View;
		TUniquePtr<ITargetPolicy> Policy;
		FRandomStream Random;
		const double StepSeconds;
		const int32 LaunchCochonet;
		const int32 IsPlaying;

		APlayerController* Player = nullptr;
		TWeakObjectPtr<APawn> CurrentThrower;
		EPhase Phase = EPhase::Waiting;
		double Now = 0.0;
		double PhaseStart = 0.0;

		// The throw being prepared.
		EThrowKind Kind = BallThrow;
		FVector Mark = FVector::ZeroVector;
		bool bStrike = false;
		FStroke Stroke;
		int32 Strokes = 0;
		double StrokeStart = 0.0;
		double LastYaw = 0.0;
		double LastYawChange = 0.0;

		// The released throw, until it rests.
		FVector ReleasedOrigin = FVector::ZeroVector;
		FVector ReleasedLanding = FVector::ZeroVector;
		FVector ReleasedFacing = FVector::ZeroVector;
		double ReleasedForce = 0.0;
		double ReleasedWanted = 0.0;
		EThrowKind ReleasedKind = BallThrow;
		bool bReleasedStrike = false;
		TWeakObjectPtr<AActor> LastThrown;
		bool bFollowing = false;
		FVector LastSeen = FVector::ZeroVector;

		// What the player has learned.
		double ForcePerRootDistance;
		/** How far a throw runs on after landing, for each unit of its flight; below 0 when it ends short. */
		double RunOnRatio[NumThrowKinds] = {0.0, 0.0};
		bool bPreviewChecked = false;
		int32 StalePreviews = 0;

		// Keys down.
		const FKey* HeldTurn = nullptr;
		bool bAimHeld = false;
		bool bTurnedLastFrame = false;
		TArray<FKey> Tapped;
	};
}
