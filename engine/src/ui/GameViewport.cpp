#include "GameViewport.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"

#include <memory>
#include <vector>

namespace UE::UI::Private
{
	namespace
	{
		// Held by pointer, so a screen stays where it is while others are forgotten.
		std::vector<std::unique_ptr<FGameViewport>>& Viewports()
		{
			static auto* All = new std::vector<std::unique_ptr<FGameViewport>>();
			return *All;
		}

		// A world that is gone takes its screen with it.
		void ForgetGoneWorlds()
		{
			std::erase_if(Viewports(), [](const std::unique_ptr<FGameViewport>& Each) { return !Each->World.IsValid(); });
		}

		FGameViewport* FindViewport(const UWorld* World)
		{
			for (const std::unique_ptr<FGameViewport>& Each : Viewports())
			{
				if (World && Each->World.Get() == World) { return Each.get(); }
			}
			return nullptr;
		}

		int32 FindEntry(const FGameViewport& Viewport, const UUserWidget& Widget)
		{
			return Viewport.Entries.IndexOfByPredicate([&Widget](const FScreenEntry& Each) { return Each.Widget.Get() == &Widget; });
		}
	}

	FGameViewport& FindOrAddViewport(const UWorld& World)
	{
		ForgetGoneWorlds();
		if (FGameViewport* Existing = FindViewport(&World)) { return *Existing; }
		FGameViewport& Added = *Viewports().emplace_back(std::make_unique<FGameViewport>());
		Added.World = &World;
		return Added;
	}

	void AddToScreen(const UWorld& World, UUserWidget& Widget, int32 ZOrder)
	{
		FGameViewport& Viewport = FindOrAddViewport(World);
		Viewport.Entries.RemoveAll([](const FScreenEntry& Each) { return !Each.Widget.IsValid(); });
		Viewport.Entries.Add(FScreenEntry{&Widget, ZOrder});
	}

	bool RemoveFromScreen(const UUserWidget& Widget)
	{
		FGameViewport* Viewport = FindViewport(Widget.GetWorld());
		const int32 Index = Viewport ? FindEntry(*Viewport, Widget) : INDEX_NONE;
		if (Index == INDEX_NONE) { return false; }
		Viewport->Entries.RemoveAt(Index);
		return true;
	}

	bool IsOnScreen(const UUserWidget& Widget)
	{
		const FGameViewport* Viewport = FindViewport(Widget.GetWorld());
		return Viewport && FindEntry(*Viewport, Widget) != INDEX_NONE;
	}

	TArray<UUserWidget*> GetScreenWidgetsInDrawOrder(const FGameViewport& Viewport)
	{
		TArray<FScreenEntry> Ordered = Viewport.Entries;
		Ordered.Sort([](const FScreenEntry& A, const FScreenEntry& B) { return A.ZOrder < B.ZOrder; });
		TArray<UUserWidget*> Widgets;
		for (const FScreenEntry& Each : Ordered)
		{
			if (UUserWidget* Widget = Each.Widget.Get()) { Widgets.Add(Widget); }
		}
		return Widgets;
	}
}
