// One team of a match: its characters in order, whose turn it is, and its scores.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Team.generated.h"

class APetanqueCharacter;

UCLASS()
class TOLVANE_API UTeam : public UObject
{
	GENERATED_BODY()

public:
	UTeam();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<APetanqueCharacter*> nbPlayerByTeam;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 playingPlayer;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 scoreGame;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 scoreRound;

	UFUNCTION(BlueprintCallable)
	void NewLaunch();

	/** The member at playingPlayer; null for a null team or an index outside the team. */
	static APetanqueCharacter* GetPlayingMember(const UTeam* Team);
};
