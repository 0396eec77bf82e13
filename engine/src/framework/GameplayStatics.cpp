/*
 * Static helpers that let gameplay code reach world state from an object that knows its world.
 * Apart from FinishSpawningActor, they turn the context object into a world through WorldOf,
 * directly or by way of another helper, and without a world they give a neutral answer such as
 * null, zero or an empty list. Deferred spawning takes two calls: begin, set up the actor, then
 * finish.
 */
#include "Kismet/GameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Engine/GameInstance.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/WorldSettings.h"

UWorld* UGameplayStatics::WorldOf(const UObject* WorldContextObject)
{
	// A null context returns quietly, whereas an object without a world is logged as a warning by
	// the engine. While GEngine is null, the object is asked directly and nothing is logged here.
	if (!WorldContextObject) { return nullptr; }
	return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : WorldContextObject->GetWorld();
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	UWorld* World = WorldOf(WorldContextObject);
	UClass* Class = ActorClass.Get();
	if (!World || !Class || !World->GetCurrentLevel()) { return nullptr; }
	// Looks in the current level only and passes over actors waiting to be destroyed. With several
	// matches, the order of GetActorsOfClass decides which one is returned.
	for (AActor* Actor : World->GetCurrentLevel()->GetActorsOfClass(Class))
	{
		if (!Actor->IsPendingKillPending()) { return Actor; }
	}
	return nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Emptied before the early return, so a failed lookup leaves an empty list and not the
	// caller's old contents.
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	UClass* Class = ActorClass.Get();
	if (!World || !Class || !World->GetCurrentLevel()) { return; }
	for (AActor* Actor : World->GetCurrentLevel()->GetActorsOfClass(Class))
	{
		if (!Actor->IsPendingKillPending()) { OutActors.Add(Actor); }
	}
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || Tag.IsNone()) { return; }
	// With no class to look up by, the actors are visited through the world and their tags tested
	// one by one.
	World->ForEachActor([&OutActors, Tag](AActor* Actor) {
		if (Actor->ActorHasTag(Tag)) { OutActors.Add(Actor); }
	});
}

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FName Tag, TArray<AActor*>& OutActors)
{
	GetAllActorsOfClass(WorldContextObject, ActorClass, OutActors);
	// The class lookup has already filled the list, so this only drops the actors without the tag:
	// five found, two of them tagged, leaves two.
	OutActors.RemoveAll([Tag](AActor* Actor) { return !Actor->ActorHasTag(Tag); });
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World) { return nullptr; }
	int32 Index = 0;
	for (APlayerController* PC : World->GetPlayerControllers())
	{
		if (!IsValid(PC)) { continue; }
		// Index counts valid controllers only. If the list holds an invalid one, then A, then B,
		// index 1 returns B. A negative index or one past the last valid controller ends in null.
		if (Index++ == PlayerIndex) { return PC; }
	}
	return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Cast gives null both for a missing pawn and for a pawn that is not a character, so callers
	// cannot tell the two apart.
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->PlayerCameraManager : nullptr;
}

int32 UGameplayStatics::GetNumPlayerControllers(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetNumPlayerControllers() : 0;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

AGameStateBase* UGameplayStatics::GetGameState(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameState() : nullptr;
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr) { Settings->SetTimeDilation(TimeDilation); }
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
	// The fallback of 1 stands for normal speed, so callers can multiply by the result even
	// without world settings.
	return Settings ? Settings->TimeDilation : 1.0f;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World) { return false; }
	World->SetPaused(bPaused);
	// True means that a world was found and the request passed on; IsGamePaused tells the actual
	// state.
	return true;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World && World->IsPaused();
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.0f;
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetMapName() : FString();
}

AActor* UGameplayStatics::BeginDeferredActorSpawnFromClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
	ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || !ActorClass.Get()) { return nullptr; }
	// The actor returned is not finished yet: the caller sets it up and then passes it to
	// FinishSpawningActor. The null argument is the instigator.
	return World->SpawnActorDeferred<AActor>(ActorClass.Get(), SpawnTransform, Owner, nullptr, CollisionHandlingOverride);
}

AActor* UGameplayStatics::FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform)
{
	if (!IsValid(Actor)) { return nullptr; }
	Actor->FinishSpawning(SpawnTransform);
	// Finishing runs the actor's own start-up code, which may destroy it, so its state is tested
	// again and a dying actor is reported as null.
	return Actor->IsPendingKillPending() ? nullptr : Actor;
}
