#include "match/GM_Skeeball.h"

#include "ClampedMath.h"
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
	constexpr int32 VictoryVoice = 0;
	constexpr int32 VictorySound = 0;
}

AGM_Skeeball::AGM_Skeeball()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AGM_Skeeball::BeginPlay()
{
	Super::BeginPlay();
	gameMode = Cast<AGM_Skeeball>(UGameplayStatics::GetGameMode(this));
	state = IsPlaying;
	StartMatch();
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
	GiveWinningScoreToPlayingTeam();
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
	StagePodium();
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
		Team->scoreGame = Tolvane::AddClamped(Team->scoreGame, _score);
	}
	if (customGI)
	{
		customGI->SetScoreHUD();
		customGI->UpdateBallHUD();
	}
	HandToOtherTeam();
	// A team that has thrown everything passes, so the team that just threw may keep the turn.
	PassOverEmptyHands();
	LetEveryoneShoot();
	if (!AnyBallLeft())
	{
		CloseThrows();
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
	GiveEveryoneBalls(ExtraBalls);
	if (customGI)
	{
		customGI->ResetBallHUD();
	}
}
