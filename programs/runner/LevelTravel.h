// Match levels opened one after another in one process, the game instance going from each world to the next as the
// engine carries it across level loads.
#pragma once

#include "CoreMinimal.h"
#include "Levels.h"

class UGameInstance;
class UWorld;

namespace TolvaneRunner
{
	class FLevelTravel
	{
	public:
		FLevelTravel() = default;
		~FLevelTravel();
		FLevelTravel(const FLevelTravel&) = delete;
		FLevelTravel& operator=(const FLevelTravel&) = delete;

		/**
		 * Loads the level with the game instance of the level open now (or the one Options hands over when none is),
		 * tears the open level down and collects its garbage, so that nothing the game instance held of it is left,
		 * and only then begins play in the new level, as a level load does.
		 */
		UWorld* Open(TolvaneContent::EMatchLevel Level, TolvaneContent::FLevelOptions Options);
		/** Tears the open level down, and the game instance with it. */
		void Close();

		UWorld* GetWorld() const { return World; }

	private:
		UWorld* World = nullptr;
	};
}
