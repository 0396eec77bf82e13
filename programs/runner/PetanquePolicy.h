// Petanque: the jack somewhere well inside the terrain, then point at the jack; against a point the opponents hold,
// shoot now and then: the ball that holds the point, or the jack itself.
#pragma once

#include "TargetPolicy.h"

namespace TolvaneRunner
{
	class FPetanquePolicy : public ITargetPolicy
	{
	public:
		FThrowTarget ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random) override;

	private:
		static FVector PickJackSpot(const FThrowSituation& Situation, FRandomStream& Random);
		static FThrowTarget PickBallTarget(const FThrowSituation& Situation, FRandomStream& Random);
		/** The ball nearest the jack among those still on the terrain; null when there is none. */
		static const FBallSeen* FindPointHolder(const FFieldSeen& Field);
	};
}
