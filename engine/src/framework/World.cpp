/*
 * Builds, runs and tears down a world. InitializeNewWorld makes the level, physics scene, audio
 * device, game instance, settings, game mode and player in that order, because later steps use
 * earlier ones. Tick runs a frame: input, tick groups around the physics step, life spans, cameras
 * and audio, then FinishFrame compacts the lists and collects garbage. Actors enter through
 * SpawnActor and leave through DestroyActor, which only marks them for collection. Once
 * DestroyWorld has ended play, bIsTearingDown shuts off spawning, ticking and tick registration.
 */
#include "Engine/World.h"
#include "StandIn/Framework.h"
#include "StandIn/Objects.h"
#include "Engine/Level.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Camera/PlayerCameraManager.h"
#include "PhysicsInterface.h"
#include "Logging/LogMacros.h"
#include "UObject/UObjectGlobals.h"
#include "TickTaskManager.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Warning, All);

using UE::Framework::Private::FTickList;

namespace
{
// Shared by all worlds and read once during a world's setup, so a new factory affects only worlds
// made afterwards. With null a world has no audio device.
UE::Framework::Private::FAudioDeviceFactory GAudioDeviceFactory = nullptr;
}

void UE::Framework::Private::SetAudioDeviceFactory(FAudioDeviceFactory Factory) { GAudioDeviceFactory = Factory; }

void UE::StandIn::AddPhysicsStepObserver(UWorld* World, TFunction<void(float StepDeltaSeconds)> Observer)
{
	// Observers run straight after a physics step, in the order they were added, and get the
	// clamped physics delta.
	World->PhysicsStepObservers.Add(std::move(Observer));
}

UWorld::UWorld()
{
	// Owned by the world and freed in BeginDestroy.
	TickLists = new FTickList;
}

UWorld* UWorld::CreateWorld(const UE::StandIn::FWorldSetup& Setup)
{
	UE::StandIn::StartEngine();
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), NAME_None, RF_Transient);
	World->InitializeNewWorld(Setup);
	return World;
}

void UWorld::InitializeNewWorld(const UE::StandIn::FWorldSetup& Setup)
{
	MapName = Setup.MapName;
	// Must come before the first SpawnActor below, which returns null while there is no persistent
	// level.
	PersistentLevel = NewObject<ULevel>(this, FName(TEXT("PersistentLevel")));
	PersistentLevel->OwningWorld = this;
	PhysicsScene = CreatePhysScene(this);
	AudioDevice = GAudioDeviceFactory ? GAudioDeviceFactory() : nullptr;
	// Without the override flag the stored gravity is ignored and GetGravityZ asks the world
	// settings.
	bWorldGravitySet = Setup.bOverrideGravity;
	WorldGravityZ = Setup.GravityZ;

	// A handed-over instance now belongs to this world: the world it came from leaves it alone at teardown.
	if (Setup.GameInstance && IsValid(Setup.GameInstance))
	{
		OwningGameInstance = Setup.GameInstance;
		bOwnsGameInstance = true;
	}
	else
	{
		UClass* InstanceClass = Setup.GameInstanceClass && Setup.GameInstanceClass->IsChildOf(UGameInstance::StaticClass()) ? Setup.GameInstanceClass : UGameInstance::StaticClass();
		OwningGameInstance = NewObject<UGameInstance>(GEngine, InstanceClass);
		if (!OwningGameInstance) { OwningGameInstance = NewObject<UGameInstance>(GEngine); }
		bOwnsGameInstance = true;
	}
	// The world is set before InitOnce so that the instance's setup can already reach it.
	OwningGameInstance->SetWorld(this);
	OwningGameInstance->InitOnce();

	UClass* SettingsClass = Setup.WorldSettingsClass && Setup.WorldSettingsClass->IsChildOf(AWorldSettings::StaticClass()) ? Setup.WorldSettingsClass : AWorldSettings::StaticClass();
	// Spawned before the game mode, because the settings supply the default mode class just below.
	PersistentLevel->WorldSettings = Cast<AWorldSettings>(SpawnActor(SettingsClass));

	UClass* ModeClass = Setup.GameModeClass;
	if (!ModeClass || !ModeClass->IsChildOf(AGameModeBase::StaticClass()))
	{
		// Only a class of the wrong kind is worth a warning; leaving the class null is the normal
		// way to ask for the default.
		if (ModeClass) { UE_LOG(LogWorld, Warning, "%s is not a game mode class; using the default", *ModeClass->GetName()); }
		ModeClass = GetWorldSettings()->DefaultGameMode.Get();
	}
	AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(ModeClass ? ModeClass : AGameModeBase::StaticClass()));
	// SpawnActor returns null for an abstract class or an actor destroyed while spawning, so the
	// plain game mode takes over and the calls below have one to work with.
	if (!AuthorityGameMode) { AuthorityGameMode = SpawnActor<AGameModeBase>(); }
	FString Error;
	AuthorityGameMode->InitGame(MapName.ToString(), FString(), Error);
	AuthorityGameMode->InitGameState();

	ULocalPlayer* LocalPlayer = OwningGameInstance->FindOrCreateFirstLocalPlayer();
	// Login may give no controller. The player steps are then skipped, but the level content and
	// the start of play still go ahead.
	APlayerController* PlayerController = AuthorityGameMode->Login(LocalPlayer, FString(), Error);
	if (PlayerController) { PlayerController->SetPlayer(LocalPlayer); }

	if (Setup.LevelContent) { Setup.LevelContent(this); }

	// The level's actors exist before the player's pawn is chosen, so a game mode can pick a start among them.
	if (PlayerController) { AuthorityGameMode->PostLogin(PlayerController); }

	if (Setup.bBeginPlay) { BeginPlay(); }
}

void UWorld::BeginPlay()
{
	if (bBegunPlay) { return; }
	if (AuthorityGameMode) { AuthorityGameMode->StartPlay(); }
	// StartPlay may already have begun play; the settings are notified only if the flag is still
	// unset.
	if (!bBegunPlay && GetWorldSettings(false, false)) { GetWorldSettings()->NotifyBeginPlay(); }
	if (OwningGameInstance) { OwningGameInstance->OnStart(); }
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	if (bIsTearingDown) { return; }
	// The instance is destroyed only if this world owns it, no new world follows and it has not
	// moved on. One that was handed to another world now reports that world, so the last test
	// spares it.
	const bool bDestroyGameInstance = bOwnsGameInstance && OwningGameInstance && !NewWorld
		&& (OwningGameInstance->GetWorld() == this || OwningGameInstance->GetWorld() == nullptr);
	const EEndPlayReason::Type Reason = bDestroyGameInstance ? EEndPlayReason::Quit : EEndPlayReason::LevelTransition;
	TArray<AActor*> AllActors;
	// Collected first, because end-play code can spawn or destroy actors and so change the level's
	// list during the walk.
	ForEachActor([&AllActors](AActor* Actor) { AllActors.Add(Actor); });
	for (AActor* Actor : AllActors)
	{
		if (IsValid(Actor)) { Actor->RouteEndPlay(Reason); }
	}
	// Raised only after end play has been routed, so that code still runs in a working world. From
	// here on SpawnActor returns null and Tick does nothing.
	bIsTearingDown = true;
	for (AActor* Actor : AllActors)
	{
		Actor->UnregisterAllComponents();
	}
	for (ULocalPlayer* LocalPlayer : OwningGameInstance ? OwningGameInstance->GetLocalPlayers() : TArray<ULocalPlayer*>())
	{
		// A local player can outlive this world along with its instance, so its pointer to a
		// controller of this world is cleared. A controller that belongs to another world is left
		// in place.
		if (LocalPlayer && LocalPlayer->PlayerController && LocalPlayer->PlayerController->GetWorld() == this) { LocalPlayer->PlayerController = nullptr; }
	}
	if (OwningGameInstance)
	{
		if (OwningGameInstance->GetWorld() == this) { OwningGameInstance->SetWorld(nullptr); }
		if (bDestroyGameInstance) { OwningGameInstance->DestroyGameInstance(); }
		OwningGameInstance = nullptr;
	}
	DestroyPhysScene(PhysicsScene);
	PhysicsScene = nullptr;
	delete AudioDevice;
	AudioDevice = nullptr;

	// Everything made inside this world goes: actors, components and whatever they created.
	UWorld* Self = this;
	// Climbs the chain of outers, so nested objects are found too: a component inside an actor
	// inside the persistent level reaches this world in three steps.
	ForEachObjectOfClass(UObject::StaticClass(), [Self](UObject* Object) {
		for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Outer == Self) { Object->MarkAsGarbage(); return; }
		}
	});
	MarkAsGarbage();
	// Collecting one batch can leave more garbage pending, so it repeats until none is left. The
	// limit of eight passes makes sure teardown ends.
	for (int32 Pass = 0; Pass < 8 && UE::StandIn::GetNumPendingGarbage() > 0; ++Pass) { CollectGarbage(); }
}

void UWorld::BeginDestroy()
{
	// Also covers a world that never went through DestroyWorld. After DestroyWorld the audio
	// device and physics scene are already null, so they are not freed twice.
	delete TickLists;
	TickLists = nullptr;
	delete AudioDevice;
	AudioDevice = nullptr;
	if (PhysicsScene)
	{
		DestroyPhysScene(PhysicsScene);
		PhysicsScene = nullptr;
	}
	Super::BeginDestroy();
}

// ---- Frame

float UWorld::ComputeDilatedDeltaSeconds(float RealDeltaSeconds) const
{
	AWorldSettings* Settings = GetWorldSettings(false, false);
	if (!Settings) { return RealDeltaSeconds; }
	const float Dilated = RealDeltaSeconds * Settings->GetEffectiveTimeDilation();
	return Settings->FixupDeltaSeconds(Dilated, RealDeltaSeconds);
}

void UWorld::Tick(float RealDeltaSeconds)
{
	Tick(LEVELTICK_All, RealDeltaSeconds);
}

void UWorld::Tick(ELevelTick TickType, float RealDeltaSeconds)
{
	// bTicking turns away a nested call made from inside a tick, which would otherwise run the
	// groups again halfway through a frame.
	if (bIsTearingDown || bTicking) { return; }
	bTicking = true;
	const float DeltaSeconds = ComputeDilatedDeltaSeconds(RealDeltaSeconds);
	DeltaTimeSeconds = DeltaSeconds;
	// The clocks differ on purpose: real time ignores dilation and pause, unpaused time follows
	// dilation only, and TimeSeconds follows both. At dilation 0.5 with no further adjustment, a
	// real 0.02 adds 0.02 to the first and 0.01 to the others, or nothing to TimeSeconds while
	// paused.
	RealTimeSeconds += RealDeltaSeconds;
	UnpausedTimeSeconds += DeltaSeconds;
	if (!bPaused) { TimeSeconds += DeltaSeconds; }
	++FrameCounter;

	// Walks by index and reads the count each time, because input handling may add or remove
	// controllers.
	for (int32 i = 0; i < PlayerControllers.Num(); ++i)
	{
		if (APlayerController* PC = PlayerControllers[i]; IsValid(PC)) { PC->TickPlayerInput(DeltaSeconds, bPaused); }
	}

	RunTickGroup(TG_PrePhysics, DeltaSeconds);
	RunTickGroup(TG_StartPhysics, DeltaSeconds);
	RunTickGroup(TG_DuringPhysics, DeltaSeconds);
	if (!bPaused && PhysicsScene)
	{
		// A long frame is cut short for physics and the remainder is not made up later: with a
		// limit of 0.05, a frame of 0.2 moves physics by 0.05.
		const float PhysicsDelta = FMath::Min(DeltaSeconds, MaxPhysicsDeltaTime);
		StepPhysScene(PhysicsScene, PhysicsDelta);
		for (int32 i = 0; i < PhysicsStepObservers.Num(); ++i) { PhysicsStepObservers[i](PhysicsDelta); }
	}
	RunTickGroup(TG_EndPhysics, DeltaSeconds);
	RunTickGroup(TG_PostPhysics, DeltaSeconds);
	// Runs before the cameras, so an actor whose time is up is destroyed before the view is
	// updated.
	if (!bPaused) { UpdateLifeSpans(DeltaSeconds); }
	UpdateCameras(DeltaSeconds);
	RunTickGroup(TG_PostUpdateWork, DeltaSeconds);
	RunTickGroup(TG_LastDemotable, DeltaSeconds);
	// After every tick, so the components that finished are collected this frame.
	if (AudioDevice) { AudioDevice->Update(RealDeltaSeconds, bPaused); }
	FinishFrame();
	bTicking = false;
}

void UWorld::RunTickGroup(ETickingGroup Group, float DeltaSeconds)
{
	TickLists->Run(Group, DeltaSeconds, LEVELTICK_All, bPaused);
}

void UWorld::UpdateCameras(float DeltaSeconds)
{
	for (int32 i = 0; i < PlayerControllers.Num(); ++i)
	{
		APlayerController* PC = PlayerControllers[i];
		if (IsValid(PC) && IsValid(PC->PlayerCameraManager)) { PC->PlayerCameraManager->UpdateCamera(DeltaSeconds); }
	}
}

void UWorld::UpdateLifeSpans(float DeltaSeconds)
{
	if (LifeSpanActors.Num() == 0) { return; }
	// Walks a copy, because DestroyActor takes actors off LifeSpanActors while the loop is
	// running.
	const TArray<TWeakObjectPtr<AActor>> Current = LifeSpanActors;
	for (const TWeakObjectPtr<AActor>& Weak : Current)
	{
		AActor* Actor = Weak.Get();
		if (!Actor || Actor->LifeSpanRemaining <= 0.0f) { continue; }
		// With 0.05 left and frames of 0.02, the value goes to 0.03, 0.01 and then below zero, so
		// the actor is destroyed on the third frame.
		Actor->LifeSpanRemaining -= DeltaSeconds;
		if (Actor->LifeSpanRemaining <= 0.0f)
		{
			Actor->LifeSpanRemaining = 0.0f;
			Actor->Destroy();
		}
	}
	// Also drops actors whose life span was set back to zero since they were added.
	LifeSpanActors.RemoveAll([](const TWeakObjectPtr<AActor>& Weak) { return !Weak.IsValid() || Weak.Get()->LifeSpanRemaining <= 0.0f; });
}

void UWorld::UpdateOverlapsOfActors()
{
	ForEachActor([](AActor* Actor) {
		if (Actor->HasActorBegunPlay()) { Actor->UpdateComponentOverlaps(); }
	});
}

void UWorld::AddLifeSpanActor(AActor* Actor)
{
	const TWeakObjectPtr<AActor> Weak(Actor);
	// An actor listed twice would lose its time twice in each frame.
	if (!LifeSpanActors.Contains(Weak)) { LifeSpanActors.Add(Weak); }
}

void UWorld::FinishFrame()
{
	PersistentLevel->CompactActors();
	TickLists->Compact();
	CollectGarbage();
}

void UWorld::RegisterTickFunction(FTickFunction& TickFunction)
{
	// A function belongs to one world at a time; registering it again is ignored until it has been
	// unregistered.
	if (TickFunction.RegisteredWorld || bIsTearingDown) { return; }
	TickFunction.RegisteredWorld = this;
	// Group and key are copied before Add, which reads both. Remove looks in the copied group, so
	// a later change to TickGroup has no effect until the function is registered again. A group
	// out of range becomes TG_PrePhysics.
	TickFunction.RegisteredGroup = TickFunction.TickGroup.GetValue() < TG_MAX ? TickFunction.TickGroup.GetValue() : TG_PrePhysics;
	TickFunction.SortKey = TickFunction.GetTickSortKey();
	TickLists->Add(TickFunction);
}

void UWorld::UnregisterTickFunction(FTickFunction& TickFunction)
{
	if (TickFunction.RegisteredWorld != this) { return; }
	// The lists are null after BeginDestroy; a function unregistered later still has its world
	// pointer cleared.
	if (TickLists) { TickLists->Remove(TickFunction); }
	TickFunction.RegisteredWorld = nullptr;
}

// ---- Spawning

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	// Starts as identity, so a missing location or rotation means the origin or no rotation.
	FTransform Transform;
	if (Location) { Transform.SetLocation(*Location); }
	if (Rotation) { Transform.SetRotation(Rotation->Quaternion()); }
	return SpawnActor(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActorAbsolute(UClass* Class, FTransform const& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActor(Class, &AbsoluteTransform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* UserTransform, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class)
	{
		UE_LOG(LogWorld, Warning, "SpawnActor failed: no class");
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogWorld, Warning, "SpawnActor failed: %s is not a spawnable actor class", *Class->GetName());
		return nullptr;
	}
	if (UserTransform && UserTransform->ContainsNaN())
	{
		UE_LOG(LogWorld, Warning, "SpawnActor failed: the transform for %s is not finite", *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown || !PersistentLevel) { return nullptr; }

	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel;
	AActor* Actor = NewObject<AActor>(Level, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	if (!Actor) { return nullptr; }
	Actor->SpawnSerial = AllocateSpawnSerial();
	Level->AddActor(Actor);
	if (SpawnParameters.Owner) { Actor->SetOwner(SpawnParameters.Owner); }
	Actor->Instigator = SpawnParameters.Instigator;

	// The spawn scale multiplies the scale the class gives its root.
	FTransform SpawnTransform = UserTransform ? *UserTransform : FTransform::Identity;
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		// For example, a spawn scale of 2 on a root scaled 1.5 gives 3.
		SpawnTransform.SetScale3D(SpawnTransform.GetScale3D() * Root->GetRelativeScale3D());
		Root->SetWorldTransform(SpawnTransform);
	}
	Actor->RegisterAllComponents();
	// With deferred construction the caller has to call FinishSpawning itself. Registration may
	// already have destroyed the actor, in which case finishing is skipped.
	if (!SpawnParameters.bDeferConstruction && !Actor->IsPendingKillPending())
	{
		Actor->FinishSpawning(SpawnTransform, true);
	}
	// An actor that was destroyed during its own spawn is not handed to the caller.
	return Actor->IsPendingKillPending() ? nullptr : Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (!Actor) { return false; }
	// A repeated request succeeds without doing anything. This also stops Destroyed or end-play
	// code from starting the destruction again.
	if (Actor->bActorIsBeingDestroyed || Actor->IsGarbage()) { return true; }
	Actor->bActorIsBeingDestroyed = true;

	Actor->Destroyed();

	TArray<AActor*> Attached;
	Actor->GetAttachedActors(Attached);
	// Attached actors are not destroyed with their parent; they are released and stay where they
	// are in the world.
	for (AActor* Child : Attached) { Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform); }
	Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);

	// End play comes before the components are unregistered, so its code can still use them.
	Actor->RouteEndPlay(EEndPlayReason::Destroyed);
	Actor->UnregisterAllComponents();
	// The tick lists hold raw pointers, so the actor's functions must be taken off before it is
	// collected.
	Actor->RegisterActorTickFunctions(false);
	if (ULevel* Level = Actor->GetLevel()) { Level->RemoveActor(Actor); }
	if (APlayerController* PC = Cast<APlayerController>(Actor)) { RemoveController(PC); }
	if (LifeSpanActors.Num() > 0) { LifeSpanActors.RemoveSingle(TWeakObjectPtr<AActor>(Actor)); }

	for (UActorComponent* Component : Actor->GetOwnedComponents()) { Component->MarkAsGarbage(); }
	Actor->MarkAsGarbage();
	return true;
}

// ---- Lookups

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
	return PersistentLevel ? PersistentLevel->WorldSettings : nullptr;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (APlayerController* PC : PlayerControllers)
	{
		if (IsValid(PC)) { return PC; }
	}
	return nullptr;
}

ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	APlayerController* PC = GetFirstPlayerController();
	return PC ? PC->GetLocalPlayer() : nullptr;
}

void UWorld::AddController(APlayerController* Controller)
{
	// A duplicate would get its input twice a frame, and RemoveController would take only one of
	// the two away.
	if (Controller && !PlayerControllers.Contains(Controller)) { PlayerControllers.Add(Controller); }
}

void UWorld::RemoveController(APlayerController* Controller)
{
	PlayerControllers.RemoveSingle(Controller);
}

void UWorld::ForEachActor(const TFunction<void(AActor*)>& Fn) const
{
	if (!PersistentLevel) { return; }
	const TArray<AActor*>& Actors = PersistentLevel->Actors;
	// Fn may spawn actors, so the walk uses an index and reads the count afresh, which stays valid
	// if the array grows.
	for (int32 i = 0; i < Actors.Num(); ++i)
	{
		AActor* Actor = Actors[i];
		if (Actor && !Actor->IsPendingKillPending()) { Fn(Actor); }
	}
}

int32 UWorld::GetActorCount() const
{
	int32 Count = 0;
	ForEachActor([&Count](AActor*) { ++Count; });
	return Count;
}

float UWorld::GetDefaultGravityZ() const
{
	AWorldSettings* Settings = GetWorldSettings(false, false);
	return Settings ? Settings->DefaultGravityZ : -980.0f;
}

float UWorld::GetGravityZ() const
{
	// The world's own override wins over the settings; GetDefaultGravityZ does not look at it.
	if (bWorldGravitySet) { return WorldGravityZ; }
	AWorldSettings* Settings = GetWorldSettings(false, false);
	return Settings ? Settings->GetGravityZ() : -980.0f;
}
