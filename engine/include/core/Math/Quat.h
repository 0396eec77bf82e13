// Rotation quaternion (X, Y, Z imaginary, W real), rotating vectors as q * v * q^-1.
// A * B applies B first, then A. About +Z a positive angle is a positive yaw; about +Y it is a negative
// pitch and about +X a negative roll, because the engine's pitch and roll are measured the other way.
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FQuat
{
	double X;
	double Y;
	double Z;
	double W;

	static const FQuat Identity;

	// Identity, so a default-constructed rotation does nothing.
	constexpr FQuat() : X(0.0), Y(0.0), Z(0.0), W(1.0) {}
	constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	// ForceInit gives the identity, ForceInitToZero all zeros.
	explicit constexpr FQuat(EForceInit ZeroOrNot) : X(0.0), Y(0.0), Z(0.0), W(ZeroOrNot == ForceInitToZero ? 0.0 : 1.0) {}
	explicit FQuat(const FRotator& R);

	// Axis must be unit length; the angle is in radians.
	FQuat(const FVector& Axis, double AngleRad)
	{
		const double HalfA = 0.5 * AngleRad;
		const double S = FMath::Sin(HalfA);
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = FMath::Cos(HalfA);
	}

	static FQuat MakeFromRotator(const FRotator& R) { return FQuat(R); }
	// Euler is (Roll, Pitch, Yaw) in degrees.
	static FQuat MakeFromEuler(const FVector& Euler);

	// ---- Algebra

	// Composition: the result applies Q first, then this.
	constexpr FQuat operator*(const FQuat& Q) const
	{
		return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X, W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	constexpr FQuat& operator*=(const FQuat& Q)
	{
		*this = *this * Q;
		return *this;
	}
	constexpr FQuat operator*(double Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	constexpr FQuat& operator*=(double Scale)
	{
		X *= Scale;
		Y *= Scale;
		Z *= Scale;
		W *= Scale;
		return *this;
	}
	constexpr FQuat operator/(double Scale) const
	{
		const double R = 1.0 / Scale;
		return FQuat(X * R, Y * R, Z * R, W * R);
	}
	constexpr FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	constexpr FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	constexpr FQuat& operator+=(const FQuat& Q)
	{
		X += Q.X;
		Y += Q.Y;
		Z += Q.Z;
		W += Q.W;
		return *this;
	}
	constexpr FQuat& operator-=(const FQuat& Q)
	{
		X -= Q.X;
		Y -= Q.Y;
		Z -= Q.Z;
		W -= Q.W;
		return *this;
	}
	constexpr FQuat operator-() const { return FQuat(-X, -Y, -Z, -W); }
	// Dot product of the four components.
	constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	constexpr FVector operator*(const FVector& V) const { return RotateVector(V); }

	// Exact comparison; Equals also treats q and -q, the same rotation, as equal.
	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

	constexpr bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance &&
				   FMath::Abs(W - Q.W) <= Tolerance) ||
			(FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance &&
				FMath::Abs(W + Q.W) <= Tolerance);
	}

	constexpr bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(IdentityValue(), Tolerance); }

	// ---- Length

	double Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	constexpr bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < UE_THRESH_QUAT_NORMALIZED; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }

	// A quaternion too short to normalise becomes the identity.
	void Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		const double SquareSum = SizeSquared();
		if (SquareSum >= Tolerance)
		{
			*this *= FMath::InvSqrt(SquareSum);
		}
		else
		{
			*this = IdentityValue();
		}
	}

	FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const
	{
		FQuat Result = *this;
		Result.Normalize(Tolerance);
		return Result;
	}

	// Conjugate; the inverse rotation for a unit quaternion.
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

	// Flips the sign if needed so that blending toward Other goes the short way round.
	constexpr void EnforceShortestArcWith(const FQuat& Other)
	{
		if ((*this | Other) < 0.0)
		{
			*this = -*this;
		}
	}

	// ---- Applying the rotation

	constexpr FVector RotateVector(const FVector& V) const
	{
		// v' = v + 2w(q x v) + q x (2 q x v)
		const FVector Q(X, Y, Z);
		const FVector T = (Q ^ V) * 2.0;
		return V + T * W + (Q ^ T);
	}

	constexpr FVector UnrotateVector(const FVector& V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = (Q ^ V) * 2.0;
		return V + T * W + (Q ^ T);
	}

	constexpr FVector GetAxisX() const { return RotateVector(FVector(1.0, 0.0, 0.0)); }
	constexpr FVector GetAxisY() const { return RotateVector(FVector(0.0, 1.0, 0.0)); }
	constexpr FVector GetAxisZ() const { return RotateVector(FVector(0.0, 0.0, 1.0)); }
	constexpr FVector GetForwardVector() const { return GetAxisX(); }
	constexpr FVector GetRightVector() const { return GetAxisY(); }
	constexpr FVector GetUpVector() const { return GetAxisZ(); }
	constexpr FVector Vector() const { return GetAxisX(); }

	constexpr FVector GetAxis(EAxis::Type Axis) const
	{
		return Axis == EAxis::X ? GetAxisX() : (Axis == EAxis::Y ? GetAxisY() : (Axis == EAxis::Z ? GetAxisZ() : FVector(0.0, 0.0, 0.0)));
	}

	// ---- Angle and axis

	// Rotation angle in radians, in [0, 2pi].
	double GetAngle() const { return 2.0 * FMath::Acos(W); }

	// Unit rotation axis; +X when the rotation is too small to have a meaningful axis.
	FVector GetRotationAxis() const
	{
		const double S = FMath::Sqrt(FMath::Max(1.0 - W * W, 0.0));
		if (S >= 0.0001)
		{
			return FVector(X / S, Y / S, Z / S);
		}
		return FVector(1.0, 0.0, 0.0);
	}

	void ToAxisAndAngle(FVector& Axis, double& Angle) const
	{
		Angle = GetAngle();
		Axis = GetRotationAxis();
	}

	// Angle in radians of the rotation taking this orientation to Q, in [0, pi].
	double AngularDistance(const FQuat& Q) const
	{
		const double InnerProd = *this | Q;
		return FMath::Acos(2.0 * InnerProd * InnerProd - 1.0);
	}

	FRotator Rotator() const;
	// (Roll, Pitch, Yaw) in degrees.
	FVector Euler() const;

	// ---- Construction from directions

	// Shortest rotation taking unit vector A to unit vector B.
	static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
	// As FindBetweenNormals, for vectors of any non-zero length.
	static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
	static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }

	// ---- Blending

	// Shortest-path spherical interpolation, not renormalised.
	static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Slerp);

	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, double Slerp) { return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized(); }

	// Shortest-path linear blend, not normalised; cheaper than Slerp for nearby rotations.
	static constexpr FQuat FastLerp(const FQuat& A, const FQuat& B, double Alpha)
	{
		const double Bias = (A | B) >= 0.0 ? 1.0 : -1.0;
		return (B * Alpha) + (A * (Bias * (1.0 - Alpha)));
	}

private:
	static constexpr FQuat IdentityValue() { return FQuat(0.0, 0.0, 0.0, 1.0); }
};
