// The playing areas: a terrain class per discipline with its ground, its out-of-bounds box, the camera director's
// ten camera slots and the black-hole effect.
#pragma once

#include "CoreMinimal.h"

namespace TolvaneContent
{
	/**
	 * A step of RegisterDesignerContent: creates BP_PetanqueTerrain, BP_CurlingTerrain and BP_SkeeballTerrain, their
	 * cameras and effects.
	 */
	void BuildTerrainContent();

	/** The terrain class of a discipline (Tolvane::Discipline); petanque's for a number that names none. */
	const TCHAR* TerrainClassName(int32 Discipline);
	/** Where a discipline's level places its terrain, and which way it turns it. */
	FTransform TerrainTransform(int32 Discipline);

	namespace TerrainLayout
	{
		/** Every terrain's actor stands at height 0, the top of its ground. */
		constexpr double SurfaceHeight = 0.0;
	}

	/**
	 * The skee-ball lane, terrain-local, x away from the thrower: a walled run-up, a ramp whose lip throws the ball
	 * onto the raised target deck, and a back wall behind the deck.
	 */
	namespace SkeeballLane
	{
		constexpr double HalfLength = 900.0;
		constexpr double HalfWidth = 150.0;
		constexpr double WallHeight = 200.0;
		constexpr double RampStart = 250.0;
		constexpr double Lip = 450.0;
		constexpr double LipHeight = 40.0;
		constexpr double DeckHeight = 20.0;
		/** The back wall's front face; the deck runs from the lip to here. */
		constexpr double DeckEnd = 840.0;
		constexpr double BackWallHeight = 400.0;
		/** Behind the throwing spot: a ball rolling back this far is returned. */
		constexpr double ReturnLine = -760.0;
	}
}
