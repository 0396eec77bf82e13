// Euler rotation in degrees. Applied to a vector as roll about X, then pitch about Y, then yaw about Z.
// Positive yaw turns X toward Y (right), positive pitch raises X toward Z, positive roll lowers Y toward -Z.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

struct FRotator
{
	double Pitch;
	double Yaw;
	double Roll;

	static const FRotator ZeroRotator;

	constexpr FRotator() : Pitch(0.0), Yaw(0.0), Roll(0.0) {}
	explicit constexpr FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit constexpr FRotator(EForceInit) : Pitch(0.0), Yaw(0.0), Roll(0.0) {}
	explicit FRotator(const FQuat& Quat);

	// Component-wise; no normalisation.
	constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	constexpr FRotator operator*(double Scale) const { return FRotator(Pitch * Scale, Yaw * Scale, Roll * Scale); }
	constexpr FRotator& operator+=(const FRotator& R)
	{
		Pitch += R.Pitch;
		Yaw += R.Yaw;
		Roll += R.Roll;
		return *this;
	}
	constexpr FRotator& operator-=(const FRotator& R)
	{
		Pitch -= R.Pitch;
		Yaw -= R.Yaw;
		Roll -= R.Roll;
		return *this;
	}
	constexpr FRotator& operator*=(double Scale)
	{
		Pitch *= Scale;
		Yaw *= Scale;
		Roll *= Scale;
		return *this;
	}

	// Exact comparison; use Equals to treat 0 and 360 as the same angle.
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

	constexpr FRotator& Add(double DeltaPitch, double DeltaYaw, double DeltaRoll)
	{
		Pitch += DeltaPitch;
		Yaw += DeltaYaw;
		Roll += DeltaRoll;
		return *this;
	}

	// ---- Angle ranges

	// Into [0, 360).
	static double ClampAxis(double Angle)
	{
		Angle = FMath::Fmod(Angle, 360.0);
		if (Angle < 0.0)
		{
			Angle += 360.0;
		}
		// fmod of a tiny negative angle plus 360 can round up to exactly 360.
		return Angle >= 360.0 ? 0.0 : Angle;
	}

	// Into (-180, 180].
	static double NormalizeAxis(double Angle)
	{
		Angle = ClampAxis(Angle);
		if (Angle > 180.0)
		{
			Angle -= 360.0;
		}
		return Angle;
	}

	// Each axis into (-180, 180].
	FRotator GetNormalized() const
	{
		FRotator Result = *this;
		Result.Normalize();
		return Result;
	}

	void Normalize()
	{
		Pitch = NormalizeAxis(Pitch);
		Yaw = NormalizeAxis(Yaw);
		Roll = NormalizeAxis(Roll);
	}

	// Each axis into [0, 360).
	FRotator Clamp() const { return FRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
	FRotator GetDenormalized() const { return Clamp(); }

	// Compares the angles modulo 360.
	bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
			FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}

	bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
			FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}

	bool IsZero() const { return ClampAxis(Pitch) == 0.0 && ClampAxis(Yaw) == 0.0 && ClampAxis(Roll) == 0.0; }
	bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

	// ---- Conversions

	// Unit forward (X) axis of this rotation; roll does not affect it.
	FVector Vector() const
	{
		const double P = FMath::DegreesToRadians(FMath::Fmod(Pitch, 360.0));
		const double Y = FMath::DegreesToRadians(FMath::Fmod(Yaw, 360.0));
		const double CP = FMath::Cos(P);
		return FVector(CP * FMath::Cos(Y), CP * FMath::Sin(Y), FMath::Sin(P));
	}

	FQuat Quaternion() const;

	// (Roll, Pitch, Yaw) as X, Y, Z.
	constexpr FVector Euler() const { return FVector(Roll, Pitch, Yaw); }
	static constexpr FRotator MakeFromEuler(const FVector& Euler) { return FRotator(Euler.Y, Euler.Z, Euler.X); }

	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;
	FRotator GetInverse() const;
};

constexpr FRotator operator*(double Scale, const FRotator& R)
{
	return R * Scale;
}
