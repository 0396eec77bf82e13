#include "SplineCurve.h"

namespace UE::Spline::Private
{
	namespace
	{
		// Catmull-Rom style tangent over the key span from the previous to the next point.
		FVector AutoTangent(const FVector& Prev, const FVector& Cur, const FVector& Next, double PrevToNextKeys, bool bClamp)
		{
			if (bClamp)
			{
				// Flatten per axis where Cur is an extremum, so the curve never overshoots its neighbours.
				FVector Result;
				for (int32 Axis = 0; Axis < 3; ++Axis)
				{
					const double P = Prev[Axis], C = Cur[Axis], N = Next[Axis];
					const bool bExtremum = (C >= P && C >= N) || (C <= P && C <= N);
					Result[Axis] = bExtremum ? 0.0 : (N - P) / PrevToNextKeys;
				}
				return Result;
			}
			return (Next - Prev) / PrevToNextKeys;
		}

		FVector Hermite(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double A)
		{
			const double A2 = A * A;
			const double A3 = A2 * A;
			return P0 * (2.0 * A3 - 3.0 * A2 + 1.0) + T0 * (A3 - 2.0 * A2 + A) + T1 * (A3 - A2) + P1 * (-2.0 * A3 + 3.0 * A2);
		}

		FVector HermiteDerivative(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double A)
		{
			const double A2 = A * A;
			return P0 * (6.0 * A2 - 6.0 * A) + T0 * (3.0 * A2 - 4.0 * A + 1.0) + T1 * (3.0 * A2 - 2.0 * A) + P1 * (-6.0 * A2 + 6.0 * A);
		}

		// Five-point Gauss-Legendre on [0, 1]: exact for speeds that are polynomials up to degree 9.
		constexpr double GaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
		constexpr double GaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};
		// Each segment is split so curved segments integrate to well under a micrometre per metre.
		constexpr int32 SubIntervals = 4;
	}

	int32 FSplineCurve::NumSegments() const
	{
		const int32 Num = Points.Num();
		if (Num < 2)
		{
			return 0;
		}
		return bClosedLoop ? Num : Num - 1;
	}

	const FCurvePoint& FSplineCurve::SegmentEnd(int32 Segment) const
	{
		return Points[(Segment + 1) % Points.Num()];
	}

	void FSplineCurve::Update()
	{
		const int32 Num = Points.Num();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			FCurvePoint& Point = Points[Index];
			if (Point.Mode != EPointMode::CurveAuto && Point.Mode != EPointMode::CurveAutoClamped)
			{
				continue;
			}
			const bool bFirst = Index == 0;
			const bool bLast = Index == Num - 1;
			const int32 PrevIndex = bFirst ? (bClosedLoop ? Num - 1 : 0) : Index - 1;
			const int32 NextIndex = bLast ? (bClosedLoop ? 0 : Num - 1) : Index + 1;
			// An open end stands in for its missing neighbour, so its tangent is the chord to the one it has.
			const double PrevKey = (bFirst && !bClosedLoop) ? double(Index) : double(Index) - 1.0;
			const double NextKey = (bLast && !bClosedLoop) ? double(Index) : double(Index) + 1.0;
			const double PrevToNextKeys = FMath::Max(NextKey - PrevKey, 1.0);
			FVector Tangent = FVector::ZeroVector;
			if (Num > 1)
			{
				// An open end has no extremum to protect, so it is never clamped.
				const bool bOpenEnd = !bClosedLoop && (bFirst || bLast);
				Tangent = AutoTangent(Points[PrevIndex].Position, Point.Position, Points[NextIndex].Position, PrevToNextKeys,
					Point.Mode == EPointMode::CurveAutoClamped && !bOpenEnd);
			}
			Point.ArriveTangent = Tangent;
			Point.LeaveTangent = Tangent;
		}

		const int32 Segments = NumSegments();
		CumulativeLengths.SetNum(Segments + 1);
		CumulativeLengths[0] = 0.0;
		double Total = 0.0;
		for (int32 Segment = 0; Segment < Segments; ++Segment)
		{
			Total += SegmentLength(Segment, 1.0);
			CumulativeLengths[Segment + 1] = Total;
		}
		TotalLength = Total;
	}

	void FSplineCurve::Locate(double Key, int32& OutSegment, double& OutAlpha) const
	{
		const int32 Segments = NumSegments();
		// A key that is not a number reads the start, as one before it does.
		if (!(Key > 0.0))
		{
			OutSegment = 0;
			OutAlpha = 0.0;
			return;
		}
		if (Key >= double(Segments))
		{
			OutSegment = Segments - 1;
			OutAlpha = 1.0;
			return;
		}
		OutSegment = FMath::Min(int32(Key), Segments - 1);
		OutAlpha = Key - double(OutSegment);
	}

	FVector FSplineCurve::Eval(double Key) const
	{
		if (Points.Num() == 0)
		{
			return FVector::ZeroVector;
		}
		if (Points.Num() == 1)
		{
			return Points[0].Position;
		}
		int32 Segment;
		double Alpha;
		Locate(Key, Segment, Alpha);
		const FCurvePoint& P0 = Points[Segment];
		const FCurvePoint& P1 = SegmentEnd(Segment);
		switch (P0.Mode)
		{
		case EPointMode::Constant:
			return Alpha < 1.0 ? P0.Position : P1.Position;
		case EPointMode::Linear:
			return FMath::Lerp(P0.Position, P1.Position, Alpha);
		default:
			return Hermite(P0.Position, P0.LeaveTangent, P1.Position, P1.ArriveTangent, Alpha);
		}
	}

	FVector FSplineCurve::EvalDerivative(double Key) const
	{
		if (Points.Num() < 2)
		{
			return FVector::ZeroVector;
		}
		int32 Segment;
		double Alpha;
		Locate(Key, Segment, Alpha);
		const FCurvePoint& P0 = Points[Segment];
		const FCurvePoint& P1 = SegmentEnd(Segment);
		switch (P0.Mode)
		{
		case EPointMode::Constant:
			return FVector::ZeroVector;
		case EPointMode::Linear:
			return P1.Position - P0.Position;
		default:
			return HermiteDerivative(P0.Position, P0.LeaveTangent, P1.Position, P1.ArriveTangent, Alpha);
		}
	}

	double FSplineCurve::SegmentLength(int32 Segment, double UpToAlpha) const
	{
		const double Base = double(Segment);
		const double Step = UpToAlpha / SubIntervals;
		double Length = 0.0;
		for (int32 Sub = 0; Sub < SubIntervals; ++Sub)
		{
			const double Mid = Step * (double(Sub) + 0.5);
			double Sum = 0.0;
			for (int32 N = 0; N < 5; ++N)
			{
				Sum += GaussWeights[N] * EvalDerivative(Base + Mid + 0.5 * Step * GaussNodes[N]).Size();
			}
			Length += 0.5 * Step * Sum;
		}
		return Length;
	}

	double FSplineCurve::GetDistanceAtPoint(int32 PointIndex) const
	{
		if (!CumulativeLengths.IsValidIndex(PointIndex))
		{
			return PointIndex <= 0 ? 0.0 : TotalLength;
		}
		return CumulativeLengths[PointIndex];
	}

	double FSplineCurve::GetKeyAtDistance(double Distance) const
	{
		const int32 Segments = NumSegments();
		if (Segments == 0 || Distance <= 0.0)
		{
			return 0.0;
		}
		if (Distance >= TotalLength)
		{
			return double(Segments);
		}
		int32 Segment = 0;
		while (Segment + 1 < Segments && CumulativeLengths[Segment + 1] <= Distance)
		{
			++Segment;
		}
		const double Target = Distance - CumulativeLengths[Segment];
		const double SegLength = CumulativeLengths[Segment + 1] - CumulativeLengths[Segment];
		if (SegLength <= 0.0)
		{
			return double(Segment);
		}
		// Bisection keeps the result monotonic in Distance even where the speed nearly vanishes.
		double Lo = 0.0;
		double Hi = 1.0;
		for (int32 Iteration = 0; Iteration < 60; ++Iteration)
		{
			const double Mid = 0.5 * (Lo + Hi);
			if (SegmentLength(Segment, Mid) < Target)
			{
				Lo = Mid;
			}
			else
			{
				Hi = Mid;
			}
		}
		return double(Segment) + 0.5 * (Lo + Hi);
	}
}
