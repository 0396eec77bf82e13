#include "match/CommonGameMode.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "match/MiniMapSupport.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"

namespace
{
	constexpr float PlayerViewBlendTime = 0.5f;
	constexpr int32 DebugWinningScore = 13;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;

	bool HoldsBalls(const UTeam* Team)
	{
		for (const APetanqueCharacter* Member : Team ? Team->nbPlayerByTeam : TArray<APetanqueCharacter*>())
		{
			if (Member && Member->remainingBAll > 0)
			{
				return true;
			}
		}
		return false;
	}

	FTransform MarkerTransform(const AActor* Marker)
	{
		const USceneComponent* Root = Marker->GetRootComponent();
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}
}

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

void ACommonGameMode::RefreshMiniMap()
{
	UCanvasPanel* Canvas = GetMiniMapCanvas();
	if (!Canvas)
	{
		return;
	}
	Canvas->ClearChildren();
	BuildMiniMapBase();
	PlaceMiniMapBalls();
}

void ACommonGameMode::ClearMiniMap()
{
	if (UCanvasPanel* Canvas = GetMiniMapCanvas())
	{
		Canvas->ClearChildren();
	}
}

APetanqueCharacter* ACommonGameMode::GetCurrentPlayer()
{
	return nullptr;
}

UTeam* ACommonGameMode::GetPlayingTeam() const
{
	return GetTeam(teamTurn);
}

APetanqueCharacter* ACommonGameMode::GetPlayingCharacter() const
{
	return UTeam::GetPlayingMember(GetPlayingTeam());
}

void ACommonGameMode::StartMatch()
{
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	FindTeamManager();
}

void ACommonGameMode::RunStateHandler(float dt)
{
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

UTeam* ACommonGameMode::GetTeam(bool bTeam) const
{
	const int32 Index = bTeam ? 1 : 0;
	return (teamManager && teamManager->teams.IsValidIndex(Index)) ? teamManager->teams[Index] : nullptr;
}

UTerrainCameraSystemComponent* ACommonGameMode::GetCameraDirector() const
{
	return customGI ? customGI->cameraSys : nullptr;
}

void ACommonGameMode::BlendToPlayerView() const
{
	if (UTerrainCameraSystemComponent* CameraDirector = GetCameraDirector())
	{
		CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
	}
}

bool ACommonGameMode::AnyBallLeft() const
{
	if (!teamManager)
	{
		return false;
	}
	for (const UTeam* Team : teamManager->teams)
	{
		if (HoldsBalls(Team))
		{
			return true;
		}
	}
	return false;
}

bool ACommonGameMode::PlayingTeamHasBalls() const
{
	return HoldsBalls(GetPlayingTeam());
}

void ACommonGameMode::LetEveryoneShoot()
{
	if (!teamManager)
	{
		return;
	}
	for (UTeam* Team : teamManager->teams)
	{
		if (Team)
		{
			Team->NewLaunch();
		}
	}
}

void ACommonGameMode::StartRoundWith(int32 Balls)
{
	for (UTeam* Team : teamManager ? teamManager->teams : TArray<UTeam*>())
	{
		if (Team)
		{
			Team->scoreRound = 0;
		}
	}
	GiveEveryoneBalls(Balls);
}

void ACommonGameMode::GiveEveryoneBalls(int32 Balls)
{
	for (UTeam* Team : teamManager ? teamManager->teams : TArray<UTeam*>())
	{
		for (APetanqueCharacter* Member : Team ? Team->nbPlayerByTeam : TArray<APetanqueCharacter*>())
		{
			if (Member)
			{
				Member->remainingBAll = Balls;
			}
		}
	}
}

void ACommonGameMode::HandToOtherTeam()
{
	teamTurn = !teamTurn;
	if (teamManager)
	{
		teamManager->SwitchTeam();
		teamManager->NextTeamPlayer();
	}
}

void ACommonGameMode::HandToNextPlayer()
{
	if (teamManager)
	{
		teamManager->NextTeamPlayer();
	}
}

void ACommonGameMode::PassOverEmptyHands()
{
	const APetanqueCharacter* Player = GetPlayingCharacter();
	if (Player && Player->remainingBAll == 0)
	{
		HandToNextPlayer();
	}
	if (!PlayingTeamHasBalls())
	{
		HandToOtherTeam();
	}
}

void ACommonGameMode::GiveWinningScoreToPlayingTeam()
{
	if (UTeam* Team = GetPlayingTeam())
	{
		Team->scoreGame = DebugWinningScore;
	}
}

int32 ACommonGameMode::NumPodiumPairs() const
{
	const UTeam* Losers = GetTeam(!teamVictory);
	return Losers ? Losers->nbPlayerByTeam.Num() : 0;
}

void ACommonGameMode::PlacePodiumPair(int32 Index) const
{
	const UTeam* Winners = GetTeam(teamVictory);
	const UTeam* Losers = GetTeam(!teamVictory);
	PlaceOnPodium(Winners && Winners->nbPlayerByTeam.IsValidIndex(Index) ? Winners->nbPlayerByTeam[Index] : nullptr, WinnersPodium + Index, true);
	PlaceOnPodium(Losers && Losers->nbPlayerByTeam.IsValidIndex(Index) ? Losers->nbPlayerByTeam[Index] : nullptr, LosersPodium + Index, false);
}

void ACommonGameMode::PlaceOnPodium(APetanqueCharacter* Player, int32 Marker, bool bWinner) const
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

void ACommonGameMode::ReleasePawn()
{
	if (!UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()))
	{
		return;
	}
	ClearMiniMap();
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->UnPossess();
	}
}

void ACommonGameMode::StagePodium()
{
	const int32 Pairs = NumPodiumPairs();
	for (int32 Index = 0; Index < Pairs; ++Index)
	{
		PlacePodiumPair(Index);
		ReleasePawn();
	}
	ShowPodium();
	victoryDone = true;
}

void ACommonGameMode::ShowPodium() const
{
	// After the pawn is let go, which may hand the view back to the controller.
	const APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	if (Terrain && Terrain->CameraSystemComp)
	{
		Terrain->CameraSystemComp->SetCameraWinView();
	}
}

UCanvasPanel* ACommonGameMode::GetMiniMapCanvas() const
{
	return nullptr;
}

void ACommonGameMode::BuildMiniMapBase() {}
void ACommonGameMode::PlaceMiniMapBalls() {}

void ACommonGameMode::ShowMiniMap(const FVector& Extent, bool bPlaceBalls, UUserWidget*& OutWidget, UCanvasPanel*& OutCanvas)
{
	if (!Tolvane::CacheMiniMapTerrain(*this))
	{
		return;
	}
	miniMapSize = Extent;
	UUserWidget* Widget = Tolvane::MakeMiniMapWidget(*this);
	if (!Widget)
	{
		return;
	}
	OutWidget = Widget;
	OutCanvas = Tolvane::FindMiniMapCanvas(*Widget);
	// Without its canvas the widget still shows what its design holds; the map has nowhere to go.
	if (OutCanvas)
	{
		BuildMiniMapBase();
		if (bPlaceBalls)
		{
			PlaceMiniMapBalls();
		}
	}
	Widget->AddToViewport(0);
}
