#include "match/GM_Curling.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SceneComponent.h"
#include "Engine/Texture2D.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CustomGameInstance.h"
#include "match/MiniMapSupport.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	constexpr float PlayerViewBlendTime = 0.5f;
	constexpr int32 StonesPerPlayer = 3;
	constexpr int32 StonesPerPlayerThreeAgainstThree = 2;
	constexpr int32 TieBreakStones = 1;
	constexpr int32 ThreeAgainstThree = 2;
	constexpr int32 DebugWinningScore = 13;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;
	constexpr int32 VictoryVoice = 0;
	constexpr int32 VictorySound = 0;
	const FVector DefaultForward(1.0, 0.0, 0.0);

	struct FBand
	{
		int32 Points;
		int32 ScoreAnimation;
	};

	// Front to back, between consecutive zone markers.
	const FBand Bands[] = {
		{1, 0},
		{2, 1},
		{5, 3},
		{2, 1},
		{1, 0},
	};
	constexpr int32 NumMarkers = UE_ARRAY_COUNT(Bands) + 1;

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

void AGM_Curling::CheckVictoryCondition(float dt)
{
	if (endRoundTimer == 0.0f && DecideMatch())
	{
		return;
	}
	if (endRoundTimer < endRoundDelay)
	{
		endRoundTimer += dt;
		return;
	}
	endRoundTimer = 0.0f;
	const bool bThreeAgainstThree = customGI && customGI->versusMode == ThreeAgainstThree;
	PrepareEnd(bThreeAgainstThree ? StonesPerPlayerThreeAgainstThree : StonesPerPlayer);
	RefreshMiniMap();
	NextThrow();
	state = IsPlaying;
}

void AGM_Curling::AddPoint()
{
	if (UTeam* Team = GetTeam(teamTurn))
	{
		Team->scoreGame = DebugWinningScore;
	}
	state = EndRound;
}

void AGM_Curling::VictoryFunction()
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

bool AGM_Curling::DecideMatch()
{
	const UTeam* Team0 = GetTeam(false);
	const UTeam* Team1 = GetTeam(true);
	if (!Team0 || !Team1)
	{
		return false;
	}
	const bool bReached = Team0->scoreGame >= pointToVictory || Team1->scoreGame >= pointToVictory;
	if (bReached && Team0->scoreGame != Team1->scoreGame)
	{
		teamVictory = Team1->scoreGame > Team0->scoreGame;
		state = EndGame;
		return true;
	}
	if (bReached)
	{
		// Level at or above the winning score: one more stone each, thrown at once.
		PrepareEnd(TieBreakStones);
		if (customGI)
		{
			customGI->ResetBallHUD();
		}
		RefreshMiniMap();
		NextThrow();
		return true;
	}
	return false;
}

void AGM_Curling::PrepareEnd(int32 Stones)
{
	ResetEndScores();
	GiveStones(Stones);
}

void AGM_Curling::ResetEndScores()
{
	for (bool bTeam : {false, true})
	{
		if (UTeam* Team = GetTeam(bTeam))
		{
			Team->scoreRound = 0;
		}
	}
}

void AGM_Curling::GiveStones(int32 Stones)
{
	if (!teamManager)
	{
		return;
	}
	for (UTeam* Team : teamManager->teams)
	{
		for (APetanqueCharacter* Member : Team ? Team->nbPlayerByTeam : TArray<APetanqueCharacter*>())
		{
			if (Member)
			{
				Member->remainingBAll = Stones;
			}
		}
	}
}

UTeam* AGM_Curling::GetTeam(bool bTeam) const
{
	const int32 Index = TeamIndex(bTeam);
	return (teamManager && teamManager->teams.IsValidIndex(Index)) ? teamManager->teams[Index] : nullptr;
}

void AGM_Curling::PlaceOnPodium(APetanqueCharacter* Player, int32 Marker, bool bWinner) const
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

void AGM_Curling::ReleasePawn()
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

void AGM_Curling::ShowPodium()
{
	// After the pawn is let go, which may hand the view back to the controller.
	const APetanqueTerrain* Terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	if (Terrain && Terrain->CameraSystemComp)
	{
		Terrain->CameraSystemComp->SetCameraWinView();
	}
}

UTerrainCameraSystemComponent* AGM_Curling::GetCameraDirector() const
{
	return customGI ? customGI->cameraSys : nullptr;
}

void AGM_Curling::SetLastBallThrown(ABall* _ball)
{
	SetLastBallThrownShared(_ball);
}

ABall* AGM_Curling::GetLastBallThrown()
{
	return lastBallThrown;
}

void AGM_Curling::GetCountFrame(FVector& OutOrigin, FVector& OutForward) const
{
	const APetanqueCharacter* Thrower = GetPlayingCharacter();
	const USceneComponent* Root = Thrower ? Thrower->GetRootComponent() : nullptr;
	OutOrigin = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	OutForward = Root ? Root->GetForwardVector() : DefaultForward;
}

bool AGM_Curling::AnyStoneLeft() const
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

bool AGM_Curling::AllStonesRest() const
{
	for (AActor* Entry : ballsOnTerrain)
	{
		const ABall* Stone = Cast<ABall>(Entry);
		if (Stone && !Stone->Out && !Stone->isStoped)
		{
			return false;
		}
	}
	return true;
}

void AGM_Curling::ScoreStones(const FVector& Origin, const FVector& Forward)
{
	const FVector Markers[NumMarkers] = {Front1Point, Front2Points, FivePoints, Back2Points, Back1Point, BackEnd};
	float Thresholds[NumMarkers];
	for (int32 Index = 0; Index < NumMarkers; ++Index)
	{
		Thresholds[Index] = static_cast<float>(FVector::DotProduct(Forward, Markers[Index] - Origin));
	}
	for (AActor* Entry : ballsOnTerrain)
	{
		ABall* Stone = Cast<ABall>(Entry);
		if (!Stone || Stone->Out)
		{
			continue;
		}
		const double Along = FVector::DotProduct(Forward, Stone->GetActorLocation() - Origin);
		for (int32 Band = 0; Band < NumMarkers - 1; ++Band)
		{
			if (static_cast<double>(Thresholds[Band]) < Along && Along < static_cast<double>(Thresholds[Band + 1]))
			{
				if (UTeam* Team = GetTeam(Stone->teamBall))
				{
					Team->scoreRound += Bands[Band].Points;
				}
				Stone->PlayAnimScore(Bands[Band].ScoreAnimation);
				break;
			}
		}
	}
}

void AGM_Curling::AddEndToGame()
{
	for (bool bTeam : {false, true})
	{
		if (UTeam* Team = GetTeam(bTeam))
		{
			Team->scoreGame += Team->scoreRound;
		}
	}
}

void AGM_Curling::HandToOtherTeam()
{
	teamTurn = !teamTurn;
	if (teamManager)
	{
		teamManager->SwitchTeam();
		teamManager->NextTeamPlayer();
	}
}

bool AGM_Curling::KeepsTurn() const
{
	// An empty sheet keeps the turn: whoever threw last throws again, but only with a stone still in hand, or a
	// player could throw on for ever while the other team waits.
	const APetanqueCharacter* Player = GetPlayingCharacter();
	return ballsOnTerrain.Num() == 0 && Player && Player->remainingBAll > 0;
}

bool AGM_Curling::PlayingTeamHasStones() const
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

void AGM_Curling::LetEveryoneShoot()
{
	for (bool bTeam : {false, true})
	{
		if (UTeam* Team = GetTeam(bTeam))
		{
			Team->NewLaunch();
		}
	}
}

void AGM_Curling::EvaluateThrow()
{
	UGameplayStatics::GetAllActorsOfClass(this, ABall::StaticClass(), ballsOnTerrain);
	if (customGI)
	{
		customGI->UpdateBallHUD();
	}
	CountPoints();
}

void AGM_Curling::CountPoints()
{
	if (AnyStoneLeft())
	{
		NextThrow();
		return;
	}
	// Scored only once the sheet is still; until then every tick evaluates again.
	if (!AllStonesRest())
	{
		return;
	}
	FVector Origin;
	FVector Forward;
	GetCountFrame(Origin, Forward);
	ScoreStones(Origin, Forward);
	AddEndToGame();
	roundScored = true;
	state = ShowingMap;
}

void AGM_Curling::ShowRoundResult(float dt)
{
	if (showTimer == 0.0f)
	{
		if (UTerrainCameraSystemComponent* CameraDirector = GetCameraDirector())
		{
			CameraDirector->SetShowingCamera();
		}
		roundScored = true;
	}
	if (showTimer >= showDuration)
	{
		showTimer = 0.0f;
		for (AActor* Stone : ballsOnTerrain)
		{
			if (IsValid(Stone))
			{
				Stone->Destroy();
			}
		}
		ballsOnTerrain.Empty();
		state = EndRound;
		return;
	}
	showTimer += dt;
}

APetanqueCharacter* AGM_Curling::GetCurrentPlayer()
{
	return GetPlayingCharacter();
}

void AGM_Curling::NextThrow()
{
	roundScored = false;
	if (UTerrainCameraSystemComponent* CameraDirector = GetCameraDirector())
	{
		CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
	}
	if (!KeepsTurn())
	{
		RefreshMiniMap();
		HandToOtherTeam();
		const APetanqueCharacter* Player = GetPlayingCharacter();
		if (Player && Player->remainingBAll == 0 && teamManager)
		{
			teamManager->NextTeamPlayer();
		}
		if (!PlayingTeamHasStones())
		{
			HandToOtherTeam();
		}
	}
	LetEveryoneShoot();
	state = IsPlaying;
}

namespace
{
	// The curling map stands near the left edge: the sheet is a ninth of the playing area in layout units, and so
	// is a world distance on it.
	const FVector SheetExtent(807.0, 7175.0, 0.0);
	constexpr double SheetScale = 1.0 / 9.0;
	constexpr double SheetQuotientScale = 1.0;
	const FAnchors SheetAnchor(0.07f, 0.45f);
	constexpr int32 SheetZOrder = 1;
	const TCHAR* const SheetTexturePath = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/curlandmap.curlandmap'");

	// The band lines run down from the back end's place, each as long as its band and narrower than the sheet.
	constexpr float BandLengthScale = 1.0f / 9.0f;
	constexpr double BandStackShift = 5.5;
	constexpr double BandLineIndent = 7.0;
	constexpr double BandLineNarrowing = 14.0;
	const FLinearColor OnePointBand(0.0f, 0.0f, 1.0f, 0.75f);
	const FLinearColor TwoPointBand(1.0f, 0.0f, 0.0f, 0.75f);
	const FLinearColor FivePointBand(1.0f, 1.0f, 0.0f, 0.75f);

	struct FScoringBand
	{
		FVector AGM_Curling::*From;
		FVector AGM_Curling::*To;
		FLinearColor Colour;
	};

	const FScoringBand ScoringBands[] = {
		{&AGM_Curling::BackEnd, &AGM_Curling::Back1Point, OnePointBand},
		{&AGM_Curling::Back1Point, &AGM_Curling::Back2Points, TwoPointBand},
		{&AGM_Curling::Back2Points, &AGM_Curling::FivePoints, FivePointBand},
		{&AGM_Curling::FivePoints, &AGM_Curling::Front2Points, TwoPointBand},
		{&AGM_Curling::Front2Points, &AGM_Curling::Front1Point, OnePointBand},
	};

	const FVector2D StoneIconSize(5.0, 5.0);
	constexpr int32 StoneZOrder = 6;
	constexpr double SheetHalfExtent = 0.5;

	/** The band's length on the map, heights left out. */
	float BandLength(const FVector& From, const FVector& To)
	{
		return static_cast<float>(FVector::Dist2D(From, To)) * BandLengthScale;
	}

	/** Centred on its anchor point, over the band lines. */
	void LayOutSheet(UCanvasPanelSlot& Sheet, const FVector& Extent)
	{
		Sheet.SetZOrder(SheetZOrder);
		Sheet.SetSize(FVector2D(Extent.X * SheetScale, Extent.Y * SheetScale));
		Sheet.SetAnchors(SheetAnchor);
		Sheet.SetPosition(Sheet.GetSize() * -0.5);
	}

	/** Where the band stack starts: the back end's place, shifted by the first line's width before it is sized. */
	FVector2D BandStackOrigin(const UCanvasPanelSlot& Sheet, const UCanvasPanelSlot& FirstLine, const AActor& Terrain, const FVector& BackEnd,
		const FVector& Extent)
	{
		const FVector2D BackEndPoint = Tolvane::GetMiniMapPoint(Sheet, Tolvane::GetMiniMapQuotients(Terrain, BackEnd, Extent, SheetQuotientScale));
		return FVector2D(BackEndPoint.X - 0.5 * FirstLine.GetSize().X + BandStackShift, BackEndPoint.Y);
	}

	/** False beyond the sheet's edges, and for quotients that are not numbers. */
	bool IsOnSheet(const FVector2D& Quotients)
	{
		return FMath::Abs(Quotients.X) <= SheetHalfExtent && FMath::Abs(Quotients.Y) <= SheetHalfExtent;
	}
}

void AGM_Curling::CreateMiniMap()
{
	if (!Tolvane::CacheMiniMapTerrain(*this))
	{
		return;
	}
	miniMapSize = SheetExtent;
	UUserWidget* Widget = Tolvane::MakeMiniMapWidget(*this);
	if (!Widget)
	{
		return;
	}
	miniMapWidget = Widget;
	canvas = Tolvane::FindMiniMapCanvas(*Widget);
	// Without its canvas the widget still shows what its design holds; the map has nowhere to go.
	if (canvas)
	{
		BuildMiniMapBase();
		PlaceMiniMapBalls();
	}
	miniMapWidget->AddToViewport(0);
}

void AGM_Curling::RefreshMiniMap()
{
	if (!canvas)
	{
		return;
	}
	canvas->ClearChildren();
	BuildMiniMapBase();
	PlaceMiniMapBalls();
}

void AGM_Curling::ClearMiniMap()
{
	if (canvas)
	{
		canvas->ClearChildren();
	}
}

void AGM_Curling::BuildMiniMapBase()
{
	UImage* Sheet = NewObject<UImage>(canvas);
	if (Sheet)
	{
		Sheet->SetBrushFromTexture(LoadObject<UTexture2D>(nullptr, SheetTexturePath), false);
		Tolvane::SetDrawType(*Sheet, ESlateBrushDrawType::Box);
		slotImageTerrain = canvas->AddChildToCanvas(Sheet);
	}
	if (Sheet && slotImageTerrain)
	{
		LayOutSheet(*slotImageTerrain, miniMapSize);
	}
	positionNextLine.Y = 0.0;
	for (const FScoringBand& Band : ScoringBands)
	{
		UImage* Line = NewObject<UImage>(canvas);
		if (!Line)
		{
			continue;
		}
		Tolvane::SetDrawType(*Line, ESlateBrushDrawType::Box);
		slotLine = canvas->AddChildToCanvas(Line);
		if (!slotLine)
		{
			continue;
		}
		Tolvane::AnchorLikeBackground(*slotLine, slotImageTerrain);
		const float Length = BandLength(this->*Band.From, this->*Band.To);
		const APetanqueTerrain* Terrain = customGI ? customGI->terrain : nullptr;
		if (&Band == &ScoringBands[0] && Terrain && slotImageTerrain)
		{
			baseLinePosition = BandStackOrigin(*slotImageTerrain, *slotLine, *Terrain, BackEnd, miniMapSize);
		}
		slotLine->SetPosition(FVector2D(baseLinePosition.X + BandLineIndent, baseLinePosition.Y + positionNextLine.Y));
		Line->SetColorAndOpacity(Band.Colour);
		positionNextLine.Y += Length;
		const double SheetWidth = slotImageTerrain ? slotImageTerrain->GetSize().X : 0.0;
		slotLine->SetSize(FVector2D(SheetWidth - BandLineNarrowing, Length));
	}
}

void AGM_Curling::PlaceMiniMapBalls()
{
	UGameplayStatics::GetAllActorsOfClass(this, ABall::StaticClass(), ballsOnTerrain);
	for (AActor* Entry : ballsOnTerrain)
	{
		ABall* Stone = Cast<ABall>(Entry);
		UImage* Icon = (Stone && !Stone->Out) ? NewObject<UImage>(canvas) : nullptr;
		if (!Icon)
		{
			continue;
		}
		Icon->SetColorAndOpacity(Tolvane::GetMiniMapTeamColour(Stone->teamBall));
		Tolvane::SetDrawType(*Icon, ESlateBrushDrawType::RoundedBox);
		slotBall = canvas->AddChildToCanvas(Icon);
		if (!slotBall)
		{
			continue;
		}
		slotBall->SetSize(StoneIconSize);
		Tolvane::AnchorLikeBackground(*slotBall, slotImageTerrain);
		slotBall->SetZOrder(StoneZOrder);
		const APetanqueTerrain* Terrain = customGI ? customGI->terrain : nullptr;
		if (!Terrain || !slotImageTerrain)
		{
			continue;
		}
		const FVector2D Quotients = Tolvane::GetMiniMapQuotients(*Terrain, Stone->GetActorLocation(), miniMapSize, SheetQuotientScale);
		// A stone off the sheet keeps its place but is not seen.
		if (!IsOnSheet(Quotients))
		{
			slotBall->SetSize(FVector2D::ZeroVector);
		}
		Tolvane::PlaceMiniMapIcon(*slotBall, *slotImageTerrain, Quotients);
	}
}
