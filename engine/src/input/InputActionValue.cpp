/*
 * Formats an action value as text: true or false for a Boolean, otherwise the axes its type uses,
 * to three decimals.
 */
#include "InputActionValue.h"

FString FInputActionValue::ToString() const
{
	switch (ValueType)
	{
	case EInputActionValueType::Boolean:
		return FString(Get<bool>() ? TEXT("true") : TEXT("false"));
	case EInputActionValueType::Axis1D:
		return FString::Printf(TEXT("%3.3f"), Value.X);
	case EInputActionValueType::Axis2D:
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), Value.X, Value.Y);
	default:
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Value.X, Value.Y, Value.Z);
	}
}
