// Creates the two teams on the level's spawn points and hands the throwing spot and the pawn from player to player.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TeamManager.generated.h"

class ABall;
class ACommonGameMode;
class APetanqueCharacter;
class UCustomGameInstance;
class UTeam;

UENUM()
enum VersusMode
{
	One = 0,
	Two = 1,
	Three = 2,
};

/** The most members a team gets: the level's 24 spawn points, half for each side. */
constexpr int32 MaxTeamMembers = 12;

UCLASS()
class TOLVANE_API ATeamManager : public AActor
{
	GENERATED_BODY()

public:
	ATeamManager();

	UPROPERTY()
	APetanqueCharacter* petanqueCharacter;

	UPROPERTY()
	UCustomGameInstance* customGI;

	UPROPERTY()
	ABall* ball;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ACommonGameMode* gameMode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool startTurn;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UTeam*> teams;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<AActor*> spawnPoint;

	int32 nextSpawnIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 startIndexPlayer;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;

	UFUNCTION(BlueprintCallable)
	void CreateTeam(TSubclassOf<AActor> charaBP, int32 _nbPlayer);

	UFUNCTION(BlueprintCallable)
	void OneVOne();

	UFUNCTION(BlueprintCallable)
	void TwoVTwo();

	UFUNCTION(BlueprintCallable)
	void ThreeVThree();

	UFUNCTION(BlueprintCallable)
	void SwitchTeam();

	void NextTeamPlayer();

private:
	/** Location, then rotation, of the spawn point; nothing when either is missing. */
	void PlaceOnSpawnPoint(AActor* Character, int32 SpawnIndex) const;
	/** Player controller 0 lets go of its pawn, then takes Character. */
	void PossessWithPlayer(APetanqueCharacter* Character) const;
};
