// ULevel: the actors of a world, in spawn order.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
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

private:
	int32 NumRemovedActors = 0;
};
