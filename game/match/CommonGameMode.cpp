#include "match/CommonGameMode.h"

#include "Engine/Engine.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueTerrain.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"

ACommonGameMode::ACommonGameMode()
{
	pointToVictory = 13;
	miniMap = nullptr;
	victoryDone = false;
	showTimer = 0.0f;
	showDuration = 5.0f;
	endRoundTimer = 0.0f;
	endRoundDelay = 2.5f;
}

void ACommonGameMode::BeginPlay()
{
	Super::BeginPlay();
	comebackArmed = false;
	firstThrowOfRound = true;
	roundNumber = 1;
}

void ACommonGameMode::Tick(float dt)
{
	Super::Tick(dt);
}

void ACommonGameMode::FindTeamManager() {}
void ACommonGameMode::CheckVictoryCondition(float dt) {}
void ACommonGameMode::AddPoint() {}
void ACommonGameMode::VictoryFunction() {}
void ACommonGameMode::SetLastBallThrown(ABall* _ball) {}

ABall* ACommonGameMode::GetLastBallThrown()
{
	return nullptr;
}

void ACommonGameMode::EvaluateThrow() {}
void ACommonGameMode::CountPoints() {}
void ACommonGameMode::ShowRoundResult(float dt) {}
void ACommonGameMode::CreateMiniMap() {}
void ACommonGameMode::RefreshMiniMap() {}
void ACommonGameMode::ClearMiniMap() {}

APetanqueCharacter* ACommonGameMode::GetCurrentPlayer()
{
	return nullptr;
}

UTeam* ACommonGameMode::GetPlayingTeam() const
{
	const int32 TeamIndex = teamTurn ? 1 : 0;
	return (teamManager && teamManager->teams.IsValidIndex(TeamIndex)) ? teamManager->teams[TeamIndex] : nullptr;
}

APetanqueCharacter* ACommonGameMode::GetPlayingCharacter() const
{
	return UTeam::GetPlayingMember(GetPlayingTeam());
}

void ACommonGameMode::FindTeamManagerShared()
{
	if (!GEngine)
	{
		return;
	}
	teamManager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(this, ATeamManager::StaticClass()));
	roundScored = false;
}

void ACommonGameMode::SetLastBallThrownShared(ABall* _ball)
{
	lastBallThrown = _ball;
	// Without the game instance there is no terrain cache to fill, and so no camera director to tell.
	if (!customGI)
	{
		return;
	}
	if (!customGI->terrain)
	{
		customGI->terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	}
	if (customGI->terrain && customGI->terrain->CameraSystemComp)
	{
		customGI->terrain->CameraSystemComp->SetBall(_ball, _ball ? _ball->carreau : false);
	}
}
