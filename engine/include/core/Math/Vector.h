// Three-component double vector in the engine's left-handed, Z-up frame: X forward, Y right, Z up.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

// Holds three doubles as a plain value and supplies arithmetic, length, normalising, projection
// and plane tests on them. Operators either return a new vector or change this one and return it
// for chaining. Length and normal functions build on the squared length, taking a root only where
// a real length or scale is needed, and many named functions simply forward to an operator.
// Functions that take a normal or an axis expect unit length and do not check it. Conversions to
// rotations are only declared, as those types are merely forward-declared at this point.
struct FVector
{
	double X;
	double Y;
	double Z;

	// A class is incomplete inside its own body, so it cannot hold constexpr static members of its
	// own type; these are declared here and defined elsewhere. Default arguments below build a
	// zero vector in place and so do not depend on static initialisation order.
	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;
	static const FVector XAxisVector;
	static const FVector YAxisVector;
	static const FVector ZAxisVector;

	constexpr FVector() : X(0.0), Y(0.0), Z(0.0) {}
	// Explicit, so a lone number does not silently turn into a vector with three equal components.
	explicit constexpr FVector(double InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit constexpr FVector(EForceInit) : X(0.0), Y(0.0), Z(0.0) {}
	constexpr FVector(const FVector2D V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	// Drops W.
	explicit constexpr FVector(const FVector4& V);
	explicit constexpr FVector(const FLinearColor& InColor);

	// ---- Arithmetic

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	// No component is checked for zero; dividing by one gives infinity or NaN on that axis.
	constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr FVector operator*(double Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	constexpr FVector operator/(double Scale) const
	{
		// One division and three multiplications, which can differ in the last bit from dividing
		// each component. A zero Scale makes RScale infinite, and zero components then become NaN.
		const double RScale = 1.0 / Scale;
		return FVector(X * RScale, Y * RScale, Z * RScale);
	}
	constexpr FVector operator+(double Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
	constexpr FVector operator-(double Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }

	// Each component reads only its own counterpart, so adding a vector to itself is fine; the
	// same holds for the other component-wise assignments.
	constexpr FVector& operator+=(const FVector& V)
	{
		X += V.X;
		Y += V.Y;
		Z += V.Z;
		return *this;
	}
	constexpr FVector& operator-=(const FVector& V)
	{
		X -= V.X;
		Y -= V.Y;
		Z -= V.Z;
		return *this;
	}
	constexpr FVector& operator*=(const FVector& V)
	{
		X *= V.X;
		Y *= V.Y;
		Z *= V.Z;
		return *this;
	}
	constexpr FVector& operator/=(const FVector& V)
	{
		X /= V.X;
		Y /= V.Y;
		Z /= V.Z;
		return *this;
	}
	// Scale is passed by value, so V *= V.X uses the old X for all three components.
	constexpr FVector& operator*=(double Scale)
	{
		X *= Scale;
		Y *= Scale;
		Z *= Scale;
		return *this;
	}
	constexpr FVector& operator/=(double V)
	{
		const double RV = 1.0 / V;
		X *= RV;
		Y *= RV;
		Z *= RV;
		return *this;
	}

	// Cross product.
	constexpr FVector operator^(const FVector& V) const
	{
		// Operand order sets the sign: (1,0,0) ^ (0,1,0) is (0,0,1), and swapping them gives
		// (0,0,-1).
		return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}
	// Dot product.
	constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }

	// The named forms avoid a precedence trap: ^ and | bind more loosely than comparisons, so A |
	// B > 0 is parsed as A | (B > 0).
	constexpr FVector Cross(const FVector& V) const { return *this ^ V; }
	constexpr double Dot(const FVector& V) const { return *this | V; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }

	// Exact comparison; use Equals for a tolerance.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	// A vector holding NaN is unequal even to itself.
	constexpr bool operator!=(const FVector& V) const { return X != V.X || Y != V.Y || Z != V.Z; }

	// The index is not range-checked: anything other than 0 or 1 selects Z.
	constexpr double& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	constexpr double operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	constexpr double& Component(int32 Index) { return (*this)[Index]; }
	constexpr double Component(int32 Index) const { return (*this)[Index]; }

	constexpr void Set(double InX, double InY, double InZ)
	{
		X = InX;
		Y = InY;
		Z = InZ;
	}

	// ---- Comparison

	constexpr bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Tolerance applies per axis, so the accepted region is a cube rather than a sphere, and
		// NaN compares unequal.
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	constexpr bool AllComponentsEqual(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// All three pairs are needed: with a tolerance of 1, (0, 1, -1) passes both tests against
		// X but Y and Z differ by 2.
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}
	constexpr bool IsUniform(double Tolerance = UE_KINDA_SMALL_NUMBER) const { return AllComponentsEqual(Tolerance); }
	constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
	constexpr bool IsUnit(double LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Measured on the squared length, so the default 1e-4 allows a length error of only about
		// 5e-5.
		return FMath::Abs(1.0 - SizeSquared()) < LengthSquaredTolerance;
	}
	constexpr bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_VECTOR_NORMALIZED; }
	// Returns true for infinities as well as NaN.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// ---- Length and distance

	double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	double Length() const { return Size(); }
	// Avoids the root; compare it with a squared limit, not a plain distance.
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
	constexpr double SquaredLength() const { return SizeSquared(); }
	double Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
	constexpr double SizeSquared2D() const { return X * X + Y * Y; }

	static double Dist(const FVector& V1, const FVector& V2) { return (V2 - V1).Size(); }
	static double Distance(const FVector& V1, const FVector& V2) { return Dist(V1, V2); }
	static constexpr double DistSquared(const FVector& V1, const FVector& V2) { return (V2 - V1).SizeSquared(); }
	static double Dist2D(const FVector& V1, const FVector& V2) { return (V2 - V1).Size2D(); }
	static double DistXY(const FVector& V1, const FVector& V2) { return Dist2D(V1, V2); }
	static constexpr double DistSquared2D(const FVector& V1, const FVector& V2) { return (V2 - V1).SizeSquared2D(); }
	static constexpr double DistSquaredXY(const FVector& V1, const FVector& V2) { return DistSquared2D(V1, V2); }

	// ---- Normals

	// Returns ResultIfZero when the squared length is below Tolerance.
	FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER, const FVector& ResultIfZero = FVector(0.0, 0.0, 0.0)) const
	{
		const double SquareSum = SizeSquared();
		// An exactly unit vector is returned untouched, so repeated normalising adds no rounding.
		if (SquareSum == 1.0)
		{
			return *this;
		}
		// Tolerance is compared with the squared length: the default 1e-8 rejects vectors shorter
		// than 1e-4.
		if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		// (3, 4, 0) has a squared length of 25, so it is scaled by 0.2 to (0.6, 0.8, 0).
		return *this * FMath::InvSqrt(SquareSum);
	}

	// Normal of the XY projection, with Z = 0.
	FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER, const FVector& ResultIfZero = FVector(0.0, 0.0, 0.0)) const
	{
		const double SquareSum = SizeSquared2D();
		if (SquareSum == 1.0)
		{
			// X and Y are already unit length here, but Z must still be dropped.
			return FVector(X, Y, 0.0);
		}
		if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		const double Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, 0.0);
	}

	// No check for zero length.
	FVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }
	FVector GetUnsafeNormal2D() const
	{
		// A vertical vector gives an infinite Scale and NaN components, so callers must rule that
		// out.
		const double Scale = FMath::InvSqrt(SizeSquared2D());
		return FVector(X * Scale, Y * Scale, 0.0);
	}

	// Leaves the vector unchanged and returns false when it is too short to normalise.
	bool Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		const double SquareSum = SizeSquared();
		// Strictly greater, so a squared length equal to Tolerance is refused here, whereas
		// GetSafeNormal would still scale it.
		if (SquareSum > Tolerance)
		{
			*this *= FMath::InvSqrt(SquareSum);
			return true;
		}
		return false;
	}

	// Splits into a unit direction and the length; a zero vector gives a zero direction.
	void ToDirectionAndLength(FVector& OutDir, double& OutLength) const
	{
		OutLength = Size();
		// Compares the length itself, not its square: a length of 1e-6 still gets a direction
		// here, while GetSafeNormal with its default tolerance returns zero. OutLength keeps the
		// measured value either way.
		if (OutLength > UE_SMALL_NUMBER)
		{
			OutDir = *this * (1.0 / OutLength);
		}
		else
		{
			OutDir = FVector(0.0, 0.0, 0.0);
		}
	}

	// ---- Clamping and per-component helpers

	FVector GetClampedToSize(double Min, double Max) const
	{
		double VecSize = Size();
		// Without a usable direction the result stays zero, even when Min is positive.
		const FVector VecDir = (VecSize > UE_SMALL_NUMBER) ? (*this / VecSize) : FVector(0.0, 0.0, 0.0);
		VecSize = FMath::Clamp(VecSize, Min, Max);
		// (3, 4, 0) with Min 10 has its length raised from 5 to 10 and becomes (6, 8, 0).
		return VecDir * VecSize;
	}

	FVector GetClampedToSize2D(double Min, double Max) const
	{
		double VecSize2D = Size2D();
		const FVector VecDir = (VecSize2D > UE_SMALL_NUMBER) ? (*this / VecSize2D) : FVector(0.0, 0.0, 0.0);
		VecSize2D = FMath::Clamp(VecSize2D, Min, Max);
		// Only the XY length is clamped; the original Z passes through.
		return FVector(VecSize2D * VecDir.X, VecSize2D * VecDir.Y, Z);
	}

	FVector GetClampedToMaxSize(double MaxSize) const
	{
		// Also catches negative limits, whose square would otherwise pass as a positive one below.
		if (MaxSize < UE_KINDA_SMALL_NUMBER)
		{
			return FVector(0.0, 0.0, 0.0);
		}
		const double VSq = SizeSquared();
		if (VSq > FMath::Square(MaxSize))
		{
			// With a MaxSize of 2.5, (3, 4, 0) is scaled by 2.5 * 0.2 = 0.5 to (1.5, 2, 0).
			// Vectors within the limit skip the root.
			return *this * (MaxSize * FMath::InvSqrt(VSq));
		}
		return *this;
	}

	// Clamps the XY part only; Z is kept.
	FVector GetClampedToMaxSize2D(double MaxSize) const
	{
		if (MaxSize < UE_KINDA_SMALL_NUMBER)
		{
			return FVector(0.0, 0.0, Z);
		}
		const double VSq2D = SizeSquared2D();
		if (VSq2D > FMath::Square(MaxSize))
		{
			const double Scale = MaxSize * FMath::InvSqrt(VSq2D);
			return FVector(X * Scale, Y * Scale, Z);
		}
		return *this;
	}

	constexpr FVector BoundToCube(double Radius) const
	{
		// Radius is half the edge of a cube centred on the origin and must not be negative: (5,
		// -7, 1) with 3 gives (3, -3, 1).
		return FVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
	}

	constexpr FVector BoundToBox(const FVector& Min, const FVector& Max) const
	{
		return FVector(FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z));
	}

	constexpr FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	// Compares signed values: (-5, 2, 1) gives 2, while GetAbsMax gives 5.
	constexpr double GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	constexpr double GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	constexpr double GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	constexpr double GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	constexpr FVector ComponentMin(const FVector& Other) const
	{
		// The result can mix both inputs: (1, 5, 3) and (2, 4, 3) give (1, 4, 3), the low corner
		// of a box around them.
		return FVector(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z));
	}
	constexpr FVector ComponentMax(const FVector& Other) const
	{
		return FVector(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z));
	}
	static constexpr FVector Min(const FVector& A, const FVector& B) { return A.ComponentMin(B); }
	static constexpr FVector Max(const FVector& A, const FVector& B) { return A.ComponentMax(B); }

	// +1 for components >= 0, otherwise -1.
	constexpr FVector GetSignVector() const { return FVector(X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0, Z >= 0.0 ? 1.0 : -1.0); }

	// Zero components map to UE_BIG_NUMBER instead of infinity.
	constexpr FVector Reciprocal() const
	{
		// Negative zero equals zero in this test, so it also maps to the positive constant.
		return FVector(X != 0.0 ? 1.0 / X : double(UE_BIG_NUMBER), Y != 0.0 ? 1.0 / Y : double(UE_BIG_NUMBER),
			Z != 0.0 ? 1.0 / Z : double(UE_BIG_NUMBER));
	}

	// ---- Projection and rotation

	constexpr FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
	// Skips the division by the squared length that ProjectOnTo makes, so Normal must be unit
	// length; a length of 2 would make the result four times too large.
	constexpr FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Takes away the component along the normal twice: (1, 0, -1) mirrored by (0, 0, 1) gives (1,
	// 0, 1). The normal must be unit length.
	constexpr FVector MirrorByVector(const FVector& MirrorNormal) const { return *this - MirrorNormal * (2.0 * (*this | MirrorNormal)); }

	// Rotates about a unit axis, right-handed in component terms: about +Z, X turns toward Y (a positive yaw).
	FVector RotateAngleAxisRad(double AngleRad, const FVector& Axis) const
	{
		const double S = FMath::Sin(AngleRad);
		const double C = FMath::Cos(AngleRad);
		const double XX = Axis.X * Axis.X;
		const double YY = Axis.Y * Axis.Y;
		const double ZZ = Axis.Z * Axis.Z;
		const double XY = Axis.X * Axis.Y;
		const double YZ = Axis.Y * Axis.Z;
		const double ZX = Axis.Z * Axis.X;
		const double XS = Axis.X * S;
		const double YS = Axis.Y * S;
		const double ZS = Axis.Z * S;
		// One minus the cosine weights the part of the vector along the axis, which a rotation
		// leaves unchanged.
		const double OMC = 1.0 - C;
		// Rodrigues' rotation written out as matrix rows. For 90 degrees about +Z, OMC is 1, C is
		// 0 and ZS is 1, so (1, 0, 0) becomes (0, 1, 0). An axis that is not unit length distorts
		// the result.
		return FVector((OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
			(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
			(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
	}

	FVector RotateAngleAxis(double AngleDeg, const FVector& Axis) const { return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis); }

	// Angle of the XY projection from +X, in radians; positive toward +Y.
	double HeadingAngle() const
	{
		// A vector with almost no XY part normalises to zero, and the angle then comes out as
		// Acos(0), half pi.
		const FVector PlaneDir = FVector(X, Y, 0.0).GetSafeNormal();
		double Angle = FMath::Acos(PlaneDir.X);
		// Acos covers only 0 to pi, so the sign of Y decides which side of +X the angle is on.
		if (PlaneDir.Y < 0.0)
		{
			Angle *= -1.0;
		}
		return Angle;
	}

	// B is taken by value because its Z is cleared and it is normalised locally. If either
	// projection is too short, Normalize leaves it as it is and the result is close to 0 unless
	// the other is very long.
	double CosineAngle2D(FVector B) const
	{
		FVector A(X, Y, 0.0);
		B.Z = 0.0;
		A.Normalize();
		B.Normalize();
		return A | B;
	}

	// Divides by Z, for perspective projection.
	constexpr FVector Projection() const
	{
		// Z must not be zero. (4, 2, 2) projects to (2, 1, 1).
		const double RZ = 1.0 / Z;
		return FVector(X * RZ, Y * RZ, 1.0);
	}

	// Yaw and pitch, in degrees, that aim the forward axis along this direction; roll is 0.
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;

	// ---- Planes

	// Signed distance of Point from the plane through PlaneBase with unit normal PlaneNormal.
	static constexpr double PointPlaneDist(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal)
	{
		return (Point - PlaneBase) | PlaneNormal;
	}
	static constexpr FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal)
	{
		// Moves the point back along the normal by its signed distance: (1, 2, 5) on a plane
		// through the origin facing up becomes (1, 2, 0).
		return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
	}
	static constexpr FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
	{
		// Removes the part along the normal. V is treated as a direction, so the plane's position
		// does not matter.
		return V - V.ProjectOnToNormal(PlaneNormal);
	}
	static constexpr bool Parallel(const FVector& Normal1, const FVector& Normal2, double ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
	{
		// The absolute value makes opposite normals count as parallel; Coincident omits it and
		// needs them to face the same way.
		return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static constexpr bool Coincident(const FVector& Normal1, const FVector& Normal2, double ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
	{
		return (Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static constexpr bool Orthogonal(const FVector& Normal1, const FVector& Normal2, double OrthogonalCosineThreshold = UE_THRESH_NORMALS_ARE_ORTHOGONAL)
	{
		return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
	}
};

// Lets the scalar stand on the left, which FMath::Lerp relies on when it computes Alpha * (B - A).
constexpr FVector operator*(double Scale, const FVector& V)
{
	return V * Scale;
}

// Defined here because reading V.X and V.Y needs the complete FVector. Being constexpr makes it
// implicitly inline, so including this header in several units does not clash.
constexpr FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}
