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
class UCanvasPanel;
class UTerrainCameraSystemComponent;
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
	/** What every discipline's start shares after its own: the game instance and the team manager. */
	void StartMatch();
	/** The petanque and curling dispatch: the handler of the current state, once a frame. */
	void RunStateHandler(float dt);

	// The bodies the three rule sets share for their overrides of the interface above; the common game mode itself
	// keeps no team manager and no ball.
	void FindTeamManagerShared();
	void SetLastBallThrownShared(ABall* _ball);

	/** The team at index bTeam of the team manager; null when there is none. */
	UTeam* GetTeam(bool bTeam) const;
	UTerrainCameraSystemComponent* GetCameraDirector() const;
	void BlendToPlayerView() const;

	bool AnyBallLeft() const;
	bool PlayingTeamHasBalls() const;
	void LetEveryoneShoot();
	/** A new round or end: every player holds Balls and no team has scored in it yet. */
	void StartRoundWith(int32 Balls);
	void GiveEveryoneBalls(int32 Balls);
	void HandToOtherTeam();
	void HandToNextPlayer();
	/** A player who has thrown everything hands on to a teammate, and a team that has, to the other team. */
	void PassOverEmptyHands();
	/** The debug win: the team to play gets the winning score. */
	void GiveWinningScoreToPlayingTeam();

	/** One pair for each player of the losing team, its winner and loser on their podium markers. */
	int32 NumPodiumPairs() const;
	void PlacePodiumPair(int32 Index) const;
	/** In a level with a terrain: the minimap goes and the controller lets go of its pawn. */
	void ReleasePawn();
	/** Every pair on the podium, each followed by the pawn let go, then the podium seen from the victory camera. */
	void StagePodium();

	/** The canvas the discipline's minimap is drawn into; null without a minimap, or before it is made. */
	virtual UCanvasPanel* GetMiniMapCanvas() const;
	/** The map's ground and markings; a discipline without a minimap draws nothing. */
	virtual void BuildMiniMapBase();
	virtual void PlaceMiniMapBalls();
	/** Makes the minimap of Extent and puts it on screen with its base drawn, and its balls with bPlaceBalls. */
	void ShowMiniMap(const FVector& Extent, bool bPlaceBalls, UUserWidget*& OutWidget, UCanvasPanel*& OutCanvas);

private:
	void PlaceOnPodium(APetanqueCharacter* Player, int32 Marker, bool bWinner) const;
	/** The podium seen from the victory camera. */
	void ShowPodium() const;
};
