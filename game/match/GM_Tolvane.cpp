#include "match/GM_Tolvane.h"

#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"

AGM_Tolvane::AGM_Tolvane()
{
	PrimaryActorTick.bCanEverTick = true;
	textDistancePrefab = nullptr;
}

void AGM_Tolvane::BeginPlay()
{
	ACommonGameMode::BeginPlay();
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	gameMode = Cast<AGM_Tolvane>(UGameplayStatics::GetGameMode(this));
	// The match opens in the constructed (or designer-given) state: the jack is thrown first.
	FindTeamManager();
}

void AGM_Tolvane::Tick(float dt)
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
		break;
	case EndGame:
		VictoryFunction();
		break;
	default:
		break;
	}
}

void AGM_Tolvane::FindTeamManager()
{
	FindTeamManagerShared();
}

void AGM_Tolvane::CheckVictoryCondition(float dt) {}
void AGM_Tolvane::AddPoint() {}
void AGM_Tolvane::VictoryFunction() {}

void AGM_Tolvane::SetLastBallThrown(ABall* _ball)
{
	SetLastBallThrownShared(_ball);
}

ABall* AGM_Tolvane::GetLastBallThrown()
{
	return lastBallThrown;
}

void AGM_Tolvane::EvaluateThrow() {}
void AGM_Tolvane::CountPoints() {}
void AGM_Tolvane::ShowRoundResult(float dt) {}
void AGM_Tolvane::CreateMiniMap() {}
void AGM_Tolvane::RefreshMiniMap() {}
void AGM_Tolvane::ClearMiniMap() {}
void AGM_Tolvane::NextThrow() {}
void AGM_Tolvane::ShowClosestBallLine() {}
void AGM_Tolvane::BuildMiniMapBase() {}
void AGM_Tolvane::PlaceMiniMapBalls() {}
