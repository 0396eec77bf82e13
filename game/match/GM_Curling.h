// Curling: strict alternation, every resting stone scores by the band it lies in.
#pragma once

#include "CoreMinimal.h"
#include "match/CommonGameMode.h"
#include "GM_Curling.generated.h"

class AActor;
class APetanqueCharacter;
class UCanvasPanel;
class UCanvasPanelSlot;
class UImage;
class UStaticMeshComponent;
class UTeam;
class UTerrainCameraSystemComponent;
class UUserWidget;

UCLASS()
class TOLVANE_API AGM_Curling : public ACommonGameMode
{
	GENERATED_BODY()

public:
	AGM_Curling();

	UPROPERTY()
	AGM_Curling* gameMode;

	// The six markers must lie in this order along the thrower's forward direction, because
	// ScoreStones looks for a stone between each marker and the next. A stone exactly on a marker
	// is in no band and scores nothing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Front1Point;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Front2Points;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector FivePoints;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Back2Points;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Back1Point;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector BackEnd;

protected:
	// Refilled by EvaluateThrow and PlaceMiniMapBalls; the count, KeepsTurn and the clearing in
	// ShowRoundResult work on what the last refill left.
	UPROPERTY()
	TArray<AActor*> ballsOnTerrain;

private:
	UPROPERTY()
	UStaticMeshComponent* mesh;

	UPROPERTY()
	UUserWidget* miniMapWidget;

	UPROPERTY()
	UCanvasPanel* canvas;

	UPROPERTY()
	UCanvasPanelSlot* slotImageTerrain;

	UPROPERTY()
	UCanvasPanelSlot* slotLine;

	UPROPERTY()
	UCanvasPanelSlot* slotBall;

	UPROPERTY()
	UImage* imageMinimap;

	UPROPERTY()
	UImage* borderImageMinimap;

	// Y is the running depth of the band lines: set to 0 for each build, then raised by each
	// line's length so that the next line starts where it ends.
	UPROPERTY()
	FVector2D positionNextLine;

	UPROPERTY()
	FVector2D baseLinePosition;

public:
	virtual void BeginPlay() override;
	virtual void Tick(float dt) override;

	virtual void FindTeamManager() override;
	UFUNCTION(BlueprintCallable)
	virtual void CheckVictoryCondition(float dt) override;
	UFUNCTION(BlueprintCallable)
	virtual void AddPoint() override;
	UFUNCTION(BlueprintCallable)
	virtual void VictoryFunction() override;
	virtual void SetLastBallThrown(ABall* _ball) override;
	virtual ABall* GetLastBallThrown() override;
	virtual void EvaluateThrow() override;
	virtual void CountPoints() override;
	virtual void ShowRoundResult(float dt) override;
	virtual void CreateMiniMap() override;
	virtual APetanqueCharacter* GetCurrentPlayer() override;

	void NextThrow();

private:
	/** The thrower's place and facing at the count; the origin and the x axis when there is no thrower. */
	void GetCountFrame(FVector& OutOrigin, FVector& OutForward) const;
	bool AllStonesRest() const;
	// Measures each stone along Forward only, so sideways drift does not matter. With FivePoints
	// at 2000 and Back2Points at 2300, a stone at 2100 earns 5.
	void ScoreStones(const FVector& Origin, const FVector& Forward);
	// Must run once per end and after ScoreStones, since it adds the whole scoreRound to the game
	// total.
	void AddEndToGame();
	bool KeepsTurn() const;
	/** Checks the scores at the first tick of an end's close; true when the step is over. */
	bool DecideMatch();

public:
	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

protected:
	virtual UCanvasPanel* GetMiniMapCanvas() const override;
	virtual void BuildMiniMapBase() override;
	virtual void PlaceMiniMapBalls() override;
};
