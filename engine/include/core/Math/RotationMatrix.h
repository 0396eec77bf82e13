// Pure rotation as a 3x3 matrix whose rows are the rotated X, Y and Z axes (vectors multiply as rows: v * M).
#pragma once

#include "CoreTypes.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct FRotationMatrix
{
	double M[3][3];

	// Identity.
	constexpr FRotationMatrix() : M{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
	explicit FRotationMatrix(const FRotator& Rot);
	constexpr FRotationMatrix(const FVector& InX, const FVector& InY, const FVector& InZ)
		: M{{InX.X, InX.Y, InX.Z}, {InY.X, InY.Y, InY.Z}, {InZ.X, InZ.Y, InZ.Z}}
	{
	}

	static FRotationMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FRotationMatrix Make(const FQuat& Rot);

	// Rotations whose given axis points along the given direction. The single-axis forms pick the
	// remaining axes from world up (world X when the direction is vertical); the two-axis forms keep
	// the first axis exact and the second as close to the given one as orthogonality allows.
	// A zero first direction gives the identity.
	static FRotationMatrix MakeFromX(const FVector& XAxis);
	static FRotationMatrix MakeFromY(const FVector& YAxis);
	static FRotationMatrix MakeFromZ(const FVector& ZAxis);
	static FRotationMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
	static FRotationMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
	static FRotationMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
	static FRotationMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
	static FRotationMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
	static FRotationMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);

	constexpr FVector GetScaledAxis(EAxis::Type Axis) const
	{
		const int32 Row = Axis == EAxis::Y ? 1 : (Axis == EAxis::Z ? 2 : 0);
		if (Axis == EAxis::None)
		{
			return FVector(0.0, 0.0, 0.0);
		}
		return FVector(M[Row][0], M[Row][1], M[Row][2]);
	}

	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }

	constexpr void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
	{
		X = GetScaledAxis(EAxis::X);
		Y = GetScaledAxis(EAxis::Y);
		Z = GetScaledAxis(EAxis::Z);
	}

	constexpr FVector TransformVector(const FVector& V) const
	{
		return FVector(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0], V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
			V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2]);
	}

	// The inverse of TransformVector for an orthonormal matrix.
	constexpr FVector InverseTransformVector(const FVector& V) const
	{
		return FVector(V.X * M[0][0] + V.Y * M[0][1] + V.Z * M[0][2], V.X * M[1][0] + V.Y * M[1][1] + V.Z * M[1][2],
			V.X * M[2][0] + V.Y * M[2][1] + V.Z * M[2][2]);
	}

	constexpr FRotationMatrix GetTransposed() const
	{
		FRotationMatrix Result;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				Result.M[Row][Col] = M[Col][Row];
			}
		}
		return Result;
	}

	// Matrix product with the same order as vector multiplication: v * (A * B) == (v * A) * B.
	constexpr FRotationMatrix operator*(const FRotationMatrix& Other) const
	{
		FRotationMatrix Result;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] + M[Row][2] * Other.M[2][Col];
			}
		}
		return Result;
	}

	bool Equals(const FRotationMatrix& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
				{
					return false;
				}
			}
		}
		return true;
	}

	FRotator Rotator() const;
	FQuat ToQuat() const;
};
