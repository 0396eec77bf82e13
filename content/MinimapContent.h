// The minimap's designer assets: its widget class with the canvas the game fills, and the two terrain pictures.
#pragma once

#include "CoreMinimal.h"

namespace TolvaneContent
{
	/** Where the game loads them from. */
	namespace MinimapAssets
	{
		inline const TCHAR* const WidgetClass = TEXT("WidgetBlueprint'/Game/Blueprint/Minimap_Widget.Minimap_Widget_C'");
		inline const TCHAR* const CanvasName = TEXT("Canvas");
		inline const TCHAR* const PetanqueGround = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/basemap.basemap'");
		inline const TCHAR* const CurlingSheet = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/curlandmap.curlandmap'");
	}

	/**
	 * The part of the petanque and curling levels' script that shows the minimap: placed after the terrain, it
	 * calls the game mode's CreateMiniMap when play begins, which is how the game instance learns the level's
	 * terrain and camera director before the first throw.
	 */
	inline const TCHAR* const MinimapLevelScriptClass = TEXT("BP_MinimapLevelScript");

	/**
	 * A step of RegisterDesignerContent: creates the widget class Minimap_Widget (a root canvas named "Canvas", empty:
	 * the game adds every item) and the textures of the petanque ground and the curling sheet, at the paths above, and
	 * the level script that shows the map.
	 */
	void BuildMinimapContent();
}
