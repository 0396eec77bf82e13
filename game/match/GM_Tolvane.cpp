#include "match/GM_Tolvane.h"

#include "Blueprint/UserWidget.h"
#include "ClampedMath.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CustomGameInstance.h"
#include "match/MiniMapSupport.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/Cochonet.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

#include <limits>

namespace
{
	constexpr float PlayerViewBlendTime = 0.5f;
	constexpr int32 BallsPerPlayer = 3;
	constexpr int32 BallsPerPlayerThreeAgainstThree = 2;
	constexpr int32 ThreeAgainstThree = 2;
	constexpr int32 DebugWinningScore = 13;
	constexpr int32 ComebackArmingGap = 5;
	constexpr int32 ComebackGap = 2;
	constexpr int32 WinnersPodium = 6;
	constexpr int32 LosersPodium = 9;
	constexpr int32 ScoreAnimation = 0;
	constexpr int32 ComebackVoice = 1;
	constexpr int32 VictoryVoice = 0;
	constexpr int32 VictorySound = 0;

	// The result show: the bar grows for two seconds, one cube unit of scale per hundred units of length.
	constexpr float BarGrowthTime = 2.0f;
	constexpr float BarLengthPerScale = 0.005f;
	constexpr float BarWidthScale = 0.04f;
	constexpr float BarHeightScale = 0.01f;
	constexpr float BarTravelRate = 0.25f;
	constexpr double BarLowering = 0.25;
	const FVector BarLift(0.0, 0.0, 10.0);
	const FVector LabelAboveBar(0.0, 0.0, 100.0);
	const FVector LabelAboveMidpoint(0.0, 0.0, 50.0);
	const TCHAR* const BarMeshPath = TEXT("StaticMesh'/Engine/BasicShapes/Cube.Cube'");
	const TCHAR* const BarMaterialPath = TEXT("/Script/Engine.Material'/Game/Graph/Material/Jaune.Jaune'");

	// The minimap hangs below the screen's centre: the ground is a third of the playing area in layout units and
	// the halved quotients bring a world distance down to a sixth of it.
	const FVector MiniMapExtent(370.0, 750.0, 0.0);
	constexpr double MiniMapGroundScale = 1.0 / 3.0;
	constexpr double MiniMapQuotientScale = 0.5;
	const FAnchors MiniMapCentre(0.5f, 0.5f);
	const TCHAR* const MiniMapGroundPath = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/basemap.basemap'");
	const FLinearColor MiddleLineColour(1.0f, 0.0f, 0.0f, 0.3f);
	constexpr double MiddleLineInset = 6.0;
	constexpr double MiddleLineThickness = 4.0;
	// From the canvas centre, in ground heights: a little past the middle of the ground.
	constexpr float MiddleLineDepth = 1.56f;
	const FLinearColor JackIconColour(1.0f, 0.087452f, 0.0f, 1.0f);
	const FVector2D JackIconSize(7.0, 7.0);
	const FVector2D BallIconSize(10.0, 10.0);
	const FLinearColor ClosestBallOutline(1.0f, 244.0f / 255.0f, 45.0f / 255.0f, 1.0f);
	constexpr float ClosestBallOutlineWidth = 2.0f;
	constexpr int32 ClosestBallZOrder = 1;
	constexpr int32 OtherBallZOrder = 0;

	int32 TeamIndex(bool bTeam)
	{
		return bTeam ? 1 : 0;
	}

	double DistanceBetween(const AActor* A, const AActor* B)
	{
		return FVector::Dist(A->GetActorLocation(), B->GetActorLocation());
	}

	double BoundingHeight(const AActor* Actor)
	{
		const FBox Box = Actor->GetComponentsBoundingBox(false, false);
		return Box.IsValid ? Box.Max.Z - Box.Min.Z : 0.0;
	}

	FTransform MarkerTransform(const AActor* Marker)
	{
		const USceneComponent* Root = Marker->GetRootComponent();
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	/** Centred across the canvas centre, its top edge one ground height below it. */
	void LayOutGround(UCanvasPanelSlot& Ground, const FVector& Extent)
	{
		Ground.SetSize(FVector2D(Extent.X * MiniMapGroundScale, Extent.Y * MiniMapGroundScale));
		Ground.SetAnchors(MiniMapCentre);
		const FVector2D GroundSize = Ground.GetSize();
		Ground.SetPosition(FVector2D(-0.5 * GroundSize.X, GroundSize.Y));
	}

	/** Across the ground, inset from its sides. */
	void LayOutMiddleLine(UCanvasPanelSlot& Line, const UCanvasPanelSlot& Ground)
	{
		const FVector2D GroundSize = Ground.GetSize();
		Line.SetSize(FVector2D(GroundSize.X - 2.0 * MiddleLineInset, MiddleLineThickness));
		Line.SetAnchors(MiniMapCentre);
		Line.SetPosition(FVector2D(MiddleLineInset - 0.5 * GroundSize.X, MiddleLineDepth * GroundSize.Y));
	}
}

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

void AGM_Tolvane::SetLastBallThrown(ABall* _ball)
{
	SetLastBallThrownShared(_ball);
}

ABall* AGM_Tolvane::GetLastBallThrown()
{
	return lastBallThrown;
}

void AGM_Tolvane::EvaluateThrow()
{
	UGameplayStatics::GetAllActorsOfClass(this, ACochonet::StaticClass(), cochonets);
	// A jack knocked off the terrain is gone from the round, even when its own tick, which destroys it, comes later
	// in this frame than ours.
	cochonets.RemoveAll([](const AActor* Jack) { return Cast<ACochonet>(Jack) && Cast<ACochonet>(Jack)->Out; });
	UGameplayStatics::GetAllActorsOfClass(this, ABall::StaticClass(), ballsOnTerrain);
	if (cochonets.Num() == 0)
	{
		// The jack left the terrain: the same player throws a new one; the balls lying there stay.
		if (UTerrainCameraSystemComponent* CameraDirector = customGI ? customGI->cameraSys : nullptr)
		{
			CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
		}
		LetEveryoneShoot();
		state = LaunchCochonet;
		return;
	}
	if (ballsOnTerrain.Num() > 0)
	{
		UpdateClosestBall();
	}
	if (customGI)
	{
		customGI->UpdateBallHUD();
	}
	RefreshMiniMap();
	CountPoints();
}

void AGM_Tolvane::UpdateClosestBall()
{
	const AActor* Jack = cochonets[0];
	if (!Jack)
	{
		return;
	}
	for (AActor* Entry : ballsOnTerrain)
	{
		ABall* Ball = Cast<ABall>(Entry);
		if (!Ball || Ball->Out)
		{
			continue;
		}
		// The balls behind one still rolling wait for a later evaluation.
		if (!Ball->isStoped)
		{
			break;
		}
		const float Distance = static_cast<float>(DistanceBetween(Ball, Jack));
		if (!closestBall || Distance < DistanceBetween(closestBall, Jack))
		{
			closestBall = Ball;
		}
	}
}

void AGM_Tolvane::CountPoints()
{
	if (AnyBallLeft())
	{
		NextThrow();
		return;
	}
	const AActor* Jack = cochonets.Num() > 0 ? cochonets[0] : nullptr;
	if (Jack)
	{
		SortByDistanceTo(Jack->GetActorLocation());
		ScoreNearestBalls();
	}
	// A team slot that holds no team (designer content can empty one) scores nothing.
	UTeam* Team0 = GetTeam(false);
	UTeam* Team1 = GetTeam(true);
	for (UTeam* Team : {Team0, Team1})
	{
		if (Team)
		{
			Team->scoreGame = Tolvane::AddClamped(Team->scoreGame, Team->scoreRound);
		}
	}
	if (Team0 && Team1)
	{
		CallComeback(FMath::Abs(static_cast<int64>(Team0->scoreGame) - static_cast<int64>(Team1->scoreGame)));
	}
	roundScored = true;
	state = ShowingMap;
}

bool AGM_Tolvane::AnyBallLeft() const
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

void AGM_Tolvane::SortByDistanceTo(const FVector& JackLocation)
{
	// Entries that no longer hold a ball sort behind every ball.
	auto Distance = [&JackLocation](const AActor* Entry) {
		return Entry ? FVector::Dist(Entry->GetActorLocation(), JackLocation) : std::numeric_limits<double>::max();
	};
	const int32 Count = ballsOnTerrain.Num();
	for (int32 First = 0; First + 1 < Count; ++First)
	{
		for (int32 Later = First + 1; Later < Count; ++Later)
		{
			if (Distance(ballsOnTerrain[Later]) < Distance(ballsOnTerrain[First]))
			{
				ballsOnTerrain.Swap(First, Later);
			}
		}
	}
}

void AGM_Tolvane::ScoreNearestBalls()
{
	const ABall* Nearest = ballsOnTerrain.Num() > 0 ? Cast<ABall>(ballsOnTerrain[0]) : nullptr;
	if (!Nearest)
	{
		return;
	}
	const bool Winner = Nearest->teamBall;
	UTeam* WinningTeam = teamManager && teamManager->teams.IsValidIndex(TeamIndex(Winner)) ? teamManager->teams[TeamIndex(Winner)] : nullptr;
	for (AActor* Entry : ballsOnTerrain)
	{
		ABall* Ball = Cast<ABall>(Entry);
		if (!Ball || Ball->teamBall != Winner || Ball->Out)
		{
			break;
		}
		if (WinningTeam)
		{
			WinningTeam->scoreRound = Tolvane::AddClamped(WinningTeam->scoreRound, 1);
		}
		lastRoundWinner = Winner;
		Ball->PlayAnimScore(ScoreAnimation);
	}
}

void AGM_Tolvane::CallComeback(int64 Gap)
{
	if (comebackArmed && Gap <= ComebackGap)
	{
		PlayVoice(ComebackVoice);
		comebackArmed = false;
	}
	if (Gap >= ComebackArmingGap)
	{
		comebackArmed = true;
	}
}

void AGM_Tolvane::NextThrow()
{
	roundScored = false;
	if (UTerrainCameraSystemComponent* CameraDirector = customGI ? customGI->cameraSys : nullptr)
	{
		CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
	}
	LetEveryoneShoot();
	if (!ChooseNextTeam())
	{
		state = IsPlaying;
		return;
	}
	const APetanqueCharacter* Player = GetPlayingCharacter();
	if (Player && Player->remainingBAll == 0)
	{
		HandToNextPlayer();
	}
	if (!PlayingTeamHasBalls())
	{
		HandToOtherTeam();
	}
	state = IsPlaying;
}

bool AGM_Tolvane::ChooseNextTeam()
{
	if (state == EndRound)
	{
		// The team that scored the last counted round opens the new one.
		if (teamTurn != lastRoundWinner)
		{
			teamTurn = lastRoundWinner;
			SwitchAndHandOver();
		}
		return true;
	}
	if (!closestBall)
	{
		// Only the jack lies there: whoever threw it throws the first ball.
		return false;
	}
	if (closestBall == lastBallThrown || closestBall->teamBall == teamTurn)
	{
		HandToOtherTeam();
	}
	else
	{
		HandToNextPlayer();
	}
	return true;
}

bool AGM_Tolvane::PlayingTeamHasBalls() const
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

void AGM_Tolvane::HandToOtherTeam()
{
	teamTurn = !teamTurn;
	SwitchAndHandOver();
}

void AGM_Tolvane::SwitchAndHandOver()
{
	if (teamManager)
	{
		teamManager->SwitchTeam();
		teamManager->NextTeamPlayer();
	}
}

void AGM_Tolvane::HandToNextPlayer()
{
	if (teamManager)
	{
		teamManager->NextTeamPlayer();
	}
}

void AGM_Tolvane::LetEveryoneShoot()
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

void AGM_Tolvane::CheckVictoryCondition(float dt)
{
	if (endRoundTimer == 0.0f && FindWinner())
	{
		state = EndGame;
		return;
	}
	if (endRoundTimer < endRoundDelay)
	{
		endRoundTimer += dt;
		return;
	}
	StartNewRound();
}

bool AGM_Tolvane::FindWinner()
{
	if (!teamManager)
	{
		return false;
	}
	for (int32 Index = 0; Index < teamManager->teams.Num(); ++Index)
	{
		const UTeam* Team = teamManager->teams[Index];
		if (Team && Team->scoreGame >= pointToVictory)
		{
			teamVictory = Index != 0;
			return true;
		}
	}
	return false;
}

void AGM_Tolvane::StartNewRound()
{
	roundNumber += 1;
	endRoundTimer = 0.0f;
	firstThrowOfRound = true;
	const int32 Balls = (customGI && customGI->versusMode == ThreeAgainstThree) ? BallsPerPlayerThreeAgainstThree : BallsPerPlayer;
	if (teamManager)
	{
		for (UTeam* Team : teamManager->teams)
		{
			if (!Team)
			{
				continue;
			}
			Team->scoreRound = 0;
			for (APetanqueCharacter* Member : Team->nbPlayerByTeam)
			{
				if (Member)
				{
					Member->remainingBAll = Balls;
				}
			}
		}
	}
	if (customGI)
	{
		customGI->SetScoreHUD();
	}
	RefreshMiniMap();
	closestBall = nullptr;
	NextThrow();
	state = LaunchCochonet;
}

void AGM_Tolvane::VictoryFunction()
{
	if (victoryDone)
	{
		return;
	}
	PlayVoice(VictoryVoice);
	const UTeam* Winners = GetTeam(teamVictory);
	const UTeam* Losers = GetTeam(!teamVictory);
	const int32 Count = Losers ? Losers->nbPlayerByTeam.Num() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		PlaceOnPodium(Winners && Winners->nbPlayerByTeam.IsValidIndex(Index) ? Winners->nbPlayerByTeam[Index] : nullptr, WinnersPodium + Index, true);
		PlaceOnPodium(Losers->nbPlayerByTeam[Index], LosersPodium + Index, false);
		HandViewToVictory();
	}
	victoryDone = true;
	PlaySFX(VictorySound);
}

UTeam* AGM_Tolvane::GetTeam(bool bTeam) const
{
	const int32 Index = TeamIndex(bTeam);
	return (teamManager && teamManager->teams.IsValidIndex(Index)) ? teamManager->teams[Index] : nullptr;
}

void AGM_Tolvane::PlaceOnPodium(APetanqueCharacter* Player, int32 Marker, bool bWinner) const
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

void AGM_Tolvane::HandViewToVictory()
{
	if (!UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()))
	{
		return;
	}
	const APetanqueTerrain* Terrain = customGI ? customGI->terrain : nullptr;
	if (UTerrainCameraSystemComponent* CameraDirector = Terrain ? Terrain->FindComponentByClass<UTerrainCameraSystemComponent>() : nullptr)
	{
		CameraDirector->SetCameraWinView();
	}
	ClearMiniMap();
	if (APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0))
	{
		Controller->UnPossess();
	}
}

void AGM_Tolvane::AddPoint()
{
	if (UTeam* Team = GetTeam(teamTurn))
	{
		Team->scoreGame = DebugWinningScore;
	}
	teamVictory = teamTurn;
	state = EndRound;
}

void AGM_Tolvane::ShowRoundResult(float dt)
{
	const float Elapsed = showTimer;
	if (Elapsed == 0.0f)
	{
		BeginShow();
	}
	if (Elapsed >= showDuration)
	{
		EndShow();
		return;
	}
	if (Elapsed > 0.0f && Elapsed < BarGrowthTime)
	{
		GrowBar(Elapsed);
	}
	showTimer += dt;
}

void AGM_Tolvane::BeginShow()
{
	if (UTerrainCameraSystemComponent* CameraDirector = customGI ? customGI->cameraSys : nullptr)
	{
		CameraDirector->SetShowingCamera();
	}
	roundScored = true;
	ShowClosestBallLine();
	SpawnDistanceLabel();
}

void AGM_Tolvane::SpawnDistanceLabel()
{
	UClass* LabelClass = textDistancePrefab.Get();
	UWorld* World = GetWorld();
	AActor* Label = (LabelClass && World) ? World->SpawnActor<AActor>(LabelClass, FVector::ZeroVector, FRotator::ZeroRotator) : nullptr;
	textDistanceActor = Label;
	if (!Label)
	{
		distanceText = nullptr;
		return;
	}
	Label->SetActorLocation(lineMidpoint + LabelAboveMidpoint);
	const APetanqueTerrain* Terrain = customGI ? customGI->terrain : nullptr;
	const USceneComponent* TerrainRoot = Terrain ? Terrain->GetRootComponent() : nullptr;
	Label->SetActorRotation(TerrainRoot ? TerrainRoot->GetComponentRotation() : FRotator::ZeroRotator);
	distanceText = Label->FindComponentByClass<UTextRenderComponent>();
}

void AGM_Tolvane::GrowBar(float Elapsed)
{
	UStaticMeshComponent* Bar = distanceLine.Get();
	const AActor* Jack = cochonets.Num() > 0 ? cochonets[0] : nullptr;
	if (!Bar || !Jack || !closestBall)
	{
		return;
	}
	const float Metres = Elapsed * closestDistance * BarLengthPerScale;
	Bar->SetWorldScale3D(FVector(Metres, BarWidthScale, BarHeightScale));
	const float Travel = FMath::Clamp(Elapsed * BarTravelRate, 0.0f, 1.0f);
	const FVector JackLocation = Jack->GetActorLocation();
	const FVector BarLocation = JackLocation + Travel * (closestBall->GetActorLocation() - JackLocation) + BarLift;
	Bar->SetWorldLocation(BarLocation);
	if (UTextRenderComponent* Text = distanceText.Get())
	{
		Text->SetText(FText::FromString(FString::Printf(TEXT("%.2f"), Metres)));
		Text->SetWorldLocation(BarLocation + LabelAboveBar);
	}
}

void AGM_Tolvane::EndShow()
{
	showTimer = 0.0f;
	for (AActor* Ball : ballsOnTerrain)
	{
		if (IsValid(Ball))
		{
			Ball->Destroy();
		}
	}
	ballsOnTerrain.Empty();
	if (cochonets.Num() > 0 && IsValid(cochonets[0]))
	{
		cochonets[0]->Destroy();
	}
	cochonets.Empty();
	if (UStaticMeshComponent* Bar = distanceLine.Get())
	{
		Bar->DestroyComponent();
		if (UTextRenderComponent* Text = distanceText.Get())
		{
			Text->DestroyComponent();
		}
	}
	state = EndRound;
}

void AGM_Tolvane::ShowClosestBallLine()
{
	const AActor* Jack = cochonets.Num() > 0 ? cochonets[0] : nullptr;
	if (!closestBall || !Jack)
	{
		return;
	}
	const FVector LoweredJack = Jack->GetActorLocation() - FVector(0.0, 0.0, BarLowering * BoundingHeight(Jack));
	const FVector LoweredBall = closestBall->GetActorLocation() - FVector(0.0, 0.0, BarLowering * BoundingHeight(closestBall));
	closestDistance = static_cast<float>((LoweredBall - LoweredJack).Size());
	lineMidpoint = (LoweredJack + LoweredBall) / 2.0;

	UWorld* World = GetWorld();
	AActor* BarOwner = World ? World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator) : nullptr;
	if (!BarOwner)
	{
		return;
	}
	UStaticMeshComponent* Bar = NewObject<UStaticMeshComponent>(BarOwner);
	distanceLine = Bar;
	Bar->bCastDynamicShadow = false;
	Bar->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, BarMeshPath));
	Bar->RegisterComponent();
	Bar->SetMaterial(0, LoadObject<UMaterial>(nullptr, BarMaterialPath));
	Bar->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Bar->SetWorldLocation(LoweredJack);
	FVector Along = LoweredJack - LoweredBall;
	Bar->SetWorldRotation(Along.Normalize(1e-8) ? Along.Rotation() : FRotator::ZeroRotator);
}

void AGM_Tolvane::CreateMiniMap()
{
	if (!Tolvane::CacheMiniMapTerrain(*this))
	{
		return;
	}
	miniMapSize = MiniMapExtent;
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
	}
	miniMapWidget->AddToViewport(0);
}

void AGM_Tolvane::RefreshMiniMap()
{
	if (!canvas)
	{
		return;
	}
	canvas->ClearChildren();
	BuildMiniMapBase();
	PlaceMiniMapBalls();
}

void AGM_Tolvane::ClearMiniMap()
{
	if (canvas)
	{
		canvas->ClearChildren();
	}
}

void AGM_Tolvane::BuildMiniMapBase()
{
	UImage* Ground = NewObject<UImage>(canvas);
	if (Ground)
	{
		Ground->SetBrushFromTexture(LoadObject<UTexture2D>(nullptr, MiniMapGroundPath), false);
		Tolvane::SetDrawType(*Ground, ESlateBrushDrawType::Box);
		slotImageTerrain = canvas->AddChildToCanvas(Ground);
	}
	if (Ground && slotImageTerrain)
	{
		LayOutGround(*slotImageTerrain, miniMapSize);
	}
	UImage* Line = NewObject<UImage>(canvas);
	if (!Line)
	{
		return;
	}
	Line->SetBrushTintColor(FSlateColor(MiddleLineColour));
	Tolvane::SetDrawType(*Line, ESlateBrushDrawType::Box);
	slotMiddleLine = canvas->AddChildToCanvas(Line);
	if (slotMiddleLine && slotImageTerrain)
	{
		LayOutMiddleLine(*slotMiddleLine, *slotImageTerrain);
	}
}

void AGM_Tolvane::PlaceMiniMapBalls()
{
	UGameplayStatics::GetAllActorsOfClass(this, ACochonet::StaticClass(), cochonets);
	UGameplayStatics::GetAllActorsOfClass(this, ABall::StaticClass(), ballsOnTerrain);
	for (AActor* Jack : cochonets)
	{
		UImage* Icon = Jack ? NewObject<UImage>(canvas) : nullptr;
		if (!Icon)
		{
			continue;
		}
		Icon->SetBrushTintColor(FSlateColor(JackIconColour));
		Tolvane::SetDrawType(*Icon, ESlateBrushDrawType::RoundedBox);
		slotCochonet = canvas->AddChildToCanvas(Icon);
		if (!slotCochonet)
		{
			continue;
		}
		slotCochonet->SetSize(JackIconSize);
		Tolvane::PlaceMiniMapActor(*slotCochonet, slotImageTerrain, customGI ? customGI->terrain : nullptr, *Jack, miniMapSize, MiniMapQuotientScale);
	}
	for (AActor* Entry : ballsOnTerrain)
	{
		ABall* Ball = Cast<ABall>(Entry);
		if (!Ball || Ball->Out)
		{
			continue;
		}
		UImage* Icon = NewObject<UImage>(canvas);
		if (!Icon)
		{
			continue;
		}
		const bool bClosest = closestBall && closestBall == Ball;
		if (bClosest)
		{
			FSlateBrush Brush = Icon->GetBrush();
			Brush.OutlineSettings.Color = FSlateColor(ClosestBallOutline);
			Brush.OutlineSettings.Width = ClosestBallOutlineWidth;
			Icon->SetBrush(Brush);
		}
		Icon->SetColorAndOpacity(Tolvane::GetMiniMapTeamColour(Ball->teamBall));
		Tolvane::SetDrawType(*Icon, ESlateBrushDrawType::RoundedBox);
		slotBall = canvas->AddChildToCanvas(Icon);
		if (!slotBall)
		{
			continue;
		}
		slotBall->SetZOrder(bClosest ? ClosestBallZOrder : OtherBallZOrder);
		slotBall->SetSize(BallIconSize);
		Tolvane::PlaceMiniMapActor(*slotBall, slotImageTerrain, customGI ? customGI->terrain : nullptr, *Ball, miniMapSize, MiniMapQuotientScale);
	}
}
