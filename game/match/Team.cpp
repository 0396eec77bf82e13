#include "match/Team.h"

#include "throwing/PetanqueCharacter.h"

UTeam::UTeam()
{
	playingPlayer = 0;
	scoreGame = 0;
	scoreRound = 0;
}

void UTeam::NewLaunch()
{
	for (APetanqueCharacter* Member : nbPlayerByTeam)
	{
		if (Member)
		{
			Member->canShoot = true;
		}
	}
}

APetanqueCharacter* UTeam::GetPlayingMember(const UTeam* Team)
{
	return (Team && Team->nbPlayerByTeam.IsValidIndex(Team->playingPlayer)) ? Team->nbPlayerByTeam[Team->playingPlayer] : nullptr;
}
