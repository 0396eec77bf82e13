// What the petanque and curling minimaps share: finding the level's terrain, making the widget, drawing its items
// and mapping the terrain's place and axes onto the map's background picture.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

class AActor;
class ACommonGameMode;
class APetanqueTerrain;
class UCanvasPanel;
class UCanvasPanelSlot;
class UImage;
class UUserWidget;

namespace Tolvane
{
	/**
	 * Caches the world's first terrain, even when there is none, and its camera director in the game mode's game
	 * instance; the terrain, or null (also without a game instance of the game's class, which caches nothing).
	 */
	APetanqueTerrain* CacheMiniMapTerrain(ACommonGameMode& GameMode);

	/** Loads the minimap widget class into the game mode's miniMap and makes a widget of it; null when it cannot. */
	UUserWidget* MakeMiniMapWidget(ACommonGameMode& GameMode);

	/** The widget's canvas that the map is drawn into; null when it has none. */
	UCanvasPanel* FindMiniMapCanvas(const UUserWidget& Widget);

	void SetDrawType(UImage& Image, ESlateBrushDrawType::Type DrawAs);

	/** The map's background, the texture at TexturePath drawn as a box, added to Canvas; null when it cannot be made. */
	UImage* AddMiniMapBackground(UCanvasPanel& Canvas, const TCHAR* TexturePath, UCanvasPanelSlot*& OutSlot);

	/** The colour of a ball's or stone's icon, by its team. */
	FLinearColor GetMiniMapTeamColour(bool bTeam);

	/** Gives Icon the anchors of the background, so that both are placed from the same point. */
	void AnchorLikeBackground(UCanvasPanelSlot& Icon, const UCanvasPanelSlot* Background);

	/**
	 * Location's offset from Terrain along the terrain's forward and right axes, heights left out, over Extent's x
	 * and y and times Scale, each rounded to single precision: (0, 0) is the terrain's place, and with a scale that
	 * makes the background Extent wide, ±0.5 are the background's edges.
	 */
	FVector2D GetMiniMapQuotients(const AActor& Terrain, const FVector& Location, const FVector& Extent, double Scale);

	/** The point of the background that the quotients name: its centre plus the quotients times its size. */
	FVector2D GetMiniMapPoint(const UCanvasPanelSlot& Background, const FVector2D& Quotients);

	/** Moves Icon so that its size, as it stands, is centred on the quotients' point of the background. */
	void PlaceMiniMapIcon(UCanvasPanelSlot& Icon, const UCanvasPanelSlot& Background, const FVector2D& Quotients);

	/**
	 * Anchors Icon like the background and centres it on Actor's place on the map. Without a background or a
	 * terrain to map from, the icon keeps its place.
	 */
	void PlaceMiniMapActor(UCanvasPanelSlot& Icon, const UCanvasPanelSlot* Background, const AActor* Terrain, const AActor& Actor,
		const FVector& Extent, double Scale);
}
