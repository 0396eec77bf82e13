#include "PetanquePolicy.h"

namespace TolvaneRunner
{
	namespace
	{
		// The jack lands between half and most of the terrain's length away, never hugging a side.
		constexpr double JackNearFraction = 0.5;
		constexpr double JackFarFraction = 0.9;
		constexpr double JackSideFraction = 0.6;
		// Against a point held by the opponents: now and then shoot the jack away, more often the ball that holds the
		// point, when it lies close enough to the jack to be worth it; point at the jack otherwise.
		constexpr double JackStrikeChance = 0.15;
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
		FThrowTarget Target;
		Target.Point = Field.Jack;
		if (!Holder || Holder->Team == Situation.Team)
		{
			return Target;
		}
		const double Choice = Random.GetFraction();
		if (Choice < JackStrikeChance)
		{
			Target.bStrike = true;
		}
		else if (Choice < JackStrikeChance + ShootChance && FVector::Dist(Holder->Location, Field.Jack) < ShootRange)
		{
			Target.Point = Holder->Location;
			Target.bStrike = true;
		}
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
