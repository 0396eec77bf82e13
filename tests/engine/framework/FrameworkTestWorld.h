// A small world for a test: game instance, game mode, player 0, and whatever the test spawns.
#pragma once

#include "Engine/World.h"
#include "StandIn/Framework.h"
#include "engine/framework/FrameworkTestTypes.h"

namespace FrameworkTest
{
	struct FTestWorld
	{
		explicit FTestWorld(UE::StandIn::FWorldSetup Setup = UE::StandIn::FWorldSetup())
		{
			Log().clear();
			World = UWorld::CreateWorld(Setup);
		}
		~FTestWorld()
		{
			if (World) { World->DestroyWorld(); }
		}
		FTestWorld(const FTestWorld&) = delete;
		FTestWorld& operator=(const FTestWorld&) = delete;

		template <typename T>
		T* Spawn(const TCHAR* Label = TEXT(""), FVector Location = FVector::ZeroVector)
		{
			// Deferred, so the label is there when BeginPlay records it.
			const FTransform Transform(Location);
			T* Actor = World->SpawnActorDeferred<T>(T::StaticClass(), Transform);
			if constexpr (std::is_base_of_v<AFrameworkTestActor, T>)
			{
				if (Actor) { Actor->Label = Label; Actor->Comp->Label = Label; }
			}
			if (Actor) { Actor->FinishSpawning(Transform); }
			return Actor;
		}

		UWorld* operator->() const { return World; }
		UWorld* World = nullptr;
	};
}
