#include "LevelTravel.h"

#include "Engine/Engine.h"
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
		FWorldSetup Setup = TolvaneContent::MakeLevelSetup(Level, Options);
		Setup.bBeginPlay = false;
		UE::Framework::StartEngine();
		UWorld* Next = UWorld::CreateWorld(Setup);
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
