// The players dress their previews in the lobby, then the match's teams wear that gear, each player by position:
// with the lobby's menu driven by hand, and through the runner, whose log must say what the match's players wear.
#include "game/throwing/LobbyTestSupport.h"
#include "programs/runner/RunnerTestSupport.h"

#include "Levels.h"
#include "MatchRunner.h"

#include "Engine/BlueprintGeneratedClass.h"

#include "match/Team.h"
#include "match/TeamManager.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace LobbyTest;
using TolvaneContent::ELobbyButton;
using TolvaneContent::EMatchLevel;

// Gear crosses from the lobby to the match through the game instance alone: the match world is
// built with the lobby's instance, and each character is then compared with the gear its position
// was dressed in.
TEST(LobbyThenMatch, TheMatchCharactersWearTheLobbyGearByPosition)
{
	struct FCase { EMatchLevel Level; int32 VersusMode; };
	// VersusMode is one less than the players per team, so the three cases cover 3, 2 and 1 a
	// side.
	const FCase Cases[] = {{EMatchLevel::Petanque, 2}, {EMatchLevel::Curling, 1}, {EMatchLevel::Skeeball, 0}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << TolvaneContent::GetLevelName(C.Level) << ", versus mode " << C.VersusMode);
		const int32 PerTeam = C.VersusMode + 1;
		auto Lobby = std::make_unique<FLobby>(C.VersusMode);
		// Positions number both teams in one row. With VersusMode 1 there are four: 0 to 2 press
		// NextPlayer, and 3, the last, presses ConfirmSkinSet instead.
		for (int32 Position = 0; Position < 2 * PerTeam; ++Position)
		{
			Dress(Lobby->World.Get(), Position);
			Lobby->Press(Position + 1 < 2 * PerTeam ? ELobbyButton::NextPlayer : ELobbyButton::ConfirmSkinSet);
		}

		TolvaneContent::FLevelOptions Options;
		Options.VersusMode = C.VersusMode;
		Options.GameInstance = Lobby->GameInstance;
		FGameTestWorld Match(C.Level, Options);
		// The lobby is released only once the match world has been constructed with its game
		// instance, so the frames and checks below run after the lobby object has gone.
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
				// Team 0 takes the first PerTeam positions and team 1 the rest: at three a side,
				// member 0 of team 1 wears what position 3 chose.
				ExpectWears(Manager->teams[Team]->nbPlayerByTeam[Member], GearFor(Team * PerTeam + Member));
			}
		}
	}
}

namespace
{
	// One player's gear, copied by value during the match so that it can still be compared after
	// RunMatch has returned.
	struct FWorn
	{
		int32 Team;
		int32 Member;
		FGear Gear;
	};

	// Shared by the witness's tick, which fills it, and the tests, which read it afterwards. Being
	// empty also means "nothing noted yet", so it must be cleared before each run.
	std::vector<FWorn>& WornInMatch()
	{
		static std::vector<FWorn> Worn;
		return Worn;
	}

	/** Designer content of the test's own: at its first tick, once the teams exist, it notes what every player wears. */
	UClass* GearWitnessClass()
	{
		static UClass* Class = nullptr;
		// The class is created on the first call and reused by every later run in the process.
		if (Class)
		{
			return Class;
		}
		Class = UE::Designer::CreateClass(TEXT("Test_GearWitness"), AActor::StaticClass());
		UE::Designer::AddInitializer(Class, [](UObject* Object) { Cast<AActor>(Object)->PrimaryActorTick.bCanEverTick = true; });
		UE::Designer::ImplementEvent<float>(Class, TEXT("ReceiveTick"), [](UObject* Self, float) {
			const ATeamManager* Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(Self, ATeamManager::StaticClass()));
			// The first tick that finds players fills the list, and later ticks leave it alone. A
			// tick without a manager, or with no members yet, notes nothing and the next one tries
			// again.
			if (!WornInMatch().empty() || !Manager)
			{
				return;
			}
			for (int32 Team = 0; Team < Manager->teams.Num(); ++Team)
			{
				const TArray<APetanqueCharacter*>& Members = Manager->teams[Team]->nbPlayerByTeam;
				for (int32 Member = 0; Member < Members.Num(); ++Member)
				{
					const APetanqueCharacter* C = Members[Member];
					// The values are matched to the fields of FGear by position, so their order
					// here must follow the order of its declaration.
					WornInMatch().push_back({Team, Member, {C->HeadGearIndex, C->TopGearIndex, C->DownGearIndex, C->ShoesGearIndex, C->BallsGearIndex, C->gender}});
				}
			}
		});
		return Class;
	}

	// Returns the log and leaves the worn gear in WornInMatch. The next call clears that list, so
	// a caller must copy it first.
	std::string PlayThroughTheRunner(EMatchLevel Level, int32 PlayersPerTeam, int32 Seed, bool bLobby)
	{
		std::ostringstream Log;
		TolvaneRunner::FRunOptions Options;
		Options.Discipline = Level;
		Options.PlayersPerTeam = PlayersPerTeam;
		Options.Seed = Seed;
		Options.bLobby = bLobby;
		Options.Log = &Log;
		// The witness is spawned with and without the lobby, so both runs have the same extra
		// content.
		Options.Level.ExtraContent = [](UWorld* World) { World->SpawnActor<AActor>(GearWitnessClass(), FTransform::Identity); };
		WornInMatch().clear();
		const TolvaneRunner::FRunResult Result = TolvaneRunner::RunMatch(Options);
		EXPECT_EQ(Result.Outcome, TolvaneRunner::ERunOutcome::Finished);
		return Log.str();
	}

	// The log gives times to the millisecond.
	constexpr double LoggedTimeTolerance = 0.0005;

	/** Every end follows its own start, and a finish comes once the sound's length has played, within a frame. */
	void ExpectSoundsPairUp(const std::vector<nlohmann::json>& Log, int32 Fps)
	{
		// Start lines of the sounds now playing, by id. An id may be used again after its end, and
		// sounds still playing when the log stops are accepted.
		std::map<int64, nlohmann::json> Playing;
		for (const nlohmann::json& Sound : RunnerTest::LinesOf(Log, "sound"))
		{
			const int64 Id = Sound.at("id").get<int64>();
			if (Sound.at("what") == "start")
			{
				EXPECT_TRUE(Playing.emplace(Id, Sound).second) << Sound.dump();
				continue;
			}
			const auto Start = Playing.find(Id);
			ASSERT_NE(Start, Playing.end()) << "an end without its start: " << Sound.dump();
			EXPECT_EQ(Sound.at("sound"), Start->second.at("sound"));
			// Other kinds of end only need a matching start; the length is checked for a finish
			// alone. At 50 fps a sound of 2 s may finish from 1.9995 up to, but not including,
			// 2.02.
			if (Sound.at("what") == "finish")
			{
				EXPECT_FALSE(Start->second.at("looping").get<bool>()) << Sound.dump();
				EXPECT_GE(Sound.at("played").get<double>() + LoggedTimeTolerance, Start->second.at("length").get<double>()) << Sound.dump();
				EXPECT_LT(Sound.at("played").get<double>(), Start->second.at("length").get<double>() + 1.0 / Fps) << Sound.dump();
			}
			Playing.erase(Start);
		}
	}
}

TEST(LobbyThenMatch, ThroughTheRunnerTheMatchPlayersWearTheLoggedRecordsAndTheMatchPlaysAsWithoutTheLobby)
{
	struct FCase { EMatchLevel Level; int32 PlayersPerTeam; int32 Seed; };
	const FCase Cases[] = {{EMatchLevel::Petanque, 3, 1}, {EMatchLevel::Curling, 1, 3}, {EMatchLevel::Skeeball, 2, 1}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << TolvaneContent::GetLevelName(C.Level) << ", " << C.PlayersPerTeam << " per team, seed " << C.Seed);
		const std::string Text = PlayThroughTheRunner(C.Level, C.PlayersPerTeam, C.Seed, true);
		// A copy, because the second run below clears the shared list.
		const std::vector<FWorn> Worn = WornInMatch();
		const std::vector<nlohmann::json> Log = RunnerTest::ReadLog(Text);
		ASSERT_GE(Log.size(), 2u);
		ASSERT_EQ(Log[0].at("ev"), "lobby");
		EXPECT_EQ(Log[1].at("ev"), "start");
		EXPECT_EQ(RunnerTest::LinesOf(Log, "lobby").size(), 1u);
		const nlohmann::json& Records = Log[0].at("records");
		ASSERT_EQ(Records.size(), static_cast<size_t>(2 * C.PlayersPerTeam));
		ASSERT_EQ(Worn.size(), Records.size());
		for (const FWorn& Player : Worn)
		{
			SCOPED_TRACE(testing::Message() << "team " << Player.Team << ", member " << Player.Member);
			// Records lie team after team: at three a side, member 2 of team 1 is record 5. The
			// record's own team and player are checked too, which proves that layout.
			const nlohmann::json& Record = Records.at(static_cast<size_t>(Player.Team * C.PlayersPerTeam + Player.Member));
			EXPECT_EQ(Record.at("team"), Player.Team);
			EXPECT_EQ(Record.at("player"), Player.Member);
			EXPECT_EQ(Record.at("HeadGearIndex"), Player.Gear.Head);
			EXPECT_EQ(Record.at("TopGearIndex"), Player.Gear.Top);
			EXPECT_EQ(Record.at("DownGearIndex"), Player.Gear.Down);
			EXPECT_EQ(Record.at("ShoesGearIndex"), Player.Gear.Shoes);
			EXPECT_EQ(Record.at("BallsGearIndex"), Player.Gear.Balls);
			EXPECT_EQ(Record.at("gender"), Player.Gear.bGender);
		}
		ExpectSoundsPairUp(Log, TolvaneRunner::DefaultFps);
		EXPECT_FALSE(RunnerTest::LinesOf(Log, "sound").empty());

		const std::string Alone = PlayThroughTheRunner(C.Level, C.PlayersPerTeam, C.Seed, false);
		// Everything up to the first newline, the lobby line, is cut off; the rest must equal the
		// other log exactly, sounds included.
		EXPECT_EQ(Text.substr(Text.find('\n') + 1), Alone) << "the match after the lobby is the match without it, line for line";
	}
}
