// Physics through the engine API: simulating components, hit and overlap events, traces, prediction, bounds.
#include "engine/physics/PhysicsTestTypes.h"
#include "StandIn/Framework.h"

#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Owns a world and fills it with test actors. Pointers returned by the helpers belong to that
// world and must not be used once this object is gone, since the destructor tears the world down,
// also after a failed ASSERT.
struct FPhysicsWorld
{
	FPhysicsWorld() { World = UWorld::CreateWorld(UE::StandIn::FWorldSetup()); }
	~FPhysicsWorld() { World->DestroyWorld(); }
	FPhysicsWorld(const FPhysicsWorld&) = delete;
	FPhysicsWorld& operator=(const FPhysicsWorld&) = delete;

	template <typename T>
	T* Spawn(const FVector& Location) { return World->SpawnActor<T>(Location, FRotator::ZeroRotator); }

	// Centre at z = -10 with a half height of 10 puts the top face at z = 0, so a ball of radius 5
	// rests with its centre at z = 5. Many expected heights below depend on this.
	APhysicsTestBox* Floor(double HalfSize = 2000.0)
	{
		APhysicsTestBox* Box = Spawn<APhysicsTestBox>(FVector(0.0, 0.0, -10.0));
		Box->Box->SetBoxExtent(FVector(HalfSize, HalfSize, 10.0));
		return Box;
	}

	// Simulates by default. Pass false for a ball that should hang in place as a fixed target.
	APhysicsTestBall* Ball(const FVector& Location, bool bSimulate = true)
	{
		APhysicsTestBall* Ball = Spawn<APhysicsTestBall>(Location);
		Ball->Sphere->SetSimulatePhysics(bSimulate);
		return Ball;
	}

	// Extent holds half sizes, so 50 reaches 50 units each way from Location. Listening starts
	// last, so only overlaps that begin after setup are recorded; spawn the trigger before the
	// actors it should report.
	APhysicsTestBox* Trigger(const FVector& Location, const FVector& Extent)
	{
		APhysicsTestBox* Box = Spawn<APhysicsTestBox>(Location);
		Box->Box->SetCollisionProfileName(FName(TEXT("OverlapAll")));
		Box->Box->SetBoxExtent(Extent);
		Box->Listen(Box->Box);
		return Box;
	}

	void Frames(int32 Count, float Delta = 1.0f / 60.0f)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			World->Tick(Delta);
		}
	}

	UWorld* World = nullptr;
};

// Bounds each axis separately, not the length. A NaN component gives false, because comparisons
// with NaN fail.
bool AllWithin(const FVector& V, double Tolerance) { return std::abs(V.X) <= Tolerance && std::abs(V.Y) <= Tolerance && std::abs(V.Z) <= Tolerance; }
} // namespace

TEST(PhysicsComponents, RolledBallComesToRestAndMovesItsActor)
{
	FPhysicsWorld W;
	UPhysicalMaterial* Gravel = NewObject<UPhysicalMaterial>();
	Gravel->RollingResistance = 0.05f;
	// Ball and floor get the same material, so no second one takes part in the contact.
	W.Floor()->Box->SetPhysMaterialOverride(Gravel);
	// Starts 25 units above its resting height, so it falls and lands before it rolls.
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 30.0));
	Ball->Sphere->SetPhysMaterialOverride(Gravel);
	ASSERT_TRUE(Ball->Sphere->IsSimulatingPhysics());
	Ball->Sphere->SetPhysicsLinearVelocity(FVector(200.0, -50.0, 0.0));

	int32 Frame = 0;
	// Allows 30 simulated seconds. Frame is declared outside the loop because reaching the limit
	// is how a ball that never stops is recognised.
	for (; Frame < 60 * 30; ++Frame)
	{
		W.World->Tick(1.0f / 60.0f);
		if (Frame > 10 && AllWithin(Ball->Sphere->GetPhysicsLinearVelocity(), 1e-4) && AllWithin(Ball->Sphere->GetPhysicsAngularVelocityInRadians(), 1e-4))
		{
			break;
		}
	}
	EXPECT_LT(Frame, 60 * 30) << "the ball never came to rest";
	// A few more steps under the thresholds put it to sleep, with every velocity exactly zero.
	W.Frames(5);
	EXPECT_FALSE(Ball->Sphere->RigidBodyIsAwake());
	EXPECT_NEAR(Ball->GetActorLocation().Z, 5.0, 0.1);
	EXPECT_GT(Ball->GetActorLocation().X, 20.0);
	EXPECT_LT(Ball->GetActorLocation().Y, -5.0);
	// Exact equality: the actor's location is that of its simulated sphere.
	EXPECT_EQ(Ball->GetActorLocation(), Ball->Sphere->GetComponentLocation());
	EXPECT_TRUE(Ball->GetVelocity().IsZero());
}

TEST(PhysicsComponents, DampingMatchesTheEngineFormula)
{
	FPhysicsWorld W;
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 500.0));
	// Without gravity and contacts, damping is the only thing that changes the velocities.
	Ball->Sphere->SetEnableGravity(false);
	Ball->Sphere->SetLinearDamping(0.5f);
	Ball->Sphere->SetAngularDamping(3.0f);
	EXPECT_FLOAT_EQ(Ball->Sphere->GetLinearDamping(), 0.5f);
	EXPECT_FLOAT_EQ(Ball->Sphere->GetAngularDamping(), 3.0f);
	const FVector V0(400.0, 0.0, 0.0);
	const FVector W0(0.0, 0.0, 2.0);
	Ball->Sphere->SetPhysicsLinearVelocity(V0);
	Ball->Sphere->SetPhysicsAngularVelocityInRadians(W0);
	// 20 frames of 1/30 s are 40 sub-steps of 1/60 s.
	W.Frames(20, 1.0f / 30.0f);
	// The sub-step length, 1/60 s. Each sub-step multiplies the velocity by 1 - damping * H, so
	// the 400 falls to 400 * 0.99167^40, about 286, and the spin of 2 to 2 * 0.95^40, about 0.257.
	const double H = 1.0 / 30.0 / 2.0;
	EXPECT_TRUE(Ball->Sphere->GetPhysicsLinearVelocity().Equals(V0 * std::pow(1.0 - 0.5 * H, 40), 1e-3));
	EXPECT_TRUE(Ball->Sphere->GetPhysicsAngularVelocityInRadians().Equals(W0 * std::pow(1.0 - 3.0 * H, 40), 1e-5));
	EXPECT_EQ(Ball->GetVelocity(), Ball->Sphere->GetPhysicsLinearVelocity());
	// The default damping is the engine's.
	EXPECT_FLOAT_EQ(W.Ball(FVector(0.0, 100.0, 100.0))->Sphere->GetLinearDamping(), 0.01f);
}

TEST(PhysicsComponents, VelocityOnANonSimulatingComponentDoesNothing)
{
	FPhysicsWorld W;
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 100.0), false);
	// This velocity must be dropped, not kept for later: the speed is still zero once simulation
	// is switched on below.
	Ball->Sphere->SetPhysicsLinearVelocity(FVector(500.0, 0.0, 0.0));
	W.Frames(10);
	EXPECT_EQ(Ball->GetActorLocation(), FVector(0.0, 0.0, 100.0));
	EXPECT_TRUE(Ball->Sphere->GetPhysicsLinearVelocity().IsZero());

	// Switching simulation on starts from rest and falls; off again, it stays where it is.
	Ball->Sphere->SetSimulatePhysics(true);
	EXPECT_TRUE(Ball->Sphere->GetPhysicsLinearVelocity().IsZero());
	W.Frames(10);
	// Ten frames are 1/6 s, in which free fall covers over 13 units, so the limit of 99 leaves
	// ample room.
	EXPECT_LT(Ball->GetActorLocation().Z, 99.0);
	Ball->Sphere->SetSimulatePhysics(false);
	// Read after simulation is switched off, so any later change would come from a body that
	// should no longer move.
	const FVector Stopped = Ball->GetActorLocation();
	W.Frames(10);
	EXPECT_EQ(Ball->GetActorLocation(), Stopped);
}

TEST(PhysicsComponents, MovingASimulatingComponentTeleportsItsBody)
{
	FPhysicsWorld W;
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 100.0));
	Ball->Sphere->SetEnableGravity(false);
	Ball->Sphere->SetPhysicsLinearVelocity(FVector(60.0, 0.0, 0.0));
	W.Frames(1);
	Ball->SetActorLocation(FVector(1000.0, 0.0, 100.0));
	W.Frames(60);
	// The velocity survives the teleport: 60 units per second for 60 frames adds 60 to the new X.
	// The tolerance of 1 covers the default damping, which costs about 0.3 units.
	EXPECT_NEAR(Ball->GetActorLocation().X, 1000.0 + 60.0 * 60.0 / 60.0, 1.0);
}

TEST(PhysicsComponents, AMoveThatChangesNothingLeavesASleepingBallAsleep)
{
	FPhysicsWorld W;
	W.Floor();
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 5.0));
	// The yaw makes the rotation written back below a real one, so its round trip through angles
	// must not count as a change.
	Ball->SetActorRotation(FRotator(0.0, 30.0, 0.0));
	W.Frames(30);
	ASSERT_FALSE(Ball->Sphere->RigidBodyIsAwake());

	// A move to the current place still reports success; it just must not wake the body.
	EXPECT_TRUE(Ball->SetActorLocation(Ball->GetActorLocation()));
	EXPECT_TRUE(Ball->SetActorRotation(Ball->GetActorRotation()));
	Ball->Sphere->SetWorldLocationAndRotation(Ball->Sphere->GetComponentLocation(), Ball->Sphere->GetComponentQuat());
	EXPECT_FALSE(Ball->Sphere->RigidBodyIsAwake());

	Ball->SetActorLocation(Ball->GetActorLocation() + FVector(1.0, 0.0, 0.0));
	// The counterpart: a move of one unit does wake it, so the checks above do not pass merely
	// because nothing can.
	EXPECT_TRUE(Ball->Sphere->RigidBodyIsAwake());
}

TEST(PhysicsComponents, CollidingSpheresRaiseHitsOnBothSides)
{
	FPhysicsWorld W;
	// The surfaces start 90 units apart and close at 400 units per second, so they meet after
	// about 0.23 s, well inside the 30 frames.
	APhysicsTestBall* Left = W.Ball(FVector(-50.0, 0.0, 100.0));
	APhysicsTestBall* Right = W.Ball(FVector(50.0, 0.0, 100.0));
	// The control: it listens like the others but lies 300 units aside and touches nothing.
	APhysicsTestBall* Quiet = W.Ball(FVector(0.0, 300.0, 100.0));
	for (APhysicsTestBall* Ball : {Left, Right, Quiet})
	{
		Ball->Sphere->SetEnableGravity(false);
		// Listening alone is not enough; the component must also have its collision notification
		// switched on, as is done below for two of the three.
		Ball->Listen(Ball->Sphere);
	}
	Left->Sphere->SetNotifyRigidBodyCollision(true);
	Right->Sphere->SetNotifyRigidBodyCollision(true);
	Left->Sphere->SetPhysicsLinearVelocity(FVector(200.0, 0.0, 0.0));
	Right->Sphere->SetPhysicsLinearVelocity(FVector(-200.0, 0.0, 0.0));
	W.Frames(30);

	// ASSERT rather than EXPECT, since the entries at index 0 are read next and an empty list has
	// none.
	ASSERT_FALSE(Left->HitOthers.IsEmpty());
	ASSERT_FALSE(Right->HitOthers.IsEmpty());
	EXPECT_EQ(Left->HitOthers[0], Right);
	EXPECT_EQ(Right->HitOthers[0], Left);
	EXPECT_EQ(Left->HitSelves[0], Left->Sphere);
	// Each side gets the impulse it received and the other's surface normal.
	EXPECT_LT(Left->HitImpulses[0].X, 0.0);
	EXPECT_GT(Right->HitImpulses[0].X, 0.0);
	EXPECT_TRUE(Left->HitImpulses[0].Equals(-Right->HitImpulses[0], 1e-6));
	// The normal points from the other ball towards the one being told, hence -X for Left.
	EXPECT_TRUE(Left->HitResults[0].ImpactNormal.Equals(FVector(-1.0, 0.0, 0.0), 1e-3));
	EXPECT_TRUE(Left->HitResults[0].bBlockingHit);
	EXPECT_EQ(Left->HitResults[0].GetActor(), Right);
	EXPECT_EQ(Left->HitResults[0].GetComponent(), Right->Sphere);
	// Equal speeds from mirrored positions make the balls meet near x = 0.
	EXPECT_NEAR(Left->HitResults[0].ImpactPoint.X, 0.0, 2.0);
	EXPECT_TRUE(Quiet->HitOthers.IsEmpty());
	// The balls bounced apart.
	EXPECT_LT(Left->Sphere->GetPhysicsLinearVelocity().X, 0.0);

	// Without the flag a side hears nothing, though the collision still happens.
	FPhysicsWorld Second;
	APhysicsTestBall* Flagged = Second.Ball(FVector(-50.0, 0.0, 100.0));
	APhysicsTestBall* Unflagged = Second.Ball(FVector(50.0, 0.0, 100.0));
	for (APhysicsTestBall* Ball : {Flagged, Unflagged})
	{
		Ball->Sphere->SetEnableGravity(false);
		Ball->Listen(Ball->Sphere);
	}
	Flagged->Sphere->SetNotifyRigidBodyCollision(true);
	// Only one ball moves here: the 90 unit gap takes 0.3 s at 300 units per second, and the other
	// ball's speed afterwards shows that it was struck.
	Flagged->Sphere->SetPhysicsLinearVelocity(FVector(300.0, 0.0, 0.0));
	Second.Frames(30);
	EXPECT_FALSE(Flagged->HitOthers.IsEmpty());
	EXPECT_TRUE(Unflagged->HitOthers.IsEmpty());
	EXPECT_GT(Unflagged->Sphere->GetPhysicsLinearVelocity().X, 0.0);
}

TEST(PhysicsComponents, BallRestingOnTheFloorHitsEveryFrameUntilItSleeps)
{
	FPhysicsWorld W;
	APhysicsTestBox* Floor = W.Floor();
	// Placed exactly at resting height, so contact exists from the start and hits come without a
	// fall.
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 5.0));
	Ball->Listen(Ball->Sphere);
	Ball->Sphere->SetNotifyRigidBodyCollision(true);
	W.Frames(3);
	ASSERT_GE(Ball->HitOthers.Num(), 2);
	EXPECT_EQ(Ball->HitOthers[0], Floor);
	EXPECT_TRUE(Ball->HitResults.Last().ImpactNormal.Equals(FVector::UpVector, 1e-3));
	EXPECT_GT(Ball->HitImpulses.Last().Z, 0.0);
	W.Frames(30);
	// Taken after 33 frames, when the ball should be asleep; the 30 further frames must then add
	// no hit.
	const int32 Settled = Ball->HitOthers.Num();
	W.Frames(30);
	EXPECT_EQ(Ball->HitOthers.Num(), Settled);
}

TEST(PhysicsComponents, SphereLeavingABoxEndsTheOverlapOnce)
{
	FPhysicsWorld W;
	APhysicsTestBox* Trigger = W.Trigger(FVector(0.0, 0.0, 100.0), FVector(50.0));
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 100.0));
	// Spawned inside the trigger, so the overlap began during the spawn, before the ball's own listener was bound.
	ASSERT_EQ(Trigger->BeginOthers.Num(), 1);
	EXPECT_EQ(Trigger->BeginOthers[0], Ball);
	EXPECT_TRUE(Ball->Sphere->IsOverlappingActor(Trigger));
	Ball->Listen(Ball->Sphere);
	Ball->Sphere->SetEnableGravity(false);
	// A frame spent inside the trigger must not repeat the begin event, nor send a late one to the
	// ball, which began listening after the overlap started.
	W.Frames(1);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
	EXPECT_TRUE(Ball->BeginOthers.IsEmpty());
	EXPECT_TRUE(Trigger->Box->IsOverlappingActor(Ball));

	// The ball is clear once its centre is past 50 + 5 = 55 units, after about 0.2 s. The rest of
	// the second would expose a repeated end event.
	Ball->Sphere->SetPhysicsLinearVelocity(FVector(0.0, 300.0, 0.0));
	W.Frames(60);
	ASSERT_EQ(Trigger->EndOthers.Num(), 1);
	EXPECT_EQ(Trigger->EndOthers[0], Ball);
	EXPECT_EQ(Ball->EndOthers.Num(), 1);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
	EXPECT_FALSE(Trigger->Box->IsOverlappingActor(Ball));
	EXPECT_GT(Ball->GetActorLocation().Y, 200.0);

	// A move by hand is seen at once, inside the call.
	Ball->SetActorLocation(FVector(10.0, 0.0, 100.0));
	EXPECT_EQ(Trigger->BeginOthers.Num(), 2);
}

TEST(PhysicsComponents, DisablingActorCollisionEndsOverlapsAndHits)
{
	FPhysicsWorld W;
	W.Floor();
	APhysicsTestBox* Trigger = W.Trigger(FVector(0.0, 0.0, 20.0), FVector(50.0));
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 5.0));
	Ball->Listen(Ball->Sphere);
	Ball->Sphere->SetNotifyRigidBodyCollision(true);
	W.Frames(2);
	ASSERT_EQ(Trigger->BeginOthers.Num(), 1);
	ASSERT_FALSE(Ball->HitOthers.IsEmpty());

	Ball->SetActorEnableCollision(false);
	// Checked before any further frame, so the end events must come from within the call that
	// switched collision off.
	EXPECT_EQ(Trigger->EndOthers.Num(), 1);
	EXPECT_EQ(Ball->EndOthers.Num(), 1);
	const int32 Hits = Ball->HitOthers.Num();
	// Half a second of free fall is over 120 units, enough to pass well below the floor if nothing
	// holds the ball.
	W.Frames(30);
	EXPECT_EQ(Ball->HitOthers.Num(), Hits);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
	// Nothing holds it up any more.
	EXPECT_LT(Ball->GetActorLocation().Z, -50.0);
	// The actor's switch shows through on the component, whose own setting was not touched.
	EXPECT_EQ(Ball->Sphere->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

TEST(PhysicsComponents, CollisionSwitchedOffOrDestroyedEndsOverlaps)
{
	FPhysicsWorld W;
	APhysicsTestBox* Trigger = W.Trigger(FVector(0.0, 0.0, 100.0), FVector(50.0));
	// Neither ball simulates, so both stay inside the trigger and an overlap can end only through
	// the calls below.
	APhysicsTestBall* First = W.Ball(FVector(0.0, 0.0, 100.0), false);
	APhysicsTestBall* Second = W.Ball(FVector(20.0, 0.0, 100.0), false);
	First->Listen(First->Sphere);
	Second->Listen(Second->Sphere);
	W.Frames(1);
	ASSERT_EQ(Trigger->BeginOthers.Num(), 2);

	// Uses the component's own setting, where the previous test used the actor's switch. The
	// trigger hears of it at once.
	First->Sphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	ASSERT_EQ(Trigger->EndOthers.Num(), 1);
	EXPECT_EQ(Trigger->EndOthers[0], First);
	EXPECT_EQ(First->EndOthers.Num(), 1);

	// The survivor hears of a destroyed actor; the destroyed one does not.
	Second->Destroy();
	ASSERT_EQ(Trigger->EndOthers.Num(), 2);
	EXPECT_EQ(Trigger->EndOthers[1], Second);
	EXPECT_TRUE(Second->EndOthers.IsEmpty());
	// Later frames must neither repeat the end events nor begin the overlaps again.
	W.Frames(2);
	EXPECT_EQ(Trigger->EndOthers.Num(), 2);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 2);
}

TEST(PhysicsComponents, TracesFollowChannelsObjectTypesAndIgnoredActors)
{
	FPhysicsWorld W;
	APhysicsTestBox* Floor = W.Floor();
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 50.0), false);
	// Spans z = 130 to 170, between the start of the trace and the ball, so a trace that wrongly
	// stopped on it would show.
	W.Trigger(FVector(0.0, 0.0, 150.0), FVector(20.0));

	FHitResult Hit;
	const FVector Start(0.0, 0.0, 300.0);
	const FVector End(0.0, 0.0, -300.0);
	// The overlap-only trigger does not block; the PhysicsActor ball blocks WorldStatic traces.
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, Start, End, ECC_WorldStatic));
	EXPECT_EQ(Hit.GetActor(), Ball);
	// The ball's top is at 50 + 5 = 55, and 300 - 55 gives the distance of 245.
	EXPECT_NEAR(Hit.ImpactPoint.Z, 55.0, 1e-3);
	EXPECT_NEAR(Hit.Distance, 245.0, 1e-3);
	EXPECT_EQ(Hit.TraceStart, Start);
	EXPECT_EQ(Hit.TraceEnd, End);

	FCollisionQueryParams Params;
	Params.AddIgnoredActor(Ball);
	// Location is the centre of the swept sphere, 5 above the floor, while ImpactPoint is the
	// touching point on the floor at 0.
	ASSERT_TRUE(W.World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(5.0f), Params));
	EXPECT_EQ(Hit.GetActor(), Floor);
	EXPECT_NEAR(Hit.Location.Z, 5.0, 0.01);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, 0.01);

	Ball->Sphere->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Ignore);
	// No ignore list is passed this time, so only the changed response lets the trace through to
	// the floor.
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, Start, End, ECC_WorldStatic));
	EXPECT_EQ(Hit.GetActor(), Floor);

	// By object type the responses do not matter, only the object type.
	ASSERT_TRUE(W.World->LineTraceSingleByObjectType(Hit, Start, End, FCollisionObjectQueryParams(ECC_PhysicsBody)));
	EXPECT_EQ(Hit.GetActor(), Ball);
	EXPECT_FALSE(W.World->LineTraceSingleByObjectType(Hit, Start, End, FCollisionObjectQueryParams(ECC_Vehicle)));
	// Hit still held the ball from the trace before; a trace that finds nothing must clear it.
	EXPECT_FALSE(Hit.bBlockingHit);

	// From inside the ball: a blocking hit at the start.
	ASSERT_TRUE(W.World->LineTraceSingleByObjectType(Hit, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, 300.0), FCollisionObjectQueryParams(ECC_PhysicsBody)));
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.0f);
}

TEST(PhysicsComponents, PredictedPathStopsOnTheFloorAndOnABall)
{
	FPhysicsWorld W;
	APhysicsTestBox* Floor = W.Floor();
	// The arguments are radius, start, launch velocity, longest time and trace channel. Five
	// seconds is far more than the flight of about 0.84 s, so the floor ends the path, not the
	// time limit.
	FPredictProjectilePathParams Params(5.0f, FVector(0.0, 0.0, 100.0), FVector(500.0, 0.0, 300.0), 5.0f, ECC_WorldStatic);
	FPredictProjectilePathResult Result;
	ASSERT_TRUE(UGameplayStatics::PredictProjectilePath(W.World, Params, Result));
	EXPECT_EQ(Result.HitResult.GetActor(), Floor);
	// Refers into Result, so it may be used only until the next prediction fills Result again.
	const FPredictProjectilePathPointData& Last = Result.PathData.Last();
	EXPECT_NEAR(Last.Location.Z, 5.0, 0.01);
	// Where the closed-form flight reaches z = 5: 100 + 300 t - 490 t^2 = 5.
	const double T = (300.0 + std::sqrt(300.0 * 300.0 + 4.0 * 490.0 * 95.0)) / (2.0 * 490.0);
	// The root is (300 + 525.5) / 980, about 0.842 s. The 5 is the radius: the path follows the
	// sphere's centre, which stops that far above the floor.
	EXPECT_NEAR(Last.Time, T, 1e-3);
	EXPECT_NEAR(Last.Location.X, 500.0 * T, 0.5);
	EXPECT_NEAR(Last.Velocity.Z, 300.0 - 980.0 * T, 1.0);
	// The last step was aimed beyond the floor and cut short by the hit, so its destination lies
	// later than the last point.
	EXPECT_GT(Result.LastTraceDestination.Time, Last.Time);
	// At 20 steps per second, 0.842 s makes 16.8 steps, rounded up to 17, plus the starting point:
	// 18 entries.
	EXPECT_EQ(Result.PathData.Num(), static_cast<int32>(std::ceil(T * 20.0)) + 1);

	// A ball on the way (where the flight passes at t = 0.7 s) ends the path on it, with the ball as the hit actor.
	APhysicsTestBall* Ball = W.Ball(FVector(350.0, 0.0, 100.0 + 300.0 * 0.7 - 490.0 * 0.49), false);
	ASSERT_TRUE(UGameplayStatics::PredictProjectilePath(W.World, Params, Result));
	EXPECT_EQ(Result.HitResult.GetActor(), Ball);
	// On contact the centres are two radii apart, 5 + 5.
	EXPECT_NEAR(FVector::Dist(Result.PathData.Last().Location, Ball->GetActorLocation()), 10.0, 0.05);
	// With the ball ignored the same flight must reach the floor again.
	Params.ActorsToIgnore.Add(Ball);
	ASSERT_TRUE(UGameplayStatics::PredictProjectilePath(W.World, Params, Result));
	EXPECT_EQ(Result.HitResult.GetActor(), Floor);
}

TEST(PhysicsComponents, PredictedPathWithoutAHitKeepsItsStepping)
{
	FPhysicsWorld W;
	struct FCase
	{
		float MaxSimTime;
		float Frequency;
	};
	// Covers a whole number of steps (20) and two with a shortened last one: 2.5 * 15 = 37.5 gives
	// 38 steps, 0.33 * 10 = 3.3 gives 4.
	for (const FCase& Case : {FCase{1.0f, 20.0f}, FCase{2.5f, 15.0f}, FCase{0.33f, 10.0f}})
	{
		const FVector V0(100.0, 50.0, 400.0);
		FPredictProjectilePathParams Params(0.0f, FVector(0.0, 0.0, 1000.0), V0, Case.MaxSimTime);
		Params.SimFrequency = Case.Frequency;
		Params.OverrideGravityZ = -500.0f;
		FPredictProjectilePathResult Result;
		EXPECT_FALSE(UGameplayStatics::PredictProjectilePath(W.World, Params, Result));
		// The small subtraction keeps float error in the product from pushing a whole number of
		// steps up to the next one. The added 1 is the starting point.
		const int32 Expected = static_cast<int32>(std::ceil(Case.MaxSimTime * Case.Frequency - 1e-4)) + 1;
		ASSERT_EQ(Result.PathData.Num(), Expected) << Case.MaxSimTime;
		for (int32 Index = 0; Index < Result.PathData.Num(); ++Index)
		{
			const FPredictProjectilePathPointData& Point = Result.PathData[Index];
			// The last point is held at the time limit: in the third case index 4 would be 0.4 s
			// but must be 0.33 s.
			const double Time = std::min<double>(Index / static_cast<double>(Case.Frequency), Case.MaxSimTime);
			EXPECT_NEAR(Point.Time, Time, 1e-5);
			// Half of the overridden gravity, -500, gives the -250 in the square term.
			const FVector Exact = FVector(0.0, 0.0, 1000.0) + V0 * Time + FVector(0.0, 0.0, -250.0 * Time * Time);
			EXPECT_TRUE(Point.Location.Equals(Exact, 1e-6)) << Index;
		}
		EXPECT_EQ(Result.LastTraceDestination.Location, Result.PathData.Last().Location);
		EXPECT_FALSE(Result.HitResult.bBlockingHit);
	}

	// Nothing to simulate: only the start, and no hang.
	for (const FVector2D Bad : {FVector2D(0.0, 20.0), FVector2D(1.0, 0.0), FVector2D(-1.0, -5.0)})
	{
		// Bad.X is the time limit and Bad.Y the frequency: no time, no steps per second, and both
		// negative, whose product would be a positive 5.
		FPredictProjectilePathParams Params(0.0f, FVector(1.0, 2.0, 3.0), FVector(100.0, 0.0, 0.0), static_cast<float>(Bad.X));
		Params.SimFrequency = static_cast<float>(Bad.Y);
		FPredictProjectilePathResult Result;
		EXPECT_FALSE(UGameplayStatics::PredictProjectilePath(W.World, Params, Result));
		ASSERT_EQ(Result.PathData.Num(), 1);
		EXPECT_EQ(Result.PathData[0].Location, FVector(1.0, 2.0, 3.0));
	}
}

TEST(PhysicsComponents, BoundingBoxesOfShapesAndMeshes)
{
	FPhysicsWorld W;
	APhysicsTestBall* Ball = W.Ball(FVector(10.0, 20.0, 30.0), false);
	EXPECT_TRUE(Ball->GetComponentsBoundingBox().Equals(FBox(FVector(5.0, 15.0, 25.0), FVector(15.0, 25.0, 35.0)), 1e-6));

	APhysicsTestBox* Box = W.Spawn<APhysicsTestBox>(FVector(100.0, 0.0, 0.0));
	Box->Box->SetBoxExtent(FVector(10.0, 20.0, 30.0));
	EXPECT_TRUE(Box->GetComponentsBoundingBox().Equals(FBox(FVector(90.0, -20.0, -30.0), FVector(110.0, 20.0, 30.0)), 1e-6));
	Box->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	// A quarter turn swaps the half sizes of X and Y, so 10 by 20 becomes 20 by 10 around the same
	// centre.
	EXPECT_TRUE(Box->GetComponentsBoundingBox().Equals(FBox(FVector(80.0, -10.0, -30.0), FVector(120.0, 10.0, 30.0)), 1e-6));

	Box->SetActorEnableCollision(false);
	// Components without collision are left out, which leaves an invalid box; passing true takes
	// them in again.
	EXPECT_FALSE(Box->GetComponentsBoundingBox().IsValid);
	EXPECT_TRUE(Box->GetComponentsBoundingBox(true).IsValid);

	// The engine cube is 100 units across; scale applies to its collision.
	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
	ASSERT_NE(Cube, nullptr);
	APhysicsTestMesh* Mesh = W.Spawn<APhysicsTestMesh>(FVector(0.0, 500.0, 0.0));
	EXPECT_TRUE(Mesh->Mesh->SetStaticMesh(Cube));
	// Setting the mesh it already has changes nothing and reports false.
	EXPECT_FALSE(Mesh->Mesh->SetStaticMesh(Cube));
	Mesh->SetActorScale3D(FVector(2.0));
	// 100 units scaled by 2 is 200, so the box reaches 100 each way from (0, 500, 0). The trace
	// below then meets the top at z = 100.
	EXPECT_TRUE(Mesh->GetComponentsBoundingBox().Equals(FBox(FVector(-100.0, 400.0, -100.0), FVector(100.0, 600.0, 100.0)), 1e-6));
	FHitResult Hit;
	ASSERT_TRUE(W.World->LineTraceSingleByChannel(Hit, FVector(0.0, 500.0, 500.0), FVector(0.0, 500.0, -500.0), ECC_Visibility));
	EXPECT_EQ(Hit.GetActor(), Mesh);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, 1e-3);
}

TEST(PhysicsComponents, BadInputIsHarmless)
{
	FPhysicsWorld W;
	// A static mesh component without a mesh has no body.
	APhysicsTestMesh* Empty = W.Spawn<APhysicsTestMesh>(FVector(0.0, 0.0, 100.0));
	Empty->Mesh->SetSimulatePhysics(true);
	Empty->Mesh->SetPhysicsLinearVelocity(FVector(100.0, 0.0, 0.0));
	// Asking for simulation is not enough: with no body the component does not simulate, keeps no
	// motion and does not fall.
	EXPECT_FALSE(Empty->Mesh->IsSimulatingPhysics());
	W.Frames(5);
	EXPECT_EQ(Empty->GetActorLocation(), FVector(0.0, 0.0, 100.0));
	EXPECT_FALSE(Empty->GetComponentsBoundingBox().IsValid);

	// A non-positive mass override falls back to the mass from volume.
	APhysicsTestBall* Ball = W.Ball(FVector(0.0, 0.0, 300.0));
	Ball->Sphere->SetMassOverrideInKg(NAME_None, -2.0f);
	EXPECT_GT(Ball->Sphere->GetMass(), 0.0f);
	Ball->Sphere->SetMassOverrideInKg(NAME_None, 0.7f);
	EXPECT_FLOAT_EQ(Ball->Sphere->GetMass(), 0.7f);
	W.Frames(5);
	// The ball still falls, so changing the mass has not taken it out of the simulation.
	EXPECT_LT(Ball->GetActorLocation().Z, 300.0);

	// An unknown profile changes nothing; a query-only body will not simulate.
	Ball->Sphere->SetCollisionProfileName(FName(TEXT("NoSuchProfile")));
	// The object type survives the failed lookup instead of being reset.
	EXPECT_EQ(Ball->Sphere->GetCollisionObjectType(), ECC_PhysicsBody);
	APhysicsTestBall* Ghost = W.Ball(FVector(500.0, 0.0, 100.0), false);
	// The profile comes first, so the request to simulate meets a body that can only be queried
	// and is refused.
	Ghost->Sphere->SetCollisionProfileName(FName(TEXT("OverlapAll")));
	Ghost->Sphere->SetSimulatePhysics(true);
	EXPECT_FALSE(Ghost->Sphere->IsSimulatingPhysics());
}

namespace
{
// Builds, runs and tears down a complete scene, returning only copied positions, since the actors
// go with the world. They come in spawn order, so equal indexes in two runs mean the same ball.
std::vector<FVector> RunMatchLikeScene()
{
	FPhysicsWorld W;
	W.Floor();
	std::vector<APhysicsTestBall*> Balls;
	for (int32 Index = 0; Index < 10; ++Index)
	{
		// Everything follows from the index, with no random numbers or clock. Ball 5, for example,
		// starts at (0, 16, 35) with velocity (40, -25, 0).
		APhysicsTestBall* Ball = W.Ball(FVector(Index * 12.0 - 60.0, (Index % 3) * 8.0, 5.0 + Index * 6.0));
		Ball->Sphere->SetPhysicsLinearVelocity(FVector(40.0 * (Index % 4), -25.0 * (Index % 2), 0.0));
		Balls.push_back(Ball);
	}
	for (int32 Frame = 0; Frame < 180; ++Frame)
	{
		// Every fourth frame is twice as long, so frames with different numbers of sub-steps are
		// mixed: 45 long and 135 short ones, 3.75 s in all.
		W.World->Tick(Frame % 4 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
	}
	std::vector<FVector> Positions;
	for (APhysicsTestBall* Ball : Balls)
	{
		Positions.push_back(Ball->GetActorLocation());
	}
	return Positions;
}
} // namespace

TEST(PhysicsComponents, RepeatedRunsGiveBitIdenticalPositions)
{
	// The first world is destroyed before the second is created, so state left over between worlds
	// would show as a difference.
	const std::vector<FVector> First = RunMatchLikeScene();
	const std::vector<FVector> Second = RunMatchLikeScene();
	// Must stop the test on a mismatch, as the comparison below reads the first size from both
	// buffers.
	ASSERT_EQ(First.size(), Second.size());
	// Compares raw bytes, which is stricter than ==: even 0.0 against -0.0 or a change in the last
	// bit fails.
	EXPECT_EQ(std::memcmp(First.data(), Second.data(), First.size() * sizeof(FVector)), 0);
}
