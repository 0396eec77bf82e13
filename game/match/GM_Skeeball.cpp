#include "match/GM_Skeeball.h"

#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "throwing/PetanqueTerrain.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"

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
		// Skee-ball has no minimap to cache these, and the thrower's camera calls go through them.
		if (customGI)
		{
			APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
			customGI->terrain = Terrain;
			customGI->cameraSys = Terrain ? Terrain->FindComponentByClass<UTerrainCameraSystemComponent>() : nullptr;
		}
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

void AGM_Skeeball::CheckVictoryCondition(float dt) {}
void AGM_Skeeball::AddPoint() {}
void AGM_Skeeball::VictoryFunction() {}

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
	return nullptr;
}

void AGM_Skeeball::AddScore(int32 _score) {}
