// Conversions between rotators, quaternions and rotation matrices.
#include "Math/UnrealMath.h"

namespace
{
	struct FRotatorSinCos
	{
		double SP, CP, SY, CY, SR, CR;
	};

	// Angles are unwound first so large windings do not cost precision.
	FRotatorSinCos SinCosOf(const FRotator& R, double Factor)
	{
		FRotatorSinCos Result;
		FMath::SinCos(&Result.SP, &Result.CP, FMath::DegreesToRadians(FMath::Fmod(R.Pitch, 360.0)) * Factor);
		FMath::SinCos(&Result.SY, &Result.CY, FMath::DegreesToRadians(FMath::Fmod(R.Yaw, 360.0)) * Factor);
		FMath::SinCos(&Result.SR, &Result.CR, FMath::DegreesToRadians(FMath::Fmod(R.Roll, 360.0)) * Factor);
		return Result;
	}
}

// ---- FRotator

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

FQuat FRotator::Quaternion() const
{
	return FQuat(*this);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).InverseTransformVector(V);
}

FRotator FRotator::GetInverse() const
{
	return Quaternion().Inverse().Rotator();
}

// ---- FQuat

// Yaw(Z) * Pitch(-Y) * Roll(-X), each from its half angle.
FQuat::FQuat(const FRotator& R)
{
	const FRotatorSinCos S = SinCosOf(R, 0.5);
	X = S.CR * S.SP * S.SY - S.SR * S.CP * S.CY;
	Y = -S.CR * S.SP * S.CY - S.SR * S.CP * S.SY;
	Z = S.CR * S.CP * S.SY - S.SR * S.SP * S.CY;
	W = S.CR * S.CP * S.CY + S.SR * S.SP * S.SY;
}

FQuat FQuat::MakeFromEuler(const FVector& Euler)
{
	return FQuat(FRotator::MakeFromEuler(Euler));
}

FRotator FQuat::Rotator() const
{
	// Half the sine of the pitch; near +-0.5 the nose is vertical and only yaw - roll (or yaw + roll) is defined.
	const double SingularityTest = Z * X - W * Y;
	const double YawY = 2.0 * (W * Z + X * Y);
	const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
	constexpr double SingularityThreshold = 0.4999995;

	FRotator Result;
	Result.Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));
	if (SingularityTest < -SingularityThreshold)
	{
		Result.Pitch = -90.0;
		Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - 2.0 * FMath::RadiansToDegrees(FMath::Atan2(X, W)));
	}
	else if (SingularityTest > SingularityThreshold)
	{
		Result.Pitch = 90.0;
		Result.Roll = FRotator::NormalizeAxis(Result.Yaw - 2.0 * FMath::RadiansToDegrees(FMath::Atan2(X, W)));
	}
	else
	{
		Result.Pitch = FMath::RadiansToDegrees(FMath::Asin(2.0 * SingularityTest));
		Result.Roll = FMath::RadiansToDegrees(FMath::Atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)));
	}
	return Result;
}

FVector FQuat::Euler() const
{
	return Rotator().Euler();
}

namespace
{
	// NormAB is |A| * |B|; the cross product's length then matches the half-angle construction.
	FQuat FindBetweenHelper(const FVector& A, const FVector& B, double NormAB)
	{
		double W = NormAB + (A | B);
		FQuat Result;
		if (W >= 1e-6 * NormAB)
		{
			Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
		}
		else
		{
			// Opposite vectors: turn half a circle about any axis perpendicular to A.
			W = 0.0;
			Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.0, A.X, W) : FQuat(0.0, -A.Z, A.Y, W);
		}
		Result.Normalize();
		return Result;
	}
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
	return FindBetweenHelper(A, B, 1.0);
}

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
	return FindBetweenHelper(A, B, FMath::Sqrt(A.SizeSquared() * B.SizeSquared()));
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Slerp)
{
	const double RawCosom = Quat1 | Quat2;
	// Going through -Quat2 when the dot is negative takes the shorter arc.
	const double Cosom = FMath::Abs(RawCosom);

	double Scale0;
	double Scale1;
	if (Cosom < 0.9999)
	{
		const double Omega = FMath::Acos(Cosom);
		const double InvSin = 1.0 / FMath::Sin(Omega);
		Scale0 = FMath::Sin((1.0 - Slerp) * Omega) * InvSin;
		Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
	}
	else
	{
		// Nearly the same rotation: sin(Omega) is too small to divide by, and a linear blend is as good.
		Scale0 = 1.0 - Slerp;
		Scale1 = Slerp;
	}
	Scale1 = RawCosom >= 0.0 ? Scale1 : -Scale1;
	return Quat1 * Scale0 + Quat2 * Scale1;
}

// ---- FRotationMatrix

FRotationMatrix::FRotationMatrix(const FRotator& Rot)
{
	const FRotatorSinCos S = SinCosOf(Rot, 1.0);
	M[0][0] = S.CP * S.CY;
	M[0][1] = S.CP * S.SY;
	M[0][2] = S.SP;
	M[1][0] = S.SR * S.SP * S.CY - S.CR * S.SY;
	M[1][1] = S.SR * S.SP * S.SY + S.CR * S.CY;
	M[1][2] = -S.SR * S.CP;
	M[2][0] = -(S.CR * S.SP * S.CY + S.SR * S.SY);
	M[2][1] = S.CY * S.SR - S.CR * S.SP * S.SY;
	M[2][2] = S.CR * S.CP;
}

FRotationMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	return FRotationMatrix(Rot.GetAxisX(), Rot.GetAxisY(), Rot.GetAxisZ());
}

namespace
{
	// Axis indices 0, 1, 2 for X, Y, Z. The primary direction is kept exactly; the secondary one only
	// fixes the plane the primary and secondary axes share.
	FRotationMatrix MakeFromTwoAxes(int32 Primary, const FVector& PrimaryDir, int32 Secondary, const FVector& SecondaryDir)
	{
		const FVector NewPrimary = PrimaryDir.GetSafeNormal();
		if (NewPrimary.IsZero())
		{
			return FRotationMatrix();
		}

		FVector Hint = SecondaryDir.GetSafeNormal();
		if (Hint.IsZero() || 1.0 - FMath::Abs(NewPrimary | Hint) <= UE_KINDA_SMALL_NUMBER)
		{
			// World up, unless the primary axis is itself vertical.
			Hint = FMath::Abs(NewPrimary.Z) < (1.0 - UE_KINDA_SMALL_NUMBER) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		}

		// X ^ Y = Z, Y ^ Z = X and Z ^ X = Y; the operand order flips when Secondary does not follow Primary.
		const bool bCyclic = Secondary == (Primary + 1) % 3;
		const FVector NewThird = (bCyclic ? (NewPrimary ^ Hint) : (Hint ^ NewPrimary)).GetSafeNormal();
		const FVector NewSecondary = bCyclic ? (NewThird ^ NewPrimary) : (NewPrimary ^ NewThird);

		FVector Axes[3];
		Axes[Primary] = NewPrimary;
		Axes[Secondary] = NewSecondary;
		Axes[3 - Primary - Secondary] = NewThird;
		return FRotationMatrix(Axes[0], Axes[1], Axes[2]);
	}

	constexpr FVector WorldUp(0.0, 0.0, 1.0);
}

FRotationMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	return MakeFromTwoAxes(0, XAxis, 2, WorldUp);
}

FRotationMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
	return MakeFromTwoAxes(1, YAxis, 2, WorldUp);
}

FRotationMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	return MakeFromTwoAxes(2, ZAxis, 1, WorldUp);
}

FRotationMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
	return MakeFromTwoAxes(0, XAxis, 1, YAxis);
}

FRotationMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	return MakeFromTwoAxes(0, XAxis, 2, ZAxis);
}

FRotationMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
	return MakeFromTwoAxes(1, YAxis, 0, XAxis);
}

FRotationMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
	return MakeFromTwoAxes(1, YAxis, 2, ZAxis);
}

FRotationMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
	return MakeFromTwoAxes(2, ZAxis, 0, XAxis);
}

FRotationMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
	return MakeFromTwoAxes(2, ZAxis, 1, YAxis);
}

FRotator FRotationMatrix::Rotator() const
{
	const FVector XAxis = GetScaledAxis(EAxis::X);
	const FVector YAxis = GetScaledAxis(EAxis::Y);
	const FVector ZAxis = GetScaledAxis(EAxis::Z);

	FRotator Result(FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y)))),
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Y, XAxis.X)), 0.0);

	// Roll is the angle of the actual Y and Z axes against those of the roll-free rotation.
	const FVector SYAxis = FRotationMatrix(Result).GetScaledAxis(EAxis::Y);
	Result.Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis));
	return Result;
}

FQuat FRotationMatrix::ToQuat() const
{
	FQuat Result;
	const double Trace = M[0][0] + M[1][1] + M[2][2];
	if (Trace > 0.0)
	{
		const double Root = FMath::Sqrt(Trace + 1.0);
		const double S = 0.5 / Root;
		Result = FQuat((M[1][2] - M[2][1]) * S, (M[2][0] - M[0][2]) * S, (M[0][1] - M[1][0]) * S, 0.5 * Root);
	}
	else
	{
		// Build from the largest diagonal element so the square root stays well away from zero.
		int32 I = 0;
		if (M[1][1] > M[0][0])
		{
			I = 1;
		}
		if (M[2][2] > M[I][I])
		{
			I = 2;
		}
		const int32 J = (I + 1) % 3;
		const int32 K = (J + 1) % 3;
		const double Root = FMath::Sqrt(M[I][I] - M[J][J] - M[K][K] + 1.0);
		const double S = 0.5 / Root;
		double Q[3];
		Q[I] = 0.5 * Root;
		Q[J] = (M[I][J] + M[J][I]) * S;
		Q[K] = (M[I][K] + M[K][I]) * S;
		Result = FQuat(Q[0], Q[1], Q[2], (M[J][K] - M[K][J]) * S);
	}
	Result.Normalize();
	return Result;
}

// ---- FTransform

FTransform::FTransform(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InTranslation)
	: Rotation(FRotationMatrix(InX.GetSafeNormal(), InY.GetSafeNormal(), InZ.GetSafeNormal()).ToQuat())
	, Translation(InTranslation)
	, Scale3D(InX.Size(), InY.Size(), InZ.Size())
{
}
