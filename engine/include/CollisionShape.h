// FCollisionShape: the shape a sweep moves: a line (no extent) or a sphere.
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

struct FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	FVector HalfExtent = FVector::ZeroVector;
	float Radius = 0.0f;
	float HalfHeight = 0.0f;

	static FCollisionShape MakeSphere(float SphereRadius)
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
	static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Capsule;
		Shape.Radius = CapsuleRadius;
		Shape.HalfHeight = CapsuleHalfHeight;
		return Shape;
	}
	bool IsLine() const { return ShapeType == ECollisionShape::Line || (ShapeType == ECollisionShape::Sphere && Radius <= 0.0f); }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsNearlyZero() const { return IsLine(); }
	float GetSphereRadius() const { return Radius; }
};
