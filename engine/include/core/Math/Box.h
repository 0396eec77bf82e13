// Axis-aligned bounding box. An invalid box is empty: adding a point or box to it takes that as is.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/Transform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FBox
{
	FVector Min;
	FVector Max;
	uint8 IsValid;

	constexpr FBox() : Min(0.0, 0.0, 0.0), Max(0.0, 0.0, 0.0), IsValid(0) {}
	explicit constexpr FBox(EForceInit) : FBox() {}
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
	// Bounds of Count points; invalid when Count is 0.
	constexpr FBox(const FVector* Points, int32 Count) : FBox()
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			*this += Points[Index];
		}
	}

	static constexpr FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

	// Compares the corners only, like the engine; validity is not part of equality.
	constexpr bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max; }
	constexpr bool operator!=(const FBox& Other) const { return !(*this == Other); }

	constexpr bool Equals(const FBox& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
	}

	constexpr FBox& operator+=(const FVector& Other)
	{
		if (IsValid)
		{
			Min = Min.ComponentMin(Other);
			Max = Max.ComponentMax(Other);
		}
		else
		{
			Min = Max = Other;
			IsValid = 1;
		}
		return *this;
	}

	constexpr FBox operator+(const FVector& Other) const { return FBox(*this) += Other; }

	// An invalid Other changes nothing.
	constexpr FBox& operator+=(const FBox& Other)
	{
		if (IsValid && Other.IsValid)
		{
			Min = Min.ComponentMin(Other.Min);
			Max = Max.ComponentMax(Other.Max);
		}
		else if (Other.IsValid)
		{
			*this = Other;
		}
		return *this;
	}

	constexpr FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }

	constexpr FVector& operator[](int32 Index) { return Index == 0 ? Min : Max; }
	constexpr const FVector& operator[](int32 Index) const { return Index == 0 ? Min : Max; }

	// ---- Measures

	constexpr FVector GetCenter() const { return (Min + Max) * 0.5; }
	// Half the size.
	constexpr FVector GetExtent() const { return (Max - Min) * 0.5; }
	constexpr FVector GetSize() const { return Max - Min; }
	constexpr double GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	constexpr void GetCenterAndExtents(FVector& Center, FVector& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}

	// ---- Reshaping

	constexpr FBox ExpandBy(double W) const { return FBox(Min - W, Max + W); }
	constexpr FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	constexpr FBox ExpandBy(const FVector& Neg, const FVector& Pos) const { return FBox(Min - Neg, Max + Pos); }
	constexpr FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	constexpr FBox MoveTo(const FVector& Destination) const
	{
		const FVector Offset = Destination - GetCenter();
		return FBox(Min + Offset, Max + Offset);
	}

	// Smallest box holding the transformed box (the transformed corners' bounds). Invalid stays invalid.
	constexpr FBox TransformBy(const FTransform& M) const
	{
		if (!IsValid)
		{
			return FBox();
		}
		const FVector Center = GetCenter();
		const FVector Extent = GetExtent();
		const FVector NewCenter = M.TransformPosition(Center);
		const FVector NewExtent = M.TransformVector(FVector(Extent.X, 0.0, 0.0)).GetAbs() +
			M.TransformVector(FVector(0.0, Extent.Y, 0.0)).GetAbs() + M.TransformVector(FVector(0.0, 0.0, Extent.Z)).GetAbs();
		return FBox(NewCenter - NewExtent, NewCenter + NewExtent);
	}

	constexpr FBox InverseTransformBy(const FTransform& M) const
	{
		if (!IsValid)
		{
			return FBox();
		}
		const FVector Center = GetCenter();
		const FVector Extent = GetExtent();
		const FVector NewCenter = M.InverseTransformPosition(Center);
		const FVector NewExtent = M.InverseTransformVector(FVector(Extent.X, 0.0, 0.0)).GetAbs() +
			M.InverseTransformVector(FVector(0.0, Extent.Y, 0.0)).GetAbs() + M.InverseTransformVector(FVector(0.0, 0.0, Extent.Z)).GetAbs();
		return FBox(NewCenter - NewExtent, NewCenter + NewExtent);
	}

	// ---- Queries

	// Strictly inside: points on the faces are outside.
	constexpr bool IsInside(const FVector& In) const
	{
		return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
	}
	constexpr bool IsInsideOrOn(const FVector& In) const
	{
		return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
	}
	constexpr bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	constexpr bool IsInsideXY(const FVector& In) const { return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y; }

	// Touching faces count as intersecting.
	constexpr bool Intersect(const FBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y || Min.Z > Other.Max.Z ||
			Other.Min.Z > Max.Z);
	}
	constexpr bool IntersectXY(const FBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
	}

	// The common part; invalid when the boxes do not intersect.
	constexpr FBox Overlap(const FBox& Other) const
	{
		if (!Intersect(Other))
		{
			return FBox();
		}
		return FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
	}

	constexpr FVector GetClosestPointTo(const FVector& Point) const { return Point.BoundToBox(Min, Max); }

	// Zero for points inside.
	constexpr double ComputeSquaredDistanceToPoint(const FVector& Point) const { return FVector::DistSquared(Point, GetClosestPointTo(Point)); }
	constexpr double ComputeSquaredDistanceToBox(const FBox& Box) const
	{
		const FVector AxisDistances = (GetCenter() - Box.GetCenter()).GetAbs() - (GetExtent() + Box.GetExtent());
		return FVector(0.0, 0.0, 0.0).ComponentMax(AxisDistances).SizeSquared();
	}
};
