/*
 * Creates the game state, brings players in with a controller and a pawn, and starts play. Login
 * only spawns the controller; PostLogin then leads to RestartPlayer, which picks a start spot,
 * spawns a pawn and has the controller possess it. StartPlay goes through the game state if there
 * is one and otherwise notifies the world settings directly.
 */
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "GameFramework/Pawn.h"
#include "Engine/World.h"

AGameModeBase::AGameModeBase()
{
	PlayerControllerClass = APlayerController::StaticClass();
	GameStateClass = AGameStateBase::StaticClass();
}

void AGameModeBase::InitGameState()
{
	UWorld* World = GetWorld();
	if (!World || GameState) { return; }
	FActorSpawnParameters Params;
	Params.Owner = this;
	// A cleared GameStateClass falls back to the base class. The typed null selects the SpawnActor
	// overload that takes a transform pointer.
	GameState = Cast<AGameStateBase>(World->SpawnActor(GameStateClass.Get() ? GameStateClass.Get() : AGameStateBase::StaticClass(), (FTransform const*)nullptr, Params));
	if (GameState)
	{
		GameState->AuthorityGameMode = this;
		World->SetGameState(GameState);
	}
}

APlayerController* AGameModeBase::SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation)
{
	UWorld* World = GetWorld();
	if (!World) { return nullptr; }
	UClass* Class = PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	APlayerController* PC = World->SpawnActor<APlayerController>(Class, SpawnLocation, SpawnRotation);
	// If the configured class yields no controller, a plain APlayerController is tried once.
	return PC ? PC : World->SpawnActor<APlayerController>(SpawnLocation, SpawnRotation);
}

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, const FString& Options, FString& ErrorMessage)
{
	return SpawnPlayerController(FVector::ZeroVector, FRotator::ZeroRotator);
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	RestartPlayer(NewPlayer);
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	// A player who still has a pawn keeps it, so a repeated call does not spawn a second one.
	if (!NewPlayer || NewPlayer->IsPendingKillPending() || NewPlayer->GetPawn()) { return; }
	AActor* StartSpot = ChoosePlayerStart(NewPlayer);
	if (APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot))
	{
		NewPlayer->Possess(NewPawn);
	}
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	UWorld* World = GetWorld();
	if (!PawnClass || !World) { return nullptr; }
	FTransform Transform;
	if (StartSpot)
	{
		Transform.SetLocation(StartSpot->GetActorLocation());
		// Only the yaw is taken over: a start spot pitched by 30 degrees and turned by 90 gives an
		// upright pawn facing 90.
		Transform.SetRotation(FRotator(0.0, StartSpot->GetActorRotation().Yaw, 0.0).Quaternion());
	}
	FActorSpawnParameters Params;
	Params.Instigator = GetInstigator();
	return World->SpawnActor<APawn>(PawnClass, Transform, Params);
}

void AGameModeBase::StartPlay()
{
	bMatchStarted = true;
	if (GameState) { GameState->HandleBeginPlay(); }
	else if (UWorld* World = GetWorld(); World && World->GetWorldSettings(false, false)) { World->GetWorldSettings()->NotifyBeginPlay(); }
}

int32 AGameModeBase::GetNumPlayers() const
{
	UWorld* World = GetWorld();
	return World ? World->GetNumPlayerControllers() : 0;
}

void AGameStateBase::HandleBeginPlay()
{
	if (UWorld* World = GetWorld(); World && World->GetWorldSettings(false, false)) { World->GetWorldSettings()->NotifyBeginPlay(); }
}

bool AGameStateBase::HasBegunPlay() const
{
	UWorld* World = GetWorld();
	return World && World->HasBegunPlay();
}

double AGameStateBase::GetServerWorldTimeSeconds() const
{
	UWorld* World = GetWorld();
	return World ? World->GetTimeSeconds() : 0.0;
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController) const
{
	// This may be null, in which case SpawnDefaultPawnFor returns null and RestartPlayer leaves
	// the player without a pawn.
	return DefaultPawnClass.Get();
}
