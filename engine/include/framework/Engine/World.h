// UWorld: a running level: its actors, its game mode and players, its physics scene and its frame.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/Casts.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "WorldCollision.h"
#include "World.generated.h"

class AActor;
class APawn;
class ULevel;
class AWorldSettings;
class AGameModeBase;
class AGameStateBase;
class APlayerController;
class UGameInstance;
class ULocalPlayer;
class FPhysScene;

namespace UE::Framework::Private
{
class FTickList;
struct FWorldFrame;

/** What the world drives of its audio device. The audio area, above the world, makes the device (see
 *  SetAudioDeviceFactory). */
class FWorldAudioDevice
{
public:
	virtual ~FWorldAudioDevice() = default;
	/** Once a frame, after the last tick group, with the frame's real time. */
	virtual void Update(float RealDeltaSeconds, bool bGamePaused) = 0;
};

using FAudioDeviceFactory = FWorldAudioDevice* (*)();
/** Installed by the audio area as it starts; a world made without one plays no sound. */
ENGINE_API void SetAudioDeviceFactory(FAudioDeviceFactory Factory);
} // namespace UE::Framework::Private

struct FActorSpawnParameters
{
	/** A free name is made from the class when this is None. */
	FName Name;
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ULevel* OverrideLevel = nullptr;
	/** Spawning never fails for collision here: every method spawns. */
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	/** The caller finishes construction with AActor::FinishSpawning; BeginPlay waits for it. */
	bool bDeferConstruction = false;
	bool bNoFail = false;
	EObjectFlags ObjectFlags = RF_Transactional;
};

namespace UE::StandIn
{
	struct FWorldSetup;
	ENGINE_API void AddPhysicsStepObserver(UWorld* World, TFunction<void(float StepDeltaSeconds)> Observer);
}

UCLASS(config = Engine)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();

	/** Creates the world, its game instance (unless given), game mode, player 0 and the level's actors, then begins play. */
	static UWorld* CreateWorld(const UE::StandIn::FWorldSetup& Setup);
	/**
	 * Ends play, destroys every actor and frees everything the world made. The game instance goes too, unless a
	 * newer world took it over (FWorldSetup::GameInstance) or NewWorld is given to keep it for.
	 */
	void DestroyWorld(bool bInformEngineOfWorld = true, UWorld* NewWorld = nullptr);
	/** Begins play for every actor in spawn order (the world settings and game mode come first). */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	/** True while play begins for the actors already in the world; their overlaps begin once all of them have begun. */
	bool IsStartingPlay() const { return bStartingPlay; }
	bool IsGameWorld() const { return true; }
	bool IsTearingDown() const { return bIsTearingDown; }

	/** Runs one frame of RealDeltaSeconds. */
	void Tick(float RealDeltaSeconds);
	void Tick(ELevelTick TickType, float RealDeltaSeconds);

	// ---- Spawning
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActorAbsolute(UClass* Class, FTransform const& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), (FTransform const*)nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, (FTransform const*)nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, FTransform const& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	/** Spawns without running construction and BeginPlay; AActor::FinishSpawning completes it. */
	template <typename T>
	T* SpawnActorDeferred(UClass* Class, FTransform const& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined)
	{
		FActorSpawnParameters Params;
		Params.Owner = Owner;
		Params.Instigator = Instigator;
		Params.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
		Params.bDeferConstruction = true;
		return Cast<T>(SpawnActor(Class, &Transform, Params));
	}
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	// ---- What the world holds
	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <typename T>
	T* GetAuthGameMode() const { return Cast<T>(AuthorityGameMode); }
	AGameStateBase* GetGameState() const { return GameState; }
	template <typename T>
	T* GetGameState() const { return Cast<T>(GameState); }
	void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	template <typename T>
	T* GetGameInstance() const { return Cast<T>(OwningGameInstance); }
	APlayerController* GetFirstPlayerController() const;
	template <typename T>
	T* GetFirstPlayerController() const { return Cast<T>(GetFirstPlayerController()); }
	ULocalPlayer* GetFirstLocalPlayerFromController() const;
	/** Player controllers in the order they joined; index 0 is the local player. */
	const TArray<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
	int32 GetNumPlayerControllers() const { return PlayerControllers.Num(); }
	void AddController(APlayerController* Controller);
	void RemoveController(APlayerController* Controller);
	/** Calls Fn for every live actor in spawn order. */
	void ForEachActor(const TFunction<void(AActor*)>& Fn) const;
	int32 GetActorCount() const;

	FPhysScene* GetPhysicsScene() const { return PhysicsScene; }

	/** Sounds spawned in a world that disallows audio are not played at all. */
	bool bAllowAudioPlayback = true;
	/** The device that plays this world's sounds. */
	UE::Framework::Private::FWorldAudioDevice* GetAudioDeviceRaw() const { return AudioDevice; }

	// ---- Collision queries (closest blocking hit; false and a cleared hit when nothing blocks)
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectQueryParams,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	float GetGravityZ() const;
	float GetDefaultGravityZ() const;
	/** Largest step handed to the physics scene in one frame. */
	float MaxPhysicsDeltaTime = 1.0f / 30.0f;

	// ---- Time
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	uint64 GetFrameCounter() const { return FrameCounter; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bNewPaused) { bPaused = bNewPaused; }
	/** The dilated and clamped frame time the next tick gives for RealDeltaSeconds. */
	float ComputeDilatedDeltaSeconds(float RealDeltaSeconds) const;

	FString GetMapName() const { return MapName.ToString(); }
	ENetMode GetNetMode() const { return NM_Standalone; }
	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	/** Called by actors when they spawn or leave; keeps lists the frame reads incrementally. */
	void RegisterTickFunction(FTickFunction& TickFunction);
	void UnregisterTickFunction(FTickFunction& TickFunction);
	uint64 AllocateSpawnSerial() { return ++SpawnSerialCounter; }
	void AddLifeSpanActor(AActor* Actor);

	void BeginDestroy() override;

	UPROPERTY()
	ULevel* PersistentLevel;

private:
	friend class AWorldSettings;
	friend void UE::StandIn::AddPhysicsStepObserver(UWorld* World, TFunction<void(float StepDeltaSeconds)> Observer);
	void InitializeNewWorld(const UE::StandIn::FWorldSetup& Setup);
	void SpawnPlayer();
	void RunTickGroup(ETickingGroup Group, float DeltaSeconds);
	void UpdateCameras(float DeltaSeconds);
	void UpdateLifeSpans(float DeltaSeconds);
	void FinishFrame();
	void UpdateOverlapsOfActors();

	UPROPERTY()
	AGameModeBase* AuthorityGameMode;
	UPROPERTY()
	AGameStateBase* GameState;
	UPROPERTY()
	TArray<APlayerController*> PlayerControllers;

	UGameInstance* OwningGameInstance = nullptr;
	bool bOwnsGameInstance = false;
	FPhysScene* PhysicsScene = nullptr;
	UE::Framework::Private::FWorldAudioDevice* AudioDevice = nullptr;
	UE::Framework::Private::FTickList* TickLists = nullptr;
	TArray<TWeakObjectPtr<AActor>> LifeSpanActors;
	TArray<TFunction<void(float StepDeltaSeconds)>> PhysicsStepObservers;
	FName MapName;
	float WorldGravityZ = -980.0f;
	bool bWorldGravitySet = false;
	double TimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.0f;
	uint64 FrameCounter = 0;
	uint64 SpawnSerialCounter = 0;
	bool bBegunPlay = false;
	bool bStartingPlay = false;
	bool bIsTearingDown = false;
	bool bPaused = false;
	bool bTicking = false;
};
