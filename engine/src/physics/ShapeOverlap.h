// Boolean overlap of two placed collision shapes, exact and in closed form for every pair of sphere, box and capsule.
#pragma once

#include "PhysicsScene.h"

namespace UE::Physics::Private
{
struct FPlacedShape
{
	const FShapeDesc& Shape;
	FVector Location;
	FQuat Rotation;
};

// Penetration depth of a sphere (Radius may be 0 for a point) into a placed shape; negative when apart.
double SphereDepth(const FPlacedShape& Placed, const FVector& Centre, double Radius);

// Whether the interiors meet; shapes that only touch do not overlap.
bool ShapesOverlap(const FPlacedShape& A, const FPlacedShape& B);
} // namespace UE::Physics::Private
