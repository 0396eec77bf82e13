#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

void PrintTo(const FVector& V, std::ostream* OS)
{
	*OS << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

void PrintTo(const FRotator& R, std::ostream* OS)
{
	*OS << "(P=" << R.Pitch << " Y=" << R.Yaw << " R=" << R.Roll << ")";
}

void PrintTo(const FQuat& Q, std::ostream* OS)
{
	*OS << "(" << Q.X << ", " << Q.Y << ", " << Q.Z << ", " << Q.W << ")";
}

namespace
{
	constexpr double Tol = 1e-9;

	testing::AssertionResult VecNear(const FVector& Actual, const FVector& Expected, double Tolerance = Tol)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << testing::PrintToString(Actual) << " != expected " << testing::PrintToString(Expected);
	}

	testing::AssertionResult RotNear(const FRotator& Actual, const FRotator& Expected, double Tolerance = 1e-6)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << testing::PrintToString(Actual) << " != expected " << testing::PrintToString(Expected);
	}

	testing::AssertionResult QuatNear(const FQuat& Actual, const FQuat& Expected, double Tolerance = Tol)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << testing::PrintToString(Actual) << " != expected " << testing::PrintToString(Expected);
	}

	// Two orientations are the same when they move every basis vector to the same place.
	testing::AssertionResult SameOrientation(const FQuat& A, const FQuat& B, double Tolerance = 1e-6)
	{
		for (const FVector& Axis : {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)})
		{
			if (!A.RotateVector(Axis).Equals(B.RotateVector(Axis), Tolerance))
			{
				return testing::AssertionFailure() << "axis " << testing::PrintToString(Axis) << " goes to "
												   << testing::PrintToString(A.RotateVector(Axis)) << " vs "
												   << testing::PrintToString(B.RotateVector(Axis));
			}
		}
		return testing::AssertionSuccess();
	}

	const FVector Forward(1, 0, 0);
	const FVector Right(0, 1, 0);
	const FVector Up(0, 0, 1);

	// Includes over-wound, negative and near-vertical angles.
	const FRotator SampleRotators[] = {
		FRotator(0, 0, 0),
		FRotator(30, 60, 45),
		FRotator(-45, 135, -30),
		FRotator(80, -100, 170),
		FRotator(10, 200, 350),
		FRotator(-89, 10, 20),
		FRotator(12, -179, 91),
		FRotator(0, 180, 0),
		FRotator(0, 0, 180),
		FRotator(45, 720 + 15, -400),
	};
}

// ---------------------------------------------------------------- FMath

TEST(MathUtility, RoundingFunctionsFollowEngineRules)
{
	struct FCase
	{
		double Value;
		int32 Floor, Ceil, Trunc, Round;
	};
	// Round goes half up, so -0.5 rounds to 0 and -1.5 to -1.
	const FCase Cases[] = {
		{2.5, 2, 3, 2, 3},
		{1.5, 1, 2, 1, 2},
		{0.5, 0, 1, 0, 1},
		{-0.5, -1, 0, 0, 0},
		{-1.5, -2, -1, -1, -1},
		{-2.7, -3, -2, -2, -3},
		{3.0, 3, 3, 3, 3},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Value);
		EXPECT_EQ(FMath::FloorToInt(C.Value), C.Floor);
		EXPECT_EQ(FMath::CeilToInt(C.Value), C.Ceil);
		EXPECT_EQ(FMath::TruncToInt(C.Value), C.Trunc);
		EXPECT_EQ(FMath::RoundToInt(C.Value), C.Round);
		EXPECT_EQ(FMath::FloorToFloat(C.Value), double(C.Floor));
		EXPECT_EQ(FMath::RoundToInt(float(C.Value)), C.Round);
	}
	EXPECT_DOUBLE_EQ(FMath::Frac(-1.25), 0.75);
	EXPECT_DOUBLE_EQ(FMath::Fractional(-1.25), -0.25);
}

TEST(MathUtility, MixedTypeHelpersUseTheWiderType)
{
	EXPECT_EQ(FMath::Max(1, 2.5), 2.5);
	EXPECT_EQ(FMath::Min(2.5f, 1.25), 1.25);
	EXPECT_EQ(FMath::Clamp(5, 0.0, 3.5f), 3.5);
	EXPECT_EQ(FMath::Clamp(-1, 0, 10), 0);
	EXPECT_EQ(FMath::Clamp(7, 0, 10), 7);
	EXPECT_EQ(FMath::Lerp(1.0f, 3.0, 0.25), 1.5);
	EXPECT_EQ(FMath::Sign(-3.0), -1.0);
	EXPECT_EQ(FMath::Sign(0), 0);
	EXPECT_EQ(FMath::Abs(-4), 4);
}

TEST(MathUtility, DomainEdgesDoNotProduceNaN)
{
	EXPECT_DOUBLE_EQ(FMath::Acos(1.0000001), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Acos(-1.0000001), UE_DOUBLE_PI);
	EXPECT_DOUBLE_EQ(FMath::Asin(1.5), UE_DOUBLE_HALF_PI);
	EXPECT_EQ(FMath::Fmod(5.0, 0.0), 0.0);
	EXPECT_EQ(FMath::Fmod(5.0, 1e-9), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Fmod(-7.0, 3.0), -1.0);
	EXPECT_TRUE(FMath::IsNaN(std::nan("")));
	EXPECT_FALSE(FMath::IsFinite(std::numeric_limits<double>::infinity()));
	EXPECT_FALSE(FMath::IsFinite(std::nan("")));
	EXPECT_TRUE(FMath::IsFinite(UE_DOUBLE_BIG_NUMBER));
}

TEST(MathUtility, NearlyEqualUsesSmallNumberByDefault)
{
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-8));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.05, 0.1));
	EXPECT_TRUE(FMath::IsNearlyZero(-5e-9));
	EXPECT_FALSE(FMath::IsNearlyZero(1e-6));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-6, UE_KINDA_SMALL_NUMBER));
}

TEST(MathUtility, AngleHelpers)
{
	EXPECT_DOUBLE_EQ(FMath::DegreesToRadians(180.0), UE_DOUBLE_PI);
	EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_DOUBLE_HALF_PI), 90.0);

	const double UnwindCases[][2] = {{190, -170}, {-190, 170}, {540, 180}, {-720, 0}, {45, 45}, {180, 180}, {-180, -180}};
	for (const auto& C : UnwindCases)
	{
		EXPECT_NEAR(FMath::UnwindDegrees(C[0]), C[1], Tol) << C[0];
	}

	// Shortest signed turn, across the +-180 seam in both directions.
	EXPECT_NEAR(FMath::FindDeltaAngleDegrees(170.0, -170.0), 20.0, Tol);
	EXPECT_NEAR(FMath::FindDeltaAngleDegrees(-170.0, 170.0), -20.0, Tol);
	EXPECT_NEAR(FMath::FindDeltaAngleDegrees(10.0, 350.0), -20.0, Tol);

	struct FClampCase
	{
		double Angle, Min, Max, Expected;
	};
	const FClampCase ClampCases[] = {
		{100, -90, 90, 90},
		{-100, -90, 90, -90},
		{270, -90, 90, -90},
		{45, -90, 90, 45},
		// A range straddling 180.
		{175, 170, -170, 175},
		{-175, 170, -170, -175},
		{160, 170, -170, 170},
		{-160, 170, -170, -170},
	};
	for (const FClampCase& C : ClampCases)
	{
		EXPECT_NEAR(FMath::ClampAngle(C.Angle, C.Min, C.Max), C.Expected, Tol) << C.Angle << " in [" << C.Min << ", " << C.Max << "]";
	}
}

TEST(MathUtility, RangeMappingAndSmoothing)
{
	const FVector2D In(0, 10);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, FVector2D(100, 200), 5.0), 150.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, FVector2D(100, 200), -5.0), 100.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, FVector2D(100, 200), 20.0), 200.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, FVector2D(1, 0), 2.5), 0.75);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(In, FVector2D(100, 200), 20.0), 300.0);
	// A degenerate input range gives 0 below it and 1 at or above it instead of dividing by zero.
	EXPECT_DOUBLE_EQ(FMath::GetRangePct(5.0, 5.0, 4.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::GetRangePct(5.0, 5.0, 5.0), 1.0);

	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 1.0, -1.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 1.0, 0.5), 0.5);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 1.0, 0.25), 0.15625);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 1.0, 1.0), 1.0);

	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.0, 5.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(13.0, 5.0), 15.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(-12.0, 5.0), -10.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(7.0, 0.0), 7.0);
}

TEST(MathUtility, ScalarInterpolationNeverOvershoots)
{
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 5.0), 5.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 1.0, 5.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 0.0), 10.0);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(2.0f, -2.0f, 0.25f, 1.0f), 1.0f);

	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 10.0, 0.1, 20.0), 2.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(10.0, 0.0, 0.1, 20.0), 8.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 1.0, 1.0, 20.0), 1.0);
}

// ---------------------------------------------------------------- Random

TEST(RandomStream, SameSeedGivesSameSequence)
{
	FRandomStream A(1234);
	FRandomStream B;
	B.Initialize(1234);
	for (int32 Index = 0; Index < 100; ++Index)
	{
		ASSERT_EQ(A.FRand(), B.FRand());
		ASSERT_EQ(A.RandRange(-50, 50), B.RandRange(-50, 50));
		ASSERT_EQ(A.GetUnsignedInt(), B.GetUnsignedInt());
		ASSERT_EQ(A.FRandRange(2.0f, 3.0f), B.FRandRange(2.0f, 3.0f));
	}
	EXPECT_EQ(A.GetCurrentSeed(), B.GetCurrentSeed());
	EXPECT_EQ(A.GetInitialSeed(), 1234);

	FRandomStream Other(1235);
	FRandomStream Fresh(1234);
	int32 Differences = 0;
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Differences += Other.GetUnsignedInt() != Fresh.GetUnsignedInt();
	}
	EXPECT_GT(Differences, 0);
}

TEST(RandomStream, ResetAndCurrentSeedResumeTheSequence)
{
	FRandomStream A(77);
	std::vector<float> First;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		First.push_back(A.FRand());
	}

	// A stream started from another's current seed continues where that one is.
	FRandomStream Continued(A.GetCurrentSeed());
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(A.FRand(), Continued.FRand());
	}

	A.Reset();
	for (float Expected : First)
	{
		EXPECT_EQ(A.FRand(), Expected);
	}
}

TEST(RandomStream, RangesStayInBoundsAndCoverThem)
{
	FRandomStream Stream(42);
	std::set<int32> Seen;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const float F = Stream.FRand();
		ASSERT_GE(F, 0.0f);
		ASSERT_LT(F, 1.0f);
		const int32 I = Stream.RandRange(3, 7);
		ASSERT_GE(I, 3);
		ASSERT_LE(I, 7);
		Seen.insert(I);
		const float R = Stream.FRandRange(-2.0f, -1.0f);
		ASSERT_GE(R, -2.0f);
		ASSERT_LE(R, -1.0f);
	}
	EXPECT_EQ(Seen, (std::set<int32>{3, 4, 5, 6, 7}));
	EXPECT_EQ(Stream.RandRange(5, 5), 5);
	EXPECT_EQ(Stream.RandHelper(0), 0);
	EXPECT_EQ(Stream.RandHelper(-3), 0);
}

TEST(RandomStream, UnitVectorsAreUnitAndSpreadOverTheSphere)
{
	FRandomStream Stream(9);
	FVector Sum(0, 0, 0);
	constexpr int32 Count = 4000;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FVector V = Stream.GetUnitVector();
		ASSERT_NEAR(V.Size(), 1.0, 1e-12);
		Sum += V;
	}
	EXPECT_TRUE(VecNear(Sum / Count, FVector::ZeroVector, 0.05));
}

TEST(RandomStream, GlobalGeneratorIsDeterministicAfterRandInit)
{
	FMath::RandInit(99);
	std::vector<int32> Ints;
	std::vector<float> Floats;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		Ints.push_back(FMath::RandRange(-10, 10));
		Floats.push_back(FMath::FRand());
	}
	FMath::RandInit(99);
	for (int32 Index = 0; Index < 20; ++Index)
	{
		EXPECT_EQ(FMath::RandRange(-10, 10), Ints[Index]);
		EXPECT_EQ(FMath::FRand(), Floats[Index]);
	}

	std::set<int32> Seen;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const int32 I = FMath::RandRange(0, 3);
		Seen.insert(I);
		const double D = FMath::RandRange(1.5, 2.5);
		ASSERT_GE(D, 1.5);
		ASSERT_LE(D, 2.5);
		const int64 Big = FMath::RandRange(int64(0), int64(1) << 40);
		ASSERT_GE(Big, 0);
		ASSERT_LE(Big, int64(1) << 40);
		ASSERT_GE(FMath::Rand(), 0);
		ASSERT_NEAR(FMath::VRand().Size(), 1.0, 1e-12);
	}
	EXPECT_EQ(Seen, (std::set<int32>{0, 1, 2, 3}));

	const FBox Box(FVector(-1, 2, 3), FVector(1, 4, 3));
	for (int32 Index = 0; Index < 100; ++Index)
	{
		ASSERT_TRUE(Box.IsInsideOrOn(FMath::RandPointInBox(Box)));
	}
}

// ---------------------------------------------------------------- FVector

TEST(Vector, CrossProductIsLeftHandedZUp)
{
	// Forward x Right = Up in the engine's frame.
	EXPECT_EQ(Forward ^ Right, Up);
	EXPECT_EQ(Right ^ Up, Forward);
	EXPECT_EQ(Up ^ Forward, Right);
	EXPECT_EQ(FVector::CrossProduct(Right, Forward), -Up);
	EXPECT_DOUBLE_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0);
	EXPECT_EQ(FVector::ForwardVector, Forward);
	EXPECT_EQ(FVector::RightVector, Right);
	EXPECT_EQ(FVector::UpVector, Up);
}

TEST(Vector, ArithmeticAndIndexing)
{
	FVector V(1, 2, 3);
	EXPECT_EQ(V + FVector(1, 1, 1), FVector(2, 3, 4));
	EXPECT_EQ(V - FVector(1, 1, 1), FVector(0, 1, 2));
	EXPECT_EQ(V * FVector(2, 3, 4), FVector(2, 6, 12));
	EXPECT_EQ(V / FVector(1, 2, 3), FVector(1, 1, 1));
	EXPECT_EQ(2.0 * V, FVector(2, 4, 6));
	EXPECT_EQ(V / 2.0, FVector(0.5, 1, 1.5));
	EXPECT_EQ(-V, FVector(-1, -2, -3));
	V += FVector(1, 1, 1);
	V *= 2.0;
	V -= FVector(0, 0, 1);
	V /= FVector(2, 2, 1);
	EXPECT_EQ(V, FVector(2, 3, 7));
	V[1] = 9;
	EXPECT_EQ(V.Y, 9);
	EXPECT_EQ(V[2], 7);
	EXPECT_NE(V, FVector(2, 9, 7.0000001));
	EXPECT_TRUE(V.Equals(FVector(2, 9, 7.00001)));

	const FVector M(-5, 2, 3);
	EXPECT_EQ(M.GetMax(), 3);
	EXPECT_EQ(M.GetMin(), -5);
	EXPECT_EQ(M.GetAbsMax(), 5);
	EXPECT_EQ(M.GetAbs(), FVector(5, 2, 3));
	EXPECT_EQ(M.GetSignVector(), FVector(-1, 1, 1));
}

TEST(Vector, LengthsAndDistances)
{
	const FVector A(1, 2, 3);
	const FVector B(4, 6, 15);
	EXPECT_DOUBLE_EQ(FVector::Dist(A, B), 13.0);
	EXPECT_DOUBLE_EQ(FVector::DistSquared(A, B), 169.0);
	EXPECT_DOUBLE_EQ(FVector::Dist2D(A, B), 5.0);
	EXPECT_DOUBLE_EQ(FVector::DistSquared2D(A, B), 25.0);
	EXPECT_DOUBLE_EQ((B - A).Size(), 13.0);
	EXPECT_DOUBLE_EQ((B - A).Size2D(), 5.0);
	EXPECT_DOUBLE_EQ((B - A).SizeSquared2D(), 25.0);
}

TEST(Vector, GetSafeNormalRespectsTolerance)
{
	struct FCase
	{
		FVector V;
		double Tolerance;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(3, 4, 0), UE_SMALL_NUMBER, FVector(0.6, 0.8, 0)},
		{FVector(0, 0, -7), UE_SMALL_NUMBER, FVector(0, 0, -1)},
		// Squared length 0.5e-8 is under the default tolerance, 2.25e-8 is over it.
		{FVector(0.70710678e-4, 0, 0), UE_SMALL_NUMBER, FVector(0, 0, 0)},
		{FVector(1.5e-4, 0, 0), UE_SMALL_NUMBER, FVector(1, 0, 0)},
		{FVector(0, 0, 0), UE_SMALL_NUMBER, FVector(0, 0, 0)},
		// The tolerance applies to the squared length: 0.25 < 0.3, 0.36 > 0.3.
		{FVector(0.5, 0, 0), 0.3, FVector(0, 0, 0)},
		{FVector(0, 0.6, 0), 0.3, FVector(0, 1, 0)},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_TRUE(VecNear(C.V.GetSafeNormal(C.Tolerance), C.Expected)) << testing::PrintToString(C.V) << " tol " << C.Tolerance;
	}
	EXPECT_EQ(FVector(1e-5, 0, 0).GetSafeNormal(UE_SMALL_NUMBER, Up), Up);

	EXPECT_TRUE(VecNear(FVector(3, 4, 7).GetSafeNormal2D(), FVector(0.6, 0.8, 0)));
	EXPECT_EQ(FVector(0, 0, 5).GetSafeNormal2D(), FVector::ZeroVector);
	EXPECT_EQ(FVector(1, 0, 5).GetSafeNormal2D(), FVector(1, 0, 0));
}

TEST(Vector, NormalizeReportsWhetherItCould)
{
	FVector Tiny(1e-5, 0, 0);
	EXPECT_FALSE(Tiny.Normalize());
	EXPECT_EQ(Tiny, FVector(1e-5, 0, 0));

	FVector V(0, -3, 4);
	EXPECT_TRUE(V.Normalize());
	EXPECT_TRUE(VecNear(V, FVector(0, -0.6, 0.8)));
	EXPECT_TRUE(V.IsNormalized());
	EXPECT_TRUE(V.IsUnit());
}

TEST(Vector, RotationAimsForwardAlongTheVector)
{
	struct FCase
	{
		FVector V;
		FRotator Expected;
	};
	const FCase Cases[] = {
		{FVector(1, 0, 0), FRotator(0, 0, 0)},
		{FVector(0, 5, 0), FRotator(0, 90, 0)},
		{FVector(0, -1, 0), FRotator(0, -90, 0)},
		{FVector(-2, 0, 0), FRotator(0, 180, 0)},
		{FVector(0, 0, 3), FRotator(90, 0, 0)},
		{FVector(0, 0, -1), FRotator(-90, 0, 0)},
		{FVector(1, 0, 1), FRotator(45, 0, 0)},
		{FVector(1, 1, 0), FRotator(0, 45, 0)},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_TRUE(RotNear(C.V.Rotation(), C.Expected)) << testing::PrintToString(C.V);
		EXPECT_TRUE(RotNear(C.V.ToOrientationRotator(), C.Expected)) << testing::PrintToString(C.V);
		EXPECT_TRUE(VecNear(C.V.ToOrientationQuat().GetForwardVector(), C.V.GetSafeNormal())) << testing::PrintToString(C.V);
	}

	for (const FVector& V : {FVector(3, -2, 1), FVector(-1, -1, -4), FVector(0.2, 7, 0.01)})
	{
		EXPECT_TRUE(VecNear(V.Rotation().Vector(), V.GetSafeNormal())) << testing::PrintToString(V);
		EXPECT_EQ(V.Rotation().Roll, 0.0);
	}
}

TEST(Vector, ClampingToSize)
{
	EXPECT_TRUE(VecNear(FVector(30, 40, 0).GetClampedToMaxSize(5), FVector(3, 4, 0)));
	EXPECT_EQ(FVector(1, 1, 1).GetClampedToMaxSize(5), FVector(1, 1, 1));
	EXPECT_EQ(FVector(1, 1, 1).GetClampedToMaxSize(0), FVector::ZeroVector);
	EXPECT_TRUE(VecNear(FVector(30, 40, 100).GetClampedToMaxSize2D(5), FVector(3, 4, 100)));
	EXPECT_TRUE(VecNear(FVector(0, 0, 2).GetClampedToSize(3, 5), FVector(0, 0, 3)));
	EXPECT_TRUE(VecNear(FVector(0, 0, 9).GetClampedToSize(3, 5), FVector(0, 0, 5)));
	EXPECT_EQ(FVector(5, -9, 2).BoundToCube(3), FVector(3, -3, 2));
}

TEST(Vector, RotateAngleAxisAndProjections)
{
	EXPECT_TRUE(VecNear(Forward.RotateAngleAxis(90, Up), Right));
	EXPECT_TRUE(VecNear(Forward.RotateAngleAxis(90, Right), -Up));
	const FVector Axis = FVector(1, 2, -0.5).GetSafeNormal();
	const FVector V(0.3, -4, 2);
	EXPECT_TRUE(VecNear(V.RotateAngleAxis(37, Axis), FQuat(Axis, FMath::DegreesToRadians(37.0)).RotateVector(V)));

	EXPECT_TRUE(VecNear(FVector(3, 4, 5).ProjectOnTo(FVector(2, 0, 0)), FVector(3, 0, 0)));
	EXPECT_TRUE(VecNear(FVector(3, 4, 5).ProjectOnToNormal(Up), FVector(0, 0, 5)));
	EXPECT_TRUE(VecNear(FVector::VectorPlaneProject(FVector(3, 4, 5), Up), FVector(3, 4, 0)));
	EXPECT_TRUE(VecNear(FVector(1, -1, 0).MirrorByVector(Right), FVector(1, 1, 0)));
	EXPECT_DOUBLE_EQ(FVector::PointPlaneDist(FVector(0, 0, 7), FVector(0, 0, 2), Up), 5.0);

	EXPECT_NEAR(FVector(0, 3, 9).HeadingAngle(), UE_DOUBLE_HALF_PI, Tol);
	EXPECT_NEAR(FVector(0, -3, 9).HeadingAngle(), -UE_DOUBLE_HALF_PI, Tol);
	EXPECT_NEAR(FVector(-1, 0, 0).HeadingAngle(), UE_DOUBLE_PI, Tol);
}

TEST(Vector2D, BasicsAndSafeNormal)
{
	const FVector2D A(3, 4);
	EXPECT_DOUBLE_EQ(A.Size(), 5.0);
	EXPECT_DOUBLE_EQ(A.SizeSquared(), 25.0);
	EXPECT_DOUBLE_EQ(FVector2D::DotProduct(A, FVector2D(2, -1)), 2.0);
	EXPECT_DOUBLE_EQ(FVector2D::CrossProduct(FVector2D(1, 0), FVector2D(0, 1)), 1.0);
	EXPECT_TRUE(A.GetSafeNormal().Equals(FVector2D(0.6, 0.8), Tol));
	EXPECT_EQ(FVector2D(1e-5, 0).GetSafeNormal(), FVector2D::ZeroVector);
	EXPECT_TRUE(FVector2D(1, 0).GetRotated(90).Equals(FVector2D(0, 1), Tol));
	EXPECT_TRUE(FVector2D(1e-5, -1e-5).IsNearlyZero());
	EXPECT_FALSE(FVector2D(1e-3, 0).IsNearlyZero());
	EXPECT_EQ(FVector2D(FVector(7, 8, 9)), FVector2D(7, 8));
	EXPECT_EQ(FVector(FVector2D(7, 8), 9), FVector(7, 8, 9));
	EXPECT_EQ(FVector2D::UnitVector * 2.0 - FVector2D(1, 3), FVector2D(1, -1));
}

// ---------------------------------------------------------------- FRotator

TEST(Rotator, SingleAxisConventions)
{
	struct FCase
	{
		const char* Name;
		FRotator Rot;
		FVector In;
		FVector Out;
	};
	const FCase Cases[] = {
		{"yaw turns forward to right", FRotator(0, 90, 0), Forward, Right},
		{"yaw turns right to back", FRotator(0, 90, 0), Right, -Forward},
		{"yaw leaves up", FRotator(0, 90, 0), Up, Up},
		{"pitch raises forward to up", FRotator(90, 0, 0), Forward, Up},
		{"pitch tips up to back", FRotator(90, 0, 0), Up, -Forward},
		{"pitch leaves right", FRotator(90, 0, 0), Right, Right},
		{"roll lowers right", FRotator(0, 0, 90), Right, -Up},
		{"roll tips up to right", FRotator(0, 0, 90), Up, Right},
		{"roll leaves forward", FRotator(0, 0, 90), Forward, Forward},
		{"negative yaw turns forward left", FRotator(0, -90, 0), Forward, -Right},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		EXPECT_TRUE(VecNear(C.Rot.RotateVector(C.In), C.Out));
		EXPECT_TRUE(VecNear(C.Rot.Quaternion().RotateVector(C.In), C.Out));
		EXPECT_TRUE(VecNear(FRotationMatrix(C.Rot).TransformVector(C.In), C.Out));
		EXPECT_TRUE(VecNear(C.Rot.UnrotateVector(C.Out), C.In));
	}
	EXPECT_TRUE(VecNear(FRotator(0, 90, 0).Vector(), Right));
	EXPECT_TRUE(VecNear(FRotator(90, 0, 0).Vector(), Up));
}

TEST(Rotator, AppliesRollThenPitchThenYaw)
{
	const FVector V(0.3, -1.2, 2.5);
	for (const FRotator& R : SampleRotators)
	{
		SCOPED_TRACE(testing::PrintToString(R));
		const FVector Sequential =
			FRotator(0, R.Yaw, 0).RotateVector(FRotator(R.Pitch, 0, 0).RotateVector(FRotator(0, 0, R.Roll).RotateVector(V)));
		EXPECT_TRUE(VecNear(R.RotateVector(V), Sequential));
		EXPECT_TRUE(VecNear(R.Quaternion().RotateVector(V), Sequential));

		// The same rotation from axis-angle parts: pitch and roll are measured against the right-hand rule.
		const FQuat Built = FQuat(Up, FMath::DegreesToRadians(R.Yaw)) * FQuat(-Right, FMath::DegreesToRadians(R.Pitch)) *
			FQuat(-Forward, FMath::DegreesToRadians(R.Roll));
		EXPECT_TRUE(SameOrientation(R.Quaternion(), Built));

		// Vector() is the rotated forward axis and ignores roll.
		EXPECT_TRUE(VecNear(R.Vector(), R.RotateVector(Forward)));
		EXPECT_TRUE(VecNear(R.Vector(), FRotator(R.Pitch, R.Yaw, 0).Vector()));

		EXPECT_TRUE(VecNear(R.UnrotateVector(R.RotateVector(V)), V));
		EXPECT_TRUE(VecNear(R.GetInverse().RotateVector(R.RotateVector(V)), V, 1e-6));
	}
}

TEST(Rotator, NormalizeAxisMapsIntoHalfOpenRange)
{
	const double NormalizeCases[][2] = {
		{180, 180}, {-180, 180}, {540, 180}, {190, -170}, {-190, 170}, {360, 0}, {-360, 0}, {0, 0}, {-90, -90}, {179.5, 179.5}, {-1e-20, 0},
	};
	for (const auto& C : NormalizeCases)
	{
		EXPECT_NEAR(FRotator::NormalizeAxis(C[0]), C[1], Tol) << C[0];
	}

	const double ClampCases[][2] = {{-90, 270}, {360, 0}, {720.5, 0.5}, {-1e-20, 0}, {359, 359}, {-360, 0}};
	for (const auto& C : ClampCases)
	{
		const double Clamped = FRotator::ClampAxis(C[0]);
		EXPECT_NEAR(Clamped, C[1], Tol) << C[0];
		EXPECT_GE(Clamped, 0.0);
		EXPECT_LT(Clamped, 360.0);
	}

	EXPECT_TRUE(RotNear(FRotator(270, -540, 725).GetNormalized(), FRotator(-90, 180, 5), Tol));
	const FRotator N = FRotator(270, -540, 725).GetNormalized();
	EXPECT_EQ(N.Yaw, 180.0);
	FRotator InPlace(-181, 361, 180);
	InPlace.Normalize();
	EXPECT_EQ(InPlace, FRotator(179, 1, 180));
	EXPECT_EQ(FRotator(-90, 450, -1).Clamp(), FRotator(270, 90, 359));
}

TEST(Rotator, EqualityIsModulo360)
{
	EXPECT_TRUE(FRotator(0, 180, 0).Equals(FRotator(0, -180, 0)));
	EXPECT_TRUE(FRotator(0, 359.99999, 0).Equals(FRotator(0, -0.00001, 0)));
	EXPECT_TRUE(FRotator(720, -360, 360).IsNearlyZero());
	EXPECT_FALSE(FRotator(0, 0, 0.001).IsNearlyZero());
	EXPECT_FALSE(FRotator(0, 180, 0) == FRotator(0, -180, 0));
	EXPECT_TRUE(FRotator(0, 360, -720).IsZero());
	EXPECT_EQ(FRotator(1, 2, 3) + FRotator(1, 1, 1) * 2.0 - FRotator(0, 0, 5), FRotator(3, 4, 0));
	EXPECT_EQ(FRotator::MakeFromEuler(FRotator(10, 20, 30).Euler()), FRotator(10, 20, 30));
}

// ---------------------------------------------------------------- FQuat

TEST(Quat, RotatorRoundTrip)
{
	for (const FRotator& R : SampleRotators)
	{
		SCOPED_TRACE(testing::PrintToString(R));
		const FQuat Q = R.Quaternion();
		EXPECT_NEAR(Q.Size(), 1.0, Tol);
		// Every sample is away from pitch +-90, so the angles themselves come back (modulo 360).
		EXPECT_TRUE(RotNear(Q.Rotator(), R));
		EXPECT_TRUE(RotNear(FRotator(Q), R));
		EXPECT_TRUE(SameOrientation(FQuat(Q.Rotator()), Q));
	}
}

TEST(Quat, RotatorAtVerticalPitchKeepsTheOrientation)
{
	const FRotator Cases[] = {
		FRotator(90, 30, 0), FRotator(90, 30, 40), FRotator(-90, -60, 25), FRotator(-90, 0, 0), FRotator(89.99999, 10, 5),
	};
	for (const FRotator& R : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(R));
		const FQuat Q = R.Quaternion();
		const FRotator Back = Q.Rotator();
		EXPECT_FALSE(Back.ContainsNaN());
		EXPECT_NEAR(Back.Pitch, R.Pitch, 1e-3);
		EXPECT_TRUE(SameOrientation(Back.Quaternion(), Q, 1e-5));
	}
}

TEST(Quat, AxisAngleAndComposition)
{
	const FQuat Yaw90(Up, UE_DOUBLE_HALF_PI);
	const FQuat RollAboutX(Forward, UE_DOUBLE_HALF_PI);
	EXPECT_TRUE(VecNear(Yaw90.RotateVector(Forward), Right));
	EXPECT_TRUE(QuatNear(Yaw90, FRotator(0, 90, 0).Quaternion()));
	// Right-hand rotations about +Y and +X are negative pitch and negative roll.
	EXPECT_TRUE(QuatNear(FQuat(Right, UE_DOUBLE_HALF_PI), FRotator(-90, 0, 0).Quaternion()));
	EXPECT_TRUE(QuatNear(RollAboutX, FRotator(0, 0, -90).Quaternion()));

	// A * B applies B first: forward -> right by the yaw, then right -> up by the rotation about +X.
	EXPECT_TRUE(VecNear((RollAboutX * Yaw90).RotateVector(Forward), Up));
	EXPECT_TRUE(VecNear((Yaw90 * RollAboutX).RotateVector(Forward), Right));

	const FQuat A = FRotator(20, -70, 33).Quaternion();
	const FQuat B = FRotator(-60, 15, 120).Quaternion();
	const FVector V(4, -1, 2);
	EXPECT_TRUE(VecNear((A * B).RotateVector(V), A.RotateVector(B.RotateVector(V))));
	EXPECT_TRUE(VecNear((A * B) * V, A * (B * V)));
	FQuat C = A;
	C *= B;
	EXPECT_TRUE(QuatNear(C, A * B));

	FVector Axis;
	double Angle = 0.0;
	FQuat(FVector(1, 1, 0).GetSafeNormal(), 1.0).ToAxisAndAngle(Axis, Angle);
	EXPECT_NEAR(Angle, 1.0, Tol);
	EXPECT_TRUE(VecNear(Axis, FVector(1, 1, 0).GetSafeNormal()));
	EXPECT_EQ(FQuat::Identity.GetRotationAxis(), Forward);
}

TEST(Quat, InverseNormalizeAndEquals)
{
	const FQuat Q = FRotator(33, 122, -48).Quaternion();
	const FVector V(1, 2, 3);
	EXPECT_TRUE(QuatNear(Q * Q.Inverse(), FQuat::Identity));
	EXPECT_TRUE(VecNear(Q.UnrotateVector(Q.RotateVector(V)), V));
	EXPECT_TRUE(VecNear(Q.Inverse().RotateVector(V), Q.UnrotateVector(V)));

	// q and -q are the same rotation.
	EXPECT_TRUE(Q.Equals(-Q));
	EXPECT_FALSE(Q == -Q);
	EXPECT_FALSE(Q.Equals(FRotator(33, 122, -47).Quaternion()));

	EXPECT_EQ(FQuat(0, 0, 0, 0).GetNormalized(), FQuat::Identity);
	EXPECT_EQ(FQuat(0, 0, 0, 2).GetNormalized(), FQuat::Identity);
	const FQuat Scaled = Q * 3.0;
	EXPECT_FALSE(Scaled.IsNormalized());
	EXPECT_TRUE(Scaled.GetNormalized().IsNormalized());
	EXPECT_TRUE(QuatNear(Scaled.GetNormalized(), Q));
	EXPECT_TRUE(FQuat().IsIdentity());
	EXPECT_EQ(FQuat(ForceInitToZero).SizeSquared(), 0.0);
}

TEST(Quat, AxisGettersMatchTheRotationMatrix)
{
	for (const FRotator& R : SampleRotators)
	{
		SCOPED_TRACE(testing::PrintToString(R));
		const FQuat Q = R.Quaternion();
		const FRotationMatrix M(R);
		EXPECT_TRUE(VecNear(Q.GetForwardVector(), M.GetScaledAxis(EAxis::X)));
		EXPECT_TRUE(VecNear(Q.GetRightVector(), M.GetScaledAxis(EAxis::Y)));
		EXPECT_TRUE(VecNear(Q.GetUpVector(), M.GetScaledAxis(EAxis::Z)));
		EXPECT_TRUE(VecNear(Q.GetAxisX(), R.Vector()));
		EXPECT_TRUE(VecNear(Q.GetAxisZ(), Q.GetAxisX() ^ Q.GetAxisY()));
	}
}

TEST(Quat, SlerpTakesTheShortPath)
{
	const FQuat A = FQuat::Identity;
	const FQuat B = FRotator(0, 90, 0).Quaternion();
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, B, 0.0), A));
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, B, 1.0), B));
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, B, 0.5), FRotator(0, 45, 0).Quaternion()));
	// -B is the same rotation; the blend must still go through yaw 45, not the long way round.
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, -B, 0.5), FRotator(0, 45, 0).Quaternion()));
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, B, 0.25), FRotator(0, 22.5, 0).Quaternion()));
	// Nearly equal inputs use the linear branch and still come out unit length.
	const FQuat Near = FRotator(0, 0.01, 0).Quaternion();
	EXPECT_NEAR(FQuat::Slerp(A, Near, 0.5).Size(), 1.0, Tol);
	EXPECT_TRUE(QuatNear(FQuat::Slerp(A, Near, 0.5), FRotator(0, 0.005, 0).Quaternion(), 1e-7));

	EXPECT_TRUE(QuatNear(FMath::Lerp(A, B, 0.5f), FRotator(0, 45, 0).Quaternion()));
	EXPECT_TRUE(QuatNear(FMath::QInterpTo(A, B, 0.25, 2.0), FRotator(0, 45, 0).Quaternion()));
	EXPECT_TRUE(QuatNear(FMath::QInterpTo(A, B, 0.25, 0.0), B));
}

TEST(Quat, AngularDistance)
{
	const FQuat Yaw90 = FRotator(0, 90, 0).Quaternion();
	EXPECT_NEAR(FQuat::Identity.AngularDistance(Yaw90), UE_DOUBLE_HALF_PI, Tol);
	EXPECT_NEAR(FQuat::Identity.AngularDistance(-Yaw90), UE_DOUBLE_HALF_PI, Tol);
	EXPECT_NEAR(FQuat::Identity.AngularDistance(FRotator(0, 180, 0).Quaternion()), UE_DOUBLE_PI, Tol);
	const double Self = Yaw90.AngularDistance(Yaw90);
	EXPECT_FALSE(FMath::IsNaN(Self));
	EXPECT_NEAR(Self, 0.0, 1e-7);
}

TEST(Quat, FindBetween)
{
	EXPECT_TRUE(QuatNear(FQuat::FindBetweenNormals(Forward, Right), FRotator(0, 90, 0).Quaternion()));
	EXPECT_TRUE(VecNear(FQuat::FindBetweenVectors(FVector(5, 0, 0), FVector(0, 0, 0.5)).RotateVector(Forward), Up));

	const FVector Cases[][2] = {
		{FVector(1, 2, 3), FVector(-3, 0.5, 2)},
		{FVector(1, 0, 0), FVector(-1, 0, 0)},
		{FVector(0, 1, 0), FVector(0, -1, 0)},
		{FVector(0, 0, 2), FVector(0, 0, -3)},
		{FVector(1, 1, 1), FVector(1, 1, 1)},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(C[0]) + " -> " + testing::PrintToString(C[1]));
		const FQuat Q = FQuat::FindBetween(C[0], C[1]);
		EXPECT_TRUE(Q.IsNormalized());
		EXPECT_TRUE(VecNear(Q.RotateVector(C[0].GetSafeNormal()), C[1].GetSafeNormal()));
	}
}

// ---------------------------------------------------------------- FRotationMatrix

TEST(RotationMatrix, MakeFromXPointsTheForwardAxis)
{
	struct FCase
	{
		FVector Dir;
		FRotator Expected;
	};
	const FCase Cases[] = {
		{FVector(1, 0, 0), FRotator(0, 0, 0)},
		{FVector(0, 2, 0), FRotator(0, 90, 0)},
		{FVector(-1, 0, 0), FRotator(0, 180, 0)},
		{FVector(1, 1, 0), FRotator(0, 45, 0)},
		{FVector(1, 0, 1), FRotator(45, 0, 0)},
		{FVector(-3, 3, 0), FRotator(0, 135, 0)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(C.Dir));
		const FRotationMatrix M = FRotationMatrix::MakeFromX(C.Dir);
		EXPECT_TRUE(RotNear(M.Rotator(), C.Expected));
		EXPECT_TRUE(VecNear(M.GetScaledAxis(EAxis::X), C.Dir.GetSafeNormal()));
		// Built from world up, so the right axis stays level and there is no roll.
		EXPECT_NEAR(M.GetScaledAxis(EAxis::Y).Z, 0.0, Tol);
		EXPECT_GT(M.GetScaledAxis(EAxis::Z).Z, 0.0);
	}

	// Straight up or down has no unique yaw, but forward must still point along the direction.
	for (const FVector& Dir : {FVector(0, 0, 3), FVector(0, 0, -1)})
	{
		SCOPED_TRACE(testing::PrintToString(Dir));
		const FRotator R = FRotationMatrix::MakeFromX(Dir).Rotator();
		EXPECT_NEAR(R.Pitch, Dir.Z > 0 ? 90.0 : -90.0, 1e-6);
		EXPECT_TRUE(VecNear(R.Vector(), Dir.GetSafeNormal()));
	}

	EXPECT_TRUE(RotNear(FRotationMatrix::MakeFromX(FVector::ZeroVector).Rotator(), FRotator::ZeroRotator));
	EXPECT_FALSE(FRotationMatrix::MakeFromX(FVector::ZeroVector).Rotator().ContainsNaN());
}

TEST(RotationMatrix, TwoAxisMakersKeepThePrimaryAxisExact)
{
	using FMaker = FRotationMatrix (*)(const FVector&, const FVector&);
	struct FCase
	{
		const char* Name;
		FMaker Make;
		EAxis::Type Primary;
		EAxis::Type Secondary;
	};
	const FCase Cases[] = {
		{"XY", &FRotationMatrix::MakeFromXY, EAxis::X, EAxis::Y},
		{"XZ", &FRotationMatrix::MakeFromXZ, EAxis::X, EAxis::Z},
		{"YX", &FRotationMatrix::MakeFromYX, EAxis::Y, EAxis::X},
		{"YZ", &FRotationMatrix::MakeFromYZ, EAxis::Y, EAxis::Z},
		{"ZX", &FRotationMatrix::MakeFromZX, EAxis::Z, EAxis::X},
		{"ZY", &FRotationMatrix::MakeFromZY, EAxis::Z, EAxis::Y},
	};
	const FVector P(2, -1, 0.5);
	const FVector S(0.3, 1, 1);
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const FRotationMatrix M = C.Make(P, S);
		FVector X, Y, Z;
		M.GetScaledAxes(X, Y, Z);
		EXPECT_TRUE(VecNear(M.GetScaledAxis(C.Primary), P.GetSafeNormal()));
		// The secondary axis lies in the plane of the two inputs, on the side of the given one.
		const FVector Secondary = M.GetScaledAxis(C.Secondary);
		EXPECT_NEAR(Secondary | (P ^ S), 0.0, Tol);
		EXPECT_GT(Secondary | S, 0.0);
		// Orthonormal and right-handed in the engine's sense: X ^ Y = Z.
		EXPECT_NEAR(X.Size(), 1.0, Tol);
		EXPECT_NEAR(Y.Size(), 1.0, Tol);
		EXPECT_TRUE(VecNear(X ^ Y, Z));
	}

	// A parallel secondary falls back to world up instead of producing a degenerate matrix.
	const FRotationMatrix Fallback = FRotationMatrix::MakeFromXZ(FVector(1, 0, 0), FVector(3, 0, 0));
	EXPECT_TRUE(VecNear(Fallback.GetScaledAxis(EAxis::Z), Up));

	EXPECT_TRUE(VecNear(FRotationMatrix::MakeFromZ(FVector(1, 0, 0)).GetScaledAxis(EAxis::Z), Forward));
	EXPECT_TRUE(VecNear(FRotationMatrix::MakeFromY(FVector(1, 0, 0)).GetScaledAxis(EAxis::Y), Forward));
	EXPECT_NEAR(FRotationMatrix::MakeFromY(FVector(1, 0, 0)).GetScaledAxis(EAxis::Z).Z, 1.0, Tol);
}

TEST(RotationMatrix, QuatAndRotatorRoundTrips)
{
	// The samples include yaw 180 and roll 180, whose traces are not positive.
	for (const FRotator& R : SampleRotators)
	{
		SCOPED_TRACE(testing::PrintToString(R));
		const FRotationMatrix M(R);
		EXPECT_TRUE(QuatNear(M.ToQuat(), R.Quaternion()));
		EXPECT_TRUE(RotNear(M.Rotator(), R));
		EXPECT_TRUE(FRotationMatrix::Make(R.Quaternion()).Equals(M, Tol));
		EXPECT_TRUE(VecNear(M.InverseTransformVector(M.TransformVector(FVector(1, 2, 3))), FVector(1, 2, 3)));
	}
	EXPECT_TRUE(QuatNear(FRotationMatrix(FRotator(0, 0, 180)).ToQuat(), FRotator(0, 0, 180).Quaternion()));
	EXPECT_TRUE(QuatNear(FRotationMatrix(FRotator(180, 0, 0)).ToQuat(), FRotator(180, 0, 0).Quaternion()));
	EXPECT_TRUE(QuatNear(FRotationMatrix(FRotator(0, 180, 0)).ToQuat(), FRotator(0, 180, 0).Quaternion()));
}

// ---------------------------------------------------------------- Interpolation of rotations and vectors

TEST(Interp, RInterpToTakesTheShortWayRound)
{
	// 170 -> -170 is 20 degrees through 180, not 340 back through 0.
	EXPECT_TRUE(RotNear(FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.1, 1.0), FRotator(0, 172, 0)));
	EXPECT_TRUE(RotNear(FMath::RInterpTo(FRotator(0, -170, 0), FRotator(0, 170, 0), 0.1, 1.0), FRotator(0, -172, 0)));
	// Crossing the seam comes out normalised.
	const FRotator Crossed = FMath::RInterpTo(FRotator(0, 179, 0), FRotator(0, -177, 0), 0.5, 1.0);
	EXPECT_NEAR(Crossed.Yaw, -179.0, 1e-9);
	EXPECT_TRUE(RotNear(FMath::RInterpTo(FRotator(10, 20, 30), FRotator(-10, 40, 0), 0.5, 1.0), FRotator(0, 30, 15)));

	const FRotator Current(5, 10, 15);
	const FRotator Target(50, -100, 200);
	EXPECT_EQ(FMath::RInterpTo(Current, Target, 0.0, 3.0), Current);
	EXPECT_EQ(FMath::RInterpTo(Current, Target, 0.1, 0.0), Target);
	EXPECT_TRUE(RotNear(FMath::RInterpTo(Current, Target, 1.0, 5.0), Target));

	// At most InterpSpeed * DeltaTime degrees per axis.
	EXPECT_TRUE(RotNear(FMath::RInterpConstantTo(FRotator(0, 175, 0), FRotator(10, -175, 0), 0.5, 4.0), FRotator(2, 177, 0)));
	EXPECT_TRUE(RotNear(FMath::RInterpConstantTo(FRotator(0, 0, 0), FRotator(1, 0, 0), 1.0, 45.0), FRotator(1, 0, 0)));

	// Lerp of rotators also takes the short way, whatever the type of alpha.
	EXPECT_TRUE(RotNear(FMath::Lerp(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.5f), FRotator(0, 180, 0)));
	EXPECT_TRUE(RotNear(FMath::Lerp(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.25), FRotator(0, 175, 0)));
}

TEST(Interp, VInterpTo)
{
	const FVector Current(0, 0, 0);
	const FVector Target(10, 0, -20);
	EXPECT_TRUE(VecNear(FMath::VInterpTo(Current, Target, 0.1, 5.0), FVector(5, 0, -10)));
	EXPECT_EQ(FMath::VInterpTo(Current, Target, 1.0, 5.0), Target);
	EXPECT_EQ(FMath::VInterpTo(Current, Target, 0.1, 0.0), Target);
	EXPECT_EQ(FMath::VInterpTo(Current, FVector(0.001, 0, 0), 0.01, 1.0), FVector(0.001, 0, 0));

	EXPECT_TRUE(VecNear(FMath::VInterpConstantTo(Current, FVector(30, 40, 0), 0.5, 10.0), FVector(3, 4, 0)));
	EXPECT_EQ(FMath::VInterpConstantTo(Current, FVector(3, 4, 0), 1.0, 10.0), FVector(3, 4, 0));
	EXPECT_EQ(FMath::VInterpConstantTo(Current, FVector(3, 4, 0), 1.0, 0.0), Current);
	EXPECT_TRUE(VecNear(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 6), 0.5), FVector(1, 2, 3)));
}

// ---------------------------------------------------------------- FTransform

TEST(Transform, AppliesScaleThenRotationThenTranslation)
{
	const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2));
	EXPECT_TRUE(VecNear(T.TransformPosition(FVector(1, 0, 0)), FVector(10, 2, 0)));
	EXPECT_TRUE(VecNear(T.TransformVector(FVector(1, 0, 0)), FVector(0, 2, 0)));
	EXPECT_TRUE(VecNear(T.TransformPositionNoScale(FVector(1, 0, 0)), FVector(10, 1, 0)));
	EXPECT_TRUE(VecNear(T.TransformVectorNoScale(FVector(1, 0, 0)), FVector(0, 1, 0)));

	const FTransform NonUniform(FRotator(0, 90, 0), FVector(0, 0, 0), FVector(1, 3, 1));
	// The scale works in local space: local Y is stretched before the yaw turns it to world -X.
	EXPECT_TRUE(VecNear(NonUniform.TransformVector(FVector(0, 1, 0)), FVector(-3, 0, 0)));

	EXPECT_TRUE(VecNear(T.GetUnitAxis(EAxis::X), Right));
	EXPECT_TRUE(VecNear(T.GetScaledAxis(EAxis::X), Right * 2.0));
	EXPECT_TRUE(RotNear(T.Rotator(), FRotator(0, 90, 0)));
	EXPECT_EQ(T.GetLocation(), FVector(10, 0, 0));
	EXPECT_EQ(T.GetScale3D(), FVector(2, 2, 2));

	const FTransform Default;
	EXPECT_TRUE(Default.Equals(FTransform::Identity));
	EXPECT_EQ(Default.GetScale3D(), FVector::OneVector);
	EXPECT_EQ(FTransform(FVector(1, 2, 3)).TransformPosition(FVector(1, 1, 1)), FVector(2, 3, 4));
}

TEST(Transform, InverseTransformsUndoTransforms)
{
	const FTransform Cases[] = {
		FTransform(FRotator(20, 130, -40), FVector(5, -7, 3), FVector(1, 1, 1)),
		FTransform(FRotator(-60, 10, 80), FVector(0, 100, -3), FVector(2, 0.5, 3)),
		FTransform(FQuat(FVector(0, 0, 1), 0.3), FVector(1, 1, 1), FVector(-1, 1, 2)),
	};
	const FVector P(3, -2, 8);
	for (const FTransform& T : Cases)
	{
		EXPECT_TRUE(VecNear(T.InverseTransformPosition(T.TransformPosition(P)), P));
		EXPECT_TRUE(VecNear(T.InverseTransformVector(T.TransformVector(P)), P));
		EXPECT_TRUE(VecNear(T.InverseTransformPositionNoScale(T.TransformPositionNoScale(P)), P));
		EXPECT_TRUE(VecNear(T.InverseTransformVectorNoScale(T.TransformVectorNoScale(P)), P));
		EXPECT_TRUE((T * T.Inverse()).Equals(FTransform::Identity, 1e-9));
	}

	// A zero scale axis cannot be undone; it maps to 0 rather than to infinity or NaN.
	const FTransform Flat(FQuat::Identity, FVector(1, 2, 3), FVector(1, 0, 1));
	const FVector Back = Flat.InverseTransformPosition(FVector(5, 5, 5));
	EXPECT_FALSE(Back.ContainsNaN());
	EXPECT_EQ(Back, FVector(4, 0, 2));
	EXPECT_FALSE(Flat.Inverse().ContainsNaN());
}

TEST(Transform, InverseOfUniformScaleIsExact)
{
	const FTransform T(FRotator(35, -80, 12), FVector(4, 5, 6), FVector(2.5, 2.5, 2.5));
	const FTransform Inv = T.Inverse();
	const FVector P(-1, 7, 0.5);
	EXPECT_TRUE(VecNear(Inv.TransformPosition(T.TransformPosition(P)), P));
	EXPECT_TRUE(VecNear(Inv.TransformPosition(P), T.InverseTransformPosition(P)));
	EXPECT_TRUE((Inv * T).Equals(FTransform::Identity, 1e-9));
	EXPECT_TRUE(Inv.Inverse().Equals(T, 1e-9));
}

TEST(Transform, ChildTimesParentIsWorld)
{
	const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform Child(FRotator(0, 0, 0), FVector(10, 0, 0), FVector(1, 1, 1));
	const FTransform World = Child * Parent;
	// The child's offset is scaled and turned by the parent, then the parent's translation is added.
	EXPECT_TRUE(VecNear(World.GetLocation(), FVector(100, 20, 0)));
	EXPECT_TRUE(VecNear((Parent * Child).GetLocation(), FVector(110, 0, 0)));

	const FTransform A(FRotator(10, 40, -20), FVector(1, 2, 3), FVector(1.5, 1.5, 1.5));
	const FTransform B(FRotator(-30, 100, 60), FVector(-5, 0, 8), FVector(0.5, 0.5, 0.5));
	const FVector P(2, -3, 1);
	EXPECT_TRUE(VecNear((A * B).TransformPosition(P), B.TransformPosition(A.TransformPosition(P))));
	EXPECT_TRUE(SameOrientation((A * B).GetRotation(), B.GetRotation() * A.GetRotation()));
	EXPECT_TRUE(VecNear((A * B).GetScale3D(), FVector(0.75, 0.75, 0.75)));

	FTransform C = A;
	C *= B;
	EXPECT_TRUE(C.Equals(A * B, 1e-12));
	EXPECT_TRUE(VecNear((A * B.GetRotation()).TransformPosition(P), B.GetRotation().RotateVector(A.TransformPosition(P))));
}

TEST(Transform, RelativeTransformRecoversTheLocalTransform)
{
	const FTransform Parent(FRotator(15, -45, 30), FVector(10, 20, 30), FVector(2, 2, 2));
	const FTransform Local(FRotator(-5, 60, 0), FVector(1, -2, 3), FVector(0.5, 0.5, 0.5));
	const FTransform World = Local * Parent;

	const FTransform Relative = World.GetRelativeTransform(Parent);
	EXPECT_TRUE(Relative.Equals(Local, 1e-9));
	EXPECT_TRUE((Relative * Parent).Equals(World, 1e-9));
	EXPECT_TRUE(VecNear(Relative.GetLocation(), Parent.InverseTransformPosition(World.GetLocation())));
	EXPECT_TRUE(Parent.GetRelativeTransformReverse(World).Equals(Local, 1e-9));
	EXPECT_TRUE(World.GetRelativeTransform(FTransform::Identity).Equals(World, 1e-12));
}

TEST(Transform, EqualsAndBlend)
{
	const FQuat Q = FRotator(10, 20, 30).Quaternion();
	const FTransform A(Q, FVector(1, 2, 3));
	const FTransform B(-Q, FVector(1, 2, 3));
	EXPECT_TRUE(A.Equals(B));
	EXPECT_FALSE(A == B);
	EXPECT_TRUE(A == FTransform(Q, FVector(1, 2, 3)));
	EXPECT_FALSE(A == FTransform(Q, FVector(1, 2, 3), FVector(1, 1, 2)));
	EXPECT_FALSE(A.Equals(FTransform(Q, FVector(1, 2, 3.01))));
	EXPECT_FALSE(A.Equals(FTransform(Q, FVector(1, 2, 3), FVector(1, 1, 1.01))));
	EXPECT_TRUE(A.EqualsNoScale(FTransform(Q, FVector(1, 2, 3), FVector(4, 4, 4))));

	FTransform Blended;
	Blended.Blend(FTransform(FRotator(0, 0, 0), FVector(0, 0, 0), FVector(1, 1, 1)),
		FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(3, 3, 3)), 0.5);
	EXPECT_TRUE(VecNear(Blended.GetLocation(), FVector(5, 0, 0)));
	EXPECT_TRUE(VecNear(Blended.GetScale3D(), FVector(2, 2, 2)));
	EXPECT_TRUE(RotNear(Blended.Rotator(), FRotator(0, 45, 0)));

	const FTransform FromAxes(FVector(0, 2, 0), FVector(-3, 0, 0), FVector(0, 0, 1), FVector(7, 8, 9));
	EXPECT_TRUE(RotNear(FromAxes.Rotator(), FRotator(0, 90, 0)));
	EXPECT_TRUE(VecNear(FromAxes.GetScale3D(), FVector(2, 3, 1)));
}

// ---------------------------------------------------------------- FBox

TEST(Box, InvalidBoxTakesTheFirstPointOrBoxAsIs)
{
	FBox Box;
	EXPECT_FALSE(Box.IsValid);
	// Far from the origin, so including the default corners would show.
	Box += FVector(5, 5, 5);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(5, 5, 5));
	EXPECT_EQ(Box.Max, FVector(5, 5, 5));
	Box += FVector(7, -1, 6);
	EXPECT_EQ(Box.Min, FVector(5, -1, 5));
	EXPECT_EQ(Box.Max, FVector(7, 5, 6));

	const FBox Before = Box;
	Box += FBox();
	EXPECT_EQ(Box, Before);
	EXPECT_TRUE(Box.IsValid);

	FBox Empty(ForceInit);
	Empty += FBox(FVector(10, 10, 10), FVector(11, 12, 13));
	EXPECT_TRUE(Empty.IsValid);
	EXPECT_EQ(Empty, FBox(FVector(10, 10, 10), FVector(11, 12, 13)));

	const FBox Union = Before + FBox(FVector(-3, 0, 0), FVector(0, 1, 20));
	EXPECT_EQ(Union, FBox(FVector(-3, -1, 0), FVector(7, 5, 20)));

	const FVector Points[] = {FVector(1, 9, -2), FVector(4, 3, 8), FVector(-6, 5, 0)};
	EXPECT_EQ(FBox(Points, 3), FBox(FVector(-6, 3, -2), FVector(4, 9, 8)));
	EXPECT_FALSE(FBox(Points, 0).IsValid);
}

TEST(Box, MeasuresAndQueries)
{
	const FBox Box(FVector(-1, 0, 2), FVector(3, 4, 10));
	EXPECT_EQ(Box.GetCenter(), FVector(1, 2, 6));
	EXPECT_EQ(Box.GetExtent(), FVector(2, 2, 4));
	EXPECT_EQ(Box.GetSize(), FVector(4, 4, 8));
	EXPECT_DOUBLE_EQ(Box.GetVolume(), 128.0);
	EXPECT_EQ(FBox::BuildAABB(FVector(1, 2, 6), FVector(2, 2, 4)), Box);
	EXPECT_EQ(Box.ExpandBy(1.0), FBox(FVector(-2, -1, 1), FVector(4, 5, 11)));
	EXPECT_EQ(Box.ExpandBy(FVector(1, 0, 2)), FBox(FVector(-2, 0, 0), FVector(4, 4, 12)));
	EXPECT_EQ(Box.ShiftBy(FVector(1, 1, 1)), FBox(FVector(0, 1, 3), FVector(4, 5, 11)));
	EXPECT_EQ(Box.MoveTo(FVector(0, 0, 0)).GetCenter(), FVector(0, 0, 0));

	// IsInside is strict; the faces only count for IsInsideOrOn.
	EXPECT_TRUE(Box.IsInside(FVector(0, 1, 3)));
	EXPECT_FALSE(Box.IsInside(FVector(3, 1, 3)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(3, 1, 3)));
	EXPECT_FALSE(Box.IsInsideOrOn(FVector(3.001, 1, 3)));
	EXPECT_TRUE(Box.IsInside(FBox(FVector(0, 1, 3), FVector(1, 2, 4))));

	EXPECT_EQ(Box.GetClosestPointTo(FVector(10, 1, -5)), FVector(3, 1, 2));
	EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToPoint(FVector(10, 1, -5)), 49.0 + 49.0);
	EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToPoint(FVector(0, 1, 3)), 0.0);
	EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToBox(FBox(FVector(5, 0, 2), FVector(6, 1, 3))), 4.0);
}

TEST(Box, IntersectCountsTouchingAndSeparatesOnEachAxis)
{
	const FBox Box(FVector(0, 0, 0), FVector(1, 1, 1));
	struct FCase
	{
		FBox Other;
		bool bIntersects;
	};
	const FCase Cases[] = {
		{FBox(FVector(0.5, 0.5, 0.5), FVector(2, 2, 2)), true},
		{FBox(FVector(1, 0, 0), FVector(2, 1, 1)), true},
		{FBox(FVector(-1, -1, -1), FVector(2, 2, 2)), true},
		{FBox(FVector(1.01, 0, 0), FVector(2, 1, 1)), false},
		{FBox(FVector(0, -2, 0), FVector(1, -0.01, 1)), false},
		{FBox(FVector(0, 0, 1.5), FVector(1, 1, 2)), false},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Box.Intersect(C.Other), C.bIntersects) << testing::PrintToString(C.Other.Min);
		EXPECT_EQ(C.Other.Intersect(Box), C.bIntersects) << testing::PrintToString(C.Other.Min);
		EXPECT_EQ(Box.Overlap(C.Other).IsValid != 0, C.bIntersects);
	}
	EXPECT_EQ(Box.Overlap(FBox(FVector(0.5, -1, 0.25), FVector(3, 0.5, 0.75))), FBox(FVector(0.5, 0, 0.25), FVector(1, 0.5, 0.75)));
}

TEST(Box, TransformByBoundsTheTransformedCorners)
{
	const FBox Box(FVector(-1, -2, 0), FVector(3, 1, 2));
	const FTransform Cases[] = {
		FTransform(FRotator(0, 45, 0), FVector(0, 0, 0)),
		FTransform(FRotator(30, -70, 15), FVector(10, -4, 2), FVector(2, 0.5, 1)),
		FTransform(FVector(5, 6, 7)),
	};
	for (const FTransform& T : Cases)
	{
		FBox Expected;
		for (int32 Corner = 0; Corner < 8; ++Corner)
		{
			const FVector P((Corner & 1) ? Box.Max.X : Box.Min.X, (Corner & 2) ? Box.Max.Y : Box.Min.Y, (Corner & 4) ? Box.Max.Z : Box.Min.Z);
			Expected += T.TransformPosition(P);
		}
		const FBox Result = Box.TransformBy(T);
		EXPECT_TRUE(Result.IsValid);
		EXPECT_TRUE(Result.Equals(Expected, 1e-9)) << testing::PrintToString(Result.Min) << testing::PrintToString(Result.Max);
		EXPECT_TRUE(Result.InverseTransformBy(T).IsInsideOrOn(Box.GetCenter()));
	}

	const FBox Unit(FVector(-1, -1, -1), FVector(1, 1, 1));
	const FBox Turned = Unit.TransformBy(FTransform(FRotator(0, 45, 0)));
	EXPECT_TRUE(VecNear(Turned.GetExtent(), FVector(FMath::Sqrt(2.0), FMath::Sqrt(2.0), 1)));

	EXPECT_FALSE(FBox().TransformBy(FTransform(FVector(5, 5, 5))).IsValid);
	EXPECT_TRUE(Unit.InverseTransformBy(FTransform(FVector(5, 0, 0))).Equals(FBox(FVector(-6, -1, -1), FVector(-4, 1, 1))));
}

// ---------------------------------------------------------------- Colours

TEST(Color, LinearToFColorQuantises)
{
	struct FCase
	{
		FLinearColor In;
		FColor Expected;
	};
	const FCase Cases[] = {
		{FLinearColor(1, 0.5f, 0, 1), FColor(255, 127, 0, 255)},
		{FLinearColor(0.25f, 0.75f, 0.999f, 0), FColor(63, 191, 255, 0)},
		{FLinearColor(2, -1, 0.1f, 0.5f), FColor(255, 0, 25, 127)},
	};
	for (const FCase& C : Cases)
	{
		const FColor Out = C.In.ToFColor(false);
		EXPECT_EQ(Out, C.Expected) << int(Out.R) << "," << int(Out.G) << "," << int(Out.B) << "," << int(Out.A);
	}

	// sRGB brightens mid greys; alpha stays linear.
	const FColor SRGB = FLinearColor(0.5f, 0.0f, 1.0f, 0.5f).ToFColor(true);
	EXPECT_EQ(SRGB.R, 188);
	EXPECT_EQ(SRGB.G, 0);
	EXPECT_EQ(SRGB.B, 255);
	EXPECT_EQ(SRGB.A, 127);
	EXPECT_EQ(FLinearColor(0.002f, 0, 0).ToFColorSRGB().R, 6);
}

TEST(Color, FColorIsStoredBGRA)
{
	const FColor C(0x11, 0x22, 0x33, 0x44);
	uint8 Bytes[4];
	static_assert(sizeof(FColor) == 4);
	std::memcpy(Bytes, &C, 4);
	EXPECT_EQ(Bytes[0], 0x33);
	EXPECT_EQ(Bytes[1], 0x22);
	EXPECT_EQ(Bytes[2], 0x11);
	EXPECT_EQ(Bytes[3], 0x44);
	EXPECT_EQ(C.DWColor(), 0x44112233u);
	EXPECT_EQ(FColor(C.DWColor()), C);
	EXPECT_EQ(C.ToPackedRGBA(), 0x11223344u);
}

TEST(Color, LinearColorArithmetic)
{
	EXPECT_EQ(FLinearColor::Red + FLinearColor::Green, FLinearColor(1, 1, 0, 2));
	EXPECT_TRUE((FLinearColor::Red + FLinearColor::Green).CopyWithNewOpacity(1).Equals(FLinearColor::Yellow));
	EXPECT_EQ(FLinearColor::White * 0.5f, FLinearColor(0.5f, 0.5f, 0.5f, 0.5f));
	EXPECT_EQ(FLinearColor::White * FLinearColor(0.2f, 0.4f, 0.6f, 0.8f), FLinearColor(0.2f, 0.4f, 0.6f, 0.8f));
	EXPECT_EQ(FLinearColor(3, -1, 0.5f, 2).GetClamped(), FLinearColor(1, 0, 0.5f, 1));
	EXPECT_NE(FLinearColor::Black, FLinearColor::Transparent);
	EXPECT_EQ(FLinearColor::White.ToFColor(false), FColor::White);
}
