#include "PetanquePolicy.h"

namespace TolvaneRunner
{
	namespace
	{
		// The jack lands between half and most of the terrain's length away, never hugging a side.
		constexpr double JackNearFraction = 0.5;
		constexpr double JackFarFraction = 0.85;
		constexpr double JackSideFraction = 0.5;
		// Shooting is worth it only at a ball that lies close enough to the jack to win the point.
		constexpr double ShootChance = 0.3;
		constexpr double ShootRange = 60.0;
	}

	FThrowTarget FPetanquePolicy::ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random)
	{
		if (!Situation.bJackThrow)
		{
			return PickBallTarget(Situation, Random);
		}
		FThrowTarget Target;
		Target.Point = PickJackSpot(Situation, Random);
		return Target;
	}

	FVector FPetanquePolicy::PickJackSpot(const FThrowSituation& Situation, FRandomStream& Random)
	{
		const FPlayArea& Area = Situation.Area;
		// Measured from the end of the terrain the thrower stands at.
		const double Towards = ((Situation.ThrowerLocation - Area.Centre) | Area.Forward) > 0.0 ? -1.0 : 1.0;
		const FVector NearEnd = Area.Centre - Area.Forward * (Towards * Area.HalfLength);
		const double Along = Random.FRandRange(JackNearFraction, JackFarFraction) * 2.0 * Area.HalfLength;
		const double Side = Random.FRandRange(-JackSideFraction, JackSideFraction) * Area.HalfWidth;
		return NearEnd + Area.Forward * (Towards * Along) + Area.Right * Side;
	}

	FThrowTarget FPetanquePolicy::PickBallTarget(const FThrowSituation& Situation, FRandomStream& Random)
	{
		const FFieldSeen& Field = Situation.Field;
		const FBallSeen* Holder = FindPointHolder(Field);
		const bool bShoot = Holder && Holder->Team != Situation.Team && FVector::Dist(Holder->Location, Field.Jack) < ShootRange &&
			Random.GetFraction() < ShootChance;
		FThrowTarget Target;
		Target.Point = bShoot ? Holder->Location : Field.Jack;
		Target.bStrike = bShoot;
		return Target;
	}

	const FBallSeen* FPetanquePolicy::FindPointHolder(const FFieldSeen& Field)
	{
		const FBallSeen* Nearest = nullptr;
		for (const FBallSeen& Ball : Field.Balls)
		{
			if (!Ball.bOut && (!Nearest || FVector::Dist(Ball.Location, Field.Jack) < FVector::Dist(Nearest->Location, Field.Jack)))
			{
				Nearest = &Ball;
			}
		}
		return Nearest;
	}
}
