// The playing areas: a terrain class per discipline with its ground, its out-of-bounds box, the camera director's
// ten camera slots and the black-hole effect.
#pragma once

#include "CoreMinimal.h"

namespace TolvaneContent
{
	/** Creates BP_PetanqueTerrain, BP_CurlingTerrain and BP_SkeeballTerrain, their cameras and effects. */
	void RegisterTerrainContent();

	/** The terrain class of a discipline (0 petanque, 1 curling, 2 skee-ball). */
	const TCHAR* TerrainClassName(int32 Discipline);

	namespace TerrainLayout
	{
		/** Every terrain's actor stands at the world origin; its ground's top is at height 0. */
		constexpr double SurfaceHeight = 0.0;
	}
}
