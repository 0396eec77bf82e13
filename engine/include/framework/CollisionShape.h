// FCollisionShape: a simple shape: what a sweep moves, and what a primitive collides as.
#pragma once

#include "CoreMinimal.h"

namespace ECollisionShape
{
enum Type
{
	Line,
	Box,
	Sphere,
	Capsule,
};
}

// Sizes are doubles, as the rest of the stand-in's math, so that a component's scaled shape reaches its body as it
// was computed.
struct FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	FVector HalfExtent = FVector::ZeroVector;
	double Radius = 0.0;
	double HalfHeight = 0.0;

	static FCollisionShape MakeSphere(double SphereRadius)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Sphere;
		Shape.Radius = SphereRadius;
		return Shape;
	}
	static FCollisionShape MakeBox(const FVector& BoxHalfExtent)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Box;
		Shape.HalfExtent = BoxHalfExtent;
		return Shape;
	}
	static FCollisionShape MakeCapsule(double CapsuleRadius, double CapsuleHalfHeight)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Capsule;
		Shape.Radius = CapsuleRadius;
		Shape.HalfHeight = CapsuleHalfHeight;
		return Shape;
	}
	bool IsLine() const { return ShapeType == ECollisionShape::Line || (ShapeType == ECollisionShape::Sphere && Radius <= 0.0); }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsNearlyZero() const { return IsLine(); }
	float GetSphereRadius() const { return static_cast<float>(Radius); }
};
