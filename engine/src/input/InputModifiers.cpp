/*
 * Reshapes an input value by reordering, negating, scaling or cutting its axes. A step that
 * changes something widens the value to a three-axis vector, works on that, and rebuilds a value
 * of the incoming type, so the type stays the same along the way. No state is kept between calls.
 */
#include "InputModifiers.h"

FInputActionValue UInputModifier::ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
{
	return CurrentValue;
}

FInputActionValue UInputModifierSwizzleAxis::ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
{
	const FVector V = CurrentValue.Get<FVector>();
	FVector Out = V;
	// The letters name the source of each output axis: with YXZ, (1, 2, 3) becomes (2, 1, 3); with
	// YZX it becomes (2, 3, 1).
	switch (Order)
	{
	case EInputAxisSwizzle::YXZ: Out = FVector(V.Y, V.X, V.Z); break;
	case EInputAxisSwizzle::ZYX: Out = FVector(V.Z, V.Y, V.X); break;
	case EInputAxisSwizzle::XZY: Out = FVector(V.X, V.Z, V.Y); break;
	case EInputAxisSwizzle::YZX: Out = FVector(V.Y, V.Z, V.X); break;
	case EInputAxisSwizzle::ZXY: Out = FVector(V.Z, V.X, V.Y); break;
	}
	return FInputActionValue(CurrentValue.GetValueType(), Out);
}

FInputActionValue UInputModifierNegate::ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
{
	const FVector V = CurrentValue.Get<FVector>();
	return FInputActionValue(CurrentValue.GetValueType(), FVector(bX ? -V.X : V.X, bY ? -V.Y : V.Y, bZ ? -V.Z : V.Z));
}

FInputActionValue UInputModifierScalar::ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
{
	// Scaling a Boolean has no meaning.
	if (CurrentValue.GetValueType() == EInputActionValueType::Boolean)
	{
		return CurrentValue;
	}
	return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.Get<FVector>() * Scalar);
}

FInputActionValue UInputModifierDeadZone::ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
{
	const EInputActionValueType ValueType = CurrentValue.GetValueType();
	if (ValueType == EInputActionValueType::Boolean)
	{
		return CurrentValue;
	}
	const double Lower = LowerThreshold;
	const double Upper = UpperThreshold;
	// The floor keeps Remap from dividing by zero when both thresholds are equal. With 0.2 and
	// 1.0, a magnitude of 0.6 gives 0.4 / 0.8 = 0.5.
	const double Span = FMath::Max(Upper - Lower, 1e-8);
	auto Remap = [Lower, Span](double Magnitude) { return FMath::Min(1.0, FMath::Max(0.0, Magnitude - Lower) / Span); };

	const FVector V = CurrentValue.Get<FVector>();
	// Axial treats each axis alone and restores its sign; a one-axis value takes this path
	// whatever the Type.
	if (Type == EDeadZoneType::Axial || ValueType == EInputActionValueType::Axis1D)
	{
		return FInputActionValue(ValueType,
			FVector(FMath::Sign(V.X) * Remap(FMath::Abs(V.X)), FMath::Sign(V.Y) * Remap(FMath::Abs(V.Y)), FMath::Sign(V.Z) * Remap(FMath::Abs(V.Z))));
	}
	const double Magnitude = CurrentValue.GetMagnitude();
	if (Type == EDeadZoneType::UnscaledRadial)
	{
		return Magnitude < Lower ? FInputActionValue(ValueType, FVector::ZeroVector) : CurrentValue;
	}
	// A zero vector has no direction, and the scaling below would divide by zero.
	if (Magnitude <= 0.0)
	{
		return CurrentValue;
	}
	// Scales the whole vector, so its length is remapped while its direction stays.
	return FInputActionValue(ValueType, V * (Remap(Magnitude) / Magnitude));
}
