/*
 * Keeps at most one level world open between calls and carries its game instance over into the
 * next.
 */
#include "LevelTravel.h"
#include "StandIn/Framework.h"

#include "Engine/World.h"

namespace TolvaneRunner
{
	FLevelTravel::~FLevelTravel()
	{
		Close();
	}

	UWorld* FLevelTravel::Open(TolvaneContent::EMatchLevel Level, TolvaneContent::FLevelOptions Options)
	{
		if (World)
		{
			Options.GameInstance = World->GetGameInstance();
		}
		UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLevelSetup(Level, Options);
		Setup.bBeginPlay = false;
		UE::StandIn::StartEngine();
		UWorld* Next = UWorld::CreateWorld(Setup);
		// The old world is closed only after the new one was created with its game instance, and
		// before play begins there.
		Close();
		World = Next;
		World->BeginPlay();
		return World;
	}

	void FLevelTravel::Close()
	{
		if (World)
		{
			UWorld* Leaving = World;
			World = nullptr;
			Leaving->DestroyWorld();
		}
	}
}
