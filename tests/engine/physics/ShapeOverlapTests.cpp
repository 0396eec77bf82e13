// Overlap of boxes and capsules in the rigid-body scene: hand-made cases at the edges of each shape pair, and random
// poses checked against Bullet's own distance where the answer is not within rounding of touching.
#include "physics/PhysicsScene.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using namespace UE::Physics::Private;

namespace
{
struct FPose
{
	FShapeDesc Shape;
	FVector Location = FVector::ZeroVector;
	FQuat Rotation = FQuat::Identity;
};

FBodyDesc Trigger(const FPose& Pose)
{
	FBodyDesc Desc;
	Desc.Type = EBodyType::Static;
	Desc.Shape = Pose.Shape;
	Desc.Location = Pose.Location;
	Desc.Rotation = Pose.Rotation;
	Desc.Filter.bPhysics = false;
	Desc.Filter.bGenerateOverlaps = true;
	Desc.Filter.SetAllResponses(ResponseOverlap);
	return Desc;
}

// One scene whose two triggers are reshaped and placed for each case.
class FOverlapProbe
{
public:
	FOverlapProbe() : A(Scene.CreateBody(Trigger({FShapeDesc::Box(FVector(1.0))}))), B(Scene.CreateBody(Trigger({FShapeDesc::Box(FVector(1.0)), FVector(100.0)}))) {}

	bool Overlap(const FPose& PoseA, const FPose& PoseB)
	{
		Place(*A, PoseA);
		Place(*B, PoseB);
		FOverlapChanges Changes;
		Scene.UpdateOverlapsOf(A, Changes);
		return !Scene.GetOverlapsOf(A).empty();
	}

private:
	FPhysicsScene Scene;
	FBody* A;
	FBody* B;

	static void Place(FBody& Body, const FPose& Pose)
	{
		SetShape(Body, Pose.Shape);
		SetTransform(Body, Pose.Location, Pose.Rotation);
	}
};

const double Root2 = std::sqrt(2.0);
const FQuat Quarter45X(FVector(1.0, 0.0, 0.0), UE_DOUBLE_PI / 4.0);
const FQuat Quarter45Y(FVector(0.0, 1.0, 0.0), UE_DOUBLE_PI / 4.0);
const FQuat Quarter45Z(FVector(0.0, 0.0, 1.0), UE_DOUBLE_PI / 4.0);
const FQuat LyingAlongX(FVector(0.0, 1.0, 0.0), UE_DOUBLE_PI / 2.0);
const FQuat LyingAlongY(FVector(1.0, 0.0, 0.0), UE_DOUBLE_PI / 2.0);
// A capsule lying along (1, -1, 0).
const FQuat LyingDiagonal = Quarter45Z * LyingAlongY;

// The pose seen from a turned frame, so that no world axis happens to separate what only a shape's own axes should.
FPose Askew(FPose Pose)
{
	const FQuat Turn(FVector(1.0, 2.0, 3.0).GetSafeNormal(), 0.6);
	Pose.Location = Turn.RotateVector(Pose.Location);
	Pose.Rotation = Turn * Pose.Rotation;
	return Pose;
}

std::unique_ptr<btConvexShape> BulletShape(const FShapeDesc& Shape)
{
	if (Shape.Type == EShapeType::Box)
	{
		auto Box = std::make_unique<btBoxShape>(btVector3(Shape.HalfExtent.X, Shape.HalfExtent.Y, Shape.HalfExtent.Z));
		// Bullet rounds a box's edges by its margin; the oracle needs the sharp box.
		Box->setMargin(0);
		return Box;
	}
	if (Shape.Type == EShapeType::Capsule)
	{
		return std::make_unique<btCapsuleShapeZ>(Shape.Radius, 2.0 * (Shape.HalfHeight - Shape.Radius));
	}
	return std::make_unique<btSphereShape>(Shape.Radius);
}

btTransform BulletTransform(const FPose& Pose)
{
	return btTransform(btQuaternion(Pose.Rotation.X, Pose.Rotation.Y, Pose.Rotation.Z, Pose.Rotation.W), btVector3(Pose.Location.X, Pose.Location.Y, Pose.Location.Z));
}

// Bullet's distance between the shapes, negative when they overlap. Its distance works on the shapes without their
// margins (a sphere is its centre, a capsule its segment), which come off afterwards; cores that meet overlap.
bool BulletSignedDistance(const FPose& A, const FPose& B, double& OutDistance)
{
	const std::unique_ptr<btConvexShape> ShapeA = BulletShape(A.Shape);
	const std::unique_ptr<btConvexShape> ShapeB = BulletShape(B.Shape);
	btGjkEpaSolver2::sResults Results;
	if (btGjkEpaSolver2::Distance(ShapeA.get(), BulletTransform(A), ShapeB.get(), BulletTransform(B), btVector3(1, 0, 0), Results))
	{
		OutDistance = double(Results.distance) - double(ShapeA->getMargin()) - double(ShapeB->getMargin());
		return true;
	}
	if (btGjkEpaSolver2::Penetration(ShapeA.get(), BulletTransform(A), ShapeB.get(), BulletTransform(B), btVector3(1, 0, 0), Results, true))
	{
		OutDistance = double(Results.distance);
		return OutDistance < 0.0;
	}
	return false;
}
} // namespace

TEST(ShapeOverlap, EdgesOfEachShapePair)
{
	const FShapeDesc Cube = FShapeDesc::Box(FVector(50.0));
	const FShapeDesc Unit = FShapeDesc::Box(FVector(1.0));
	const FShapeDesc Post = FShapeDesc::Capsule(10.0, 40.0);
	const FShapeDesc Pill = FShapeDesc::Capsule(5.0, 30.0);
	const FShapeDesc Needle = FShapeDesc::Capsule(1.0, 400.0);
	struct FCase
	{
		const char* Name;
		FPose A;
		FPose B;
		bool bOverlap;
	};
	const FCase Cases[] = {
		{"boxes a face apart", {Cube}, {Cube, FVector(101.0, 0.0, 0.0)}, false},
		{"boxes a face into each other", {Cube}, {Cube, FVector(99.0, 0.0, 0.0)}, true},
		{"boxes face to face only touch", {Cube}, {Cube, FVector(0.0, 100.0, 0.0)}, false},
		{"turned box reaches in with its edge", {Cube}, {Cube, FVector(50.0 + 50.0 * Root2 - 1.0, 0.0, 0.0), Quarter45Z}, true},
		{"turned box stops short with its edge", {Cube}, {Cube, FVector(50.0 + 50.0 * Root2 + 1.0, 0.0, 0.0), Quarter45Z}, false},
		// Crossed edges: only the axis across both edges separates these (touching at 2 * sqrt(2)).
		{"crossed edges apart", Askew({Unit, FVector::ZeroVector, Quarter45X}), Askew({Unit, FVector(0.0, 0.0, 2.9), Quarter45Y}), false},
		{"crossed edges meet", Askew({Unit, FVector::ZeroVector, Quarter45X}), Askew({Unit, FVector(0.0, 0.0, 2.75), Quarter45Y}), true},
		{"big box through a thin slab", {FShapeDesc::Box(FVector(1100.0, 400.0, 600.0)), FVector(150.0, 0.0, 500.0)}, {FShapeDesc::Box(FVector(1400.0, 500.0, 10.0)), FVector(0.0, 0.0, -10.0)}, true},
		{"capsule standing above a box", {Cube}, {Post, FVector(0.0, 0.0, 90.5)}, false},
		{"capsule standing in a box", {Cube}, {Post, FVector(0.0, 0.0, 89.5)}, true},
		// The closest point of the box is its vertical edge at (50, 50), against the middle of the capsule.
		{"capsule across a box edge apart", {Cube}, {Post, FVector(50.0 + 11.0 / Root2, 50.0 + 11.0 / Root2, 0.0), LyingDiagonal}, false},
		{"capsule across a box edge meets it", {Cube}, {Post, FVector(50.0 + 9.0 / Root2, 50.0 + 9.0 / Root2, 0.0), LyingDiagonal}, true},
		{"capsule through a box, ends far outside", {Needle, FVector(0.0, 0.0, 0.0), LyingAlongX}, {Cube}, true},
		{"capsule past a box, ends far outside", {Needle, FVector(0.0, 52.0, 0.0), LyingAlongX}, {Cube}, false},
		{"capsules crossed apart", {Pill, FVector::ZeroVector, LyingAlongX}, {Pill, FVector(0.0, 0.0, 11.0), LyingAlongY}, false},
		{"capsules crossed meet", {Pill, FVector::ZeroVector, LyingAlongX}, {Pill, FVector(0.0, 0.0, 9.0), LyingAlongY}, true},
		{"capsules side by side apart", {Pill}, {Pill, FVector(10.5, 0.0, 5.0)}, false},
		{"capsules side by side meet", {Pill}, {Pill, FVector(9.5, 0.0, 5.0)}, true},
		{"capsules end to end apart", {Pill}, {Pill, FVector(0.0, 0.0, 61.0)}, false},
		{"capsules end to end meet", {Pill}, {Pill, FVector(0.0, 0.0, 59.0)}, true},
		{"capsule as short as it is wide, on a box corner", {FShapeDesc::Capsule(5.0, 5.0), FVector(52.5, 52.5, 52.5)}, {Cube}, true},
	};
	FOverlapProbe Probe;
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Probe.Overlap(Case.A, Case.B), Case.bOverlap) << Case.Name;
		EXPECT_EQ(Probe.Overlap(Case.B, Case.A), Case.bOverlap) << Case.Name << " (swapped)";
	}
}

TEST(ShapeOverlap, AgreesWithBulletAwayFromTouching)
{
	// Closer to touching than this, either answer is rounding.
	constexpr double Tolerance = 1e-3;
	std::mt19937 Random(20240611);
	std::uniform_real_distribution<double> Size(2.0, 60.0);
	std::uniform_real_distribution<double> Place(-90.0, 90.0);
	std::normal_distribution<double> Turn(0.0, 1.0);
	const auto RandomPose = [&](EShapeType Type) {
		FPose Pose;
		const double Radius = Size(Random);
		Pose.Shape = Type == EShapeType::Box ? FShapeDesc::Box(FVector(Size(Random), Size(Random), Size(Random)))
			: Type == EShapeType::Capsule	 ? FShapeDesc::Capsule(Radius, Radius + Size(Random))
											 : FShapeDesc::Sphere(Radius);
		Pose.Location = FVector(Place(Random), Place(Random), Place(Random));
		Pose.Rotation = FQuat(Turn(Random), Turn(Random), Turn(Random), Turn(Random)).GetNormalized();
		return Pose;
	};
	const EShapeType Types[] = {EShapeType::Box, EShapeType::Capsule, EShapeType::Sphere};
	FOverlapProbe Probe;
	for (const EShapeType TypeA : Types)
	{
		for (const EShapeType TypeB : Types)
		{
			int32 Overlapping = 0;
			int32 Apart = 0;
			for (int32 Index = 0; Index < 400; ++Index)
			{
				const FPose A = RandomPose(TypeA);
				const FPose B = RandomPose(TypeB);
				double Distance = 0.0;
				if (!BulletSignedDistance(A, B, Distance) || std::abs(Distance) < Tolerance)
				{
					continue;
				}
				const bool bExpected = Distance < 0.0;
				(bExpected ? Overlapping : Apart) += 1;
				EXPECT_EQ(Probe.Overlap(A, B), bExpected) << int(TypeA) << " against " << int(TypeB) << ", case " << Index << ", distance " << Distance;
			}
			// Both answers must have come up often enough for the agreement to mean something.
			EXPECT_GT(Overlapping, 50) << int(TypeA) << " against " << int(TypeB);
			EXPECT_GT(Apart, 50) << int(TypeA) << " against " << int(TypeB);
		}
	}
}
