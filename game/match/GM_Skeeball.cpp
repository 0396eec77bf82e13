#include "match/GM_Skeeball.h"

#include "Components/SceneComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"

namespace
{
	constexpr int32 ExtraBalls = 1;
	constexpr int32 DebugWinningScore = 13;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;
	constexpr int32 VictoryVoice = 0;
	constexpr int32 VictorySound = 0;

	int32 TeamIndex(bool bTeam)
	{
		return bTeam ? 1 : 0;
	}

	FTransform MarkerTransform(const AActor* Marker)
	{
		const USceneComponent* Root = Marker->GetRootComponent();
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}
}

AGM_Skeeball::AGM_Skeeball()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AGM_Skeeball::BeginPlay()
{
	ACommonGameMode::BeginPlay();
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	gameMode = Cast<AGM_Skeeball>(UGameplayStatics::GetGameMode(this));
	state = IsPlaying;
	FindTeamManager();
}

void AGM_Skeeball::Tick(float dt)
{
	Super::Tick(dt);
	switch (state)
	{
	case IsPlaying:
		RefreshTerrainCache();
		break;
	case EndGame:
		CheckVictoryCondition(dt);
		VictoryFunction();
		break;
	default:
		break;
	}
}

void AGM_Skeeball::FindTeamManager()
{
	FindTeamManagerShared();
}

void AGM_Skeeball::RefreshTerrainCache()
{
	// Skee-ball has no minimap to cache these, and the thrower's camera calls go through them.
	if (!customGI)
	{
		return;
	}
	APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	customGI->terrain = Terrain;
	customGI->cameraSys = Terrain ? Terrain->FindComponentByClass<UTerrainCameraSystemComponent>() : nullptr;
}

void AGM_Skeeball::CheckVictoryCondition(float dt)
{
	const UTeam* Team0 = GetTeam(false);
	const UTeam* Team1 = GetTeam(true);
	if (!Team0 || !Team1)
	{
		return;
	}
	// Equal totals go to team 1.
	teamVictory = Team1->scoreGame >= Team0->scoreGame;
}

void AGM_Skeeball::AddPoint()
{
	if (UTeam* Team = GetTeam(teamTurn))
	{
		Team->scoreGame = DebugWinningScore;
	}
	teamVictory = teamTurn;
	state = EndGame;
}

void AGM_Skeeball::VictoryFunction()
{
	if (victoryDone)
	{
		return;
	}
	PlayVoice(VictoryVoice);
	PlaySFX(VictorySound);
	const UTeam* Winners = GetTeam(teamVictory);
	const UTeam* Losers = GetTeam(!teamVictory);
	const int32 Count = Losers ? Losers->nbPlayerByTeam.Num() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		PlaceOnPodium(Winners && Winners->nbPlayerByTeam.IsValidIndex(Index) ? Winners->nbPlayerByTeam[Index] : nullptr, WinnersPodium + Index, true);
		PlaceOnPodium(Losers->nbPlayerByTeam[Index], LosersPodium + Index, false);
		ReleasePawn();
	}
	ShowPodium();
	victoryDone = true;
}

UTeam* AGM_Skeeball::GetTeam(bool bTeam) const
{
	const int32 Index = TeamIndex(bTeam);
	return (teamManager && teamManager->teams.IsValidIndex(Index)) ? teamManager->teams[Index] : nullptr;
}

void AGM_Skeeball::PlaceOnPodium(APetanqueCharacter* Player, int32 Marker, bool bWinner) const
{
	if (!Player)
	{
		return;
	}
	const AActor* Spot = teamManager && teamManager->spawnPoint.IsValidIndex(Marker) ? teamManager->spawnPoint[Marker] : nullptr;
	if (Spot)
	{
		Player->SetActorTransform(MarkerTransform(Spot));
	}
	Player->isVictory = bWinner;
}

void AGM_Skeeball::ReleasePawn()
{
	if (!UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()))
	{
		return;
	}
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->UnPossess();
	}
}

void AGM_Skeeball::ShowPodium()
{
	// After the pawn is let go, which may hand the view back to the controller.
	const APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	if (Terrain && Terrain->CameraSystemComp)
	{
		Terrain->CameraSystemComp->SetCameraWinView();
	}
}

void AGM_Skeeball::SetLastBallThrown(ABall* _ball)
{
	SetLastBallThrownShared(_ball);
}

ABall* AGM_Skeeball::GetLastBallThrown()
{
	return lastBallThrown;
}

APetanqueCharacter* AGM_Skeeball::GetCurrentPlayer()
{
	return GetPlayingCharacter();
}

void AGM_Skeeball::AddScore(int32 _score)
{
	if (UTeam* Team = GetTeam(teamTurn))
	{
		Team->scoreGame += _score;
	}
	if (customGI)
	{
		customGI->SetScoreHUD();
		customGI->UpdateBallHUD();
	}
	PassTurn();
	LetEveryoneShoot();
	if (!AnyBallLeft())
	{
		CloseThrows();
	}
}

void AGM_Skeeball::PassTurn()
{
	HandToOtherTeam();
	const APetanqueCharacter* Player = GetPlayingCharacter();
	if (Player && Player->remainingBAll == 0 && teamManager)
	{
		teamManager->NextTeamPlayer();
	}
	// The other team has thrown everything: the team that just threw keeps the turn.
	if (!PlayingTeamHasBalls())
	{
		HandToOtherTeam();
	}
}

void AGM_Skeeball::HandToOtherTeam()
{
	teamTurn = !teamTurn;
	if (teamManager)
	{
		teamManager->SwitchTeam();
		teamManager->NextTeamPlayer();
	}
}

bool AGM_Skeeball::PlayingTeamHasBalls() const
{
	const UTeam* Team = GetPlayingTeam();
	if (!Team)
	{
		return false;
	}
	for (const APetanqueCharacter* Member : Team->nbPlayerByTeam)
	{
		if (Member && Member->remainingBAll > 0)
		{
			return true;
		}
	}
	return false;
}

bool AGM_Skeeball::AnyBallLeft() const
{
	if (!teamManager)
	{
		return false;
	}
	for (const UTeam* Team : teamManager->teams)
	{
		for (const APetanqueCharacter* Member : Team ? Team->nbPlayerByTeam : TArray<APetanqueCharacter*>())
		{
			if (Member && Member->remainingBAll > 0)
			{
				return true;
			}
		}
	}
	return false;
}

void AGM_Skeeball::LetEveryoneShoot()
{
	for (bool bTeam : {false, true})
	{
		if (UTeam* Team = GetTeam(bTeam))
		{
			Team->NewLaunch();
		}
	}
}

void AGM_Skeeball::CloseThrows()
{
	const UTeam* Team0 = GetTeam(false);
	const UTeam* Team1 = GetTeam(true);
	// Without two teams there is nobody to give a ball to: the match ends rather than waiting for ever.
	if (!Team0 || !Team1 || Team0->scoreGame != Team1->scoreGame)
	{
		state = EndGame;
		return;
	}
	for (const UTeam* Team : {Team0, Team1})
	{
		for (APetanqueCharacter* Member : Team->nbPlayerByTeam)
		{
			if (Member)
			{
				Member->remainingBAll = ExtraBalls;
			}
		}
	}
	if (customGI)
	{
		customGI->ResetBallHUD();
	}
}
