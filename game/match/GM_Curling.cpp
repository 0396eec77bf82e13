#include "match/GM_Curling.h"

#include "ClampedMath.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SceneComponent.h"
#include "Engine/Texture2D.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
#include "match/MiniMapSupport.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	constexpr int32 TieBreakStones = 1;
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
}

AGM_Curling::AGM_Curling()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AGM_Curling::BeginPlay()
{
	Super::BeginPlay();
	gameMode = Cast<AGM_Curling>(UGameplayStatics::GetGameMode(this));
	state = IsPlaying;
	StartMatch();
}

void AGM_Curling::Tick(float dt)
{
	Super::Tick(dt);
	const int32 Handled = state;
	RunStateHandler(dt);
	// The score shown follows every frame of an end's close, whatever the close decided.
	if (Handled == EndRound && customGI)
	{
		customGI->SetScoreHUD();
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
	StartRoundWith(Tolvane::BallsPerPlayer(Tolvane::Discipline::Curling, customGI && customGI->versusMode == Three));
	RefreshMiniMap();
	NextThrow();
	state = IsPlaying;
}

void AGM_Curling::AddPoint()
{
	// Unlike the other disciplines the debug win names no winner: the end's close decides it from the scores.
	GiveWinningScoreToPlayingTeam();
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
	StagePodium();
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
		StartRoundWith(TieBreakStones);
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
	// The band limits in single precision and the stones' places in double, as a count is checked by hand.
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
					Team->scoreRound = Tolvane::AddClamped(Team->scoreRound, Bands[Band].Points);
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
			Team->scoreGame = Tolvane::AddClamped(Team->scoreGame, Team->scoreRound);
		}
	}
}

bool AGM_Curling::KeepsTurn() const
{
	// An empty sheet keeps the turn: whoever threw last throws again, but only with a stone still in hand, or a
	// player could throw on for ever while the other team waits.
	const APetanqueCharacter* Player = GetPlayingCharacter();
	return ballsOnTerrain.Num() == 0 && Player && Player->remainingBAll > 0;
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
	if (AnyBallLeft())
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
	BlendToPlayerView();
	if (!KeepsTurn())
	{
		RefreshMiniMap();
		HandToOtherTeam();
		PassOverEmptyHands();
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
	ShowMiniMap(SheetExtent, true, miniMapWidget, canvas);
}

UCanvasPanel* AGM_Curling::GetMiniMapCanvas() const
{
	return canvas;
}

void AGM_Curling::BuildMiniMapBase()
{
	if (Tolvane::AddMiniMapBackground(*canvas, SheetTexturePath, slotImageTerrain) && slotImageTerrain)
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
