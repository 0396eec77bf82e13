#include "SkeeballPolicy.h"

namespace TolvaneRunner
{
	namespace
	{
		struct FAim
		{
			int32 Points;
			double Weight;
		};

		// What the player goes for, by the points of the hole.
		constexpr FAim Aims[] = {{50, 0.4}, {100, 0.15}, {40, 0.25}, {30, 0.2}};
	}

	FThrowTarget FSkeeballPolicy::ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random)
	{
		double Total = 0.0;
		for (const FAim& Aim : Aims)
		{
			Total += Aim.Weight;
		}
		double Pick = Random.GetFraction() * Total;
		int32 Wanted = Aims[0].Points;
		for (const FAim& Aim : Aims)
		{
			if (Pick < Aim.Weight)
			{
				Wanted = Aim.Points;
				break;
			}
			Pick -= Aim.Weight;
		}
		TArray<FVector> Holes;
		for (const FTargetSeen& Target : Situation.Targets)
		{
			if (Target.Points == Wanted)
			{
				Holes.Add(Target.Location);
			}
		}
		// The hole catches the ball where it comes down; the player learns how far short of its preview that is.
		FThrowTarget Chosen;
		Chosen.Point = Holes.Num() > 0 ? Holes[Random.RandHelper(Holes.Num())] : Situation.Area.Centre;
		return Chosen;
	}
}
