#include "match/TeamManager.h"

#include "ClampedMath.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
#include "match/Team.h"
#include "throwing/PetanqueCharacter.h"

namespace
{
	constexpr int32 NumTeams = 2;

	int32 ThrowingSpotOf(const UCustomGameInstance* GI)
	{
		return GI ? Tolvane::ThrowingSpotOf(GI->gameModeChoice) : INDEX_NONE;
	}
}

ATeamManager::ATeamManager()
{
	PrimaryActorTick.bCanEverTick = true;
	startIndexPlayer = 0;
}

void ATeamManager::BeginPlay()
{
	Super::BeginPlay();
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	gameMode = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	const int32 Base = ThrowingSpotOf(customGI);
	if (Base != INDEX_NONE)
	{
		nextSpawnIndex = Base;
	}
}

void ATeamManager::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}

void ATeamManager::CreateTeam(TSubclassOf<AActor> charaBP, int32 _nbPlayer)
{
	UWorld* World = GetWorld();
	// Only a thrower class makes members; any other would stand in the level as a stray actor.
	UClass* CharacterClass = charaBP.Get() && charaBP.Get()->IsChildOf(APetanqueCharacter::StaticClass()) ? charaBP.Get() : nullptr;
	const int32 Members = FMath::Min(_nbPlayer, MaxTeamMembers - 1) + 1;
	for (int32 TeamIndex = 0; TeamIndex < NumTeams; ++TeamIndex)
	{
		// Made inside the manager, so that the teams go with its level rather than outliving it.
		UTeam* Team = NewObject<UTeam>(this);
		for (int32 i = 0; i < Members; ++i)
		{
			// A missing spawn point spawns at the identity transform rather than failing the team.
			AActor* Spot = spawnPoint.IsValidIndex(nextSpawnIndex) ? spawnPoint[nextSpawnIndex] : nullptr;
			const FTransform SpawnTransform = Spot ? Spot->GetActorTransform() : FTransform::Identity;
			APetanqueCharacter* Character = World && CharacterClass ? Cast<APetanqueCharacter>(World->SpawnActor(CharacterClass, &SpawnTransform)) : nullptr;

			const int32 Base = ThrowingSpotOf(customGI);
			startIndexPlayer = Base == INDEX_NONE ? 0 : Base;
			if (Character)
			{
				Character->spawnIndex = nextSpawnIndex;
				// Without a record (no lobby before this level) the character keeps the default gear.
				const int32 RecordIndex = nextSpawnIndex - startIndexPlayer;
				const FSkinRecord* Record = (customGI && customGI->skins.IsValidIndex(RecordIndex)) ? customGI->skins[RecordIndex] : nullptr;
				const FSkinRecord Skin = Record ? *Record : FSkinRecord();
				Character->HeadGearIndex = Skin.HeadGearIndex;
				Character->TopGearIndex = Skin.TopGearIndex;
				Character->DownGearIndex = Skin.DownGearIndex;
				Character->ShoesGearIndex = Skin.ShoesGearIndex;
				Character->BallsGearIndex = Skin.BallsGearIndex;
				Character->gender = Skin.gender;
			}
			++nextSpawnIndex;
			if (Character)
			{
				Character->teamIndex = TeamIndex;
				Team->nbPlayerByTeam.Add(Character);
			}
		}
		if (gameMode)
		{
			gameMode->teamTurn = false;
		}
		teams.Add(Team);
	}
}

void ATeamManager::OneVOne()
{
	if (customGI) { customGI->versusMode = One; }
}

void ATeamManager::TwoVTwo()
{
	if (customGI) { customGI->versusMode = Two; }
}

void ATeamManager::ThreeVThree()
{
	if (customGI) { customGI->versusMode = Three; }
}

void ATeamManager::PlaceOnSpawnPoint(AActor* Character, int32 SpawnIndex) const
{
	AActor* Spot = spawnPoint.IsValidIndex(SpawnIndex) ? spawnPoint[SpawnIndex] : nullptr;
	if (!Character || !Spot)
	{
		return;
	}
	Character->SetActorLocation(Spot->GetActorLocation());
	Character->SetActorRotation(Spot->GetActorRotation());
}

void ATeamManager::PossessWithPlayer(APetanqueCharacter* Character) const
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (!Controller || !Character)
	{
		return;
	}
	Controller->UnPossess();
	Controller->Possess(Character);
}

void ATeamManager::SwitchTeam()
{
	if (!gameMode || !GetWorld() || !UGameplayStatics::GetPlayerController(this, 0))
	{
		return;
	}
	const int32 Playing = gameMode->teamTurn ? 1 : 0;
	APetanqueCharacter* Incoming = UTeam::GetPlayingMember(teams.IsValidIndex(Playing) ? teams[Playing] : nullptr);
	APetanqueCharacter* Outgoing = UTeam::GetPlayingMember(teams.IsValidIndex(1 - Playing) ? teams[1 - Playing] : nullptr);

	const int32 ThrowingSpot = ThrowingSpotOf(customGI);
	if (Incoming && ThrowingSpot != INDEX_NONE)
	{
		PlaceOnSpawnPoint(Incoming, ThrowingSpot);
	}
	if (customGI && customGI->gameModeChoice == Tolvane::Discipline::Skeeball)
	{
		customGI->SetSkeeballMapOpacity(1.0f);
	}
	if (Incoming && Outgoing)
	{
		// The outgoing member takes the place the incoming one held before this call.
		PlaceOnSpawnPoint(Outgoing, Incoming->spawnIndex);
		Outgoing->spawnIndex = Incoming->spawnIndex;
	}
	if (Incoming && ThrowingSpot != INDEX_NONE)
	{
		Incoming->spawnIndex = ThrowingSpot;
	}
	PossessWithPlayer(Incoming);
}

void ATeamManager::NextTeamPlayer()
{
	if (!customGI || customGI->versusMode == One || !gameMode)
	{
		return;
	}
	const int32 Playing = gameMode->teamTurn ? 1 : 0;
	UTeam* Team = teams.IsValidIndex(Playing) ? teams[Playing] : nullptr;
	if (!Team || Team->nbPlayerByTeam.Num() == 0)
	{
		return;
	}
	const int32 Count = Team->nbPlayerByTeam.Num();
	// An index out of range still hands the turn on, so the team is never stuck on a member it cannot find.
	const int32 NextIndex = ((Tolvane::AddClamped(Team->playingPlayer, 1) % Count) + Count) % Count;
	APetanqueCharacter* Current = UTeam::GetPlayingMember(Team);
	APetanqueCharacter* Next = Team->nbPlayerByTeam[NextIndex];
	if (Current && Next)
	{
		const int32 CurrentSpot = Current->spawnIndex;
		const int32 NextSpot = Next->spawnIndex;
		PlaceOnSpawnPoint(Current, NextSpot);
		Current->spawnIndex = NextSpot;
		PlaceOnSpawnPoint(Next, CurrentSpot);
		Next->spawnIndex = CurrentSpot;
	}
	Team->playingPlayer = NextIndex;
	PossessWithPlayer(Next);
	customGI->SwapBallHUD();
}
