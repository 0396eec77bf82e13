/*
 * Checks USplineComponent through its public calls, comparing locations, directions, tangents and
 * lengths with values worked out by hand. Most tests build a spline from local points with
 * MakeSpline, then change point types, tangents, the loop, the duration or the transform. By
 * default time maps to a key, Time / Duration times the number of segments; with constant velocity
 * it maps to a share of the length instead. Edits refresh the automatic tangents at once unless
 * their update argument is false.
 */
#include "Components/SplineComponent.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	std::string Str(const FVector& V)
	{
		return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
	}

	// The tolerance applies to each component separately, and a failure prints both vectors.
	testing::AssertionResult Near(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-6)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << Str(Actual) << " != expected " << Str(Expected);
	}

	USplineComponent* MakeSpline(std::initializer_list<FVector> Points)
	{
		USplineComponent* Spline = NewObject<USplineComponent>();
		// Replaces the two points a new component starts with.
		Spline->SetSplinePoints(TArray<FVector>(Points), ESplineCoordinateSpace::Local);
		return Spline;
	}
}

TEST(SplineComponent, DefaultsToTwoPointsAndUnitDuration)
{
	USplineComponent* Spline = NewObject<USplineComponent>();
	EXPECT_FLOAT_EQ(Spline->Duration, 1.0f);
	ASSERT_EQ(Spline->GetNumberOfSplinePoints(), 2);
	EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(100, 0, 0)));
	EXPECT_NEAR(Spline->GetSplineLength(), 100.0, 1e-4);

	Spline->ClearSplinePoints();
	EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 0);
	EXPECT_EQ(Spline->GetSplineLength(), 0.0f);
	// With no points there is no direction, so the answer is the zero vector rather than a unit
	// one.
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.5f, ESplineCoordinateSpace::World), FVector::ZeroVector));
	Spline->AddSplinePoint(FVector(0, 0, 0), ESplineCoordinateSpace::Local);
	Spline->AddSplinePoint(FVector(0, 0, 50), ESplineCoordinateSpace::Local);
	// Two rather than four: clearing also removed the default points.
	EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 2);
	EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(0, 0, 50)));
}

TEST(SplineComponent, DirectionAtTimeOnStraightAndCurvedSplines)
{
	struct FCase { const char* Name; std::initializer_list<FVector> Points; float Time; FVector Expected; };
	const double S = FMath::Sqrt(0.5);
	// Three points make two segments, so time 0.5 is key 1, the middle point. At the corner the
	// tangent is half the chord from first to last point, (50, 50, 0), which normalizes to (S, S,
	// 0).
	const FCase Cases[] = {
		{"straight, start", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(300, 0, 0)}, 0.0f, FVector(1, 0, 0)},
		{"straight, middle", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(300, 0, 0)}, 0.5f, FVector(1, 0, 0)},
		{"straight, end", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(300, 0, 0)}, 1.0f, FVector(1, 0, 0)},
		// A right-angle corner: the ends follow their chords, the corner point bisects them.
		{"corner, start", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)}, 0.0f, FVector(1, 0, 0)},
		{"corner, middle", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)}, 0.5f, FVector(S, S, 0)},
		{"corner, end", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)}, 1.0f, FVector(0, 1, 0)},
		// Past the duration the spline holds its end.
		{"corner, late", {FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)}, 3.0f, FVector(0, 1, 0)},
	};
	for (const FCase& Case : Cases)
	{
		USplineComponent* Spline = MakeSpline(Case.Points);
		const FVector Direction = Spline->GetDirectionAtTime(Case.Time, ESplineCoordinateSpace::Local);
		EXPECT_TRUE(Near(Direction, Case.Expected)) << Case.Name;
		EXPECT_NEAR(Direction.Size(), 1.0, 1e-9) << Case.Name;
	}

	// Between points the direction turns smoothly: at a quarter of the corner spline it points between X and the bisector.
	USplineComponent* Corner = MakeSpline({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0)});
	// Time 0.25 is key 0.5. With end tangents (100, 0, 0) and (50, 50, 0) the derivative there is
	// 1.5 * (100, 0, 0) - (150, 50, 0) / 4 = (112.5, -12.5, 0), so Y dips slightly below zero
	// before the turn.
	const FVector Quarter = Corner->GetDirectionAtTime(0.25f, ESplineCoordinateSpace::Local);
	EXPECT_GT(Quarter.X, S);
	EXPECT_LT(Quarter.Y, 0.0);
}

TEST(SplineComponent, TimeFollowsSegmentsUnlessConstantVelocity)
{
	// Uneven spacing: half the time covers the short first segment, but not half the length.
	USplineComponent* Spline = MakeSpline({FVector(0, 0, 0), FVector(40, 0, 0), FVector(100, 0, 40)});
	// A segment takes its type from the point it starts at, so setting points 0 and 1 makes both
	// segments straight.
	Spline->SetSplinePointType(0, ESplinePointType::Linear);
	Spline->SetSplinePointType(1, ESplinePointType::Linear);
	const double Second = FMath::Sqrt(60.0 * 60.0 + 40.0 * 40.0);
	EXPECT_NEAR(Spline->GetSplineLength(), 40.0 + Second, 1e-4);

	// 0.5 of two segments is key 1, exactly the second point.
	EXPECT_TRUE(Near(Spline->GetLocationAtTime(0.5f, ESplineCoordinateSpace::Local), FVector(40, 0, 0)));
	// At 0.4 of the time the key is 0.8, still on the first segment...
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.4f, ESplineCoordinateSpace::Local), FVector(1, 0, 0)));
	// Key 0.8 on a straight segment of 40 gives X = 32.
	EXPECT_TRUE(Near(Spline->GetLocationAtTime(0.4f, ESplineCoordinateSpace::Local), FVector(32, 0, 0), 1e-5));
	// ...but 0.4 of the length is already past the first point.
	const double Distance = double(0.4f) * (40.0 + Second);
	// The length is 40 + 72.11 = 112.11, and 0.4 of it is about 44.84, some 4.84 into the second
	// segment. The checks below hold only past 40, hence the assertion.
	ASSERT_GT(Distance, 40.0);
	const FVector SecondDir = FVector(60, 0, 40).GetSafeNormal();
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.4f, ESplineCoordinateSpace::Local, true), SecondDir));
	EXPECT_TRUE(Near(Spline->GetLocationAtTime(0.4f, ESplineCoordinateSpace::Local, true), FVector(40, 0, 0) + SecondDir * (Distance - 40.0), 1e-4));
	// On a linear segment the tangent is the whole chord per key, not a unit vector.
	EXPECT_TRUE(Near(Spline->GetTangentAtTime(0.75f, ESplineCoordinateSpace::Local), FVector(60, 0, 40)));

	// Duration rescales time.
	Spline->Duration = 4.0f;
	// 2 of 4 is again half the time, so key 1.
	EXPECT_TRUE(Near(Spline->GetLocationAtTime(2.0f, ESplineCoordinateSpace::Local), FVector(40, 0, 0)));
	Spline->Duration = 0.0f;
	// A zero duration leaves no time to map, so both modes answer with the zero vector.
	for (bool bConstant : {false, true})
	{
		EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.5f, ESplineCoordinateSpace::World, bConstant), FVector::ZeroVector));
		EXPECT_TRUE(Near(Spline->GetLocationAtTime(0.5f, ESplineCoordinateSpace::World, bConstant), FVector::ZeroVector));
		EXPECT_TRUE(Near(Spline->GetTangentAtTime(0.5f, ESplineCoordinateSpace::World, bConstant), FVector::ZeroVector));
	}
}

TEST(SplineComponent, WorldSpaceAppliesTheComponentTransform)
{
	USplineComponent* Spline = MakeSpline({FVector(0, 0, 0), FVector(100, 0, 0)});
	Spline->SetWorldLocationAndRotation(FVector(10, 20, 30), FRotator(0, 90, 0));
	Spline->SetWorldScale3D(FVector(2, 2, 2));

	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.5f, ESplineCoordinateSpace::Local), FVector(1, 0, 0)));
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.5f, ESplineCoordinateSpace::World), FVector(0, 1, 0)));
	// Scale comes first, then rotation, then translation: (100, 0, 0) becomes (200, 0, 0), yaw 90
	// turns it to (0, 200, 0), and the location adds (10, 20, 30).
	EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::World), FVector(10, 220, 30)));
	// A tangent is scaled and rotated but not moved, while a direction stays of unit length.
	EXPECT_TRUE(Near(Spline->GetTangentAtTime(0.0f, ESplineCoordinateSpace::World), FVector(0, 200, 0)));

	// Points given in world space are stored in the component's space.
	Spline->AddSplinePoint(FVector(10, 220, 230), ESplineCoordinateSpace::World);
	// The way back: minus the location (0, 200, 200), unrotated (200, 0, 200), divided by the
	// scale (100, 0, 100).
	EXPECT_TRUE(Near(Spline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::Local), FVector(100, 0, 100)));
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(1.0f, ESplineCoordinateSpace::World), FVector(0, 0, 1)));
}

TEST(SplineComponent, TangentsPointTypesAndLoops)
{
	USplineComponent* Spline = MakeSpline({FVector(0, 0, 0), FVector(100, 0, 0)});
	// A user tangent bends the curve; it stays when the neighbours move.
	Spline->SetTangentAtSplinePoint(0, FVector(0, 300, 0), ESplineCoordinateSpace::Local);
	// Setting a tangent also switches the point type, which keeps later updates from recomputing
	// it.
	EXPECT_EQ(Spline->GetSplinePointType(0), ESplinePointType::CurveCustomTangent);
	EXPECT_TRUE(Near(Spline->GetDirectionAtTime(0.0f, ESplineCoordinateSpace::Local), FVector(0, 1, 0)));
	Spline->AddSplinePoint(FVector(200, 0, 0), ESplineCoordinateSpace::Local);
	EXPECT_TRUE(Near(Spline->GetTangentAtSplinePoint(0, ESplineCoordinateSpace::Local), FVector(0, 300, 0)));

	// Edits without an update take effect at UpdateSpline.
	USplineComponent* Deferred = MakeSpline({FVector(0, 0, 0), FVector(100, 0, 0)});
	Deferred->AddSplinePoint(FVector(100, 100, 0), ESplineCoordinateSpace::Local, false);
	// Still the full chord of an end point; after the update it is an inner point with half the
	// chord between its neighbours.
	EXPECT_TRUE(Near(Deferred->GetTangentAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(100, 0, 0)));
	Deferred->UpdateSpline();
	EXPECT_TRUE(Near(Deferred->GetTangentAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(50, 50, 0)));

	// A closed square of linear points: four segments, and time 0.875 is halfway up the closing side.
	USplineComponent* Square = MakeSpline({FVector(0, 0, 0), FVector(100, 0, 0), FVector(100, 100, 0), FVector(0, 100, 0)});
	for (int32 i = 0; i < 4; ++i)
	{
		// The update is put off here, and SetClosedLoop below makes all four changes count.
		Square->SetSplinePointType(i, ESplinePointType::Linear, false);
	}
	Square->SetClosedLoop(true);
	EXPECT_TRUE(Square->IsClosedLoop());
	EXPECT_EQ(Square->GetNumberOfSplineSegments(), 4);
	EXPECT_NEAR(Square->GetSplineLength(), 400.0, 1e-4);
	// 0.875 of four segments is key 3.5, halfway from (0, 100, 0) back to the origin.
	EXPECT_TRUE(Near(Square->GetLocationAtTime(0.875f, ESplineCoordinateSpace::Local), FVector(0, 50, 0)));
	EXPECT_TRUE(Near(Square->GetDirectionAtTime(0.875f, ESplineCoordinateSpace::Local), FVector(0, -1, 0)));
	// Three sides of 100 lie before point 3; the closing side comes after it.
	EXPECT_NEAR(Square->GetDistanceAlongSplineAtSplinePoint(3), 300.0, 1e-4);
}
