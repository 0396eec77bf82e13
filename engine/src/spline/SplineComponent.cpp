#include "Components/SplineComponent.h"

#include "SplineCurve.h"

using UE::Spline::Private::EPointMode;
using UE::Spline::Private::FCurvePoint;
using UE::Spline::Private::FSplineCurve;

namespace
{
	EPointMode ToPointMode(ESplinePointType::Type Type)
	{
		switch (Type)
		{
		case ESplinePointType::Linear: return EPointMode::Linear;
		case ESplinePointType::Constant: return EPointMode::Constant;
		case ESplinePointType::CurveClamped: return EPointMode::CurveAutoClamped;
		case ESplinePointType::CurveCustomTangent: return EPointMode::CurveUser;
		default: return EPointMode::CurveAuto;
		}
	}

	ESplinePointType::Type ToPointType(EPointMode Mode)
	{
		switch (Mode)
		{
		case EPointMode::Linear: return ESplinePointType::Linear;
		case EPointMode::Constant: return ESplinePointType::Constant;
		case EPointMode::CurveAutoClamped: return ESplinePointType::CurveClamped;
		case EPointMode::CurveUser: return ESplinePointType::CurveCustomTangent;
		default: return ESplinePointType::Curve;
		}
	}
}

USplineComponent::USplineComponent() : Curve(new FSplineCurve())
{
	FCurvePoint Start;
	FCurvePoint End;
	End.Position = FVector(100.0, 0.0, 0.0);
	Curve->Points.Add(Start);
	Curve->Points.Add(End);
	Curve->Update();
}

USplineComponent::~USplineComponent()
{
	delete Curve;
}

void USplineComponent::UpdateIfRequested(bool bUpdateSpline)
{
	if (bUpdateSpline)
	{
		UpdateSpline();
	}
}

void USplineComponent::UpdateSpline()
{
	Curve->Update();
}

FVector USplineComponent::ToLocalPosition(const FVector& Position, ESplineCoordinateSpace::Type Space) const
{
	return Space == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformPosition(Position) : Position;
}

FVector USplineComponent::ToLocalVector(const FVector& Vector, ESplineCoordinateSpace::Type Space) const
{
	return Space == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformVector(Vector) : Vector;
}

FVector USplineComponent::FromLocalPosition(const FVector& Position, ESplineCoordinateSpace::Type Space) const
{
	return Space == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Position) : Position;
}

FVector USplineComponent::FromLocalVector(const FVector& Vector, ESplineCoordinateSpace::Type Space) const
{
	return Space == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Vector) : Vector;
}

// ---- Editing

void USplineComponent::ClearSplinePoints(bool bUpdateSpline)
{
	Curve->Points.Reset();
	UpdateIfRequested(bUpdateSpline);
}

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	FCurvePoint Point;
	Point.Position = ToLocalPosition(Position, CoordinateSpace);
	Curve->Points.Add(Point);
	UpdateIfRequested(bUpdateSpline);
}

void USplineComponent::AddSplinePointAtIndex(const FVector& Position, int32 Index, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	FCurvePoint Point;
	Point.Position = ToLocalPosition(Position, CoordinateSpace);
	Curve->Points.Insert(Point, FMath::Clamp(Index, 0, Curve->Points.Num()));
	UpdateIfRequested(bUpdateSpline);
}

void USplineComponent::RemoveSplinePoint(int32 Index, bool bUpdateSpline)
{
	if (Curve->Points.IsValidIndex(Index))
	{
		Curve->Points.RemoveAt(Index);
		UpdateIfRequested(bUpdateSpline);
	}
}

void USplineComponent::SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	Curve->Points.Reset();
	for (const FVector& Position : Points)
	{
		FCurvePoint Point;
		Point.Position = ToLocalPosition(Position, CoordinateSpace);
		Curve->Points.Add(Point);
	}
	UpdateIfRequested(bUpdateSpline);
}

void USplineComponent::SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	if (Curve->Points.IsValidIndex(PointIndex))
	{
		Curve->Points[PointIndex].Position = ToLocalPosition(InLocation, CoordinateSpace);
		UpdateIfRequested(bUpdateSpline);
	}
}

void USplineComponent::SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	SetTangentsAtSplinePoint(PointIndex, InTangent, InTangent, CoordinateSpace, bUpdateSpline);
}

void USplineComponent::SetTangentsAtSplinePoint(int32 PointIndex, const FVector& InArriveTangent, const FVector& InLeaveTangent,
	ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline)
{
	if (!Curve->Points.IsValidIndex(PointIndex))
	{
		return;
	}
	FCurvePoint& Point = Curve->Points[PointIndex];
	Point.ArriveTangent = ToLocalVector(InArriveTangent, CoordinateSpace);
	Point.LeaveTangent = ToLocalVector(InLeaveTangent, CoordinateSpace);
	Point.Mode = EPointMode::CurveUser;
	UpdateIfRequested(bUpdateSpline);
}

void USplineComponent::SetSplinePointType(int32 PointIndex, ESplinePointType::Type Type, bool bUpdateSpline)
{
	if (Curve->Points.IsValidIndex(PointIndex))
	{
		Curve->Points[PointIndex].Mode = ToPointMode(Type);
		UpdateIfRequested(bUpdateSpline);
	}
}

ESplinePointType::Type USplineComponent::GetSplinePointType(int32 PointIndex) const
{
	return Curve->Points.IsValidIndex(PointIndex) ? ToPointType(Curve->Points[PointIndex].Mode) : ESplinePointType::Constant;
}

void USplineComponent::SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline)
{
	Curve->bClosedLoop = bInClosedLoop;
	UpdateIfRequested(bUpdateSpline);
}

bool USplineComponent::IsClosedLoop() const
{
	return Curve->bClosedLoop;
}

// ---- Queries by point

int32 USplineComponent::GetNumberOfSplinePoints() const
{
	return Curve->Points.Num();
}

int32 USplineComponent::GetNumberOfSplineSegments() const
{
	return Curve->NumSegments();
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const int32 Num = Curve->Points.Num();
	if (Num == 0)
	{
		return FVector::ZeroVector;
	}
	return FromLocalPosition(Curve->Points[FMath::Clamp(PointIndex, 0, Num - 1)].Position, CoordinateSpace);
}

FVector USplineComponent::GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetLeaveTangentAtSplinePoint(PointIndex, CoordinateSpace);
}

FVector USplineComponent::GetArriveTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const int32 Num = Curve->Points.Num();
	return Num == 0 ? FVector::ZeroVector : FromLocalVector(Curve->Points[FMath::Clamp(PointIndex, 0, Num - 1)].ArriveTangent, CoordinateSpace);
}

FVector USplineComponent::GetLeaveTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	const int32 Num = Curve->Points.Num();
	return Num == 0 ? FVector::ZeroVector : FromLocalVector(Curve->Points[FMath::Clamp(PointIndex, 0, Num - 1)].LeaveTangent, CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetTangentAtSplinePoint(PointIndex, CoordinateSpace).GetSafeNormal();
}

float USplineComponent::GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const
{
	return static_cast<float>(Curve->GetDistanceAtPoint(PointIndex));
}

// ---- Queries by input key

FVector USplineComponent::GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FromLocalPosition(Curve->Eval(InKey), CoordinateSpace);
}

FVector USplineComponent::GetTangentAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FromLocalVector(Curve->EvalDerivative(InKey), CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetTangentAtSplineInputKey(InKey, CoordinateSpace).GetSafeNormal();
}

// ---- Queries by distance

float USplineComponent::GetSplineLength() const
{
	return static_cast<float>(Curve->GetLength());
}

float USplineComponent::GetInputKeyAtDistanceAlongSpline(float Distance) const
{
	return static_cast<float>(Curve->GetKeyAtDistance(Distance));
}

FVector USplineComponent::GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FromLocalPosition(Curve->Eval(Curve->GetKeyAtDistance(Distance)), CoordinateSpace);
}

FVector USplineComponent::GetTangentAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return FromLocalVector(Curve->EvalDerivative(Curve->GetKeyAtDistance(Distance)), CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	return GetTangentAtDistanceAlongSpline(Distance, CoordinateSpace).GetSafeNormal();
}

// ---- Queries by time

double USplineComponent::TimeToInputKey(float Time, bool bUseConstantVelocity) const
{
	const double Fraction = double(Time) / double(Duration);
	if (bUseConstantVelocity)
	{
		return Curve->GetKeyAtDistance(Fraction * Curve->GetLength());
	}
	return Fraction * Curve->NumSegments();
}

FVector USplineComponent::GetLocationAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity) const
{
	if (Duration == 0.0f)
	{
		return FVector::ZeroVector;
	}
	return FromLocalPosition(Curve->Eval(TimeToInputKey(Time, bUseConstantVelocity)), CoordinateSpace);
}

FVector USplineComponent::GetTangentAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity) const
{
	if (Duration == 0.0f)
	{
		return FVector::ZeroVector;
	}
	return FromLocalVector(Curve->EvalDerivative(TimeToInputKey(Time, bUseConstantVelocity)), CoordinateSpace);
}

FVector USplineComponent::GetDirectionAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity) const
{
	if (Duration == 0.0f)
	{
		return FVector::ZeroVector;
	}
	return FromLocalVector(Curve->EvalDerivative(TimeToInputKey(Time, bUseConstantVelocity)), CoordinateSpace).GetSafeNormal();
}
