// Stops a match that makes no progress (no state change and no throw) for too long, or that runs past a time cap.
#pragma once

#include "CoreMinimal.h"

namespace TolvaneRunner
{
	enum class EStall
	{
		None,
		NoProgress,
		TimeCap,
	};

	const TCHAR* GetStallReason(EStall Stall);

	class FStallGuard
	{
	public:
		FStallGuard(double InNoProgressSeconds, double InTimeCapSeconds);

		void NoteProgress(double Seconds) { LastProgress = Seconds; }
		EStall Check(double Seconds) const;
		double GetSecondsWithoutProgress(double Seconds) const { return Seconds - LastProgress; }

	private:
		double NoProgressSeconds;
		double TimeCapSeconds;
		double LastProgress = 0.0;
	};
}
