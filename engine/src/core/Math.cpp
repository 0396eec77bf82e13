// Constants of the math types, the FMath helpers that need vector types, and the global random stream.
#include "Math/UnrealMath.h"

#include <atomic>
#include <random>

// Constant-initialised, so other static initialisers may use them safely.
const FVector2D FVector2D::ZeroVector(0.0, 0.0);
const FVector2D FVector2D::UnitVector(1.0, 1.0);
const FVector2D FVector2D::Unit45Deg(0.70710678118654752440, 0.70710678118654752440);

const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
const FVector FVector::OneVector(1.0, 1.0, 1.0);
const FVector FVector::UpVector(0.0, 0.0, 1.0);
const FVector FVector::DownVector(0.0, 0.0, -1.0);
const FVector FVector::ForwardVector(1.0, 0.0, 0.0);
const FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
const FVector FVector::RightVector(0.0, 1.0, 0.0);
const FVector FVector::LeftVector(0.0, -1.0, 0.0);
const FVector FVector::XAxisVector(1.0, 0.0, 0.0);
const FVector FVector::YAxisVector(0.0, 1.0, 0.0);
const FVector FVector::ZAxisVector(0.0, 0.0, 1.0);

const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);
const FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);
const FTransform FTransform::Identity;

const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);

// ---- FVector conversions

FRotator FVector::Rotation() const
{
	return FRotator(FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y))), FMath::RadiansToDegrees(FMath::Atan2(Y, X)), 0.0);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
	return FQuat(Rotation());
}

// ---- FMath

double FMath::ClampAngle(double AngleDegrees, double MinAngleDegrees, double MaxAngleDegrees)
{
	const double MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5;
	const double RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	const double DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);

	if (DeltaFromCenter > MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter + MaxDelta);
	}
	if (DeltaFromCenter < -MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRotator::NormalizeAxis(AngleDegrees);
}

double FMath::GetRangePct(const FVector2D& Range, double Value)
{
	return GetRangePct(Range.X, Range.Y, Value);
}

double FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
	const double ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.0, 1.0);
	return Lerp(OutputRange.X, OutputRange.Y, ClampedPct);
}

double FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value)
{
	return Lerp(OutputRange.X, OutputRange.Y, GetRangePct(InputRange, Value));
}

FRotator FMath::Lerp(const FRotator& A, const FRotator& B, double Alpha)
{
	return A + (B - A).GetNormalized() * Alpha;
}

FQuat FMath::Lerp(const FQuat& A, const FQuat& B, double Alpha)
{
	return FQuat::Slerp(A, B, Alpha);
}

namespace
{
	template <typename VectorType>
	VectorType InterpVectorTo(const VectorType& Current, const VectorType& Target, double DeltaTime, double InterpSpeed)
	{
		if (InterpSpeed <= 0.0)
		{
			return Target;
		}
		const VectorType Dist = Target - Current;
		if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
		{
			return Target;
		}
		return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
	}
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime, double InterpSpeed)
{
	return InterpVectorTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime, double InterpSpeed)
{
	const FVector Delta = Target - Current;
	const double DeltaM = Delta.Size();
	const double MaxStep = InterpSpeed * DeltaTime;
	if (DeltaM > MaxStep)
	{
		if (MaxStep > 0.0)
		{
			return Current + Delta / DeltaM * MaxStep;
		}
		return Current;
	}
	return Target;
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, double DeltaTime, double InterpSpeed)
{
	return InterpVectorTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double InterpSpeed)
{
	if (DeltaTime == 0.0 || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.0)
	{
		return Target;
	}
	// Normalising the difference makes each axis take the short way round.
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * Clamp(InterpSpeed * DeltaTime, 0.0, 1.0);
	return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double InterpSpeed)
{
	if (DeltaTime == 0.0 || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.0)
	{
		return Target;
	}
	const double Step = InterpSpeed * DeltaTime;
	const FRotator DeltaMove = (Target - Current).GetNormalized();
	FRotator Result = Current;
	Result.Pitch += Clamp(DeltaMove.Pitch, -Step, Step);
	Result.Yaw += Clamp(DeltaMove.Yaw, -Step, Step);
	Result.Roll += Clamp(DeltaMove.Roll, -Step, Step);
	return Result.GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed)
{
	if (InterpSpeed <= 0.0 || Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, Clamp(InterpSpeed * DeltaTime, 0.0, 1.0));
}

// InterpSpeed is in radians per second.
FQuat FMath::QInterpConstantTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed)
{
	if (InterpSpeed <= 0.0 || Current.Equals(Target))
	{
		return Target;
	}
	const double Step = Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
	const double AngularDistance = Max(double(UE_SMALL_NUMBER), Target.AngularDistance(Current));
	return FQuat::Slerp(Current, Target, Clamp(Step / AngularDistance, 0.0, 1.0));
}

FLinearColor FMath::CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	const FLinearColor Dist = Target - Current;
	if (Square(Dist.R) + Square(Dist.G) + Square(Dist.B) + Square(Dist.A) < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0f, 1.0f);
}

// ---- Global random streams

namespace
{
	std::atomic<uint32> GRandState{0};
	std::atomic<uint32> GSRandState{0};

	// Same step as FRandomStream; atomic so concurrent callers never lose or repeat a draw.
	uint32 NextRandState(std::atomic<uint32>& State)
	{
		uint32 Old = State.load(std::memory_order_relaxed);
		uint32 New;
		do
		{
			New = Old * 196314165U + 907633515U;
		} while (!State.compare_exchange_weak(Old, New, std::memory_order_relaxed));
		return New;
	}

	// Uniform in [0, 1) with 53 bits, for ranges wider than a float fraction can resolve.
	double RandFraction53()
	{
		const uint64 High = NextRandState(GRandState) >> 5;
		const uint64 Low = NextRandState(GRandState) >> 6;
		return double((High << 26) | Low) * (1.0 / 9007199254740992.0);
	}
}

void FMath::RandInit(int32 Seed)
{
	GRandState.store(uint32(Seed), std::memory_order_relaxed);
}

int32 FMath::Rand()
{
	return int32(NextRandState(GRandState) >> 1);
}

float FMath::FRand()
{
	return float(NextRandState(GRandState) >> 8) * (1.0f / 16777216.0f);
}

void FMath::SRandInit(int32 Seed)
{
	GSRandState.store(uint32(Seed), std::memory_order_relaxed);
}

int32 FMath::GetRandSeed()
{
	return int32(GSRandState.load(std::memory_order_relaxed));
}

float FMath::SRand()
{
	return float(NextRandState(GSRandState) >> 9) * (1.0f / 8388608.0f);
}

int32 FMath::RandHelper(int32 A)
{
	if (A <= 0)
	{
		return 0;
	}
	return Min(TruncToInt(double(FRand()) * double(A)), A - 1);
}

int64 FMath::RandHelper64(int64 A)
{
	if (A <= 0)
	{
		return 0;
	}
	return Min(int64(RandFraction53() * double(A)), A - 1);
}

bool FMath::RandBool()
{
	return RandRange(0, 1) == 1;
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	const int32 Range = (Max - Min) + 1;
	return Min + RandHelper(Range);
}

int64 FMath::RandRange(int64 Min, int64 Max)
{
	const int64 Range = (Max - Min) + 1;
	return Min + RandHelper64(Range);
}

FVector FMath::VRand()
{
	return UE::Math::Private::UnitVectorFrom([] { return FRand(); });
}

FVector FMath::RandPointInBox(const FBox& Box)
{
	return FVector(FRandRange(Box.Min.X, Box.Max.X), FRandRange(Box.Min.Y, Box.Max.Y), FRandRange(Box.Min.Z, Box.Max.Z));
}

void FRandomStream::GenerateNewSeed()
{
	std::random_device Device;
	Initialize(int32(Device()));
}
