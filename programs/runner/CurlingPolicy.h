// Curling: slide the stone to the middle of the 5-point band; now and then sweep a stone that looks short of it.
#pragma once

#include "TargetPolicy.h"

namespace TolvaneRunner
{
	class FCurlingPolicy : public ITargetPolicy
	{
	public:
		FThrowTarget ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random) override;
		bool WantsSweep(const FFlightSituation& Flight, FRandomStream& Random) override;
		/** A stone touches the ice soon after it leaves the hand and slides most of the way. */
		double GetRunOnPrior() const override;

	private:
		/** Where the last stone was meant to stop, seen from where it was thrown. */
		FVector Origin = FVector::ZeroVector;
		FVector Target = FVector::ZeroVector;
		/** This stone is one the player means to sweep, should it look short. */
		bool bSweepThisStone = false;
	};
}
