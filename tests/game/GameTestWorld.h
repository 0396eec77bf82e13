// A level's world for one test, destroyed with the test.
#pragma once

#include "Levels.h"
#include "StandIn/Framework.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "match/Disciplines.h"

namespace GameTest
{
	/** The discipline each match level is played in. */
	inline int32 DisciplineOf(TolvaneContent::EMatchLevel Level)
	{
		switch (Level)
		{
		case TolvaneContent::EMatchLevel::Curling: return Tolvane::Discipline::Curling;
		case TolvaneContent::EMatchLevel::Skeeball: return Tolvane::Discipline::Skeeball;
		default: return Tolvane::Discipline::Petanque;
		}
	}

	/** The spawn point of the level's throwing spot. */
	inline int32 ThrowingSpotOf(TolvaneContent::EMatchLevel Level)
	{
		return Tolvane::ThrowingSpotOf(DisciplineOf(Level));
	}

	/** A discipline number that names none of the three. */
	inline constexpr int32 UnknownDiscipline = Tolvane::Discipline::Count;
}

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
