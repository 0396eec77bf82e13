/*
 * Runs the lifetime of a game instance, its local players and their subsystems.
 * FindOrCreateFirstLocalPlayer makes a player, whose PlayerAdded builds the subsystems, and
 * DestroyGameInstance takes everything down again. A player finds its instance through its chain
 * of outers, so it has to be created inside one.
 */
#include "Engine/GameInstance.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/UObjectGlobals.h"

void UGameInstance::Init()
{
	ReceiveInit();
}

void UGameInstance::Shutdown()
{
	ReceiveShutdown();
}

UEngine* UGameInstance::GetEngine() const
{
	return GEngine;
}

void UGameInstance::InitOnce()
{
	if (bInitialized) { return; }
	// Set before Init, so a nested call returns at once. DestroyGameInstance runs Shutdown only
	// when this flag is set.
	bInitialized = true;
	Init();
}

ULocalPlayer* UGameInstance::FindOrCreateFirstLocalPlayer()
{
	if (ULocalPlayer* Existing = GetFirstGamePlayer()) { return Existing; }
	ULocalPlayer* Player = NewObject<ULocalPlayer>(this, FName(TEXT("LocalPlayer_0")));
	// The player is listed before PlayerAdded runs, so subsystems starting up there can already
	// find it and its index.
	LocalPlayers.Add(Player);
	Player->PlayerAdded(this, 0);
	return Player;
}

APlayerController* UGameInstance::GetFirstLocalPlayerController(const UWorld* InWorld) const
{
	// With no world given, the instance's own is used; if that is null too, the first player with
	// a controller matches.
	const UWorld* Target = InWorld ? InWorld : World;
	for (ULocalPlayer* Player : LocalPlayers)
	{
		if (Player && Player->PlayerController && (!Target || Player->PlayerController->GetWorld() == Target)) { return Player->PlayerController; }
	}
	return nullptr;
}

void UGameInstance::DestroyGameInstance()
{
	if (bInitialized)
	{
		Shutdown();
		bInitialized = false;
	}
	for (ULocalPlayer* Player : LocalPlayers)
	{
		if (!Player) { continue; }
		Player->PlayerRemoved();
		Player->MarkAsGarbage();
	}
	LocalPlayers.Reset();
	World = nullptr;
	MarkAsGarbage();
}

APlayerController* UPlayer::GetPlayerController(const UWorld* InWorld) const
{
	// A null world accepts whatever controller the player has, which may itself be null.
	return (!InWorld || (PlayerController && PlayerController->GetWorld() == InWorld)) ? PlayerController : nullptr;
}

UWorld* ULocalPlayer::GetWorld() const
{
	if (PlayerController) { return PlayerController->GetWorld(); }
	UGameInstance* Instance = GetGameInstance();
	return Instance ? Instance->GetWorld() : nullptr;
}

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return GetTypedOuter<UGameInstance>();
}

int32 ULocalPlayer::GetLocalPlayerIndex() const
{
	UGameInstance* Instance = GetGameInstance();
	return Instance ? Instance->GetLocalPlayers().Find(const_cast<ULocalPlayer*>(this)) : INDEX_NONE;
}

void ULocalPlayer::PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId)
{
	ControllerId = InControllerId;
	FSubsystemCollectionBase Collection;
	UClass* Base = ULocalPlayerSubsystem::StaticClass();
	TArray<UClass*> Classes;
	ForEachObjectOfClass(UClass::StaticClass(), [Base, &Classes](UObject* Object) {
		UClass* Class = static_cast<UClass*>(Object);
		if (Class != Base && Class->IsChildOf(Base) && !Class->HasAnyClassFlags(CLASS_Abstract)) { Classes.Add(Class); }
	});
	// Creation waits until the object walk is over, so no new objects appear while it is still
	// running.
	for (UClass* Class : Classes)
	{
		ULocalPlayerSubsystem* Subsystem = NewObject<ULocalPlayerSubsystem>(this, Class);
		if (!Subsystem) { continue; }
		if (!Subsystem->ShouldCreateSubsystem(this))
		{
			Subsystem->MarkAsGarbage();
			continue;
		}
		// Added before Initialize, so a subsystem can look up itself and those created earlier
		// through GetSubsystemBase, but not the ones still to come.
		Subsystems.Add(Subsystem);
		Subsystem->Initialize(Collection);
	}
}

void ULocalPlayer::PlayerRemoved()
{
	for (ULocalPlayerSubsystem* Subsystem : Subsystems)
	{
		if (!Subsystem) { continue; }
		Subsystem->Deinitialize();
		Subsystem->MarkAsGarbage();
	}
	Subsystems.Reset();
}

ULocalPlayerSubsystem* ULocalPlayer::GetSubsystemBase(TSubclassOf<ULocalPlayerSubsystem> SubsystemClass) const
{
	UClass* Class = SubsystemClass.Get();
	if (!Class) { return nullptr; }
	for (ULocalPlayerSubsystem* Subsystem : Subsystems)
	{
		if (Subsystem && Subsystem->IsA(Class)) { return Subsystem; }
	}
	return nullptr;
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(GetOuter());
}
