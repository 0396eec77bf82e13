// Skee-ball: the lane's targets report each ball's points; the turn passes after every report.
#pragma once

#include "CoreMinimal.h"
#include "match/CommonGameMode.h"
#include "GM_Skeeball.generated.h"

class AActor;
class APetanqueCharacter;
class UCanvasPanel;
class UCanvasPanelSlot;
class UImage;
class UStaticMeshComponent;
class UTeam;
class UUserWidget;

UCLASS()
class TOLVANE_API AGM_Skeeball : public ACommonGameMode
{
	GENERATED_BODY()

public:
	AGM_Skeeball();

	UPROPERTY()
	AGM_Skeeball* gameMode;

protected:
	UPROPERTY()
	TArray<AActor*> targetCenter;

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
	UCanvasPanelSlot* slotTargetCenter;

	UPROPERTY()
	UCanvasPanelSlot* slotBall;

	UPROPERTY()
	UImage* imageMinimap;

	UPROPERTY()
	UImage* borderImageMinimap;

public:
	virtual void BeginPlay() override;
	// Handles its own two states instead of calling the shared handler: the terrain cache while
	// playing, then the victory check before the podium once the match has ended.
	virtual void Tick(float dt) override;

	virtual void FindTeamManager() override;
	// Compares the totals again on each EndGame tick, so its answer replaces the winner AddPoint
	// named. If a team is absent, teamVictory keeps its value.
	UFUNCTION(BlueprintCallable)
	virtual void CheckVictoryCondition(float dt) override;
	UFUNCTION(BlueprintCallable)
	virtual void AddPoint() override;
	UFUNCTION(BlueprintCallable)
	virtual void VictoryFunction() override;
	virtual void SetLastBallThrown(ABall* _ball) override;
	virtual ABall* GetLastBallThrown() override;
	virtual APetanqueCharacter* GetCurrentPlayer() override;

	// Credits the team whose turn it still is, so the points must go in before the turn is handed
	// over. The check for remaining balls comes last and may end the match.
	UFUNCTION(BlueprintCallable)
	virtual void AddScore(int32 _score);

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

private:
	void RefreshTerrainCache();
	/** Every ball is thrown: the match ends, or equal totals give each player one more ball. */
	void CloseThrows();
};
