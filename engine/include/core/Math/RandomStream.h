// Seeded, deterministic random number stream: the same seed always yields the same sequence.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <concepts>

namespace UE::Math::Private
{
	/** Uniform on the unit sphere: rejection sampling of the cube, each coordinate from Fraction() in [0, 1). */
	template <typename FractionType>
	FVector UnitVectorFrom(FractionType&& Fraction)
	{
		FVector Result;
		double L = 0.0;
		do
		{
			Result.X = Fraction() * 2.0 - 1.0;
			Result.Y = Fraction() * 2.0 - 1.0;
			Result.Z = Fraction() * 2.0 - 1.0;
			L = Result.SizeSquared();
		} while (L > 1.0 || L < UE_KINDA_SMALL_NUMBER);
		return Result * (1.0 / FMath::Sqrt(L));
	}
}

struct FRandomStream
{
	constexpr FRandomStream() : InitialSeed(0), Seed(0) {}
	constexpr FRandomStream(int32 InSeed) : InitialSeed(InSeed), Seed(uint32(InSeed)) {}

	constexpr void Initialize(int32 InSeed)
	{
		InitialSeed = InSeed;
		Seed = uint32(InSeed);
	}

	// Back to the start of the sequence of the last Initialize.
	constexpr void Reset() { Seed = uint32(InitialSeed); }

	constexpr int32 GetInitialSeed() const { return InitialSeed; }
	constexpr int32 GetCurrentSeed() const { return int32(Seed); }

	// Reseeds from a non-deterministic source.
	void GenerateNewSeed();

	// Uniform in [0, 1), in steps of 2^-23.
	constexpr float GetFraction()
	{
		MutateSeed();
		return float(Seed >> 9) * (1.0f / 8388608.0f);
	}

	constexpr float FRand() { return GetFraction(); }

	constexpr uint32 GetUnsignedInt()
	{
		MutateSeed();
		return Seed;
	}

	// Uniform in [0, A - 1]; 0 when A <= 0.
	constexpr int32 RandHelper(int32 A)
	{
		if (A <= 0)
		{
			return 0;
		}
		// Computed in double so a fraction just below 1 cannot round up to A.
		const int32 Result = int32(double(GetFraction()) * double(A));
		return Result < A ? Result : A - 1;
	}

	// Inclusive at both ends.
	constexpr int32 RandRange(int32 Min, int32 Max)
	{
		const int32 Range = (Max - Min) + 1;
		return Min + RandHelper(Range);
	}

	constexpr float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * GetFraction(); }

	template <typename T, typename U>
		requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U>)
	constexpr double FRandRange(T InMin, U InMax)
	{
		return double(InMin) + (double(InMax) - double(InMin)) * double(GetFraction());
	}

	// Uniform on the unit sphere.
	FVector GetUnitVector()
	{
		return UE::Math::Private::UnitVectorFrom([this] { return GetFraction(); });
	}

	FVector VRand() { return GetUnitVector(); }

	constexpr bool operator==(const FRandomStream& Other) const { return InitialSeed == Other.InitialSeed && Seed == Other.Seed; }

private:
	// 32-bit linear congruential step.
	constexpr void MutateSeed() { Seed = (Seed * 196314165U) + 907633515U; }

	int32 InitialSeed;
	uint32 Seed;
};
