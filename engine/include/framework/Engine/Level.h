// ULevel: the actors of a world, in spawn order.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <unordered_map>

#include "Level.generated.h"

class AActor;
class UWorld;
class AWorldSettings;

UCLASS(MinimalAPI)
class ULevel : public UObject
{
	GENERATED_BODY()

public:
	/** Spawn order; a destroyed actor's slot reads null until the end of the frame compacts the list. */
	UPROPERTY()
	TArray<AActor*> Actors;

	UPROPERTY()
	UWorld* OwningWorld;

	UPROPERTY()
	AWorldSettings* WorldSettings;

	UWorld* GetWorld() const override { return OwningWorld; }
	AWorldSettings* GetWorldSettings() const { return WorldSettings; }

	ENGINE_API void AddActor(AActor* Actor);
	ENGINE_API void RemoveActor(AActor* Actor);
	/** Drops the slots of removed actors; indexes stay in spawn order. */
	ENGINE_API void CompactActors();
	int32 GetNumRemovedActors() const { return NumRemovedActors; }
	/**
	 * The actors of Class and its subclasses in spawn order, destroyed ones included until they leave the list.
	 * Scripts look actors up by class every frame, so each class's list is kept until an actor comes or goes.
	 */
	ENGINE_API const TArray<AActor*>& GetActorsOfClass(const UClass* Class) const;

private:
	struct FActorsOfClass
	{
		uint64 ListVersion = 0;
		uint64 GarbageFrees = 0;
		TArray<AActor*> Actors;
	};

	int32 NumRemovedActors = 0;
	uint64 ListVersion = 1;
	mutable std::unordered_map<const UClass*, FActorsOfClass> ActorsByClass;
};
