// Linear float colour and 8-bit BGRA colour.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <cmath>

// Does colour arithmetic in floats and converts the result to four bytes for storage or packing.
// Float channels are unrestricted until ToFColor clamps, optionally encodes and quantises them, so
// sums and products may leave [0, 1] in between. FColor then holds the bytes and packs them into a
// 32-bit integer in several channel orders. The two types refer to each other, so ToFColor is only
// declared in the class and defined once FColor is complete.
struct FLinearColor
{
	float R;
	float G;
	float B;
	float A;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	// Alpha starts at 0 here, whereas the constructor below defaults it to 1; accumulate from this
	// one when alpha is summed too.
	constexpr FLinearColor() : R(0.0f), G(0.0f), B(0.0f), A(0.0f) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	explicit constexpr FLinearColor(EForceInit) : R(0.0f), G(0.0f), B(0.0f), A(0.0f) {}
	// Alpha 1.
	explicit constexpr FLinearColor(const FVector& V) : R(float(V.X)), G(float(V.Y)), B(float(V.Z)), A(1.0f) {}

	constexpr FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	constexpr FLinearColor operator-(const FLinearColor& C) const { return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A); }
	constexpr FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }
	constexpr FLinearColor operator/(const FLinearColor& C) const { return FLinearColor(R / C.R, G / C.G, B / C.B, A / C.A); }
	constexpr FLinearColor operator*(float Scalar) const { return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar); }
	constexpr FLinearColor operator/(float Scalar) const
	{
		// One division serves four multiplications, so the last bit may differ from dividing each
		// channel. Scalar must be non-zero: the reciprocal would be infinite, and a zero channel
		// times infinity is NaN.
		const float InvScalar = 1.0f / Scalar;
		return FLinearColor(R * InvScalar, G * InvScalar, B * InvScalar, A * InvScalar);
	}
	constexpr FLinearColor& operator+=(const FLinearColor& C)
	{
		R += C.R;
		G += C.G;
		B += C.B;
		A += C.A;
		return *this;
	}
	constexpr FLinearColor& operator-=(const FLinearColor& C)
	{
		R -= C.R;
		G -= C.G;
		B -= C.B;
		A -= C.A;
		return *this;
	}
	// Each channel reads only its own counterpart, so C may be this same object.
	constexpr FLinearColor& operator*=(const FLinearColor& C)
	{
		R *= C.R;
		G *= C.G;
		B *= C.B;
		A *= C.A;
		return *this;
	}
	constexpr FLinearColor& operator*=(float Scalar)
	{
		R *= Scalar;
		G *= Scalar;
		B *= Scalar;
		A *= Scalar;
		return *this;
	}
	constexpr FLinearColor& operator/=(float Scalar)
	{
		const float InvScalar = 1.0f / Scalar;
		R *= InvScalar;
		G *= InvScalar;
		B *= InvScalar;
		A *= InvScalar;
		return *this;
	}

	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }

	constexpr bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// The comparison is strict: with Tolerance 0 even identical colours are unequal, and a NaN
		// channel makes the result false.
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance &&
			FMath::Abs(A - C.A) < Tolerance;
	}

	constexpr FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
			FMath::Clamp(A, InMin, InMax));
	}

	constexpr FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	// Alpha takes part, so the opaque colour (0.2, 0.1, 0, 1) returns 1, not 0.2.
	constexpr float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	constexpr float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	// The weights sum to 1, so a grey keeps its own value while pure green gives 0.59. Alpha is
	// ignored.
	constexpr float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }

	// Quantises to 8 bits per channel after clamping to [0, 1]. With bSRGB the colour channels are
	// encoded with the sRGB transfer curve first; alpha always stays linear.
	FColor ToFColor(bool bSRGB = false) const;
	FColor ToFColorSRGB() const;
};

constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

// Memory order B, G, R, A, so the packed 32-bit value reads 0xAARRGGBB on this little-endian platform.
struct alignas(4) FColor
{
	uint8 B;
	uint8 G;
	uint8 R;
	uint8 A;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;

	constexpr FColor() : B(0), G(0), R(0), A(0) {}
	// Arguments come in R, G, B, A order although B is stored first. The initialisers follow the
	// order of the fields, which is the order in which members are constructed.
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	explicit constexpr FColor(EForceInit) : B(0), G(0), R(0), A(0) {}
	// From 0xAARRGGBB.
	explicit constexpr FColor(uint32 InColor)
		: B(uint8(InColor & 0xFF)), G(uint8((InColor >> 8) & 0xFF)), R(uint8((InColor >> 16) & 0xFF)), A(uint8((InColor >> 24) & 0xFF))
	{
	}

	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }

	constexpr uint32 DWColor() const { return ToPackedARGB(); }
	// Inverse of the constructor from uint32. The widening casts matter: a uint8 would promote to
	// signed int, where shifting 255 by 24 does not fit. In these four functions the name lists
	// channels from the highest byte down: FColor(0x11, 0x22, 0x33, 0x44) gives 0x44112233 here,
	// 0x44332211 as ABGR, 0x11223344 as RGBA and 0x33221144 as BGRA.
	constexpr uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	constexpr uint32 ToPackedABGR() const { return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | uint32(R); }
	constexpr uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	constexpr uint32 ToPackedBGRA() const { return (uint32(B) << 24) | (uint32(G) << 16) | (uint32(R) << 8) | uint32(A); }

	constexpr FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
};

inline FColor FLinearColor::ToFColor(bool bSRGB) const
{
	// Clamping comes first so that std::pow never sees a negative base and the scaled values below
	// stay within a uint8.
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);

	if (bSRGB)
	{
		// A straight segment near black joins a power curve at about 0.0404. For 0.5 the curve
		// gives about 0.735, which is stored as 188; without encoding 0.5 is stored as 127.
		const auto Encode = [](float C) { return C <= 0.0031308f ? C * 12.92f : std::pow(C, 1.0f / 2.4f) * 1.055f - 0.055f; };
		FloatR = Encode(FloatR);
		FloatG = Encode(FloatG);
		FloatB = Encode(FloatB);
	}

	// 255.999 maps exactly 1.0 to 255 while giving each code an equal share of [0, 1].
	return FColor(uint8(FMath::FloorToInt(FloatR * 255.999f)), uint8(FMath::FloorToInt(FloatG * 255.999f)),
		uint8(FMath::FloorToInt(FloatB * 255.999f)), uint8(FMath::FloorToInt(FloatA * 255.999f)));
}

inline FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

// Defined here because it reads FLinearColor's members, which needs the complete type. Alpha is
// dropped, and converting back to FLinearColor sets it to 1.
constexpr FVector::FVector(const FLinearColor& InColor) : X(InColor.R), Y(InColor.G), Z(InColor.B) {}
