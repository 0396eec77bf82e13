// The rigid-body scene below the component layer: stepping, damping, sleeping, contacts, overlaps and traces.
#include "physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace UE::Physics::Private;

namespace
{
FBodyDesc Floor()
{
	FBodyDesc Desc;
	Desc.Type = EBodyType::Static;
	Desc.Shape = FShapeDesc::Box(FVector(5000.0, 5000.0, 10.0));
	Desc.Location = FVector(0.0, 0.0, -10.0);
	return Desc;
}

FBodyDesc Ball(const FVector& Location, double Radius = 5.0)
{
	FBodyDesc Desc;
	Desc.Type = EBodyType::Dynamic;
	Desc.Shape = FShapeDesc::Sphere(Radius);
	Desc.Location = Location;
	Desc.Mass = 0.7;
	return Desc;
}

FBodyPredicate Everything() { return [](const FBody&) { return true; }; }
} // namespace

TEST(PhysicsScene, SubstepsSplitTheLimitedDeltaEvenly)
{
	struct FCase
	{
		double Delta;
		int32 Count;
		double Substep;
	};
	const FCase Cases[] = {
		{1.0 / 60.0, 1, 1.0 / 60.0},
		{1.0 / 120.0, 1, 1.0 / 120.0},
		{0.02, 2, 0.01},
		{1.0 / 30.0, 2, 1.0 / 60.0},
		{0.5, 2, 1.0 / 60.0}, // limited by MaxPhysicsDeltaTime
		{0.0, 0, 0.0},
		{-1.0, 0, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		double Substep = -1.0;
		EXPECT_EQ(FPhysicsScene::ComputeSubsteps(FStepSettings(), Case.Delta, Substep), Case.Count) << Case.Delta;
		EXPECT_NEAR(Substep, Case.Substep, 1e-12) << Case.Delta;
	}
	FStepSettings Wide;
	Wide.MaxPhysicsDeltaTime = 1.0;
	double Substep = 0.0;
	EXPECT_EQ(FPhysicsScene::ComputeSubsteps(Wide, 0.05, Substep), 3);
	EXPECT_NEAR(Substep, 0.05 / 3.0, 1e-12);
	// A float 1/30 s is a rounding error above two sub-steps and takes no third.
	EXPECT_EQ(FPhysicsScene::ComputeSubsteps(Wide, double(1.0f / 30.0f), Substep), 2);
	// More than MaxSubsteps can carry is dropped rather than stretching the sub-steps.
	EXPECT_EQ(FPhysicsScene::ComputeSubsteps(Wide, 0.5, Substep), 6);
	EXPECT_NEAR(Substep, 1.0 / 60.0, 1e-12);
}

TEST(PhysicsScene, DampingFollowsTheEngineFormulaPerSubstep)
{
	FPhysicsScene Scene;
	FBodyDesc Desc = Ball(FVector::ZeroVector);
	Desc.bEnableGravity = false;
	Desc.LinearDamping = 0.8;
	Desc.AngularDamping = 2.0;
	FBody* Body = Scene.CreateBody(Desc);
	const FVector V0(300.0, -120.0, 40.0);
	const FVector W0(0.0, 4.0, 1.0);
	SetLinearVelocity(*Body, V0);
	SetAngularVelocity(*Body, W0);

	// 30 frames of 1/30 s: 60 sub-steps of 1/60 s.
	const double H = 1.0 / 60.0;
	const double KL = 1.0 - 0.8 * H;
	const double KA = 1.0 - 2.0 * H;
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Scene.Step(1.0 / 30.0);
	}
	const int32 N = 60;
	EXPECT_TRUE(GetLinearVelocity(*Body).Equals(V0 * std::pow(KL, N), 1e-6));
	EXPECT_TRUE(GetAngularVelocity(*Body).Equals(W0 * std::pow(KA, N), 1e-6));
	// Drag comes before the position update: x_n = h * v0 * sum_{i=1..n} k^i.
	const double Travel = H * KL * (1.0 - std::pow(KL, N)) / (1.0 - KL);
	EXPECT_TRUE(GetLocation(*Body).Equals(V0 * Travel, 1e-6)) << GetLocation(*Body).X << " vs " << V0.X * Travel;

	// A damping of at least 1/dt stops the body in one sub-step.
	SetDamping(*Body, 1000.0, 1000.0);
	SetLinearVelocity(*Body, V0);
	Scene.Step(1.0 / 60.0);
	EXPECT_TRUE(GetLinearVelocity(*Body).IsZero());
}

TEST(PhysicsScene, RollingBallComesToRestAndSleeps)
{
	FPhysicsScene Scene;
	FBodyDesc FloorDesc = Floor();
	FloorDesc.RollingResistance = 0.05;
	Scene.CreateBody(FloorDesc);
	FBodyDesc BallDesc = Ball(FVector(0.0, 0.0, 30.0));
	BallDesc.RollingResistance = 0.05;
	FBody* Body = Scene.CreateBody(BallDesc);
	SetLinearVelocity(*Body, FVector(250.0, 60.0, 0.0));

	int32 Frame = 0;
	for (; Frame < 60 * 60 && IsAwake(*Body); ++Frame)
	{
		Scene.Step(1.0 / 60.0);
	}
	ASSERT_FALSE(IsAwake(*Body)) << "still moving after a minute";
	const FVector V = GetLinearVelocity(*Body);
	const FVector W = GetAngularVelocity(*Body);
	for (double Component : {V.X, V.Y, V.Z, W.X, W.Y, W.Z})
	{
		EXPECT_LE(std::abs(Component), 1e-4);
	}
	EXPECT_NEAR(GetLocation(*Body).Z, 5.0, 0.1);
	EXPECT_GT(GetLocation(*Body).X, 50.0);
	// At rest it stays put, and reports no contacts while asleep.
	const FVector Rest = GetLocation(*Body);
	Scene.Step(1.0 / 60.0);
	EXPECT_EQ(GetLocation(*Body), Rest);
	EXPECT_TRUE(Scene.GetContactReports().empty());

	// A velocity wakes it; so does a ball landing on it.
	SetLinearVelocity(*Body, FVector(0.0, 10.0, 0.0));
	EXPECT_TRUE(IsAwake(*Body));
	for (int32 Step = 0; Step < 600 && IsAwake(*Body); ++Step)
	{
		Scene.Step(1.0 / 60.0);
	}
	ASSERT_FALSE(IsAwake(*Body));
	FBody* Dropped = Scene.CreateBody(Ball(GetLocation(*Body) + FVector(1.0, 0.0, 30.0)));
	bool bWoke = false;
	for (int32 Step = 0; Step < 60 && !bWoke; ++Step)
	{
		Scene.Step(1.0 / 60.0);
		bWoke = IsAwake(*Body);
	}
	EXPECT_TRUE(bWoke);
	EXPECT_TRUE(IsAwake(*Dropped) || GetLocation(*Dropped).Z < 20.0);
}

TEST(PhysicsScene, ContactReportsMergeSubstepsAndFaceBothWays)
{
	FPhysicsScene Scene;
	FBody* Ground = Scene.CreateBody(Floor());
	FBody* Body = Scene.CreateBody(Ball(FVector(0.0, 0.0, 5.5)));
	SetLinearVelocity(*Body, FVector(0.0, 0.0, -100.0));
	Scene.Step(1.0 / 30.0);
	ASSERT_EQ(Scene.GetContactReports().size(), 1u);
	const FContactReport& Report = Scene.GetContactReports()[0];
	// The floor was created first, so it is A; the normal points from the ball to the floor.
	EXPECT_EQ(Report.BodyA, Ground);
	EXPECT_EQ(Report.BodyB, Body);
	EXPECT_TRUE(Report.Normal.Equals(FVector(0.0, 0.0, -1.0), 1e-3));
	EXPECT_NEAR(Report.Point.Z, 0.0, 1.0);
	// Momentum: the impulse over both sub-steps took out the fall, gave the bounce and held gravity for the frame.
	const double Expected = 0.7 * (GetLinearVelocity(*Body).Z + 100.0) + 0.7 * 980.0 / 30.0;
	EXPECT_NEAR(Report.NormalImpulse, Expected, Expected * 0.01);
	EXPECT_GT(GetLinearVelocity(*Body).Z, 0.0);

	// Once the ball has settled and sleeps, the pair reports nothing more.
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Scene.Step(1.0 / 30.0);
	}
	EXPECT_FALSE(IsAwake(*Body));
	EXPECT_TRUE(Scene.GetContactReports().empty());
}

TEST(PhysicsScene, OverlapsBeginAndEndFrameToFrame)
{
	FPhysicsScene Scene;
	FBodyDesc TriggerDesc;
	TriggerDesc.Type = EBodyType::Static;
	TriggerDesc.Shape = FShapeDesc::Box(FVector(50.0));
	TriggerDesc.Location = FVector(0.0, 0.0, 100.0);
	TriggerDesc.Filter.bPhysics = false;
	TriggerDesc.Filter.bGenerateOverlaps = true;
	TriggerDesc.Filter.SetAllResponses(ResponseOverlap);
	FBody* Trigger = Scene.CreateBody(TriggerDesc);

	FBodyDesc BallDesc = Ball(FVector(0.0, 0.0, 100.0));
	BallDesc.bEnableGravity = false;
	BallDesc.Filter.bGenerateOverlaps = true;
	FBody* Body = Scene.CreateBody(BallDesc);

	FOverlapChanges Changes;
	Scene.UpdateOverlaps(Changes);
	ASSERT_EQ(Changes.Begun.size(), 1u);
	EXPECT_EQ(Changes.Begun[0].BodyA, Trigger);
	EXPECT_EQ(Changes.Begun[0].BodyB, Body);
	EXPECT_EQ(Scene.GetOverlapsOf(Body), std::vector<FBody*>{Trigger});

	// The trigger does not block: the ball passes through, and the overlap ends exactly once.
	SetLinearVelocity(*Body, FVector(300.0, 0.0, 0.0));
	int32 Ended = 0;
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Scene.Step(1.0 / 60.0);
		FOverlapChanges Frame_;
		Scene.UpdateOverlaps(Frame_);
		EXPECT_TRUE(Frame_.Begun.empty());
		Ended += static_cast<int32>(Frame_.Ended.size());
	}
	EXPECT_EQ(Ended, 1);
	EXPECT_GT(GetLocation(*Body).X, 100.0);

	// A teleport back in is seen by the per-body update; a body that stops generating overlaps ends them.
	SetTransform(*Body, FVector(10.0, 0.0, 100.0), FQuat::Identity);
	FOverlapChanges Moved;
	Scene.UpdateOverlapsOf(Body, Moved);
	EXPECT_EQ(Moved.Begun.size(), 1u);
	FCollisionFilter Quiet = GetFilter(*Body);
	Quiet.bGenerateOverlaps = false;
	SetFilter(*Body, Quiet);
	FOverlapChanges Off;
	Scene.UpdateOverlapsOf(Body, Off);
	EXPECT_EQ(Off.Ended.size(), 1u);
}

TEST(PhysicsScene, OverlapsFollowBodiesChangedInPlace)
{
	struct FCase
	{
		const char* Name;
		double Radius;
		bool bGenerateOverlaps;
		std::function<void(FBody&)> Change;
		bool bBegins;
	};
	const FCase Cases[] = {
		{"grows into the trigger", 5.0, true, [](FBody& Ball) { SetShape(Ball, FShapeDesc::Sphere(20.0)); }, true},
		{"shrinks out of it", 20.0, true, [](FBody& Ball) { SetShape(Ball, FShapeDesc::Sphere(5.0)); }, false},
		{"starts generating overlaps", 20.0, false, [](FBody& Ball) {
			 FCollisionFilter Filter = GetFilter(Ball);
			 Filter.bGenerateOverlaps = true;
			 SetFilter(Ball, Filter);
		 },
			true},
		{"starts ignoring the trigger", 20.0, true, [](FBody& Ball) {
			 FCollisionFilter Filter = GetFilter(Ball);
			 Filter.Responses[0] = ResponseIgnore;
			 SetFilter(Ball, Filter);
		 },
			false},
		{"teleported in", 5.0, true, [](FBody& Ball) { SetTransform(Ball, FVector(40.0, 0.0, 0.0), FQuat::Identity); }, true},
	};
	for (const FCase& Case : Cases)
	{
		FPhysicsScene Scene;
		FBodyDesc TriggerDesc;
		TriggerDesc.Shape = FShapeDesc::Box(FVector(50.0));
		TriggerDesc.Filter.bPhysics = false;
		TriggerDesc.Filter.bGenerateOverlaps = true;
		TriggerDesc.Filter.SetAllResponses(ResponseOverlap);
		FBody* Trigger = Scene.CreateBody(TriggerDesc);
		// 10 cm off the trigger's face: a radius of 20 reaches in, one of 5 does not.
		FBodyDesc BallDesc = Ball(FVector(60.0, 0.0, 0.0), Case.Radius);
		BallDesc.bEnableGravity = false;
		BallDesc.Filter.bGenerateOverlaps = Case.bGenerateOverlaps;
		FBody* Body = Scene.CreateBody(BallDesc);
		FOverlapChanges First;
		Scene.UpdateOverlaps(First);
		ASSERT_EQ(First.Begun.size(), Case.bBegins ? 0u : 1u) << Case.Name;

		// The ball falls asleep; frames where nothing moves keep the overlaps as they are.
		for (int32 Frame = 0; Frame < 10; ++Frame)
		{
			Scene.Step(1.0 / 60.0);
			FOverlapChanges Quiet;
			Scene.UpdateOverlaps(Quiet);
			EXPECT_TRUE(Quiet.IsEmpty()) << Case.Name << ", frame " << Frame;
		}
		ASSERT_FALSE(IsAwake(*Body)) << Case.Name;
		EXPECT_EQ(Scene.GetOverlapsOf(Trigger).size(), Case.bBegins ? 0u : 1u) << Case.Name;

		Case.Change(*Body);
		FOverlapChanges Changed;
		Scene.UpdateOverlaps(Changed);
		EXPECT_EQ(Changed.Begun.size(), Case.bBegins ? 1u : 0u) << Case.Name;
		EXPECT_EQ(Changed.Ended.size(), Case.bBegins ? 0u : 1u) << Case.Name;
		EXPECT_EQ(Scene.GetOverlapsOf(Trigger).size(), Case.bBegins ? 1u : 0u) << Case.Name;
	}
}

TEST(PhysicsScene, TracesFindTheClosestAcceptedBody)
{
	FPhysicsScene Scene;
	FBody* Ground = Scene.CreateBody(Floor());
	FBodyDesc Near = Ball(FVector(100.0, 0.0, 50.0), 10.0);
	Near.Type = EBodyType::Static;
	FBody* NearBall = Scene.CreateBody(Near);
	FBodyDesc Far = Near;
	Far.Location = FVector(200.0, 0.0, 50.0);
	FBody* FarBall = Scene.CreateBody(Far);

	FQueryHit Hit;
	ASSERT_TRUE(Scene.LineTrace(FVector(0.0, 0.0, 50.0), FVector(300.0, 0.0, 50.0), Everything(), Hit));
	EXPECT_EQ(Hit.Body, NearBall);
	EXPECT_NEAR(Hit.Time, 90.0 / 300.0, 1e-6);
	EXPECT_NEAR(Hit.Distance, 90.0, 1e-4);
	EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(90.0, 0.0, 50.0), 1e-4));
	EXPECT_TRUE(Hit.Normal.Equals(FVector(-1.0, 0.0, 0.0), 1e-4));
	EXPECT_FALSE(Hit.bStartPenetrating);

	// The caller's filter skips the near ball.
	ASSERT_TRUE(Scene.LineTrace(FVector(0.0, 0.0, 50.0), FVector(300.0, 0.0, 50.0), [NearBall](const FBody& B) { return &B != NearBall; }, Hit));
	EXPECT_EQ(Hit.Body, FarBall);

	// Sphere sweep down onto the floor: Location is the sphere centre at impact, ImpactPoint on the floor.
	ASSERT_TRUE(Scene.SphereSweep(FVector(-100.0, 0.0, 100.0), FVector(-100.0, 0.0, -100.0), 5.0, Everything(), Hit));
	EXPECT_EQ(Hit.Body, Ground);
	EXPECT_NEAR(Hit.Location.Z, 5.0, 0.01);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, 0.01);
	EXPECT_NEAR(Hit.Time, 95.0 / 200.0, 1e-4);
	EXPECT_TRUE(Hit.Normal.Equals(FVector::UpVector, 1e-4));

	// A sphere sweep grazing the near ball's side hits it where a line would miss.
	EXPECT_FALSE(Scene.LineTrace(FVector(0.0, 14.0, 50.0), FVector(150.0, 14.0, 50.0), Everything(), Hit));
	ASSERT_TRUE(Scene.SphereSweep(FVector(0.0, 14.0, 50.0), FVector(150.0, 14.0, 50.0), 5.0, Everything(), Hit));
	EXPECT_EQ(Hit.Body, NearBall);
	EXPECT_NEAR(FVector::Dist(Hit.Location, FVector(100.0, 0.0, 50.0)), 15.0, 0.01);

	// Nothing in the way.
	EXPECT_FALSE(Scene.SphereSweep(FVector(0.0, 0.0, 200.0), FVector(300.0, 0.0, 200.0), 5.0, Everything(), Hit));
}

TEST(PhysicsScene, TracesStartingInsideABodyBlockAtTimeZero)
{
	FPhysicsScene Scene;
	Scene.CreateBody(Floor());
	FBodyDesc Inside = Ball(FVector(0.0, 0.0, 50.0), 10.0);
	Inside.Type = EBodyType::Static;
	FBody* Sphere = Scene.CreateBody(Inside);

	const FVector Start(2.0, 0.0, 50.0);
	const FVector End(2.0, 0.0, 300.0);
	FQueryHit Hit;
	ASSERT_TRUE(Scene.LineTrace(Start, End, Everything(), Hit));
	EXPECT_EQ(Hit.Body, Sphere);
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.0);
	EXPECT_EQ(Hit.Location, Start);
	EXPECT_TRUE(Hit.Normal.Equals(FVector::DownVector, 1e-9));

	ASSERT_TRUE(Scene.SphereSweep(Start, End, 3.0, Everything(), Hit));
	EXPECT_EQ(Hit.Body, Sphere);
	EXPECT_TRUE(Hit.bStartPenetrating);

	// Ignoring the body it starts in, the trace goes on as if it were not there.
	EXPECT_FALSE(Scene.LineTrace(Start, End, [Sphere](const FBody& B) { return &B != Sphere; }, Hit));
	// A zero-length sweep only reports the start overlap.
	EXPECT_TRUE(Scene.SphereSweep(Start, Start, 3.0, Everything(), Hit));
	EXPECT_FALSE(Scene.SphereSweep(FVector(0.0, 0.0, 200.0), FVector(0.0, 0.0, 200.0), 3.0, Everything(), Hit));
}

TEST(PhysicsScene, BadInputDoesNotBreakTheScene)
{
	FPhysicsScene Scene;
	FBodyDesc NoShape;
	EXPECT_EQ(Scene.CreateBody(NoShape), nullptr);
	Scene.DestroyBody(nullptr);

	FBodyDesc Massless = Ball(FVector(0.0, 0.0, 100.0));
	Massless.Mass = -3.0;
	Massless.Shape.Radius = -5.0;
	FBody* Body = Scene.CreateBody(Massless);
	ASSERT_NE(Body, nullptr);
	EXPECT_GT(GetMass(*Body), 0.0);
	Scene.Step(1.0 / 60.0);
	EXPECT_LT(GetLinearVelocity(*Body).Z, 0.0);

	FBodyDesc Kinematic = Ball(FVector(100.0, 0.0, 100.0));
	Kinematic.Type = EBodyType::Kinematic;
	FBody* Still = Scene.CreateBody(Kinematic);
	SetLinearVelocity(*Still, FVector(1000.0, 0.0, 0.0));
	Scene.Step(1.0 / 60.0);
	EXPECT_EQ(GetLocation(*Still), FVector(100.0, 0.0, 100.0));
	EXPECT_TRUE(GetLinearVelocity(*Still).IsZero());

	// Switching a dynamic body's shape and type keeps it in the scene and consistent.
	SetShape(*Body, FShapeDesc::Box(FVector(5.0)));
	SetBodyType(*Body, EBodyType::Kinematic);
	SetBodyType(*Body, EBodyType::Dynamic);
	Scene.Step(std::nan(""));
	Scene.Step(1.0 / 60.0);
	Scene.DestroyBody(Body);
	EXPECT_EQ(Scene.GetNumBodies(), 1);
}

namespace
{
std::vector<FVector> RunPile()
{
	FPhysicsScene Scene;
	Scene.CreateBody(Floor());
	std::vector<FBody*> Balls;
	for (int32 Index = 0; Index < 12; ++Index)
	{
		FBody* Body = Scene.CreateBody(Ball(FVector(Index * 7.0 - 40.0, (Index % 3) * 4.0, 20.0 + Index * 9.0)));
		SetLinearVelocity(*Body, FVector(30.0 * (Index % 4), -20.0 * (Index % 2), 0.0));
		Balls.push_back(Body);
	}
	for (int32 Frame = 0; Frame < 240; ++Frame)
	{
		Scene.Step(Frame % 3 == 0 ? 1.0 / 30.0 : 1.0 / 60.0);
	}
	std::vector<FVector> Result;
	for (FBody* Body : Balls)
	{
		Result.push_back(GetLocation(*Body));
	}
	return Result;
}
} // namespace

TEST(PhysicsScene, RepeatedRunsAreBitIdentical)
{
	const std::vector<FVector> First = RunPile();
	const std::vector<FVector> Second = RunPile();
	ASSERT_EQ(First.size(), Second.size());
	EXPECT_EQ(std::memcmp(First.data(), Second.data(), First.size() * sizeof(FVector)), 0);
}
