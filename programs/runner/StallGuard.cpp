#include "StallGuard.h"

namespace TolvaneRunner
{
	const TCHAR* GetStallReason(EStall Stall)
	{
		switch (Stall)
		{
		case EStall::NoProgress: return TEXT("no progress");
		case EStall::TimeCap: return TEXT("time cap");
		default: return TEXT("none");
		}
	}

	FStallGuard::FStallGuard(double InNoProgressSeconds, double InTimeCapSeconds)
		: NoProgressSeconds(InNoProgressSeconds)
		, TimeCapSeconds(InTimeCapSeconds)
	{
	}

	EStall FStallGuard::Check(double Seconds) const
	{
		if (Seconds >= TimeCapSeconds)
		{
			return EStall::TimeCap;
		}
		if (GetSecondsWithoutProgress(Seconds) >= NoProgressSeconds)
		{
			return EStall::NoProgress;
		}
		return EStall::None;
	}
}
