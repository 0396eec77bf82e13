/*
 * Plays petanque round by round: the jack is thrown, then the balls, and once no ball is left to
 * throw the nearest ones score. EvaluateThrow refills the lists of jacks and balls, updates
 * closestBall and lets CountPoints either pass the turn or add the round to the totals. A counted
 * round moves the state to ShowingMap, where a bar grows from the jack to the closest ball, and
 * then to EndRound, which ends the match or leads into StartNewRound. Scoring, result show and
 * minimap share the lists and closestBall; EndShow destroys the balls, so the count has to come
 * first.
 */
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
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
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
	constexpr int32 ComebackArmingGap = 5;
	constexpr int32 ComebackGap = 2;
	constexpr int32 ScoreAnimation = 0;
	constexpr int32 ComebackVoice = 1;
	constexpr int32 VictoryVoice = 0;
	constexpr int32 VictorySound = 0;

	// The result show: the bar grows for two seconds, one cube unit of scale per hundred units of length.
	constexpr float BarGrowthTime = 2.0f;
	// One hundredth spread over the two seconds of growth: a distance of 300 gives a scale of 1.5
	// after one second and 3 at the end.
	constexpr float BarLengthPerScale = 0.005f;
	constexpr float BarWidthScale = 0.04f;
	constexpr float BarHeightScale = 0.01f;
	// Half the way after two seconds. The bar is placed by its centre, so moving it at half the
	// speed of its growth keeps one end at the jack.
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

	// Both actors must be non-null; the callers check before they measure.
	double DistanceBetween(const AActor* A, const AActor* B)
	{
		return FVector::Dist(A->GetActorLocation(), B->GetActorLocation());
	}

	double BoundingHeight(const AActor* Actor)
	{
		// Only colliding components count here. An actor without any has no valid box and gets
		// height 0, which leaves its end of the bar unlowered.
		const FBox Box = Actor->GetComponentsBoundingBox(false, false);
		return Box.IsValid ? Box.Max.Z - Box.Min.Z : 0.0;
	}

	/** Centred across the canvas centre, its top edge one ground height below it. */
	void LayOutGround(UCanvasPanelSlot& Ground, const FVector& Extent)
	{
		Ground.SetSize(FVector2D(Extent.X * MiniMapGroundScale, Extent.Y * MiniMapGroundScale));
		Ground.SetAnchors(MiniMapCentre);
		const FVector2D GroundSize = Ground.GetSize();
		// With the 370 by 750 extent the ground is about 123 wide and 250 high, so it reaches from
		// 250 to 500 below the canvas centre.
		Ground.SetPosition(FVector2D(-0.5 * GroundSize.X, GroundSize.Y));
	}

	/** Across the ground, inset from its sides. */
	void LayOutMiddleLine(UCanvasPanelSlot& Line, const UCanvasPanelSlot& Ground)
	{
		const FVector2D GroundSize = Ground.GetSize();
		Line.SetSize(FVector2D(GroundSize.X - 2.0 * MiddleLineInset, MiddleLineThickness));
		Line.SetAnchors(MiniMapCentre);
		// For a ground 250 high this is 390 below the centre, 15 past the ground's middle at 375.
		Line.SetPosition(FVector2D(MiddleLineInset - 0.5 * GroundSize.X, MiddleLineDepth * GroundSize.Y));
	}
}

AGM_Tolvane::AGM_Tolvane()
{
	PrimaryActorTick.bCanEverTick = true;
	// SpawnDistanceLabel accepts a null class: the result show then runs with the bar alone.
	textDistancePrefab = nullptr;
}

void AGM_Tolvane::BeginPlay()
{
	Super::BeginPlay();
	gameMode = Cast<AGM_Tolvane>(UGameplayStatics::GetGameMode(this));
	// No state is written: the match opens in the constructed (or designer-given) one, where the jack is thrown first.
	StartMatch();
}

void AGM_Tolvane::Tick(float dt)
{
	Super::Tick(dt);
	RunStateHandler(dt);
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

// The order matters: lost jacks are dropped first, because everything after the empty check reads
// cochonets[0], and the closest ball is settled before CountPoints uses it to choose the next
// team.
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
		BlendToPlayerView();
		LetEveryoneShoot();
		state = LaunchCochonet;
		// Leaving here skips CountPoints, so neither the turn nor the score changes while the jack
		// is thrown again.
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

// Needs at least one jack in the list, which EvaluateThrow has checked. The current closest ball
// is measured afresh against the jack each time, and an equal distance does not replace it.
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
		// Only the new ball's distance is rounded to single precision: near ties must fall as they always have.
		const float Distance = static_cast<float>(DistanceBetween(Ball, Jack));
		if (!closestBall || Distance < DistanceBetween(closestBall, Jack))
		{
			closestBall = Ball;
		}
	}
}

// Until the last ball is thrown this only passes the turn. After that it sorts, scores, adds
// scoreRound to each total and hands over to the result show, in that order, since each step uses
// the one before.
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
		// Widened to 64 bits before subtracting, so that totals at opposite ends of the 32-bit
		// range cannot overflow.
		CallComeback(FMath::Abs(static_cast<int64>(Team0->scoreGame) - static_cast<int64>(Team1->scoreGame)));
	}
	roundScored = true;
	state = ShowingMap;
}

// Sorts in place, nearest first: after each outer pass the entry at First is the nearest of those
// left. Distances 30, 10, 20 become 10, 30, 20 after the first pass and 10, 20, 30 after the
// second. Equal distances are not swapped.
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

// Relies on the list being sorted by SortByDistanceTo. The nearest ball names the winner, and each
// ball scores one point until the run is broken: with the order A, A, B, A team A gets two points,
// and its last ball counts for nothing.
void AGM_Tolvane::ScoreNearestBalls()
{
	const ABall* Nearest = ballsOnTerrain.Num() > 0 ? Cast<ABall>(ballsOnTerrain[0]) : nullptr;
	if (!Nearest)
	{
		return;
	}
	const bool Winner = Nearest->teamBall;
	UTeam* WinningTeam = GetTeam(Winner);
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
		// Written only when a ball scores, so a round without points leaves the earlier winner to
		// open the next one.
		lastRoundWinner = Winner;
		Ball->PlayAnimScore(ScoreAnimation);
	}
}

// The voice needs a wide gap first and a narrow one later. A gap of 6 arms it, 4 changes nothing,
// and 2 plays it once and disarms it until the gap is 5 or more again.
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

// ChooseNextTeam tells a new round from a running one by state still being EndRound, so IsPlaying
// may be written only after it has run.
void AGM_Tolvane::NextThrow()
{
	roundScored = false;
	BlendToPlayerView();
	LetEveryoneShoot();
	ChooseNextTeam();
	// Also when no ball lies near the jack and the player in place would throw on: every ball thrown may have left
	// the terrain, and a player or a team with none left must still pass.
	PassOverEmptyHands();
	state = IsPlaying;
}

// The team that does not hold the closest ball throws. If team 0 has just thrown and team 1 is
// still closest, team 0 stays on with its next player; if team 0 has taken the closest place, the
// turn goes to team 1.
void AGM_Tolvane::ChooseNextTeam()
{
	if (state == EndRound)
	{
		// The team that scored the last counted round opens the new one.
		if (teamTurn != lastRoundWinner)
		{
			HandToOtherTeam();
		}
		return;
	}
	if (!closestBall)
	{
		// No ball near the jack: whoever threw last throws again.
		return;
	}
	if (closestBall == lastBallThrown || closestBall->teamBall == teamTurn)
	{
		HandToOtherTeam();
	}
	else
	{
		HandToNextPlayer();
	}
}

void AGM_Tolvane::CheckVictoryCondition(float dt)
{
	// The scores are checked only while the timer is at 0, on the first tick of the round's close;
	// later ticks just wait.
	if (endRoundTimer == 0.0f && FindWinner())
	{
		state = EndGame;
		return;
	}
	if (endRoundTimer < endRoundDelay)
	{
		// With a delay of 2 and ticks of 0.5, four ticks fill the timer and the fifth starts the
		// round.
		endRoundTimer += dt;
		return;
	}
	StartNewRound();
}

// Teams are tried in list order, so the first one at the winning score is taken. Index 0 maps to
// false and a later one to true, matching GetTeam.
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
	// Back to 0 so that the next round's close checks the scores again.
	endRoundTimer = 0.0f;
	firstThrowOfRound = true;
	StartRoundWith(Tolvane::BallsPerPlayer(Tolvane::Discipline::Petanque, customGI && customGI->versusMode == Three));
	if (customGI)
	{
		customGI->SetScoreHUD();
	}
	RefreshMiniMap();
	// EndShow has destroyed the round's balls, so the old closest ball must not be carried into
	// the new round.
	closestBall = nullptr;
	NextThrow();
	// NextThrow only hands the turn to the round's opener here: a round opens with the jack.
	state = LaunchCochonet;
}

// victoryDone makes the sounds and the podium happen once, however often this is called.
void AGM_Tolvane::VictoryFunction()
{
	if (victoryDone)
	{
		return;
	}
	PlayVoice(VictoryVoice);
	const int32 Pairs = NumPodiumPairs();
	for (int32 Index = 0; Index < Pairs; ++Index)
	{
		PlacePodiumPair(Index);
		HandViewToVictory();
	}
	victoryDone = true;
	PlaySFX(VictorySound);
}

// With no terrain actor in the level neither camera nor pawn changes. If the terrain exists but
// the game instance does not point to it, the pawn is released without the camera change.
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
	// Petanque blends to the victory camera before the pawn is let go, the other disciplines after.
	ReleasePawn();
}

// Goes to EndRound rather than EndGame: CheckVictoryCondition reads the totals again and sets
// teamVictory itself when it finds a winner.
void AGM_Tolvane::AddPoint()
{
	GiveWinningScoreToPlayingTeam();
	teamVictory = teamTurn;
	state = EndRound;
}

void AGM_Tolvane::ShowRoundResult(float dt)
{
	// The time before this tick's dt is added: the tick at 0 sets the show up, and the bar first
	// grows on the next one.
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
	if (UTerrainCameraSystemComponent* CameraDirector = GetCameraDirector())
	{
		CameraDirector->SetShowingCamera();
	}
	roundScored = true;
	// Must come before the label, which is placed from the lineMidpoint worked out here.
	ShowClosestBallLine();
	SpawnDistanceLabel();
}

void AGM_Tolvane::SpawnDistanceLabel()
{
	UClass* LabelClass = textDistancePrefab.Get();
	UWorld* World = GetWorld();
	AActor* Label = (LabelClass && World) ? World->SpawnActor<AActor>(LabelClass, FVector::ZeroVector, FRotator::ZeroRotator) : nullptr;
	// Stored even when null, so that no label from an earlier round is kept.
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

// Called with times between 0 and BarGrowthTime. For a ball 300 away, one second gives a scale of
// 1.5, the text 1.50 and a bar centre a quarter of the way from jack to ball.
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
	// Emptied together with the destroyed actors so that no later step reads them.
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

// Leaves closestDistance and lineMidpoint for GrowBar and the label, and creates the bar on an
// empty actor of its own. Without a closest ball or a jack nothing is drawn.
void AGM_Tolvane::ShowClosestBallLine()
{
	const AActor* Jack = cochonets.Num() > 0 ? cochonets[0] : nullptr;
	if (!closestBall || !Jack)
	{
		return;
	}
	// Both ends are taken a quarter of the actor's height below its location, so the distance
	// shown is the one between these lowered points.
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
	// The bar grows across the balls and must not push them.
	Bar->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Bar->SetWorldLocation(LoweredJack);
	FVector Along = LoweredJack - LoweredBall;
	// Turns the bar's X axis, the one GrowBar stretches, onto the line. Normalize fails when both
	// points coincide, and the bar then stays unrotated.
	Bar->SetWorldRotation(Along.Normalize(1e-8) ? Along.Rotation() : FRotator::ZeroRotator);
}

void AGM_Tolvane::CreateMiniMap()
{
	ShowMiniMap(MiniMapExtent, false, miniMapWidget, canvas);
}

UCanvasPanel* AGM_Tolvane::GetMiniMapCanvas() const
{
	return canvas;
}

// Needs the canvas to exist already. The middle line takes its width and depth from the ground's
// slot, so the ground is laid out first.
void AGM_Tolvane::BuildMiniMapBase()
{
	if (Tolvane::AddMiniMapBackground(*canvas, MiniMapGroundPath, slotImageTerrain) && slotImageTerrain)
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
	// These are the same lists the scoring uses, so drawing the map also refills them, in the
	// order the engine returns the actors.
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
		// No ball is outlined until one has come to rest with a jack in play, because closestBall
		// is null until then.
		const bool bClosest = closestBall && closestBall == Ball;
		if (bClosest)
		{
			FSlateBrush Brush = Icon->GetBrush();
			Brush.OutlineSettings.Color = FSlateColor(ClosestBallOutline);
			Brush.OutlineSettings.Width = ClosestBallOutlineWidth;
			// The outline is set on a copy of the brush, so it has to be written back to the icon.
			Icon->SetBrush(Brush);
		}
		Icon->SetColorAndOpacity(Tolvane::GetMiniMapTeamColour(Ball->teamBall));
		Tolvane::SetDrawType(*Icon, ESlateBrushDrawType::RoundedBox);
		slotBall = canvas->AddChildToCanvas(Icon);
		if (!slotBall)
		{
			continue;
		}
		// The closest ball lies above the others, so its outline stays visible where icons
		// overlap.
		slotBall->SetZOrder(bClosest ? ClosestBallZOrder : OtherBallZOrder);
		slotBall->SetSize(BallIconSize);
		Tolvane::PlaceMiniMapActor(*slotBall, slotImageTerrain, customGI ? customGI->terrain : nullptr, *Ball, miniMapSize, MiniMapQuotientScale);
	}
}
