// Scalar math helpers, the engine's numeric constants and the global random generator.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"

#include <cmath>
#include <concepts>
#include <type_traits>

// The unprefixed constants are float literals, as game code mixing them into float math expects.
#define UE_PI (3.1415926535897932f)
// Float literals stay in float when multiplied with a float, but carry only about seven
// significant digits when widened to double.
#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_PI_SQUARED (9.86960440108f)
// Often compared against squared quantities in this code, where 1e-8 corresponds to a distance of
// 1e-4.
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
// Sits just under the largest finite float, about 3.4028e38, so even doubling it in float
// arithmetic overflows to infinity.
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_GOLDEN_RATIO (1.6180339887498948482045868343656381f)
#define UE_DELTA (0.00001f)

// Unsuffixed literals are doubles. Double code should use this group, because a widened float
// constant keeps its float rounding error.
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_INV_PI (0.31830988618379067154)
#define UE_DOUBLE_HALF_PI (1.57079632679489661923)
#define UE_DOUBLE_TWO_PI (6.28318530717958647692)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_EULERS_NUMBER (2.7182818284590452353602874713527)
#define UE_DOUBLE_DELTA (0.00001)

#define UE_THRESH_POINTS_ARE_SAME (0.00002f)
// Cosine threshold for unit normals: 0.999845 corresponds to an angle of about 1 degree.
#define UE_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
// Compared with the absolute dot product of unit normals; 0.017455 means within about 1 degree of
// perpendicular.
#define UE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
// Tolerance on the squared length, so 0.01 accepts lengths from about 0.995 to 1.005.
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

// Older spellings still found in game code.
#ifndef PI
#define PI UE_PI
#endif
#ifndef HALF_PI
// The guards let an earlier definition of the same name win instead of causing a macro
// redefinition.
#define HALF_PI UE_HALF_PI
#endif
#ifndef SMALL_NUMBER
#define SMALL_NUMBER UE_SMALL_NUMBER
#endif
#ifndef KINDA_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#endif
#ifndef BIG_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#endif

namespace UE::Math::Private
{
	// Admits built-in integers, bool, characters and floating types. Class types such as FVector
	// fail it, which removes the scalar overloads from consideration for them.
	template <typename T>
	concept CArithmetic = std::is_arithmetic_v<T>;

	// Integers go through double, as the engine's integral overloads do; floating types keep their width.
	template <typename T>
	using TFloatOf = std::conditional_t<std::is_floating_point_v<T>, T, double>;

	// The common type is found first and made floating afterwards: int32 with float stays float,
	// while int32 with int64 becomes double.
	template <typename... Ts>
	using TFloatCommon = TFloatOf<std::common_type_t<Ts...>>;

	// Mixing two different arithmetic types is allowed unless it would silently turn a signed value unsigned.
	template <typename T, typename U>
	concept CMixable = CArithmetic<T> && CArithmetic<U> && !std::is_same_v<T, U> &&
		(std::is_floating_point_v<T> || std::is_floating_point_v<U> || std::is_signed_v<T> == std::is_signed_v<U>);

	// Three identical types are refused so that they use the plain one-type template. A mix made
	// only of integers must agree in signedness: int32, uint32, int32 is rejected, but int32,
	// uint32, float is accepted and gives float.
	template <typename T, typename U, typename V>
	concept CMixable3 = CArithmetic<T> && CArithmetic<U> && CArithmetic<V> && !(std::is_same_v<T, U> && std::is_same_v<U, V>) &&
		(std::is_floating_point_v<std::common_type_t<T, U, V>> ||
			(std::is_signed_v<T> == std::is_signed_v<U> && std::is_signed_v<U> == std::is_signed_v<V>));

	// Keeps the generic Lerp away from rotations. Without it a float Alpha would match the
	// template exactly and beat the dedicated overloads, which need a conversion to double, and
	// the rotation would be blended component by component.
	template <typename T>
	concept CNotRotationType = !std::is_same_v<std::decay_t<T>, FRotator> && !std::is_same_v<std::decay_t<T>, FQuat>;
}

// Static functions only, so nothing is kept per object; the random functions share one global
// stream. In the scalar part a one-type template does the work, and mixed-type overloads convert
// to a common type and forward to it. Functions on vectors and rotations are only declared,
// because Vector.h includes this header and its inline bodies need FMath to be complete first.
struct FMath
{
	// ---- Comparison and sign

	template <typename T>
	static constexpr T Abs(const T A)
	{
		// NaN fails the comparison and is returned as it is, so tolerance tests built on Abs come
		// out false for NaN. The lowest value of a signed integer type has no positive counterpart
		// and must not be passed.
		return (A < T(0)) ? -A : A;
	}

	template <typename T>
	static constexpr T Sign(const T A)
	{
		// NaN fails both comparisons and therefore gives 0, as do both signed zeros.
		return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0));
	}

	template <typename T>
	static constexpr T Max(const T A, const T B)
	{
		// A wins ties. Any comparison with NaN is false, so B is returned then: Max(NaN, 1) is 1,
		// but Max(1, NaN) is NaN.
		return (A >= B) ? A : B;
	}

	template <typename T>
	static constexpr T Min(const T A, const T B)
	{
		// Follows the same tie and NaN rule as Max: A on equality, B whenever either value is NaN.
		return (A <= B) ? A : B;
	}

	template <typename T, typename U>
		requires UE::Math::Private::CMixable<T, U>
	static constexpr std::common_type_t<T, U> Max(const T A, const U B)
	{
		using R = std::common_type_t<T, U>;
		// Both arguments now share one type, which CMixable refuses, so this reaches the one-type
		// Max and cannot recurse. Max(3, 2.5) returns the double 3.0.
		return Max<R>(R(A), R(B));
	}

	template <typename T, typename U>
		requires UE::Math::Private::CMixable<T, U>
	static constexpr std::common_type_t<T, U> Min(const T A, const U B)
	{
		using R = std::common_type_t<T, U>;
		// Naming R explicitly selects the one-type Min. Min(7, 2.5f) compares as float and returns
		// 2.5f.
		return Min<R>(R(A), R(B));
	}

	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C)
	{
		// All three arguments must deduce the same T; there is no mixed-type form here as there is
		// for the two-argument Max.
		return Max(Max(A, B), C);
	}

	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}

	template <typename T>
	static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		// The lower bound is tested first, so bounds should satisfy MinValue <= MaxValue. With
		// bounds 10 and 0, an X of 5 gives 10 but an X of 15 gives 0. NaN fails both tests and
		// comes out as MaxValue.
		return (X < MinValue) ? MinValue : (X < MaxValue) ? X : MaxValue;
	}

	template <typename T, typename U, typename V>
		requires UE::Math::Private::CMixable3<T, U, V>
	static constexpr std::common_type_t<T, U, V> Clamp(const T X, const U MinValue, const V MaxValue)
	{
		using R = std::common_type_t<T, U, V>;
		// CMixable3 rejects three equal types, so the call lands on the one-type Clamp. Clamp(5,
		// 0.0f, 1.0) works in double and returns 1.0.
		return Clamp<R>(R(X), R(MinValue), R(MaxValue));
	}

	template <typename T>
	static constexpr T Square(const T A)
	{
		// The result is returned in T, so an int32 overflows once its magnitude exceeds 46340.
		return A * A;
	}

	template <typename T>
	static constexpr T Cube(const T A)
	{
		// For int32 the largest magnitude that still fits is 1290.
		return A * A * A;
	}

	template <UE::Math::Private::CArithmetic T>
	static bool IsNaN(const T A)
	{
		// The test is made at compile time, so std::isnan is not instantiated for integers.
		if constexpr (std::is_floating_point_v<T>)
		{
			return std::isnan(A);
		}
		return false;
	}

	template <UE::Math::Private::CArithmetic T>
	static bool IsFinite(const T A)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return std::isfinite(A);
		}
		// Integers have no infinity or NaN encoding, so every value counts as finite.
		return true;
	}

	template <UE::Math::Private::CArithmetic T, typename U = double>
	static constexpr bool IsNearlyZero(const T Value, const U ErrorTolerance = UE_SMALL_NUMBER)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// The bound is inclusive and NaN yields false. With the default tolerance U is double, so
		// even a float Value is compared in double.
		return Abs(R(Value)) <= R(ErrorTolerance);
	}

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U, typename V = double>
	static constexpr bool IsNearlyEqual(const T A, const U B, const V ErrorTolerance = UE_SMALL_NUMBER)
	{
		using R = UE::Math::Private::TFloatCommon<T, U, V>;
		// Both values are converted before subtracting, so unsigned inputs cannot wrap: 2u and 3u
		// differ by 1. The tolerance is absolute, not relative; near one million adjacent floats
		// are 0.0625 apart, so the default then amounts to exact equality. Two equal infinities
		// compare false, as their difference is NaN.
		return Abs(R(A) - R(B)) <= R(ErrorTolerance);
	}

	// ---- Roots, powers and trigonometry

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Sqrt(const T Value)
	{
		// A negative input gives NaN; callers must rule it out.
		return std::sqrt(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> InvSqrt(const T Value)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// Zero gives infinity and a negative value NaN, which is why the normalising code in
		// FVector checks the squared length before calling this.
		return R(1) / std::sqrt(R(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Sin(const T Value)
	{
		return std::sin(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Cos(const T Value)
	{
		return std::cos(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Tan(const T Value)
	{
		return std::tan(UE::Math::Private::TFloatOf<T>(Value));
	}

	// Out-of-domain inputs clamp to +-1, so rounding just past 1 gives 0 or pi rather than NaN.
	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Asin(const T Value)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// A NaN input is turned into 1 by Clamp, so Asin returns half pi for it and Acos returns
		// 0. NaN does not propagate through these two.
		return std::asin(Clamp(R(Value), R(-1), R(1)));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Acos(const T Value)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		return std::acos(Clamp(R(Value), R(-1), R(1)));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Atan(const T Value)
	{
		// The result lies between -pi/2 and pi/2, since a single ratio cannot tell opposite
		// quadrants apart; Atan2 can.
		return std::atan(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> Atan2(const T Y, const U X)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// The signs of both arguments choose the quadrant: Y = 1, X = -1 gives 3pi/4, where
		// Atan(-1) would give -pi/4.
		return std::atan2(R(Y), R(X));
	}

	// Both pointers are written without a null check and must point to the same type as Value.
	// Value is a copy, so an output may be the variable it came from. An integer T would truncate
	// both results.
	template <UE::Math::Private::CArithmetic T>
	static void SinCos(T* ScalarSin, T* ScalarCos, const T Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> Pow(const T A, const U B)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// Two integers are computed in double, so Pow(2, 3) is 8.0. A negative base with a
		// fractional exponent gives NaN.
		return std::pow(R(A), R(B));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Exp(const T Value)
	{
		return std::exp(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Loge(const T Value)
	{
		// Zero gives negative infinity and negative input NaN; Log2 behaves the same way.
		return std::log(UE::Math::Private::TFloatOf<T>(Value));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> Log2(const T Value)
	{
		return std::log2(UE::Math::Private::TFloatOf<T>(Value));
	}

	// A divisor too small to mean anything yields 0 instead of a huge or NaN remainder.
	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> Fmod(const T X, const U Y)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// The absolute value makes the cut-off apply to small negative divisors too.
		if (Abs(R(Y)) <= R(UE_SMALL_NUMBER))
		{
			return R(0);
		}
		// The remainder takes the sign of X, not Y: -5.5 with 2 gives -1.5.
		return std::fmod(R(X), R(Y));
	}

	// ---- Rounding

	template <UE::Math::Private::CArithmetic T>
	static int32 TruncToInt(const T F)
	{
		// The cast drops the fraction toward zero, so -1.7 becomes -1. The truncated value must
		// fit in int32, because an out-of-range floating conversion is undefined; the other
		// integer-returning rounding functions share this limit for their own types.
		return int32(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static int32 TruncToInt32(const T F)
	{
		return int32(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static int64 TruncToInt64(const T F)
	{
		return int64(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> TruncToFloat(const T F)
	{
		// Stays in a floating type and so has no integer range limit. Despite the name, double and
		// integer inputs return double.
		return std::trunc(UE::Math::Private::TFloatOf<T>(F));
	}

	static double TruncToDouble(const double F) { return std::trunc(F); }

	template <UE::Math::Private::CArithmetic T>
	static int32 FloorToInt(const T F)
	{
		// The floor has to come before the cast: casting -1.25 directly gives -1, while this gives
		// -2.
		return int32(std::floor(UE::Math::Private::TFloatOf<T>(F)));
	}

	template <UE::Math::Private::CArithmetic T>
	static int32 FloorToInt32(const T F)
	{
		return FloorToInt(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static int64 FloorToInt64(const T F)
	{
		return int64(std::floor(UE::Math::Private::TFloatOf<T>(F)));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> FloorToFloat(const T F)
	{
		return std::floor(UE::Math::Private::TFloatOf<T>(F));
	}

	static double FloorToDouble(const double F) { return std::floor(F); }

	// Halves round up, toward positive infinity.
	template <UE::Math::Private::CArithmetic T>
	static int32 RoundToInt(const T F)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// Adding a half and flooring sends 2.5 to 3 and -2.5 to -2, so ties are not symmetric
		// around zero.
		return FloorToInt(R(F) + R(0.5));
	}

	template <UE::Math::Private::CArithmetic T>
	static int32 RoundToInt32(const T F)
	{
		return RoundToInt(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static int64 RoundToInt64(const T F)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		return FloorToInt64(R(F) + R(0.5));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> RoundToFloat(const T F)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		return FloorToFloat(R(F) + R(0.5));
	}

	static double RoundToDouble(const double F) { return std::floor(F + 0.5); }

	template <UE::Math::Private::CArithmetic T>
	static int32 CeilToInt(const T F)
	{
		// Rounds toward positive infinity before the cast: 1.25 gives 2 and -1.25 gives -1.
		return int32(std::ceil(UE::Math::Private::TFloatOf<T>(F)));
	}

	template <UE::Math::Private::CArithmetic T>
	static int32 CeilToInt32(const T F)
	{
		return CeilToInt(F);
	}

	template <UE::Math::Private::CArithmetic T>
	static int64 CeilToInt64(const T F)
	{
		return int64(std::ceil(UE::Math::Private::TFloatOf<T>(F)));
	}

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> CeilToFloat(const T F)
	{
		return std::ceil(UE::Math::Private::TFloatOf<T>(F));
	}

	static double CeilToDouble(const double F) { return std::ceil(F); }

	// Always in [0, 1), also for negative values.
	template <std::floating_point T>
	static T Frac(const T Value)
	{
		// Flooring instead of truncating is what keeps negatives positive here: -1.25 minus -2 is
		// 0.75.
		return Value - std::floor(Value);
	}

	// Keeps the sign of the value: -1.25 gives -0.25.
	template <std::floating_point T>
	static T Fractional(const T Value)
	{
		return Value - std::trunc(Value);
	}

	template <typename T>
	static constexpr T DivideAndRoundUp(const T Dividend, const T Divisor)
	{
		// For integers with Dividend >= 0 and Divisor > 0. With divisor 4, 10 becomes 13 / 4 = 3
		// and 8 becomes 11 / 4 = 2. The sum must not overflow T.
		return (Dividend + Divisor - 1) / Divisor;
	}

	template <typename T>
	static constexpr T DivideAndRoundDown(const T Dividend, const T Divisor)
	{
		// Integer division truncates, which equals rounding down only while the quotient is not
		// negative: -7 / 2 gives -3.
		return Dividend / Divisor;
	}

	template <typename T>
	static constexpr bool IsPowerOfTwo(const T Value)
	{
		// A power of two has one set bit, and subtracting 1 clears it and sets those below: 8 & 7
		// is 0, but 6 & 5 is 4. Zero would pass the bit test, so the sign check comes first.
		return Value > 0 && (Value & (Value - 1)) == 0;
	}

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> GridSnap(const T Location, const U Grid)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// A zero grid means no snapping and also avoids the division below.
		if (R(Grid) == R(0))
		{
			return R(Location);
		}
		// Snaps to the nearest multiple, halves going up: with a grid of 10, 37 becomes floor(4.2)
		// * 10 = 40, 35 becomes 40 and -35 becomes -30.
		return std::floor((R(Location) + R(0.5) * R(Grid)) / R(Grid)) * R(Grid);
	}

	// Half-open: Max itself is outside.
	template <typename T, typename U>
	static constexpr bool IsWithin(const T& TestValue, const U& MinValue, const U& MaxValue)
	{
		return TestValue >= MinValue && TestValue < MaxValue;
	}

	template <typename T, typename U>
	static constexpr bool IsWithinInclusive(const T& TestValue, const U& MinValue, const U& MaxValue)
	{
		return TestValue >= MinValue && TestValue <= MaxValue;
	}

	// ---- Angles

	template <UE::Math::Private::CArithmetic T>
	static constexpr UE::Math::Private::TFloatOf<T> DegreesToRadians(const T DegVal)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// The factor is worked out in double and rounded to R once, so a float result does not
		// inherit the error of a float pi.
		return R(DegVal) * R(UE_DOUBLE_PI / 180.0);
	}

	template <UE::Math::Private::CArithmetic T>
	static constexpr UE::Math::Private::TFloatOf<T> RadiansToDegrees(const T RadVal)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		return R(RadVal) * R(180.0 / UE_DOUBLE_PI);
	}

	// Into [-180, 180].
	template <std::floating_point T>
	static T UnwindDegrees(T A)
	{
		// fmod leaves a value strictly between -360 and 360, so a single correction is enough. 270
		// becomes -90. Exactly 180 and -180 are both kept, although they are the same direction.
		A = std::fmod(A, T(360));
		if (A > T(180))
		{
			A -= T(360);
		}
		else if (A < T(-180))
		{
			A += T(360);
		}
		return A;
	}

	// Into [-pi, pi].
	template <std::floating_point T>
	static T UnwindRadians(T A)
	{
		// Same scheme in radians: after fmod at most one full turn has to be added or removed.
		A = std::fmod(A, T(UE_DOUBLE_TWO_PI));
		if (A > T(UE_DOUBLE_PI))
		{
			A -= T(UE_DOUBLE_TWO_PI);
		}
		else if (A < T(-UE_DOUBLE_PI))
		{
			A += T(UE_DOUBLE_TWO_PI);
		}
		return A;
	}

	// Signed shortest turn taking A1 to A2.
	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> FindDeltaAngleDegrees(const T A1, const U A2)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		// From 350 to 10 the raw difference is -340, which unwinds to +20. A half turn keeps the
		// sign of the raw difference: 0 to 180 gives 180, 180 to 0 gives -180.
		return UnwindDegrees(R(A2) - R(A1));
	}

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static UE::Math::Private::TFloatCommon<T, U> FindDeltaAngleRadians(const T A1, const U A2)
	{
		using R = UE::Math::Private::TFloatCommon<T, U>;
		return UnwindRadians(R(A2) - R(A1));
	}

	// Clamps to the arc swept from MinAngleDegrees up to MaxAngleDegrees, which may straddle 180;
	// the result is in (-180, 180].
	static double ClampAngle(double AngleDegrees, double MinAngleDegrees, double MaxAngleDegrees);

	// ---- Ranges and interpolation

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> GetRangePct(const T MinValue, const T MaxValue, const T Value)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// Converted before subtracting, so wide integer ranges do not overflow and unsigned ones
		// do not wrap.
		const R Divisor = R(MaxValue) - R(MinValue);
		if (IsNearlyZero(Divisor))
		{
			// An empty range has no slope, so the result is a step: 1 from MaxValue upward, 0
			// below it.
			return (Value >= MaxValue) ? R(1) : R(0);
		}
		// Not clamped: 25 in the range 10 to 20 gives 1.5. A reversed range works too, because
		// both signs cancel.
		return (R(Value) - R(MinValue)) / Divisor;
	}

	static double GetRangePct(const FVector2D& Range, double Value);
	static double GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);
	static double GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, double Value);

	template <typename T, typename U>
		requires UE::Math::Private::CNotRotationType<T>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		// Alpha is not limited, so values outside 0 to 1 extrapolate. The cast back to T truncates
		// integers: from 0 to 10 at 0.25 gives 2. Alpha stands on the left, so class types need an
		// operator taking the scalar first.
		return T(A + Alpha * (B - A));
	}

	template <typename T1, typename T2, typename T3>
		requires UE::Math::Private::CMixable<T1, T2> && UE::Math::Private::CArithmetic<T3>
	static constexpr std::common_type_t<T1, T2> Lerp(const T1 A, const T2 B, const T3 Alpha)
	{
		using R = std::common_type_t<T1, T2>;
		// The ends are brought to one type so the generic Lerp applies: Lerp(0, 10.0f, 0.25)
		// returns 2.5f, not a truncated integer.
		return Lerp<R>(R(A), R(B), Alpha);
	}

	// Rotators blend along the shortest way round; quaternions slerp.
	static FRotator Lerp(const FRotator& A, const FRotator& B, double Alpha);
	static FQuat Lerp(const FQuat& A, const FQuat& B, double Alpha);

	template <UE::Math::Private::CArithmetic T>
	static UE::Math::Private::TFloatOf<T> SmoothStep(const T A, const T B, const T X)
	{
		using R = UE::Math::Private::TFloatOf<T>;
		// When A equals B this test and the next one cover every ordinary X, so the division below
		// is not reached with a zero width.
		if (X < A)
		{
			return R(0);
		}
		if (X >= B)
		{
			return R(1);
		}
		const R Fraction = (R(X) - R(A)) / (R(B) - R(A));
		// The cubic 3t^2 - 2t^3 has zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 =
		// 0.15625.
		return Fraction * Fraction * (R(3) - R(2) * Fraction);
	}

	template <typename T>
	static T InterpEaseIn(const T& A, const T& B, double Alpha, double Exponent)
	{
		// With an exponent above 1 the motion starts slowly: Alpha 0.5 and Exponent 2 give a
		// weight of 0.25. A negative Alpha with a fractional exponent gives NaN.
		return Lerp(A, B, std::pow(Alpha, Exponent));
	}

	template <typename T>
	static T InterpEaseOut(const T& A, const T& B, double Alpha, double Exponent)
	{
		// The ease-in curve mirrored, so it slows toward the end: Alpha 0.5 with Exponent 2 gives
		// 0.75.
		return Lerp(A, B, 1.0 - std::pow(1.0 - Alpha, Exponent));
	}

	template <typename T>
	static T InterpEaseInOut(const T& A, const T& B, double Alpha, double Exponent)
	{
		// Each half is a scaled copy of the curve, and both meet at 0.5. With Exponent 2, Alpha
		// 0.25 gives 0.125 and 0.75 gives 0.875.
		const double Eased = (Alpha < 0.5) ? 0.5 * std::pow(2.0 * Alpha, Exponent) : 1.0 - 0.5 * std::pow(2.0 * (1.0 - Alpha), Exponent);
		return Lerp(A, B, Eased);
	}

	// Moves a fraction DeltaTime * InterpSpeed of the remaining distance; a non-positive speed jumps to Target.
	template <UE::Math::Private::CArithmetic T1, UE::Math::Private::CArithmetic T2, UE::Math::Private::CArithmetic T3,
		UE::Math::Private::CArithmetic T4>
	static UE::Math::Private::TFloatCommon<T1, T2, T3, T4> FInterpTo(const T1 Current, const T2 Target, const T3 DeltaTime, const T4 InterpSpeed)
	{
		using R = UE::Math::Private::TFloatCommon<T1, T2, T3, T4>;
		if (R(InterpSpeed) <= R(0))
		{
			return R(Target);
		}
		const R Dist = R(Target) - R(Current);
		// Snaps once the gap is below 1e-4, since a fractional step alone would approach Target
		// without landing on it.
		if (Square(Dist) < R(UE_SMALL_NUMBER))
		{
			return R(Target);
		}
		// The clamp prevents overshoot on long frames. Going from 0 to 100 with DeltaTime 0.1 and
		// speed 2 covers 20, then reaches 36, each step being a fifth of what remains.
		return R(Current) + Dist * Clamp(R(DeltaTime) * R(InterpSpeed), R(0), R(1));
	}

	// Moves at most DeltaTime * InterpSpeed toward Target.
	template <UE::Math::Private::CArithmetic T1, UE::Math::Private::CArithmetic T2, UE::Math::Private::CArithmetic T3,
		UE::Math::Private::CArithmetic T4>
	static UE::Math::Private::TFloatCommon<T1, T2, T3, T4> FInterpConstantTo(const T1 Current, const T2 Target, const T3 DeltaTime, const T4 InterpSpeed)
	{
		using R = UE::Math::Private::TFloatCommon<T1, T2, T3, T4>;
		const R Dist = R(Target) - R(Current);
		if (Square(Dist) < R(UE_SMALL_NUMBER))
		{
			return R(Target);
		}
		const R Step = R(InterpSpeed) * R(DeltaTime);
		// Speed 50 and DeltaTime 0.1 give a Step of 5: a gap of 100 moves by 5, a gap of 3 lands
		// exactly on Target. Step must not be negative, or the clamp bounds swap. A zero speed
		// stays put, unlike in FInterpTo.
		return R(Current) + Clamp(Dist, -Step, Step);
	}

	static FVector VInterpTo(const FVector& Current, const FVector& Target, double DeltaTime, double InterpSpeed);
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, double DeltaTime, double InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, double DeltaTime, double InterpSpeed);
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double InterpSpeed);
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, double DeltaTime, double InterpSpeed);
	static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed);
	static FQuat QInterpConstantTo(const FQuat& Current, const FQuat& Target, double DeltaTime, double InterpSpeed);
	static FLinearColor CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime, float InterpSpeed);

	// ---- Global random stream. Deterministic: reseed with RandInit/SRandInit; the default seed is 0.

	static void RandInit(int32 Seed);
	// Uniform in [0, 2^31 - 1].
	static int32 Rand();
	// Uniform in [0, 1).
	static float FRand();
	static void SRandInit(int32 Seed);
	static int32 GetRandSeed();
	static float SRand();

	// Uniform in [0, A - 1]; 0 when A <= 0.
	static int32 RandHelper(int32 A);
	static int64 RandHelper64(int64 A);
	static bool RandBool();

	// Inclusive at both ends.
	static int32 RandRange(int32 Min, int32 Max);
	static int64 RandRange(int64 Min, int64 Max);
	// Floating overloads follow FRand's half-open interval, apart from rounding, not the inclusive
	// ends of the integer overloads.
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	static double RandRange(double InMin, double InMax) { return FRandRange(InMin, InMax); }

	// Catches mixed types and those without an overload of their own, such as int16. Exact int32,
	// int64, float or double pairs prefer the non-template functions.
	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static auto RandRange(const T InMin, const U InMax)
	{
		// The branch fixes the return type as well: int64 for two integers, double otherwise. The
		// casts match a non-template overload exactly, so the template does not call itself.
		if constexpr (std::is_integral_v<T> && std::is_integral_v<U>)
		{
			return RandRange(int64(InMin), int64(InMax));
		}
		else
		{
			return RandRange(double(InMin), double(InMax));
		}
	}

	static float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	// The random factor is drawn as a float, so the result has no finer steps than FRand provides.
	static double FRandRange(double InMin, double InMax) { return InMin + (InMax - InMin) * double(FRand()); }

	template <UE::Math::Private::CArithmetic T, UE::Math::Private::CArithmetic U>
	static double FRandRange(const T InMin, const U InMax)
	{
		// Integer bounds still give fractional results here, unlike RandRange with the same
		// arguments.
		return FRandRange(double(InMin), double(InMax));
	}

	// Unit vector uniformly distributed on the sphere.
	static FVector VRand();
	static FVector RandPointInBox(const FBox& Box);
};
