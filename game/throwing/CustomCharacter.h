// The skin lobby: preview characters for every player, stepped through and saved into the skin records.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CustomCharacter.generated.h"

class ABall;
class APetanqueCharacter;
class ATeamManager;
class UCustomGameInstance;
class UTeam;

UCLASS()
class TOLVANE_API ACustomCharacter : public AActor
{
	GENERATED_BODY()

public:
	ACustomCharacter();

	UPROPERTY()
	APetanqueCharacter* petanqueCharacter;

	UPROPERTY()
	UCustomGameInstance* customGI;

	UPROPERTY()
	ATeamManager* teamManager;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UTeam*> teams;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<AActor*> spawnPoint;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<AActor*> ballSpawnPoint;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<APetanqueCharacter*> charaTab;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<ABall*> ballTab;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ABall* ball;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 index;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;

	UFUNCTION(BlueprintCallable)
	void PlacePlayer(TSubclassOf<AActor> charaBP, TSubclassOf<AActor> ballBP, int32 _nbPlayer);

	UFUNCTION(BlueprintCallable)
	void NextPlayer();

	UFUNCTION(BlueprintCallable)
	void PreviousPlayer();

	UFUNCTION(BlueprintCallable)
	void ConfirmSkinSet();

	UFUNCTION(BlueprintCallable)
	void ResetSkin();

	void SaveSkin();

private:
	/** Spawns the preview on place index with its ball, and gives it a skin record and its team. */
	void PlacePreview(TSubclassOf<AActor> charaBP, TSubclassOf<AActor> ballBP, UTeam* Team, int32 TeamIndex);
	/** Player controller 0 takes the preview at index, when there is one. */
	void PossessPreview() const;
};
