// TEnumAsByte: an old-style enum stored in one byte, as reflected enum members are.
#pragma once

#include "CoreTypes.h"

template <typename TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	constexpr TEnumAsByte() = default;
	constexpr TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit constexpr TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit constexpr TEnumAsByte(uint8 InValue) : Value(InValue) {}

	constexpr TEnumAsByte& operator=(TEnum InValue) { Value = static_cast<uint8>(InValue); return *this; }
	constexpr bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	constexpr bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }
	constexpr operator TEnum() const { return static_cast<TEnum>(Value); }
	constexpr TEnum GetValue() const { return static_cast<TEnum>(Value); }
	constexpr uint8 GetIntValue() const { return Value; }

private:
	uint8 Value = 0;
};
