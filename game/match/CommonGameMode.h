// The match state shared by the three disciplines and the match interface their rule sets implement.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "CommonGameMode.generated.h"

class ABall;
class APetanqueCharacter;
class ATeamManager;
class UCustomGameInstance;
class UTeam;
class UUserWidget;

UENUM()
enum State
{
	LaunchCochonet = 0,
	IsPlaying = 1,
	Calcul = 2,
	ShowingMap = 3,
	EndRound = 4,
	EndGame = 5,
};

UCLASS()
class TOLVANE_API ACommonGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ACommonGameMode();

	UCustomGameInstance* customGI;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ATeamManager* teamManager;

	UPROPERTY()
	ABall* closestBall;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ABall* lastBallThrown;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool teamTurn;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<UUserWidget> miniMap;

	FVector miniMapSize;
	bool roundScored;
	bool victoryDone;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 pointToVictory;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 state;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool teamVictory;

	bool lastRoundWinner;
	bool comebackArmed;
	bool firstThrowOfRound;
	int32 roundNumber;
	float showTimer;
	float showDuration;
	float endRoundTimer;
	float endRoundDelay;

	virtual void BeginPlay() override;
	virtual void Tick(float dt) override;

	virtual void FindTeamManager();
	virtual void CheckVictoryCondition(float dt);
	virtual void AddPoint();
	virtual void VictoryFunction();
	virtual void SetLastBallThrown(ABall* _ball);
	virtual ABall* GetLastBallThrown();
	virtual void EvaluateThrow();
	virtual void CountPoints();
	virtual void ShowRoundResult(float dt);
	UFUNCTION(BlueprintCallable)
	virtual void CreateMiniMap();
	virtual void RefreshMiniMap();
	virtual void ClearMiniMap();
	virtual APetanqueCharacter* GetCurrentPlayer();

	/** The team at index teamTurn of the team manager, and its member whose turn it is; null when there is none. */
	UTeam* GetPlayingTeam() const;
	APetanqueCharacter* GetPlayingCharacter() const;

protected:
	// The bodies the three rule sets share for their overrides of the interface above.
	void FindTeamManagerShared();
	void SetLastBallThrownShared(ABall* _ball);
};
