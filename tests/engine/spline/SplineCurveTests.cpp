#include "spline/SplineCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using UE::Spline::Private::EPointMode;
using UE::Spline::Private::FCurvePoint;
using UE::Spline::Private::FSplineCurve;

namespace
{
	std::string Str(const FVector& V)
	{
		return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
	}

	testing::AssertionResult Near(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << Str(Actual) << " != expected " << Str(Expected);
	}

	FSplineCurve MakeCurve(std::initializer_list<FVector> Positions, EPointMode Mode = EPointMode::CurveAuto, bool bClosed = false)
	{
		FSplineCurve Curve;
		for (const FVector& P : Positions)
		{
			FCurvePoint Point;
			Point.Position = P;
			Point.Mode = Mode;
			Curve.Points.Add(Point);
		}
		Curve.bClosedLoop = bClosed;
		Curve.Update();
		return Curve;
	}
}

TEST(SplineCurve, PassesThroughPointsWithCatmullRomTangents)
{
	const FSplineCurve Curve = MakeCurve({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)});
	EXPECT_EQ(Curve.NumSegments(), 2);
	EXPECT_TRUE(Near(Curve.Eval(0.0), FVector(0, 0, 0)));
	EXPECT_TRUE(Near(Curve.Eval(1.0), FVector(100, 0, 0)));
	EXPECT_TRUE(Near(Curve.Eval(2.0), FVector(100, 100, 0)));
	// Ends take the chord to their one neighbour, inner points half the chord between their neighbours.
	EXPECT_TRUE(Near(Curve.Points[0].LeaveTangent, FVector(100, 0, 0)));
	EXPECT_TRUE(Near(Curve.Points[1].LeaveTangent, FVector(50, 50, 0)));
	EXPECT_TRUE(Near(Curve.Points[2].ArriveTangent, FVector(0, 100, 0)));
	EXPECT_TRUE(Near(Curve.EvalDerivative(1.0), FVector(50, 50, 0)));
	// Hermite midpoint of the first segment: (P0 + P1) / 2 + (T0 - T1) / 8.
	EXPECT_TRUE(Near(Curve.Eval(0.5), FVector(50 + (100 - 50) / 8.0, -50 / 8.0, 0)));
	// Keys outside the range hold the ends.
	EXPECT_TRUE(Near(Curve.Eval(-1.0), FVector(0, 0, 0)));
	EXPECT_TRUE(Near(Curve.Eval(7.0), FVector(100, 100, 0)));
}

TEST(SplineCurve, DerivativeMatchesFiniteDifferences)
{
	const FSplineCurve Curve = MakeCurve({FVector(0, 0, 0), FVector(30, 80, 10), FVector(200, -40, 0), FVector(260, 0, 90)});
	for (double Key : {0.1, 0.5, 1.3, 2.5, 2.9})
	{
		const double H = 1e-5;
		const FVector Numeric = (Curve.Eval(Key + H) - Curve.Eval(Key - H)) / (2 * H);
		EXPECT_TRUE(Near(Curve.EvalDerivative(Key), Numeric, 1e-4)) << "key " << Key;
	}
}

TEST(SplineCurve, LinearAndConstantSegments)
{
	FSplineCurve Curve = MakeCurve({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 50, 0)}, EPointMode::Linear);
	EXPECT_TRUE(Near(Curve.Eval(0.25), FVector(25, 0, 0)));
	EXPECT_TRUE(Near(Curve.EvalDerivative(1.5), FVector(0, 50, 0)));
	EXPECT_NEAR(Curve.GetLength(), 150.0, 1e-9);

	Curve.Points[0].Mode = EPointMode::Constant;
	Curve.Update();
	EXPECT_TRUE(Near(Curve.Eval(0.75), FVector(0, 0, 0)));
	EXPECT_TRUE(Near(Curve.EvalDerivative(0.75), FVector::ZeroVector));
}

TEST(SplineCurve, ClosedLoopTangentsWrapAround)
{
	// The first point's tangent spans from the last point to the second, over two keys.
	const FSplineCurve Loop = MakeCurve({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0), FVector(0, 100, 0)},
		EPointMode::CurveAuto, true);
	EXPECT_EQ(Loop.NumSegments(), 4);
	EXPECT_TRUE(Near(Loop.Points[0].LeaveTangent, FVector(50, -50, 0)));
	EXPECT_TRUE(Near(Loop.Eval(4.0), FVector(0, 0, 0)));
	EXPECT_TRUE(Near(Loop.EvalDerivative(4.0), FVector(50, -50, 0)));
}

TEST(SplineCurve, ClampedTangentsDoNotOvershoot)
{
	// The middle point is a peak in Y: an automatic tangent would carry the curve above it, a clamped one not.
	FSplineCurve Curve = MakeCurve({FVector(0, 0, 0), FVector(100, 50, 0), FVector(150, 0, 0)}, EPointMode::CurveAutoClamped);
	EXPECT_TRUE(Near(Curve.Points[1].LeaveTangent, FVector(75, 0, 0)));
	double MaxY = 0.0;
	for (int32 i = 0; i <= 200; ++i)
	{
		MaxY = FMath::Max(MaxY, Curve.Eval(2.0 * i / 200).Y);
	}
	EXPECT_NEAR(MaxY, 50.0, 1e-9);
}

TEST(SplineCurve, LengthAndDistanceInversion)
{
	// A curved spline: the quadrature agrees with a dense polyline, and both are close to the quarter circle
	// the points sit on.
	FSplineCurve Arc;
	const double R = 100.0;
	const int32 Segments = 4;
	for (int32 i = 0; i <= Segments; ++i)
	{
		const double A = (UE_DOUBLE_HALF_PI * i) / Segments;
		FCurvePoint Point;
		Point.Position = FVector(R * FMath::Cos(A), R * FMath::Sin(A), 0);
		const double TangentLength = R * UE_DOUBLE_HALF_PI / Segments;
		Point.ArriveTangent = Point.LeaveTangent = FVector(-FMath::Sin(A), FMath::Cos(A), 0) * TangentLength;
		Point.Mode = EPointMode::CurveUser;
		Arc.Points.Add(Point);
	}
	Arc.Update();
	double Polyline = 0.0;
	const int32 Samples = 200000;
	for (int32 i = 0; i < Samples; ++i)
	{
		Polyline += FVector::Dist(Arc.Eval(double(Segments) * i / Samples), Arc.Eval(double(Segments) * (i + 1) / Samples));
	}
	EXPECT_NEAR(Arc.GetLength(), Polyline, 1e-6);
	EXPECT_NEAR(Arc.GetLength(), UE_DOUBLE_HALF_PI * R, 0.01);

	// Unevenly spaced collinear points (spaced so the curve never backtracks): distance maps to the position
	// at that distance, while the key does not.
	const FSplineCurve Line = MakeCurve({FVector(0, 0, 0), FVector(40, 0, 0), FVector(100, 0, 0)});
	EXPECT_NEAR(Line.GetLength(), 100.0, 1e-9);
	EXPECT_NEAR(Line.GetDistanceAtPoint(1), 40.0, 1e-9);
	EXPECT_NEAR(Line.Eval(0.5).X, 18.75, 1e-9);
	for (double Distance : {0.0, 5.0, 40.0, 37.5, 71.0, 100.0})
	{
		EXPECT_NEAR(Line.Eval(Line.GetKeyAtDistance(Distance)).X, Distance, 1e-6) << Distance;
	}
	EXPECT_EQ(Line.GetKeyAtDistance(-5.0), 0.0);
	EXPECT_EQ(Line.GetKeyAtDistance(500.0), 2.0);
}

TEST(SplineCurve, AKeyThatIsNotANumberReadsTheStartAndInfiniteKeysTheEnds)
{
	const FSplineCurve Curve = MakeCurve({FVector(0.0, 0.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(100.0, 100.0, 0.0)});
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();
	EXPECT_TRUE(Near(Curve.Eval(NaN), Curve.Eval(0.0)));
	EXPECT_TRUE(Near(Curve.EvalDerivative(NaN), Curve.EvalDerivative(0.0)));
	EXPECT_TRUE(Near(Curve.Eval(-Inf), Curve.Eval(0.0)));
	EXPECT_TRUE(Near(Curve.EvalDerivative(Inf), Curve.EvalDerivative(2.0)));
	EXPECT_TRUE(Near(Curve.Eval(Inf), FVector(100.0, 100.0, 0.0)));
}
