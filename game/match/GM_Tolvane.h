// Petanque: the jack opens each round, the team without the point throws next, the nearest balls score.
#pragma once

#include "CoreMinimal.h"
#include "match/CommonGameMode.h"
#include "GM_Tolvane.generated.h"

class AActor;
class APetanqueCharacter;
class UTeam;
class UCanvasPanel;
class UCanvasPanelSlot;
class UImage;
class UStaticMeshComponent;
class UTextRenderComponent;
class UUserWidget;

UCLASS()
class TOLVANE_API AGM_Tolvane : public ACommonGameMode
{
	GENERATED_BODY()

public:
	AGM_Tolvane();

	UPROPERTY()
	AGM_Tolvane* gameMode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<AActor> textDistancePrefab;

	TWeakObjectPtr<AActor> textDistanceActor;

protected:
	UPROPERTY()
	TArray<AActor*> cochonets;

	UPROPERTY()
	TArray<AActor*> ballsOnTerrain;

	TWeakObjectPtr<UStaticMeshComponent> distanceLine;
	float closestDistance;
	FVector lineMidpoint;
	TWeakObjectPtr<UTextRenderComponent> distanceText;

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
	UCanvasPanelSlot* slotMiddleLine;

	UPROPERTY()
	UCanvasPanelSlot* slotCochonet;

	UPROPERTY()
	UCanvasPanelSlot* slotBall;

	UPROPERTY()
	UImage* imageMinimap;

	UPROPERTY()
	UImage* borderImageMinimap;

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

	void NextThrow();
	void ShowClosestBallLine();

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

protected:
	virtual UCanvasPanel* GetMiniMapCanvas() const override;
	virtual void BuildMiniMapBase() override;
	virtual void PlaceMiniMapBalls() override;

private:
	void UpdateClosestBall();
	void SortByDistanceTo(const FVector& JackLocation);
	void ScoreNearestBalls();
	void CallComeback(int64 Gap);
	/** The team of a new round, or by the point; with no ball near the jack the turn stays. */
	void ChooseNextTeam();
	bool FindWinner();
	void StartNewRound();
	void HandViewToVictory();
	void BeginShow();
	void SpawnDistanceLabel();
	void GrowBar(float Elapsed);
	void EndShow();
};
