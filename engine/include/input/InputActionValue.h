// The value an input action carries in a frame: up to three axes and the action's value type.
#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.generated.h"

// Carries an input value as a three-axis vector plus a type that says how many axes count. The
// argument's C++ type, or an explicit type, fixes that tag at construction, and the arithmetic
// operators keep the left operand's. Magnitudes and the non-zero test read just the axes the type
// covers, while the float and vector forms of Get read the stored axes without checking the type.
UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
	Boolean,
	Axis1D,
	Axis2D,
	Axis3D,
};

USTRUCT(BlueprintType)
struct FInputActionValue
{
	GENERATED_BODY()

public:
	using Axis1D = float;
	using Axis2D = FVector2D;
	using Axis3D = FVector;

	FInputActionValue() = default;
	// Components beyond the type's dimension are cleared, so a value always matches its type.
	FInputActionValue(EInputActionValueType InValueType, const FVector& InValue) : Value(InValue), ValueType(InValueType)
	{
		// X is kept as given even for a Boolean: (0.3, 2, 0) becomes (0.3, 0, 0), not 1.
		switch (ValueType)
		{
		case EInputActionValueType::Boolean:
		case EInputActionValueType::Axis1D:
			Value.Y = 0.0;
			Value.Z = 0.0;
			break;
		case EInputActionValueType::Axis2D:
			Value.Z = 0.0;
			break;
		default:
			break;
		}
	}
	// These constructors convert implicitly, so the argument picks the type: true gives a Boolean,
	// 1.0f an Axis1D. A double such as 1.0 is ambiguous between the two and does not compile.
	FInputActionValue(bool bInValue) : Value(bInValue ? 1.0 : 0.0, 0.0, 0.0), ValueType(EInputActionValueType::Boolean) {}
	FInputActionValue(Axis1D InValue) : Value(InValue, 0.0, 0.0), ValueType(EInputActionValueType::Axis1D) {}
	FInputActionValue(const Axis2D& InValue) : Value(InValue.X, InValue.Y, 0.0), ValueType(EInputActionValueType::Axis2D) {}
	FInputActionValue(const Axis3D& InValue) : Value(InValue), ValueType(EInputActionValueType::Axis3D) {}

	// Has no general body: other types than the four specialised below fail to link.
	template <typename T>
	T Get() const;

	void Reset() { Value = FVector::ZeroVector; }

	double GetMagnitudeSq() const
	{
		switch (ValueType)
		{
		case EInputActionValueType::Boolean:
		case EInputActionValueType::Axis1D:
			return Value.X * Value.X;
		case EInputActionValueType::Axis2D:
			return Value.SizeSquared2D();
		default:
			return Value.SizeSquared();
		}
	}
	double GetMagnitude() const { return FMath::Sqrt(GetMagnitudeSq()); }
	// Inclusive, so a Tolerance of 0 makes even a zero value count as non-zero.
	bool IsNonZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const { return GetMagnitudeSq() >= Tolerance * Tolerance; }

	EInputActionValueType GetValueType() const { return ValueType; }
	// Number of axes the type carries (a Boolean counts as one).
	int32 GetValueTypeDim() const
	{
		return ValueType == EInputActionValueType::Axis3D ? 3 : (ValueType == EInputActionValueType::Axis2D ? 2 : 1);
	}

	FInputActionValue& operator+=(const FInputActionValue& Rhs)
	{
		Value += Rhs.Value;
		return *this;
	}
	FInputActionValue operator+(const FInputActionValue& Rhs) const
	{
		FInputActionValue Result(*this);
		Result += Rhs;
		return Result;
	}
	FInputActionValue operator-(const FInputActionValue& Rhs) const { return FInputActionValue(ValueType, Value - Rhs.Value); }
	FInputActionValue operator*(double Scalar) const { return FInputActionValue(ValueType, Value * Scalar); }
	bool operator==(const FInputActionValue& Rhs) const { return ValueType == Rhs.ValueType && Value == Rhs.Value; }
	bool operator!=(const FInputActionValue& Rhs) const { return !(*this == Rhs); }

	FString ToString() const;

private:
	FVector Value = FVector::ZeroVector;
	EInputActionValueType ValueType = EInputActionValueType::Boolean;
};

template <>
inline bool FInputActionValue::Get<bool>() const
{
	// Tests the magnitude, not X alone: an Axis2D of (0, 1) is true here although Get<float>
	// returns 0.
	return IsNonZero();
}

template <>
inline float FInputActionValue::Get<float>() const
{
	return static_cast<float>(Value.X);
}

template <>
inline FVector2D FInputActionValue::Get<FVector2D>() const
{
	return FVector2D(Value.X, Value.Y);
}

template <>
inline FVector FInputActionValue::Get<FVector>() const
{
	return Value;
}
