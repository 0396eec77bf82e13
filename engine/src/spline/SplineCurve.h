// Position curve of a spline: cubic Hermite segments between points keyed 0, 1, 2, ... (and back to 0 when
// closed), the way the engine's interpolation curves evaluate.
#pragma once

#include "CoreMinimal.h"

namespace UE::Spline::Private
{
	enum class EPointMode : uint8
	{
		Linear,
		// Tangents computed from the neighbours.
		CurveAuto,
		// As CurveAuto, with tangents flattened where a neighbour would make the curve overshoot.
		CurveAutoClamped,
		// Tangents set by the user and kept.
		CurveUser,
		Constant,
	};

	struct FCurvePoint
	{
		FVector Position = FVector::ZeroVector;
		FVector ArriveTangent = FVector::ZeroVector;
		FVector LeaveTangent = FVector::ZeroVector;
		EPointMode Mode = EPointMode::CurveAuto;
	};

	class FSplineCurve
	{
	public:
		TArray<FCurvePoint> Points;
		bool bClosedLoop = false;

		int32 NumSegments() const;
		// Recomputes automatic tangents and the cached segment lengths.
		void Update();

		// Key runs 0..NumSegments(); outside it the curve holds its end values.
		FVector Eval(double Key) const;
		// Derivative of the position with respect to the key.
		FVector EvalDerivative(double Key) const;

		double GetLength() const { return TotalLength; }
		double GetDistanceAtPoint(int32 PointIndex) const;
		// Inverse of the arc length: the key at which the curve has covered Distance.
		double GetKeyAtDistance(double Distance) const;

	private:
		// Segment index and the 0..1 parameter within it.
		void Locate(double Key, int32& OutSegment, double& OutAlpha) const;
		const FCurvePoint& SegmentEnd(int32 Segment) const;
		double SegmentLength(int32 Segment, double UpToAlpha) const;

		TArray<double> CumulativeLengths;
		double TotalLength = 0.0;
	};
}
