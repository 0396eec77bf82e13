// USplineComponent: a curve through points, sampled by distance or time.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "SplineComponent.generated.h"

namespace UE::Spline::Private
{
	class FSplineCurve;
}

UENUM(BlueprintType)
namespace ESplineCoordinateSpace
{
	enum Type
	{
		Local,
		World,
	};
}

UENUM(BlueprintType)
namespace ESplinePointType
{
	enum Type
	{
		Linear,
		Curve,
		Constant,
		CurveClamped,
		CurveCustomTangent,
	};
}

UCLASS(ClassGroup = Utility)
class ENGINE_API USplineComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	// Starts as the engine's default spline: two curve points, at the origin and 100 units along X.
	USplineComponent();
	~USplineComponent() override;

	// Time taken to travel the whole spline; the *AtTime functions map 0..Duration onto it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spline")
	float Duration = 1.0f;

	// ---- Editing

	UFUNCTION(BlueprintCallable, Category = "Spline")
	void ClearSplinePoints(bool bUpdateSpline = true);

	void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	void AddSplinePointAtIndex(const FVector& Position, int32 Index, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	void RemoveSplinePoint(int32 Index, bool bUpdateSpline = true);

	void SetSplinePoints(const TArray<FVector>& Points, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	void SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);

	// Fixes the point's tangents, which stop following its neighbours.
	void SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	void SetTangentsAtSplinePoint(int32 PointIndex, const FVector& InArriveTangent, const FVector& InLeaveTangent,
		ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);

	void SetSplinePointType(int32 PointIndex, ESplinePointType::Type Type, bool bUpdateSpline = true);
	ESplinePointType::Type GetSplinePointType(int32 PointIndex) const;

	UFUNCTION(BlueprintCallable, Category = "Spline")
	void SetClosedLoop(bool bInClosedLoop, bool bUpdateSpline = true);
	UFUNCTION(BlueprintCallable, Category = "Spline")
	bool IsClosedLoop() const;

	// Recomputes automatic tangents and the length after edits made with bUpdateSpline false.
	UFUNCTION(BlueprintCallable, Category = "Spline")
	virtual void UpdateSpline();

	// ---- Queries by point

	UFUNCTION(BlueprintCallable, Category = "Spline")
	int32 GetNumberOfSplinePoints() const;
	int32 GetNumberOfSplineSegments() const;

	FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetArriveTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetLeaveTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetDirectionAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	float GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const;

	// ---- Queries by input key (point index, fractional between points)

	FVector GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetTangentAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetDirectionAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;

	// ---- Queries by distance

	UFUNCTION(BlueprintCallable, Category = "Spline")
	float GetSplineLength() const;
	float GetInputKeyAtDistanceAlongSpline(float Distance) const;
	FVector GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetTangentAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace::Type CoordinateSpace) const;

	// ---- Queries by time: without constant velocity, equal times cover equal numbers of segments; with it,
	// equal distances. A zero Duration gives a zero vector.

	FVector GetLocationAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity = false) const;
	FVector GetTangentAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity = false) const;
	FVector GetDirectionAtTime(float Time, ESplineCoordinateSpace::Type CoordinateSpace, bool bUseConstantVelocity = false) const;

private:
	double TimeToInputKey(float Time, bool bUseConstantVelocity) const;
	void UpdateIfRequested(bool bUpdateSpline);
	FVector ToLocalPosition(const FVector& Position, ESplineCoordinateSpace::Type Space) const;
	FVector ToLocalVector(const FVector& Vector, ESplineCoordinateSpace::Type Space) const;
	FVector FromLocalPosition(const FVector& Position, ESplineCoordinateSpace::Type Space) const;
	FVector FromLocalVector(const FVector& Vector, ESplineCoordinateSpace::Type Space) const;

	// Owned; not reflected.
	UE::Spline::Private::FSplineCurve* Curve;
};
