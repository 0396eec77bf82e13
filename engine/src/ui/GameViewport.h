// Each world's screen: the user widgets on it, in the order they were added, and its size in pixels.
#pragma once

#include "CoreMinimal.h"

class UUserWidget;
class UWorld;

namespace UE::UI::Private
{
	constexpr int32 DefaultViewportSizeX = 1920;
	constexpr int32 DefaultViewportSizeY = 1080;

	struct FScreenEntry
	{
		TWeakObjectPtr<UUserWidget> Widget;
		int32 ZOrder = 0;
	};

	struct FGameViewport
	{
		TWeakObjectPtr<UWorld> World;
		int32 SizeX = DefaultViewportSizeX;
		int32 SizeY = DefaultViewportSizeY;
		/** In the order the widgets were added. */
		TArray<FScreenEntry> Entries;
	};

	/** The world's screen, made on first use. */
	FGameViewport& FindOrAddViewport(const UWorld& World);
	void AddToScreen(const UWorld& World, UUserWidget& Widget, int32 ZOrder);
	/** False when the widget was not on its world's screen. */
	bool RemoveFromScreen(const UUserWidget& Widget);
	bool IsOnScreen(const UUserWidget& Widget);
	/** The live widgets on the screen, the one drawn first first. */
	TArray<UUserWidget*> GetScreenWidgetsInDrawOrder(const FGameViewport& Viewport);
}
