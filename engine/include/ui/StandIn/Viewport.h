// Stand-in hooks for the screen, not the real engine's API: the headless engine has no window, so tests and tools
// size a world's viewport, read how its widgets are laid out and take a picture of it here.
#pragma once

#include "CoreMinimal.h"

class UWidget;
class UWorld;

namespace UE::StandIn
{
	/** A widget as it is laid out on the screen: its box in viewport pixels. */
	struct FArrangedWidget
	{
		UWidget* Widget = nullptr;
		FVector2D Position;
		FVector2D Size;
	};

	/**
	 * The world's screen size in pixels, 1920 x 1080 until set. Layout units become pixels by the engine's default
	 * scale rule, the shortest side over 1080, so a 1920 x 1080 screen has one pixel per unit.
	 */
	ENGINE_API void SetViewportSize(const UWorld* World, int32 SizeX, int32 SizeY);

	/**
	 * Every widget on the world's screen, each user widget filling it, in the order they are drawn: each over the
	 * ones before it. Parents come before their children.
	 */
	ENGINE_API TArray<FArrangedWidget> ArrangeViewport(const UWorld* World);

	/** Draws the world's screen over black and writes it to FilePath as an RGB PNG; false when it cannot be written. */
	ENGINE_API bool WriteViewportToPNG(const UWorld* World, const FString& FilePath);
}
