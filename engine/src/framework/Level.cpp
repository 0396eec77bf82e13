#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "StandIn/Objects.h"

void ULevel::AddActor(AActor* Actor)
{
	Actor->LevelIndex = Actors.Add(Actor);
	++ListVersion;
}

void ULevel::RemoveActor(AActor* Actor)
{
	const int32 Index = Actor->LevelIndex;
	if (Actors.IsValidIndex(Index) && Actors[Index] == Actor)
	{
		Actors[Index] = nullptr;
		++NumRemovedActors;
		++ListVersion;
		// Trailing empty slots go at once: nothing after them can shift, and a world that spawns and destroys
		// many actors between frames (or never ticks) would otherwise grow the list without bound.
		if (Index == Actors.Num() - 1)
		{
			while (Actors.Num() > 0 && Actors.Last() == nullptr)
			{
				Actors.Pop();
				if (NumRemovedActors > 0) { --NumRemovedActors; }
			}
		}
	}
	Actor->LevelIndex = INDEX_NONE;
}

void ULevel::CompactActors()
{
	if (NumRemovedActors == 0) { return; }
	Actors.RemoveAll([](AActor* Actor) { return Actor == nullptr; });
	for (int32 i = 0; i < Actors.Num(); ++i) { Actors[i]->LevelIndex = i; }
	NumRemovedActors = 0;
	++ListVersion;
}

const TArray<AActor*>& ULevel::GetActorsOfClass(const UClass* Class) const
{
	FActorsOfClass& Kept = ActorsByClass[Class];
	// A collection may have freed an actor and nulled its slot without the actor leaving the list first.
	const uint64 GarbageFrees = UE::StandIn::GetNumGarbageFrees();
	if (Kept.ListVersion == ListVersion && Kept.GarbageFrees == GarbageFrees) { return Kept.Actors; }
	Kept.Actors.Reset();
	for (AActor* Actor : Actors)
	{
		if (Actor && Actor->GetClass() && Actor->GetClass()->IsChildOf(Class)) { Kept.Actors.Add(Actor); }
	}
	Kept.ListVersion = ListVersion;
	Kept.GarbageFrees = GarbageFrees;
	return Kept.Actors;
}
