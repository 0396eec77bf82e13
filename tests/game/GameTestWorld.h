// A level's world for one test, destroyed with the test.
#pragma once

#include "Levels.h"
#include "StandIn/Framework.h"

#include "Engine/Engine.h"
#include "Engine/World.h"

class FGameTestWorld
{
public:
	explicit FGameTestWorld(TolvaneContent::EMatchLevel Level, const TolvaneContent::FLevelOptions& Options = TolvaneContent::FLevelOptions())
		: World(TolvaneContent::CreateLevelWorld(Level, Options))
	{
	}
	explicit FGameTestWorld(const UE::StandIn::FWorldSetup& Setup)
	{
		UE::StandIn::StartEngine();
		World = UWorld::CreateWorld(Setup);
	}
	~FGameTestWorld()
	{
		if (World) { World->DestroyWorld(); }
	}
	FGameTestWorld(const FGameTestWorld&) = delete;
	FGameTestWorld& operator=(const FGameTestWorld&) = delete;

	UWorld* operator->() const { return World; }
	UWorld* Get() const { return World; }

	void TickFrames(int32 Frames, float DeltaSeconds = 1.0f / 60.0f)
	{
		for (int32 i = 0; i < Frames; ++i) { World->Tick(DeltaSeconds); }
	}

private:
	UWorld* World = nullptr;
};
