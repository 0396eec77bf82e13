// What the curling and skee-ball levels score by: the zone markers along the curling sheet, and the skee-ball lane's
// targets, which report every thrown ball to the game mode's AddScore exactly once.
#pragma once

#include "CoreMinimal.h"

class AActor;
class UWorld;

namespace TolvaneContent
{
	/** A step of RegisterDesignerContent: creates the skee-ball target classes and the lane's ball return. */
	void BuildScoringContent();

	namespace CurlingSheet
	{
		/** The game mode's zone-marker members, front to back. */
		inline const TCHAR* const MarkerNames[] = {
			TEXT("Front1Point"), TEXT("Front2Points"), TEXT("FivePoints"), TEXT("Back2Points"), TEXT("Back1Point"), TEXT("BackEnd"),
		};
		constexpr int32 NumMarkers = UE_ARRAY_COUNT(MarkerNames);

		/** Where the front marker lies on the sheet's centre line, and the length of every band behind it. */
		constexpr double FrontMarker = 2000.0;
		constexpr double BandLength = 200.0;

		/** Marker Index on the sheet's centre line, at the sheet's surface. */
		FVector GetMarkerLocation(int32 Index);
	}

	/** Gives the level's curling game mode its six zone markers; a game mode of another discipline gets none. */
	void PlaceCurlingMarkers(UWorld* World);

	/** One opening of the skee-ball lane: what it reports for a ball that enters it, and where it lies. */
	struct FSkeeballTarget
	{
		const TCHAR* ClassName;
		int32 Points;
		/** Terrain-local; the skee-ball terrain stands at the world origin. */
		FVector Center;
		FVector Extent;
	};

	namespace SkeeballTargets
	{
		/** The holes of the target deck, the back stop and the gutter behind the throwing spot. */
		const TArray<FSkeeballTarget>& GetLayout();

		/** The lane's ball return, which reports 0 for a ball that comes to rest or leaves the lane unreported. */
		inline const TCHAR* const BallReturnClass = TEXT("BP_SkeeballBallReturn");
	}

	/** Places the skee-ball lane's targets and its ball return. */
	void PlaceSkeeballTargets(UWorld* World);
}
