#pragma once

#include "CoreMinimal.h"

// The game instance keeps the chosen discipline as the number the menus write into `gameModeChoice`; these are its
// values, and the spawn points where each discipline's throwers start (a team's members follow its spot).
namespace Tolvane
{
	namespace Discipline
	{
		inline constexpr int32 Petanque = 0;
		inline constexpr int32 Curling = 1;
		inline constexpr int32 Skeeball = 2;
		inline constexpr int32 Count = 3;

		constexpr bool IsKnown(int32 Choice)
		{
			return Choice >= 0 && Choice < Count;
		}
	}

	inline constexpr int32 ThrowingSpots[Discipline::Count] = {0, 12, 18};

	/** Spawn-point index of the discipline's throwing spot; INDEX_NONE for a number that names no discipline. */
	constexpr int32 ThrowingSpotOf(int32 Choice)
	{
		return Discipline::IsKnown(Choice) ? ThrowingSpots[Choice] : INDEX_NONE;
	}

	/** Balls each player starts a round with: five in skee-ball, otherwise three, or two in three against three. */
	constexpr int32 BallsPerPlayer(int32 Choice, bool bThreeAgainstThree)
	{
		return Choice == Discipline::Skeeball ? 5 : (bThreeAgainstThree ? 2 : 3);
	}

	constexpr bool IsThrowingSpot(int32 SpawnIndex)
	{
		for (const int32 Spot : ThrowingSpots)
		{
			if (Spot == SpawnIndex)
			{
				return true;
			}
		}
		return false;
	}
}
