// Skee-ball: toss the ball into a hole, most often the centre hole at the back, now and then a corner hole or a
// safer row.
#pragma once

#include "TargetPolicy.h"

namespace TolvaneRunner
{
	class FSkeeballPolicy : public ITargetPolicy
	{
	public:
		FThrowTarget ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random) override;
		/** Once a ball has rested the match stays in its evaluation state: the thrower's flags say when to throw. */
		bool WaitsForPlayState() const override { return false; }
	};
}
