#include "CurlingPolicy.h"

namespace TolvaneRunner
{
	namespace
	{
		// The 5-point band lies between the third and the fourth marker.
		constexpr int32 FivePointsFront = 2;
		constexpr int32 FivePointsBack = 3;
		// Not every stone is swept; one that is gets a brush now and then while it slides short of the band.
		constexpr double SweepStoneChance = 0.35;
		constexpr double SweepFrameChance = 0.05;
		constexpr double MinSweptSpeed = 50.0;
		constexpr double SlideToFlight = 7.0;
		// Without markers, a spot this far down the sheet.
		constexpr double FallbackDistance = 3000.0;

		FVector Flat(const FVector& V)
		{
			return FVector(V.X, V.Y, 0.0);
		}
	}

	FThrowTarget FCurlingPolicy::ChooseTarget(const FThrowSituation& Situation, FRandomStream& Random)
	{
		const TArray<FMarkerSeen>& Markers = Situation.Markers;
		Origin = Situation.ThrowerLocation;
		Target = Markers.IsValidIndex(FivePointsBack) ? (Markers[FivePointsFront].Location + Markers[FivePointsBack].Location) * 0.5
													  : Origin + Situation.Area.Forward * FallbackDistance;
		bSweepThisStone = Random.GetFraction() < SweepStoneChance;
		FThrowTarget Chosen;
		Chosen.Point = Target;
		return Chosen;
	}

	double FCurlingPolicy::GetRunOnPrior() const
	{
		return SlideToFlight;
	}

	bool FCurlingPolicy::WantsSweep(const FFlightSituation& Flight, FRandomStream& Random)
	{
		if (!bSweepThisStone || Flight.Velocity.Size() < MinSweptSpeed)
		{
			return false;
		}
		const FVector Towards = Flat(Target - Origin).GetSafeNormal();
		const bool bShort = (Flat(Flight.Location - Origin) | Towards) < (Flat(Target - Origin) | Towards);
		return bShort && Random.GetFraction() < SweepFrameChance;
	}
}
