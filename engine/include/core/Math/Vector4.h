// Four-component double vector, for homogeneous points and packed parameters.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// Holds four doubles whose operators treat W like the other components, so adding two points with
// W 1 gives W 2. W defaults to 1 when the vector is built from nothing, three numbers or an
// FVector, but EForceInit sets it to 0. Lengths and dot products come in pairs: those marked 3
// leave W out, the others include it. The FVector constructor that takes this type is defined at
// the end, once the members it reads are known.
struct FVector4
{
	double X;
	double Y;
	double Z;
	double W;

	constexpr FVector4() : X(0.0), Y(0.0), Z(0.0), W(1.0) {}
	constexpr FVector4(double InX, double InY, double InZ, double InW = 1.0) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit constexpr FVector4(EForceInit) : X(0.0), Y(0.0), Z(0.0), W(0.0) {}
	// Not explicit, so an FVector can be passed where an FVector4 is expected and arrives with W
	// 1.
	constexpr FVector4(const FVector& InVector, double InW = 1.0) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(InW) {}

	constexpr FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FVector4 operator*(const FVector4& V) const { return FVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	constexpr FVector4 operator/(const FVector4& V) const { return FVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	constexpr FVector4 operator*(double S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	constexpr FVector4 operator/(double S) const
	{
		// One division serves all four components, W included; S must not be zero.
		const double RS = 1.0 / S;
		return FVector4(X * RS, Y * RS, Z * RS, W * RS);
	}
	constexpr FVector4 operator-() const { return FVector4(-X, -Y, -Z, -W); }
	constexpr FVector4& operator+=(const FVector4& V)
	{
		X += V.X;
		Y += V.Y;
		Z += V.Z;
		W += V.W;
		return *this;
	}
	constexpr FVector4& operator-=(const FVector4& V)
	{
		X -= V.X;
		Y -= V.Y;
		Z -= V.Z;
		W -= V.W;
		return *this;
	}
	constexpr FVector4& operator*=(double S)
	{
		X *= S;
		Y *= S;
		Z *= S;
		W *= S;
		return *this;
	}

	constexpr bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	// Negating == keeps the two consistent, so a vector holding NaN is unequal to itself.
	constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }

	// Indices 0 to 2 select X, Y and Z; any other value gives W, without a range check.
	constexpr double& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }
	constexpr double operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }

	constexpr bool Equals(const FVector4& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// All four differences must be within Tolerance, so points that differ only in W are not
		// equal.
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance &&
			FMath::Abs(W - V.W) <= Tolerance;
	}

	// The XYZ part; W is ignored by the 3 variants.
	constexpr FVector ToVector() const { return FVector(X, Y, Z); }
	double Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	constexpr double SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
};

constexpr FVector4 operator*(double Scale, const FVector4& V)
{
	return V * Scale;
}

// Leaves W out: (1, 2, 3, 9) with (4, 5, 6, 9) gives 4 + 10 + 18 = 32, where Dot4 adds 81 and
// gives 113.
constexpr double Dot3(const FVector4& V1, const FVector4& V2)
{
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z;
}

constexpr double Dot4(const FVector4& V1, const FVector4& V2)
{
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z + V1.W * V2.W;
}

// Drops W without dividing by it, so (2, 4, 6, 2) becomes (2, 4, 6) and not (1, 2, 3). Being
// constexpr makes it implicitly inline, so several source files can include this definition.
constexpr FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}
