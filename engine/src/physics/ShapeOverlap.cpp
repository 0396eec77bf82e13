#include "ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UE::Physics::Private
{
namespace
{
// Edge pairs closer to parallel than this (squared sine of their angle) give no separating axis of their own: the
// face axes and the other edge pairs already decide them, and a near-zero axis would only add rounding noise.
constexpr double ParallelEdgesSineSquared = 1e-12;

struct FSegment
{
	FVector Start;
	FVector End;
};

FSegment CapsuleSegment(const FPlacedShape& Capsule)
{
	const FVector Half = Capsule.Rotation.RotateVector(FVector(0.0, 0.0, Capsule.Shape.HalfHeight - Capsule.Shape.Radius));
	return {Capsule.Location - Half, Capsule.Location + Half};
}

double Axis(const FVector& V, int32 Index) { return Index == 0 ? V.X : Index == 1 ? V.Y : V.Z; }

double PointBoxDistanceSquared(const FVector& Local, const FVector& HalfExtent)
{
	const double X = std::max(std::abs(Local.X) - HalfExtent.X, 0.0);
	const double Y = std::max(std::abs(Local.Y) - HalfExtent.Y, 0.0);
	const double Z = std::max(std::abs(Local.Z) - HalfExtent.Z, 0.0);
	return X * X + Y * Y + Z * Z;
}

// The squared distance from a point of the segment to the box is convex in the segment parameter and one quadratic
// between the parameters where the segment crosses a face plane, so its minimum is at one of those crossings or at
// the stationary point of one stretch between them.
double SegmentBoxDistanceSquared(const FSegment& Local, const FVector& HalfExtent)
{
	const FVector Delta = Local.End - Local.Start;
	double Breaks[8] = {0.0, 1.0};
	int32 NumBreaks = 2;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const double Direction = Axis(Delta, Index);
		if (Direction == 0.0)
		{
			continue;
		}
		for (const double Bound : {-Axis(HalfExtent, Index), Axis(HalfExtent, Index)})
		{
			const double Crossing = (Bound - Axis(Local.Start, Index)) / Direction;
			if (!(Crossing > 0.0 && Crossing < 1.0))
			{
				continue;
			}
			// Kept in order as they come: at most six.
			int32 Slot = NumBreaks++;
			for (; Breaks[Slot - 1] > Crossing; --Slot)
			{
				Breaks[Slot] = Breaks[Slot - 1];
			}
			Breaks[Slot] = Crossing;
		}
	}
	const auto At = [&](double Parameter) { return PointBoxDistanceSquared(Local.Start + Delta * Parameter, HalfExtent); };
	double Best = At(1.0);
	for (int32 Stretch = 0; Stretch + 1 < NumBreaks; ++Stretch)
	{
		const double From = Breaks[Stretch];
		const double To = Breaks[Stretch + 1];
		Best = std::min(Best, At(From));
		const FVector Middle = Local.Start + Delta * (0.5 * (From + To));
		double Curvature = 0.0;
		double Slope = 0.0;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			const double Half = Axis(HalfExtent, Index);
			const double Coordinate = Axis(Middle, Index);
			if (std::abs(Coordinate) <= Half)
			{
				continue;
			}
			const double Direction = Axis(Delta, Index);
			Curvature += Direction * Direction;
			Slope += Direction * (Axis(Local.Start, Index) - (Coordinate > 0.0 ? Half : -Half));
		}
		if (Curvature > 0.0)
		{
			Best = std::min(Best, At(std::clamp(-Slope / Curvature, From, To)));
		}
	}
	return Best;
}

double SegmentsDistanceSquared(const FSegment& First, const FSegment& Second)
{
	const FVector DirectionA = First.End - First.Start;
	const FVector DirectionB = Second.End - Second.Start;
	const FVector Between = First.Start - Second.Start;
	const double LengthA = DirectionA | DirectionA;
	const double LengthB = DirectionB | DirectionB;
	const double AlongB = DirectionB | Between;
	double S = 0.0;
	double T = 0.0;
	if (LengthA <= 0.0 && LengthB <= 0.0)
	{
		return Between.SizeSquared();
	}
	if (LengthA <= 0.0)
	{
		T = std::clamp(AlongB / LengthB, 0.0, 1.0);
	}
	else
	{
		const double AlongA = DirectionA | Between;
		if (LengthB <= 0.0)
		{
			S = std::clamp(-AlongA / LengthA, 0.0, 1.0);
		}
		else
		{
			const double Cross = DirectionA | DirectionB;
			const double Denominator = LengthA * LengthB - Cross * Cross;
			// Parallel segments: any point of the first will do, the clamps below find the closest pair from it.
			S = Denominator > 0.0 ? std::clamp((Cross * AlongB - AlongA * LengthB) / Denominator, 0.0, 1.0) : 0.0;
			T = (Cross * S + AlongB) / LengthB;
			if (T < 0.0)
			{
				T = 0.0;
				S = std::clamp(-AlongA / LengthA, 0.0, 1.0);
			}
			else if (T > 1.0)
			{
				T = 1.0;
				S = std::clamp((Cross - AlongA) / LengthA, 0.0, 1.0);
			}
		}
	}
	return ((First.Start + DirectionA * S) - (Second.Start + DirectionB * T)).SizeSquared();
}

// Separating axis test over the 3 + 3 face normals and the 9 edge cross products.
bool BoxesOverlap(const FPlacedShape& A, const FPlacedShape& B)
{
	const FVector AxesA[3] = {A.Rotation.GetAxisX(), A.Rotation.GetAxisY(), A.Rotation.GetAxisZ()};
	const FVector AxesB[3] = {B.Rotation.GetAxisX(), B.Rotation.GetAxisY(), B.Rotation.GetAxisZ()};
	const FVector Offset = B.Location - A.Location;
	const auto Separates = [&](const FVector& Direction) {
		double Reach = 0.0;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Reach += Axis(A.Shape.HalfExtent, Index) * std::abs(AxesA[Index] | Direction);
			Reach += Axis(B.Shape.HalfExtent, Index) * std::abs(AxesB[Index] | Direction);
		}
		return std::abs(Offset | Direction) >= Reach;
	};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		if (Separates(AxesA[Index]) || Separates(AxesB[Index]))
		{
			return false;
		}
	}
	for (const FVector& EdgeA : AxesA)
	{
		for (const FVector& EdgeB : AxesB)
		{
			const FVector Direction = EdgeA ^ EdgeB;
			if (Direction.SizeSquared() >= ParallelEdgesSineSquared && Separates(Direction))
			{
				return false;
			}
		}
	}
	return true;
}

bool BoxCapsuleOverlap(const FPlacedShape& Box, const FPlacedShape& Capsule)
{
	const FSegment World = CapsuleSegment(Capsule);
	const FSegment Local{Box.Rotation.UnrotateVector(World.Start - Box.Location), Box.Rotation.UnrotateVector(World.End - Box.Location)};
	const double Radius = Capsule.Shape.Radius;
	return SegmentBoxDistanceSquared(Local, Box.Shape.HalfExtent) < Radius * Radius;
}

bool CapsulesOverlap(const FPlacedShape& A, const FPlacedShape& B)
{
	const double Reach = A.Shape.Radius + B.Shape.Radius;
	return SegmentsDistanceSquared(CapsuleSegment(A), CapsuleSegment(B)) < Reach * Reach;
}
} // namespace

double SphereDepth(const FPlacedShape& Placed, const FVector& Centre, double Radius)
{
	const FShapeDesc& Shape = Placed.Shape;
	const FVector Local = Placed.Rotation.UnrotateVector(Centre - Placed.Location);
	switch (Shape.Type)
	{
	case EShapeType::Sphere: return Shape.Radius + Radius - Local.Size();
	case EShapeType::Box:
	{
		const FVector& H = Shape.HalfExtent;
		const FVector Clamped(std::clamp(Local.X, -H.X, H.X), std::clamp(Local.Y, -H.Y, H.Y), std::clamp(Local.Z, -H.Z, H.Z));
		const double Outside = (Local - Clamped).Size();
		if (Outside > 0.0)
		{
			return Radius - Outside;
		}
		return Radius + std::min({H.X - std::abs(Local.X), H.Y - std::abs(Local.Y), H.Z - std::abs(Local.Z)});
	}
	case EShapeType::Capsule:
	{
		const double Half = Shape.HalfHeight - Shape.Radius;
		const FVector OnAxis(0.0, 0.0, std::clamp(Local.Z, -Half, Half));
		return Shape.Radius + Radius - (Local - OnAxis).Size();
	}
	default: return -1.0;
	}
}

bool ShapesOverlap(const FPlacedShape& A, const FPlacedShape& B)
{
	const EShapeType TypeA = A.Shape.Type;
	const EShapeType TypeB = B.Shape.Type;
	if (TypeA == EShapeType::Sphere)
	{
		return SphereDepth(B, A.Location, A.Shape.Radius) > 0.0;
	}
	if (TypeB == EShapeType::Sphere)
	{
		return SphereDepth(A, B.Location, B.Shape.Radius) > 0.0;
	}
	if (TypeA == EShapeType::Box && TypeB == EShapeType::Box)
	{
		return BoxesOverlap(A, B);
	}
	if (TypeA == EShapeType::Capsule && TypeB == EShapeType::Capsule)
	{
		return CapsulesOverlap(A, B);
	}
	if (TypeA == EShapeType::Box && TypeB == EShapeType::Capsule)
	{
		return BoxCapsuleOverlap(A, B);
	}
	if (TypeA == EShapeType::Capsule && TypeB == EShapeType::Box)
	{
		return BoxCapsuleOverlap(B, A);
	}
	return false;
}
} // namespace UE::Physics::Private
