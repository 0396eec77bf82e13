// UGameplayStatics: lookups and world-wide switches reachable from any object in a world.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Engine/EngineTypes.h"
#include "Kismet/GameplayStaticsTypes.h"
#include "GameplayStatics.generated.h"

class AActor;
class APawn;
class ACharacter;
class APlayerController;
class APlayerCameraManager;
class AGameModeBase;
class AGameStateBase;
class UAudioComponent;
class UGameInstance;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UWorld;

UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Steps a projectile under gravity at SimFrequency for up to MaxSimTime, tracing each step when asked; stops at the
	 * first blocking hit, whose location ends the path. True only for a blocking hit.
	 */
	static bool PredictProjectilePath(const UObject* WorldContextObject, const FPredictProjectilePathParams& PredictParams, FPredictProjectilePathResult& PredictResult);

	/** The first live actor of ActorClass (or a subclass) in spawn order, or null. */
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);
	/** Every live actor of ActorClass (or a subclass) in spawn order; empty for a null class. */
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
	static void GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FName Tag, TArray<AActor*>& OutActors);

	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);
	static int32 GetNumPlayerControllers(const UObject* WorldContextObject);
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);
	static AGameStateBase* GetGameState(const UObject* WorldContextObject);
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);

	/** Stores the dilation clamped to the world settings' limits. */
	static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
	/** The stored global dilation (not multiplied by the cinematic one). */
	static float GetGlobalTimeDilation(const UObject* WorldContextObject);
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	static bool IsGamePaused(const UObject* WorldContextObject);
	static double GetTimeSeconds(const UObject* WorldContextObject);
	static double GetRealTimeSeconds(const UObject* WorldContextObject);
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);

	/**
	 * Starts Sound at Location on a new audio component that travels with nothing. Null for an empty sound or a world
	 * without audio. With bAutoDestroy the component is destroyed once the sound has finished.
	 */
	static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location, FRotator Rotation = FRotator::ZeroRotator,
		float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f, float StartTime = 0.0f, USoundAttenuation* AttenuationSettings = nullptr,
		USoundConcurrency* ConcurrencySettings = nullptr, bool bAutoDestroy = true);

	static AActor* BeginDeferredActorSpawnFromClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& SpawnTransform,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined, AActor* Owner = nullptr);
	static AActor* FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform);

private:
	static UWorld* WorldOf(const UObject* WorldContextObject);
};
