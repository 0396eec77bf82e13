#include "match/GM_Curling.h"

#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"

AGM_Curling::AGM_Curling()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AGM_Curling::BeginPlay()
{
	ACommonGameMode::BeginPlay();
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	gameMode = Cast<AGM_Curling>(UGameplayStatics::GetGameMode(this));
	state = IsPlaying;
	FindTeamManager();
}

void AGM_Curling::Tick(float dt)
{
	Super::Tick(dt);
	switch (state)
	{
	case Calcul:
		EvaluateThrow();
		break;
	case ShowingMap:
		ShowRoundResult(dt);
		break;
	case EndRound:
		CheckVictoryCondition(dt);
		if (customGI)
		{
			customGI->SetScoreHUD();
		}
		break;
	case EndGame:
		VictoryFunction();
		break;
	default:
		break;
	}
}

void AGM_Curling::FindTeamManager()
{
	FindTeamManagerShared();
}

void AGM_Curling::CheckVictoryCondition(float dt) {}
void AGM_Curling::AddPoint() {}
void AGM_Curling::VictoryFunction() {}

void AGM_Curling::SetLastBallThrown(ABall* _ball)
{
	SetLastBallThrownShared(_ball);
}

ABall* AGM_Curling::GetLastBallThrown()
{
	return lastBallThrown;
}

void AGM_Curling::EvaluateThrow() {}
void AGM_Curling::CountPoints() {}
void AGM_Curling::ShowRoundResult(float dt) {}
void AGM_Curling::CreateMiniMap() {}
void AGM_Curling::RefreshMiniMap() {}
void AGM_Curling::ClearMiniMap() {}

APetanqueCharacter* AGM_Curling::GetCurrentPlayer()
{
	return nullptr;
}

void AGM_Curling::NextThrow() {}
void AGM_Curling::BuildMiniMapBase() {}
void AGM_Curling::PlaceMiniMapBalls() {}
