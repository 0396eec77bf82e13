#include "MiniMapPictures.h"

#include "MatchRunner.h"
#include "MinimapContent.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "StandIn/Viewport.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace TolvaneRunner
{
	namespace
	{
		const char* const PictureNameFormat = "minimap-%04d.png";
		constexpr int32 MaxPictureName = 32;
	}

	FMiniMapPictures::FMiniMapPictures(UWorld* InWorld, const std::string& InDirectory)
		: World(InWorld), Directory(InDirectory)
	{
		std::error_code Error;
		std::filesystem::create_directories(Directory, Error);
		if (Error || !std::filesystem::is_directory(Directory))
		{
			throw FRunError("cannot make the pictures directory " + Directory + (Error ? ": " + Error.message() : std::string()));
		}
	}

	std::string FMiniMapPictures::MakePicturePath(const std::string& Directory, int32 Number)
	{
		char Name[MaxPictureName];
		std::snprintf(Name, sizeof(Name), PictureNameFormat, Number);
		return (std::filesystem::path(Directory) / Name).string();
	}

	UObject* FMiniMapPictures::FindFirstMapItem() const
	{
		UClass* MapClass = LoadClass<UUserWidget>(nullptr, TolvaneContent::MinimapAssets::WidgetClass);
		UCanvasPanel* Canvas = nullptr;
		for (const UE::StandIn::FArrangedWidget& Shown : UE::StandIn::ArrangeViewport(World))
		{
			const UUserWidget* Widget = Cast<UUserWidget>(Shown.Widget);
			if (MapClass && Widget && Widget->IsA(MapClass))
			{
				Canvas = Cast<UCanvasPanel>(Widget->GetWidgetFromName(FName(TolvaneContent::MinimapAssets::CanvasName)));
			}
		}
		return Canvas ? Canvas->GetChildAt(0) : nullptr;
	}

	void FMiniMapPictures::Look()
	{
		// Every build starts from an empty canvas, so a new first item is a new map.
		UObject* FirstItem = FindFirstMapItem();
		if (!FirstItem || FirstItem == LastFirstItem.Get())
		{
			return;
		}
		LastFirstItem = FirstItem;
		const std::string Path = GetPicturePath(Written + 1);
		if (!UE::StandIn::WriteViewportToPNG(World, FString(Path.c_str())))
		{
			throw FRunError("cannot write the picture " + Path);
		}
		++Written;
	}
}
