// Two-component double vector, for screen positions, ranges and planar math.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

// Holds two doubles and does planar arithmetic by value: binary operators return new vectors,
// while compound ones change the vector in place and return it for chaining. Named helpers lean on
// the basic ones, so DotProduct and CrossProduct go through the operators, Distance through
// DistSquared and Length through Size. Equality and IsZero are exact, whereas Equals and
// IsNearlyZero take a tolerance. Division does not check its divisor; only the two normalising
// methods test for a short vector first.
struct FVector2D
{
	double X;
	double Y;

	static const FVector2D ZeroVector;
	// (1, 1)
	static const FVector2D UnitVector;
	// (1, 1) normalised
	static const FVector2D Unit45Deg;

	constexpr FVector2D() : X(0.0), Y(0.0) {}
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	// Fills both components with one value; explicit, so a plain number never turns into a vector
	// unnoticed.
	explicit constexpr FVector2D(double InF) : X(InF), Y(InF) {}
	explicit constexpr FVector2D(EForceInit) : X(0.0), Y(0.0) {}
	// Drops Z.
	explicit constexpr FVector2D(const FVector& V);

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator*(double Scale) const { return FVector2D(X * Scale, Y * Scale); }
	constexpr FVector2D operator/(double Scale) const
	{
		// Divides once and multiplies twice: (8, 2) / 4 uses 0.25 and gives (2, 0.5). The last bit
		// can differ from a direct division, and Scale must not be zero.
		const double RScale = 1.0 / Scale;
		return FVector2D(X * RScale, Y * RScale);
	}
	constexpr FVector2D operator+(double A) const { return FVector2D(X + A, Y + A); }
	constexpr FVector2D operator-(double A) const { return FVector2D(X - A, Y - A); }
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }

	// Dot product.
	constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// Z of the 3D cross product.
	constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

	constexpr FVector2D& operator+=(const FVector2D& V)
	{
		X += V.X;
		Y += V.Y;
		return *this;
	}
	constexpr FVector2D& operator-=(const FVector2D& V)
	{
		X -= V.X;
		Y -= V.Y;
		return *this;
	}
	constexpr FVector2D& operator*=(const FVector2D& V)
	{
		X *= V.X;
		Y *= V.Y;
		return *this;
	}
	constexpr FVector2D& operator/=(const FVector2D& V)
	{
		X /= V.X;
		Y /= V.Y;
		return *this;
	}
	// Scale is a copy, so V *= V.X scales both components by the old X.
	constexpr FVector2D& operator*=(double Scale)
	{
		X *= Scale;
		Y *= Scale;
		return *this;
	}
	constexpr FVector2D& operator/=(double V)
	{
		const double RV = 1.0 / V;
		X *= RV;
		Y *= RV;
		return *this;
	}

	// Exact comparison: a NaN component makes a vector unequal even to itself.
	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return X != V.X || Y != V.Y; }

	// Component-wise strict comparisons, both components must satisfy them.
	constexpr bool operator<(const FVector2D& Other) const { return X < Other.X && Y < Other.Y; }
	// Not a total order: for (1, 5) and (2, 3) neither < nor > holds, so these operators cannot
	// serve as a sort key.
	constexpr bool operator>(const FVector2D& Other) const { return X > Other.X && Y > Other.Y; }
	constexpr bool operator<=(const FVector2D& Other) const { return X <= Other.X && Y <= Other.Y; }
	constexpr bool operator>=(const FVector2D& Other) const { return X >= Other.X && Y >= Other.Y; }

	// Index 0 is X and any other value gives Y, without a range check.
	constexpr double& operator[](int32 Index) { return Index == 0 ? X : Y; }
	constexpr double operator[](int32 Index) const { return Index == 0 ? X : Y; }
	constexpr double& Component(int32 Index) { return Index == 0 ? X : Y; }
	constexpr double Component(int32 Index) const { return Index == 0 ? X : Y; }

	static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	// Skips the square root, so compare it with a squared radius: (1, 2) to (4, 6) gives 9 + 16 =
	// 25, where Distance gives 5.
	static constexpr double DistSquared(const FVector2D& A, const FVector2D& B) { return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y); }
	static double Distance(const FVector2D& A, const FVector2D& B) { return FMath::Sqrt(DistSquared(A, B)); }
	// Works per component, so the result can be neither input: (1, 5) and (3, 2) give (3, 5).
	static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)); }
	static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B) { return FVector2D(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)); }

	constexpr void Set(double InX, double InY)
	{
		X = InX;
		Y = InY;
	}

	constexpr double GetMax() const { return FMath::Max(X, Y); }
	// Ignores sign: (-7, 3) gives 7, where GetMax gives 3.
	constexpr double GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	constexpr double GetMin() const { return FMath::Min(X, Y); }
	constexpr FVector2D GetAbs() const { return FVector2D(FMath::Abs(X), FMath::Abs(Y)); }

	double Size() const { return FMath::Sqrt(X * X + Y * Y); }
	double Length() const { return Size(); }
	constexpr double SizeSquared() const { return X * X + Y * Y; }
	constexpr double SquaredLength() const { return SizeSquared(); }

	// Zero when the squared length is below Tolerance.
	FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
	{
		const double SquareSum = X * X + Y * Y;
		// Tolerance is measured against the squared length, so 0.01 demands a length above 0.1. A
		// NaN sum fails the test too and ends in the zero vector.
		if (SquareSum > Tolerance)
		{
			// For (3, 4) the sum is 25 and the scale 0.2, giving (0.6, 0.8).
			const double Scale = FMath::InvSqrt(SquareSum);
			return FVector2D(X * Scale, Y * Scale);
		}
		return FVector2D(0.0, 0.0);
	}

	// Sets the vector to zero when it is too short to normalise.
	void Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		const double SquareSum = X * X + Y * Y;
		// Same test as GetSafeNormal, but the result overwrites this vector; nothing is returned
		// to tell which branch ran.
		if (SquareSum > Tolerance)
		{
			const double Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			return;
		}
		X = 0.0;
		Y = 0.0;
	}

	// Counter-clockwise in a Y-up frame.
	FVector2D GetRotated(double AngleDeg) const
	{
		const double S = FMath::Sin(FMath::DegreesToRadians(AngleDeg));
		const double C = FMath::Cos(FMath::DegreesToRadians(AngleDeg));
		// Both components are built from the unrotated X and Y; (1, 0) turned by 90 degrees gives
		// (0, 1) within rounding.
		return FVector2D(C * X - S * Y, S * X + C * Y);
	}

	FVector2D ClampAxes(double MinAxisVal, double MaxAxisVal) const
	{
		// Each axis is clamped on its own, which can change the direction: (10, 2) limited to 0..5
		// becomes (5, 2).
		return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}

	// Zero counts as positive, so a component of the result is 1 or -1 and never 0.
	constexpr FVector2D GetSignVector() const { return FVector2D(X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0); }

	constexpr bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Tests each axis, not the length, and a value equal to Tolerance still passes.
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
	constexpr bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	// Infinite components also return true, since the test is for finiteness.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
};

// Allows the scalar on the left; the member operator only covers a vector on the left.
constexpr FVector2D operator*(double Scale, const FVector2D& V)
{
	return V * Scale;
}
