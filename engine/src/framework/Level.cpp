#include "Engine/Level.h"
#include "GameFramework/Actor.h"

void ULevel::AddActor(AActor* Actor)
{
	Actor->LevelIndex = Actors.Add(Actor);
}

void ULevel::RemoveActor(AActor* Actor)
{
	const int32 Index = Actor->LevelIndex;
	if (Actors.IsValidIndex(Index) && Actors[Index] == Actor)
	{
		Actors[Index] = nullptr;
		++NumRemovedActors;
	}
	Actor->LevelIndex = INDEX_NONE;
}

void ULevel::CompactActors()
{
	if (NumRemovedActors == 0) { return; }
	Actors.RemoveAll([](AActor* Actor) { return Actor == nullptr; });
	for (int32 i = 0; i < Actors.Num(); ++i) { Actors[i]->LevelIndex = i; }
	NumRemovedActors = 0;
}
