// The players dress their previews in the lobby, then the match's teams wear that gear, each player by position.
#include "game/throwing/LobbyTestSupport.h"

#include "Levels.h"

#include "match/Team.h"
#include "match/TeamManager.h"

#include <memory>

using namespace LobbyTest;
using TolvaneContent::ELobbyButton;
using TolvaneContent::EMatchLevel;

TEST(LobbyThenMatch, TheMatchCharactersWearTheLobbyGearByPosition)
{
	struct FCase { EMatchLevel Level; int32 VersusMode; };
	const FCase Cases[] = {{EMatchLevel::Petanque, 2}, {EMatchLevel::Curling, 1}, {EMatchLevel::Skeeball, 0}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << TolvaneContent::GetLevelName(C.Level) << ", versus mode " << C.VersusMode);
		const int32 PerTeam = C.VersusMode + 1;
		auto Lobby = std::make_unique<FLobby>(C.VersusMode);
		for (int32 Position = 0; Position < 2 * PerTeam; ++Position)
		{
			Dress(Lobby->World.Get(), Position);
			Lobby->Press(Position + 1 < 2 * PerTeam ? ELobbyButton::NextPlayer : ELobbyButton::ConfirmSkinSet);
		}

		TolvaneContent::FLevelOptions Options;
		Options.VersusMode = C.VersusMode;
		Options.GameInstance = Lobby->GameInstance;
		FGameTestWorld Match(C.Level, Options);
		Lobby.reset();
		Match.TickFrames(3);

		const ATeamManager* Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(Match.Get(), ATeamManager::StaticClass()));
		ASSERT_NE(Manager, nullptr);
		ASSERT_EQ(Manager->teams.Num(), 2);
		for (int32 Team = 0; Team < 2; ++Team)
		{
			ASSERT_EQ(Manager->teams[Team]->nbPlayerByTeam.Num(), PerTeam);
			for (int32 Member = 0; Member < PerTeam; ++Member)
			{
				SCOPED_TRACE(testing::Message() << "team " << Team << ", member " << Member);
				ExpectWears(Manager->teams[Team]->nbPlayerByTeam[Member], GearFor(Team * PerTeam + Member));
			}
		}
	}
}
