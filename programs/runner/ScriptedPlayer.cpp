#include "ScriptedPlayer.h"

#include "Components/MeshComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>
#include <utility>

namespace TolvaneRunner
{
	namespace
	{
		// A person takes a moment to see that the turn is theirs.
		constexpr double ThinkSeconds = 0.5;
		constexpr double TurnToleranceDegrees = 0.5;
		// Within this fraction of one frame's turn the facing is as good as the keys can make it.
		constexpr double TurnStepFraction = 0.6;
		constexpr double StuckTurnSeconds = 0.25;
		constexpr double PrepareTimeoutSeconds = 0.25;
		constexpr double LaunchTimeoutSeconds = 0.25;
		constexpr double BlindReleaseSeconds = 1.0;
		// Let go well before the thrower's hold timer gives the aim up.
		constexpr double StrokeCooldownFraction = 0.75;
		constexpr int32 MaxStrokes = 4;
		constexpr double AlongTolerance = 5.0;
		constexpr double MinLateralTolerance = 8.0;
		// A gentle pull moves the hand back without dropping the force; a sharp one drops it.
		constexpr double GentlePull = 1.4;
		constexpr double SharpPullMargin = 10.0;
		// Hand travel, in the thrower's hand units.
		constexpr double HandEnd = 100.0;
		constexpr double MinCreep = 0.01;
		constexpr double FirstCreep = 3.0;
		constexpr double MaxCreep = 8.0;
		// Past the middle of its travel the hand lifts the throw no farther: a flat preview there means more force.
		constexpr double HandLiftEnd = 50.0;
		// Lifting the hand through its travel at most doubles how far a stroke's force reaches.
		constexpr double MaxLiftGain = 2.0;
		// The trajectory key shows at the next hand movement but one: the movement of its own frame came first.
		constexpr int32 StalePreviewsAfterKey = 2;
		// A creep slower than the stroke keeps the stroke's force.
		constexpr double CreepForceFraction = 0.95;
		// Swipe speed for a distance: force grows with the square root of the range.
		constexpr double InitialForcePerRootDistance = 1.1;
		// A new stroke aims for the middle of the hand's travel, not its end.
		constexpr double RestrokeMargin = 1.15;
		// A stroke whose throw goes nowhere gets this much more force.
		constexpr double UnseenReachScale = 1.5;
		constexpr double RollLearningRate = 0.5;
		// Too short a flight tells nothing about how far a throw runs on after it.
		constexpr double MinLearningFlight = 50.0;
		// A throw that ends short of where its preview landed (a body braked in flight) runs on a negative distance;
		// aiming more than four times as far as the target is past any belief.
		constexpr double MinRunOnRatio = -0.75;
		// Most throws land within a few tens of centimetres of the mark; now and then one goes wide.
		constexpr double Spread[] = {50.0, 30.0};
		// A shot is taken with more care than a throw that only has to come near.
		constexpr double StrikeSpread = 12.0;
		constexpr double WildThrowChance = 0.08;
		constexpr double WildThrowFactor = 5.0;
		// The default preview shows only the start of the path: its end floats near the top of the arc.
		constexpr double FloatingPreviewRatio = 0.5;
		constexpr double GroundProbeDepth = 100000.0;
		// A face this upright is a wall, not ground a throw lands on.
		constexpr double MaxWallNormalZ = 0.5;

		FVector Flat(const FVector& V)
		{
			return FVector(V.X, V.Y, 0.0);
		}
	}

	FScriptedPlayer::FScriptedPlayer(const FMatchView& InView, TUniquePtr<ITargetPolicy> InPolicy, int32 Seed, double InStepSeconds)
		: View(InView)
		, Policy(std::move(InPolicy))
		, Random(Seed)
		, StepSeconds(InStepSeconds)
		, LaunchCochonet(InView.GetStateValue(TEXT("LaunchCochonet")))
		, IsPlaying(InView.GetStateValue(TEXT("IsPlaying")))
		, ForcePerRootDistance(InitialForcePerRootDistance)
	{
		RunOnRatio[BallThrow] = Policy ? Policy->GetRunOnPrior() : 0.0;
	}

	void FScriptedPlayer::BeforeFrame(const FMatchClock& Clock)
	{
		Now = Clock.Seconds;
		Player = View.GetPlayer();
		if (!Player)
		{
			return;
		}
		bTurnedLastFrame = HeldTurn != nullptr;
		ReleaseTappedKeys();
		FollowLastThrow();
		APawn* Thrower = View.GetThrower();
		if (CurrentThrower.Get() != Thrower)
		{
			Abandon();
			CurrentThrower = Thrower;
		}
		if (!Thrower)
		{
			return;
		}
		switch (Phase)
		{
		case EPhase::Waiting: Wait(Thrower); break;
		case EPhase::Thinking: Think(Thrower); break;
		case EPhase::Turning: Turn(Thrower); break;
		case EPhase::Preparing: Prepare(Thrower); break;
		case EPhase::Swiping: Swipe(Thrower); break;
		case EPhase::Released: AwaitLaunch(Thrower); break;
		}
	}

	// ---- Phases

	void FScriptedPlayer::Wait(APawn* Thrower)
	{
		if (MayThrow(Thrower))
		{
			EnterPhase(EPhase::Thinking);
		}
	}

	void FScriptedPlayer::Think(APawn* Thrower)
	{
		if (!MayThrow(Thrower))
		{
			EnterPhase(EPhase::Waiting);
			return;
		}
		if (Now - PhaseStart < ThinkSeconds)
		{
			return;
		}
		PlanThrow(Thrower);
		LastYaw = Thrower->GetActorRotation().Yaw;
		LastYawChange = Now;
		EnterPhase(EPhase::Turning);
	}

	void FScriptedPlayer::Turn(APawn* Thrower)
	{
		if (!MayThrow(Thrower))
		{
			Abandon();
			return;
		}
		const double Yaw = Thrower->GetActorRotation().Yaw;
		if (Yaw != LastYaw)
		{
			LastYaw = Yaw;
			LastYawChange = Now;
		}
		const double Error = YawErrorTo(Thrower, Mark);
		const double Tolerance = FMath::Max(TurnToleranceDegrees, TurnStepFraction * GetTurnStepDegrees(Thrower));
		// A thrower that does not turn is aimed as it stands; the preview shows what that gives.
		const bool bStuck = HeldTurn && Now - LastYawChange > StuckTurnSeconds;
		if (FMath::Abs(Error) <= Tolerance || bStuck)
		{
			HoldTurnKey(nullptr);
			HoldAim(true);
			EnterPhase(EPhase::Preparing);
			return;
		}
		HoldTurnKey(Error > 0.0 ? &EKeys::E : &EKeys::Q);
	}

	void FScriptedPlayer::Prepare(APawn* Thrower)
	{
		if (View.Read<bool>(Thrower, TEXT("isShooting")))
		{
			Strokes = 0;
			StrokeStart = Now;
			const double Distance = FVector::Dist2D(Thrower->GetActorLocation(), Mark);
			StartStroke(ForceFor(Distance));
			EnterPhase(EPhase::Swiping);
			Swipe(Thrower);
			return;
		}
		if (Now - PhaseStart > PrepareTimeoutSeconds)
		{
			Abandon();
		}
	}

	void FScriptedPlayer::Swipe(APawn* Thrower)
	{
		if (!View.Read<bool>(Thrower, TEXT("isShooting")))
		{
			Abandon();
			return;
		}
		if (!Stroke.bStarted)
		{
			FeedHand(Stroke.Force);
			Stroke.bStarted = true;
			return;
		}
		const FPreview Preview = ReadPreview(Thrower);
		if (!Preview.bVisible)
		{
			SwipeBlind(Thrower);
			return;
		}
		if (ShowWholePathOnce(Preview))
		{
			StalePreviews = StalePreviewsAfterKey;
		}
		if (StalePreviews > 0)
		{
			--StalePreviews;
			Stroke.bHasPrevious = false;
			Nudge(Thrower);
			return;
		}
		AimByPreview(Thrower, Preview);
	}

	void FScriptedPlayer::SwipeBlind(APawn* Thrower)
	{
		// A person who never sees a preview throws anyway, after a while.
		if (Now - StrokeStart > BlindReleaseSeconds)
		{
			Release(Thrower, FAimError(), FPreview());
			return;
		}
		Nudge(Thrower);
	}

	void FScriptedPlayer::Nudge(APawn* Thrower)
	{
		// A small forward movement, slower than the stroke, so the preview is laid again and the force stays.
		const double HandSpeed = View.Read<float>(Thrower, TEXT("HandSpeed"));
		FeedHand(FMath::Min(FirstCreep * HandSpeed, CreepForceFraction * Stroke.Force));
	}

	void FScriptedPlayer::AimByPreview(APawn* Thrower, const FPreview& Preview)
	{
		const FAimError Error = MeasureAim(Thrower, Preview);
		const bool bOnMark = FMath::Abs(Error.AlongShort) <= AlongTolerance && FMath::Abs(Error.Lateral) <= Error.LateralTolerance;
		const double StrokeLimit = StrokeCooldownFraction * View.Read<float>(Thrower, TEXT("cooldown"));
		// The preview follows the facing of the frame it was laid in: a turn in the last frame would make the throw
		// fly another path than the one seen.
		if (!bTurnedLastFrame && (bOnMark || Now - StrokeStart >= StrokeLimit))
		{
			Release(Thrower, Error, Preview);
			return;
		}
		SteerToward(Error);
		const double Hand = GetHandForward(Thrower);
		const double Slope = EstimateSlope(Error, Hand);
		const double NewForce = ForceOfNewStroke(Error, Hand, Slope);
		if (NewForce > 0.0 && Strokes < MaxStrokes)
		{
			Restart(Thrower, NewForce);
			return;
		}
		Creep(Thrower, Error, Slope);
	}

	double FScriptedPlayer::ForceOfNewStroke(const FAimError& Error, double Hand, double Slope) const
	{
		const bool bShort = Error.AlongShort > AlongTolerance;
		const bool bLong = Error.AlongShort < -AlongTolerance;
		const bool bOutOfReach = bShort &&
			(Hand >= HandEnd || (Hand > HandLiftEnd && Stroke.bHasPrevious && Slope <= 0.0) || Error.Along * MaxLiftGain < Error.Wanted);
		// Already too far at the first look: the hand can only lift the throw farther.
		const bool bTooStrong = bLong && !Stroke.bHasPrevious;
		if (!bOutOfReach && !bTooStrong)
		{
			return 0.0;
		}
		// The reach grows with the square of the force.
		const double Scale = Error.Along > 1.0 ? FMath::Sqrt(Error.Wanted / Error.Along) : UnseenReachScale;
		return Stroke.Force * Scale * (bOutOfReach ? RestrokeMargin : 1.0 / RestrokeMargin);
	}

	void FScriptedPlayer::AwaitLaunch(APawn* Thrower)
	{
		if (!View.Read<bool>(Thrower, TEXT("canShoot")))
		{
			RememberLaunchedThrow();
			EnterPhase(EPhase::Waiting);
			return;
		}
		// Still allowed to shoot: the throw was cancelled, and the turn is played again.
		if (Now - PhaseStart > LaunchTimeoutSeconds)
		{
			EnterPhase(EPhase::Waiting);
		}
	}

	void FScriptedPlayer::EnterPhase(EPhase NewPhase)
	{
		Phase = NewPhase;
		PhaseStart = Now;
	}

	void FScriptedPlayer::Abandon()
	{
		HoldTurnKey(nullptr);
		HoldAim(false);
		EnterPhase(EPhase::Waiting);
	}

	// ---- Planning

	bool FScriptedPlayer::MayThrow(const APawn* Thrower) const
	{
		const int32 State = View.GetState();
		const bool bStateAllows = !Policy->WaitsForPlayState() || State == LaunchCochonet || State == IsPlaying;
		return bStateAllows && View.Read<bool>(Thrower, TEXT("canShoot")) && !View.Read<bool>(Thrower, TEXT("isShooting"));
	}

	void FScriptedPlayer::PlanThrow(APawn* Thrower)
	{
		FThrowSituation Situation;
		Situation.ThrowerLocation = Thrower->GetActorLocation();
		Situation.Team = View.Read<int32>(Thrower, TEXT("teamIndex"));
		Situation.Field = View.ReadField();
		// Only petanque has a jack; in the other disciplines every throw is a ball.
		Situation.bJackThrow = View.GetDiscipline() == TolvaneContent::EMatchLevel::Petanque && !Situation.Field.bHasJack;
		Situation.Area = View.GetPlayArea();
		switch (View.GetDiscipline())
		{
		case TolvaneContent::EMatchLevel::Curling: Situation.Markers = View.ReadZoneMarkers(); break;
		case TolvaneContent::EMatchLevel::Skeeball: Situation.Targets = View.ReadTargets(); break;
		default: break;
		}
		Kind = Situation.bJackThrow ? JackThrow : BallThrow;

		const FThrowTarget Target = Policy->ChooseTarget(Situation, Random);
		bStrike = Target.bStrike;
		// A throw meant to rest at its target lands short of it by what it runs on after landing; a strike lands on it.
		const double Flight = bStrike ? 1.0 : 1.0 / (1.0 + RunOnRatio[Kind]);
		const FVector Origin = Situation.ThrowerLocation;
		Mark = Origin + Flat(Target.Point - Origin) * Flight + Imprecision(bStrike ? StrikeSpread : Spread[Kind]);
	}

	FVector FScriptedPlayer::Imprecision(double Spread)
	{
		const double Sigma = Spread * (Random.GetFraction() < WildThrowChance ? WildThrowFactor : 1.0);
		// Box-Muller: a normal spread around the mark from two uniform draws.
		const double U = FMath::Max(static_cast<double>(Random.GetFraction()), 1e-7);
		const double Angle = 2.0 * UE_DOUBLE_PI * Random.GetFraction();
		const double Radius = Sigma * FMath::Sqrt(-2.0 * FMath::Loge(U));
		return FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.0);
	}

	double FScriptedPlayer::ForceFor(double Distance) const
	{
		return ForcePerRootDistance * FMath::Sqrt(FMath::Max(Distance, 1.0));
	}

	// ---- The swipe

	void FScriptedPlayer::StartStroke(double Force)
	{
		Stroke = FStroke();
		Stroke.Force = Force;
	}

	void FScriptedPlayer::FeedHand(double Forward)
	{
		Player->InputAxis(EKeys::MouseY, static_cast<float>(Forward));
	}

	void FScriptedPlayer::Restart(APawn* Thrower, double Force)
	{
		++Strokes;
		const double HandSpeed = View.Read<float>(Thrower, TEXT("HandSpeed"));
		FeedHand(-(GetHandForward(Thrower) * HandSpeed + SharpPullMargin));
		StartStroke(Force);
		StrokeStart = Now;
	}

	void FScriptedPlayer::Release(APawn* Thrower, const FAimError& Error, const FPreview& Preview)
	{
		HoldTurnKey(nullptr);
		HoldAim(false);
		ReleasedOrigin = Thrower->GetActorLocation();
		ReleasedLanding = Preview.bVisible ? Preview.Landing : Mark;
		ReleasedFacing = Flat(Thrower->GetActorForwardVector()).GetSafeNormal();
		bReleasedStrike = bStrike;
		ReleasedForce = Stroke.Force;
		ReleasedWanted = Error.Wanted;
		ReleasedKind = Kind;
		EnterPhase(EPhase::Released);
	}

	double FScriptedPlayer::EstimateSlope(const FAimError& Error, double Hand) const
	{
		const double Moved = Hand - Stroke.PreviousHand;
		return (Stroke.bHasPrevious && FMath::Abs(Moved) > UE_KINDA_SMALL_NUMBER) ? (Error.Along - Stroke.PreviousAlong) / Moved : 0.0;
	}

	void FScriptedPlayer::Creep(APawn* Thrower, const FAimError& Error, double Slope)
	{
		const double Hand = GetHandForward(Thrower);
		const double HandSpeed = View.Read<float>(Thrower, TEXT("HandSpeed"));
		double Step = Slope > 0.0 ? Error.AlongShort / Slope : FMath::Sign(Error.AlongShort) * FirstCreep;
		Step = FMath::Clamp(Step, FMath::Max(-Hand, -MaxCreep), FMath::Min(HandEnd - Hand, MaxCreep));
		if (FMath::Abs(Step) < MinCreep)
		{
			Step = FMath::Sign(Error.AlongShort) * MinCreep;
		}
		Stroke.PreviousAlong = Error.Along;
		Stroke.PreviousHand = Hand;
		Stroke.bHasPrevious = true;
		FeedHand(FMath::Clamp(Step * HandSpeed, -GentlePull, CreepForceFraction * Stroke.Force));
	}

	void FScriptedPlayer::SteerToward(const FAimError& Error)
	{
		// The preview after a turning frame shows the facing from before that frame's turn.
		const double Pending = bTurnedLastFrame ? Error.TurnStepLateral : 0.0;
		if (FMath::Abs(Error.Lateral) - Pending <= Error.LateralTolerance)
		{
			HoldTurnKey(nullptr);
			return;
		}
		// Landing to the right of the mark: turn left.
		HoldTurnKey(Error.Lateral > 0.0 ? &EKeys::Q : &EKeys::E);
	}

	FScriptedPlayer::FPreview FScriptedPlayer::ReadPreview(const APawn* Thrower) const
	{
		FPreview Preview;
		UClass* Marker = View.Read<UClass*>(Thrower, TEXT("ArrowBody"));
		if (!Marker)
		{
			FMatchView::ThrowBindingError(Thrower, TEXT("ArrowBody"));
		}
		TArray<AActor*> Markers;
		UGameplayStatics::GetAllActorsOfClass(View.GetWorld(), Marker, Markers);
		// Laid in path order, so the last one a person can see is where the path ends.
		FVector BeforeEnd = FVector::ZeroVector;
		for (const AActor* Each : Markers)
		{
			if (Each->IsHidden())
			{
				continue;
			}
			const FVector Location = Each->GetActorLocation();
			Preview.Apex = Preview.bVisible ? FMath::Max(Preview.Apex, Location.Z) : Location.Z;
			BeforeEnd = Preview.bVisible ? Preview.End : Location;
			Preview.End = Location;
			Preview.bVisible = true;
		}
		Preview.Landing = Preview.End;
		if (Preview.bVisible)
		{
			Preview.bHasGround = FindGroundBelow(Preview.End, Preview.Ground);
			Preview.Landing = ExtendToGround(BeforeEnd, Preview);
			StopAtWall(Preview);
		}
		return Preview;
	}

	bool FScriptedPlayer::FindGroundBelow(const FVector& Point, double& OutHeight) const
	{
		FHitResult Ground;
		if (!View.GetWorld()->LineTraceSingleByChannel(Ground, Point, Point - FVector(0.0, 0.0, GroundProbeDepth), ECC_WorldStatic))
		{
			return false;
		}
		OutHeight = Ground.ImpactPoint.Z;
		return true;
	}

	FVector FScriptedPlayer::ExtendToGround(const FVector& BeforeEnd, const FPreview& Preview)
	{
		// The markers stop one step short of where the path meets the ground: carry the last one down to it.
		const FVector Step = Preview.End - BeforeEnd;
		if (!Preview.bHasGround || Step.Z >= -UE_KINDA_SMALL_NUMBER)
		{
			return Preview.End;
		}
		return Preview.End + Step * ((Preview.End.Z - Preview.Ground) / -Step.Z);
	}

	void FScriptedPlayer::StopAtWall(FPreview& Preview) const
	{
		FHitResult Wall;
		if (!View.GetWorld()->LineTraceSingleByChannel(Wall, Preview.End, Preview.Landing, ECC_WorldStatic))
		{
			return;
		}
		// Only the terrain's own upright faces: the ground and the balls lying on it do not stop the line.
		const AActor* Hit = Wall.GetActor();
		if (Hit && Hit->IsA(View.GetTerrainClass()) && FMath::Abs(Wall.ImpactNormal.Z) < MaxWallNormalZ)
		{
			Preview.Landing = Wall.ImpactPoint;
			Preview.bAtWall = true;
		}
	}

	FScriptedPlayer::FAimError FScriptedPlayer::MeasureAim(const APawn* Thrower, const FPreview& Preview) const
	{
		const UMeshComponent* Hand = View.Read<UMeshComponent*>(Thrower, TEXT("Hand"));
		const FVector Start = Hand ? Hand->GetComponentLocation() : Thrower->GetActorLocation();
		const FVector Facing = Flat(Thrower->GetActorForwardVector()).GetSafeNormal();
		const FVector Right(-Facing.Y, Facing.X, 0.0);
		FAimError Error;
		Error.Wanted = Flat(Mark - Start) | Facing;
		Error.Along = Flat(Preview.Landing - Start) | Facing;
		Error.AlongShort = Error.Wanted - Error.Along;
		// A mark behind a wall is out of reach: the wall is as far as the throw can go.
		if (Preview.bAtWall && Error.AlongShort > 0.0)
		{
			Error.AlongShort = 0.0;
		}
		Error.Lateral = Flat(Preview.Landing - Mark) | Right;
		const double Step = FMath::DegreesToRadians(GetTurnStepDegrees(Thrower));
		Error.TurnStepLateral = FMath::Abs(Error.Wanted) * FMath::Tan(Step);
		Error.LateralTolerance = FMath::Max(MinLateralTolerance, TurnStepFraction * Error.TurnStepLateral);
		return Error;
	}

	bool FScriptedPlayer::ShowWholePathOnce(const FPreview& Preview)
	{
		// With nothing below the preview to judge it by, look again at the next one.
		if (bPreviewChecked || !Preview.bHasGround)
		{
			return false;
		}
		bPreviewChecked = true;
		const double EndHeight = Preview.End.Z - Preview.Ground;
		const double ApexHeight = Preview.Apex - Preview.Ground;
		if (ApexHeight <= 0.0 || EndHeight <= FloatingPreviewRatio * ApexHeight)
		{
			return false;
		}
		// The trajectory key shows the whole path, down to where it lands.
		Tap(EKeys::NumPadSeven);
		return true;
	}

	// ---- Learning from the last throw, and the sweep

	void FScriptedPlayer::RememberLaunchedThrow()
	{
		if (ReleasedWanted > 0.0)
		{
			ForcePerRootDistance = ReleasedForce / FMath::Sqrt(ReleasedWanted);
		}
		if (ReleasedKind == JackThrow)
		{
			LastThrown = View.GetJack();
		}
		else
		{
			const TArray<AActor*> Balls = View.GetBalls();
			LastThrown = Balls.Num() > 0 ? Balls.Last() : nullptr;
		}
		bFollowing = LastThrown.IsValid();
		LastSeen = ReleasedLanding;
	}

	void FScriptedPlayer::FollowLastThrow()
	{
		if (!bFollowing)
		{
			return;
		}
		AActor* Thrown = LastThrown.Get();
		// Gone, or off the terrain: it ran on at least as far as it was last seen on it.
		if (!Thrown || View.Read<bool>(Thrown, TEXT("Out")))
		{
			LearnRunOn(LastSeen);
			return;
		}
		LastSeen = Thrown->GetActorLocation();
		if (View.Read<bool>(Thrown, TEXT("isStoped")))
		{
			LearnRunOn(LastSeen);
			return;
		}
		FFlightSituation Flight;
		Flight.Location = LastSeen;
		Flight.Velocity = Thrown->GetVelocity();
		if (Player && Policy->WantsSweep(Flight, Random))
		{
			Tap(EKeys::SpaceBar);
		}
	}

	void FScriptedPlayer::LearnRunOn(const FVector& Rest)
	{
		bFollowing = false;
		LastThrown.Reset();
		const double Flight = Flat(ReleasedLanding - ReleasedOrigin) | ReleasedFacing;
		if (bReleasedStrike || Flight < MinLearningFlight)
		{
			return;
		}
		const double RunOn = Flat(Rest - ReleasedLanding) | ReleasedFacing;
		const double Learned = RunOnRatio[ReleasedKind] + RollLearningRate * (RunOn / Flight - RunOnRatio[ReleasedKind]);
		RunOnRatio[ReleasedKind] = FMath::Max(MinRunOnRatio, Learned);
	}

	// ---- Keys

	void FScriptedPlayer::HoldTurnKey(const FKey* Key)
	{
		if (HeldTurn == Key)
		{
			return;
		}
		if (HeldTurn)
		{
			Player->ReleaseKey(*HeldTurn);
		}
		if (Key)
		{
			Player->PressKey(*Key);
		}
		HeldTurn = Key;
	}

	void FScriptedPlayer::HoldAim(bool bHold)
	{
		if (bHold == bAimHeld)
		{
			return;
		}
		if (bHold)
		{
			Player->PressKey(EKeys::LeftMouseButton);
		}
		else
		{
			Player->ReleaseKey(EKeys::LeftMouseButton);
		}
		bAimHeld = bHold;
	}

	void FScriptedPlayer::Tap(const FKey& Key)
	{
		Player->PressKey(Key);
		Tapped.Add(Key);
	}

	void FScriptedPlayer::ReleaseTappedKeys()
	{
		for (const FKey& Key : Tapped)
		{
			Player->ReleaseKey(Key);
		}
		Tapped.Empty();
	}

	double FScriptedPlayer::YawErrorTo(const APawn* Thrower, const FVector& Point) const
	{
		const FVector Towards = Point - Thrower->GetActorLocation();
		const double Wanted = FMath::RadiansToDegrees(FMath::Atan2(Towards.Y, Towards.X));
		return FRotator::NormalizeAxis(Wanted - Thrower->GetActorRotation().Yaw);
	}

	double FScriptedPlayer::GetHandForward(const APawn* Thrower) const
	{
		return View.Read<FVector2D>(Thrower, TEXT("handOffset")).Y;
	}

	double FScriptedPlayer::GetTurnStepDegrees(const APawn* Thrower) const
	{
		return View.Read<float>(Thrower, TEXT("rotationSpeed")) * StepSeconds;
	}
}
