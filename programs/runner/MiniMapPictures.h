// Pictures of the screen, one after every build of the minimap, numbered in order, so that a person can look at
// the map of each throw of a match.
#pragma once

#include "CoreMinimal.h"

#include <string>

class UObject;
class UWorld;

namespace TolvaneRunner
{
	class FMiniMapPictures
	{
	public:
		/** Writes into Directory, made when it is missing; throws FRunError when it cannot be made. */
		FMiniMapPictures(UWorld* InWorld, const std::string& InDirectory);

		/**
		 * Writes the screen when the minimap on it was built since the last look (made or refreshed, not cleared);
		 * throws FRunError when the picture cannot be written.
		 */
		void Look();

		int32 GetWritten() const { return Written; }
		/** Where picture Number, counted from 1, goes. */
		std::string GetPicturePath(int32 Number) const { return MakePicturePath(Directory, Number); }
		static std::string MakePicturePath(const std::string& Directory, int32 Number);

	private:
		/** The first item of the canvas of the last minimap put on the screen; null while it shows none. */
		UObject* FindFirstMapItem() const;

		UWorld* World;
		std::string Directory;
		TWeakObjectPtr<UObject> LastFirstItem;
		int32 Written = 0;
	};
}
