// Teams: creation on the spawn points, dressing from the skin records, and the hand-over of the throwing spot and
// the pawn when the turn changes.
#include "game/GameTestWorld.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"
#include "LobbyContent.h"
#include "Recorder.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueCharacter.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using TolvaneContent::EMatchLevel;
using GameTest::ThrowingSpotOf;

namespace
{
	// A match level loaded without its teams, so that each test calls CreateTeam itself and sees
	// its effects from the start. The constructor clears the recorder last, which keeps events
	// raised while loading out of the counts.
	struct FTeamsFixture
	{
		explicit FTeamsFixture(EMatchLevel Level, int32 VersusMode = 0, TolvaneContent::FLevelOptions Options = {})
			: World(Level, WithVersus(Options, VersusMode))
		{
			Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(World.Get(), ATeamManager::StaticClass()));
			GameInstance = World->GetGameInstance<UCustomGameInstance>();
			GameMode = Cast<ACommonGameMode>(World->GetAuthGameMode());
			Controller = UGameplayStatics::GetPlayerController(World.Get(), 0);
			TolvaneContent::FRecorder::Get().Clear();
		}

		// The VersusMode argument replaces whatever Options already holds. Static, because it runs
		// in the initializer of World and is also used by a test that builds its world without the
		// fixture.
		static TolvaneContent::FLevelOptions WithVersus(TolvaneContent::FLevelOptions Options, int32 VersusMode)
		{
			Options.VersusMode = VersusMode;
			Options.bCreateTeams = false;
			return Options;
		}

		/** One skin record per player, each field telling its position apart. */
		void AddSkinRecords(int32 Count)
		{
			// Record i gets i added to a different hundred in each field, so a mixed-up field or
			// player shows in the number: record 3 holds 103, 203, 303, 403, 503 and a true
			// gender.
			for (int32 i = 0; i < Count; ++i)
			{
				FSkinRecord* Record = new FSkinRecord();
				Record->HeadGearIndex = 100 + i;
				Record->TopGearIndex = 200 + i;
				Record->DownGearIndex = 300 + i;
				Record->ShoesGearIndex = 400 + i;
				Record->BallsGearIndex = 500 + i;
				Record->gender = (i % 2) == 1;
				GameInstance->skins.Add(Record);
			}
		}

		// NbPlayer is the number of members beyond the first: 0 makes teams of one, 2 makes teams
		// of three and -1 makes empty ones.
		void CreateTeams(int32 NbPlayer)
		{
			Manager->CreateTeam(TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueCharacter")), NbPlayer);
		}

		APetanqueCharacter* Member(int32 Team, int32 Index) const { return Manager->teams[Team]->nbPlayerByTeam[Index]; }
		FVector SpotLocation(int32 Index) const { return Manager->spawnPoint[Index]->GetActorLocation(); }
		// Compares position and rotation with the spawn point, not the character's spawnIndex.
		// That is why tests check the index separately.
		bool StandsOn(const APetanqueCharacter* Character, int32 Index) const
		{
			return Character->GetActorLocation().Equals(SpotLocation(Index), 1e-6)
				&& Character->GetActorRotation().Equals(Manager->spawnPoint[Index]->GetActorRotation(), 1e-6);
		}
		/** What designer content does before the first throw: team 0's first member on the throwing spot, possessed. */
		void PossessFirstThrower() const
		{
			// Only the pawn changes here. The member is not moved, because CreateTeam has already
			// put it on the throwing spot.
			Controller->UnPossess();
			Controller->Possess(Member(0, 0));
		}

		// Declared before the pointers below, which refer to objects living in this world and are
		// of no use once it is gone.
		FGameTestWorld World;
		ATeamManager* Manager = nullptr;
		UCustomGameInstance* GameInstance = nullptr;
		ACommonGameMode* GameMode = nullptr;
		APlayerController* Controller = nullptr;
	};
}

TEST(TeamManager, CreateTeamPlacesAndDressesBothTeamsFromTheDisciplineBase)
{
	// NbPlayer serves both as the versus mode and as the argument of CreateTeam, so the two agree
	// in every row.
	struct FCase { EMatchLevel Level; int32 NbPlayer; };
	const FCase Cases[] = {
		{EMatchLevel::Petanque, 0}, {EMatchLevel::Petanque, 2},
		{EMatchLevel::Curling, 1}, {EMatchLevel::Curling, 2},
		{EMatchLevel::Skeeball, 0}, {EMatchLevel::Skeeball, 2},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "level " << static_cast<int32>(C.Level) << ", _nbPlayer " << C.NbPlayer);
		// The first spawn point of the discipline is also its throwing spot; the members of both
		// teams take consecutive points from there.
		const int32 Base = ThrowingSpotOf(C.Level);
		FTeamsFixture F(C.Level, C.NbPlayer);
		const int32 N = C.NbPlayer + 1;
		F.AddSkinRecords(2 * N);
		// Set to the opposite of the expected result, to show that CreateTeam itself gives the
		// first turn to team 0.
		F.GameMode->teamTurn = true;
		EXPECT_EQ(F.Manager->nextSpawnIndex, Base);
		F.CreateTeams(C.NbPlayer);

		ASSERT_EQ(F.Manager->teams.Num(), 2);
		EXPECT_EQ(F.Manager->startIndexPlayer, Base);
		// One spawn point is used per character: with three a side the next free index lies six
		// past the base.
		EXPECT_EQ(F.Manager->nextSpawnIndex, Base + 2 * N);
		EXPECT_FALSE(F.GameMode->teamTurn);
		for (int32 Team = 0; Team < 2; ++Team)
		{
			ASSERT_EQ(F.Manager->teams[Team]->nbPlayerByTeam.Num(), N);
			EXPECT_EQ(F.Manager->teams[Team]->playingPlayer, 0);
			for (int32 j = 0; j < N; ++j)
			{
				const APetanqueCharacter* Character = F.Member(Team, j);
				// Position counts through team 0 first and then team 1, and both the spawn point
				// and the skin record follow it. With three a side, member 2 of team 1 has
				// position 1 * 3 + 2 = 5, so it stands on Base + 5 and wears head gear 105.
				const int32 Position = Team * N + j;
				EXPECT_EQ(Character->spawnIndex, Base + Position);
				EXPECT_EQ(Character->teamIndex, Team);
				EXPECT_TRUE(F.StandsOn(Character, Base + Position));
				EXPECT_EQ(Character->HeadGearIndex, 100 + Position);
				EXPECT_EQ(Character->TopGearIndex, 200 + Position);
				EXPECT_EQ(Character->DownGearIndex, 300 + Position);
				EXPECT_EQ(Character->ShoesGearIndex, 400 + Position);
				EXPECT_EQ(Character->BallsGearIndex, 500 + Position);
				EXPECT_EQ(Character->gender, (Position % 2) == 1);
			}
		}
		// Creation possesses nobody.
		EXPECT_EQ(F.Controller->GetPawn(), nullptr);
	}
}

TEST(TeamManager, CreateTeamWithoutRecordsOrSpawnPointsUsesDefaults)
{
	FTeamsFixture F(EMatchLevel::Curling, 2);
	F.AddSkinRecords(2);
	// Only the first three curling spawn points exist, from the throwing spot on.
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Curling);
	// Six characters are to be created with three points and two records. Positions 0 to 2 find a
	// point, and only positions 0 and 1 find a record.
	F.Manager->spawnPoint.SetNum(Spot + 3);
	F.CreateTeams(2);

	const APetanqueCharacter* Dressed = F.Member(0, 1);
	EXPECT_EQ(Dressed->HeadGearIndex, 101);
	// Position 5 has no record, so its gear stays at 0 and its gender false.
	const APetanqueCharacter* Undressed = F.Member(1, 2);
	EXPECT_EQ(Undressed->HeadGearIndex, 0);
	EXPECT_EQ(Undressed->BallsGearIndex, 0);
	EXPECT_FALSE(Undressed->gender);
	EXPECT_TRUE(F.StandsOn(F.Member(0, 2), Spot + 2));
	EXPECT_TRUE(F.Member(1, 0)->GetActorLocation().IsZero()) << "a character without a spawn point stands at the identity transform";
	// The index keeps counting past the end of the array, so a spawnIndex does not promise that
	// such a spawn point exists.
	EXPECT_EQ(F.Member(1, 2)->spawnIndex, Spot + 5);
}

TEST(TeamManager, NegativePlayerCountAppendsTwoEmptyTeamsThatHandOversSurvive)
{
	FTeamsFixture F(EMatchLevel::Petanque, 1);
	// With no member to create, the reset of the turn below still has to happen.
	F.GameMode->teamTurn = true;
	F.CreateTeams(-1);
	ASSERT_EQ(F.Manager->teams.Num(), 2);
	EXPECT_EQ(F.Manager->teams[0]->nbPlayerByTeam.Num(), 0);
	EXPECT_EQ(F.Manager->teams[1]->nbPlayerByTeam.Num(), 0);
	EXPECT_FALSE(F.GameMode->teamTurn);
	F.Manager->SwitchTeam();
	F.Manager->NextTeamPlayer();
	EXPECT_EQ(F.Controller->GetPawn(), nullptr);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SwapBallHUD")), 0);
}

TEST(TeamManager, CreateTeamMakesMembersOnlyOfAThrowerClassAndNoMoreThanTheSpawnPointsGiveASide)
{
	// Members is the expected size of each team, not the total. A class that is not a thrower must
	// still leave two teams, both empty.
	struct FCase
	{
		const char* Name;
		const TCHAR* Class;
		int32 NbPlayer;
		int32 Members;
	};
	const FCase Cases[] = {
		{"four a side", TEXT("BP_PetanqueCharacter"), 3, 4},
		{"the most a side", TEXT("BP_PetanqueCharacter"), MaxTeamMembers - 1, MaxTeamMembers},
		{"a count past any level", TEXT("BP_PetanqueCharacter"), std::numeric_limits<int32>::max(), MaxTeamMembers},
		{"a ball class", TEXT("BP_Ball"), 1, 0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FTeamsFixture F(EMatchLevel::Petanque);
		UClass* Class = TolvaneContent::FindDesignerClass(C.Class);
		// The level may already hold actors of this class, so the check at the end compares the
		// number before and after. It also catches characters that were spawned but never joined a
		// team.
		TArray<AActor*> Before;
		UGameplayStatics::GetAllActorsOfClass(F.World.Get(), Class, Before);
		// The largest int32 plus one would overflow, so the limit has to take hold before the
		// count is turned into a number of members.
		F.Manager->CreateTeam(Class, C.NbPlayer);
		ASSERT_EQ(F.Manager->teams.Num(), 2);
		EXPECT_EQ(F.Manager->teams[0]->nbPlayerByTeam.Num(), C.Members);
		EXPECT_EQ(F.Manager->teams[1]->nbPlayerByTeam.Num(), C.Members);
		TArray<AActor*> After;
		UGameplayStatics::GetAllActorsOfClass(F.World.Get(), Class, After);
		EXPECT_EQ(After.Num() - Before.Num(), 2 * C.Members) << "nothing else stands in the level";
	}
}

TEST(TeamManager, OneAgainstOneAlternatesThroughSwitchTeamAlone)
{
	FTeamsFixture F(EMatchLevel::Petanque, 0);
	F.CreateTeams(0);
	F.PossessFirstThrower();
	APetanqueCharacter* First = F.Member(0, 0);
	APetanqueCharacter* Second = F.Member(1, 0);
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Petanque);

	// teamTurn names the incoming team and has to be set before SwitchTeam, which reads it to tell
	// who comes and who goes.
	F.GameMode->teamTurn = true;
	F.Manager->SwitchTeam();
	// In one against one this call must change nothing. The pawn stays with Second and no ball
	// swap is shown, so callers may make both calls in every mode.
	F.Manager->NextTeamPlayer();
	EXPECT_EQ(F.Controller->GetPawn(), Second);
	EXPECT_TRUE(F.StandsOn(Second, Spot));
	EXPECT_TRUE(F.StandsOn(First, Spot + 1));
	// The indices are exchanged along with the places; the next switch depends on them to know
	// where the outgoing character goes.
	EXPECT_EQ(Second->spawnIndex, Spot);
	EXPECT_EQ(First->spawnIndex, Spot + 1);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SwapBallHUD")), 0);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SetSkeeballMapOpacity")), 0);

	// The way back uses SwitchTeam alone and must restore the places from before the first switch.
	F.GameMode->teamTurn = false;
	F.Manager->SwitchTeam();
	EXPECT_EQ(F.Controller->GetPawn(), First);
	EXPECT_TRUE(F.StandsOn(First, Spot));
	EXPECT_TRUE(F.StandsOn(Second, Spot + 1));
}

TEST(TeamManager, NextTeamPlayerRotatesInsideTheTeamAndWraps)
{
	FTeamsFixture F(EMatchLevel::Petanque, 1);
	F.CreateTeams(1);
	F.PossessFirstThrower();
	UTeam* Team = F.Manager->teams[0];
	APetanqueCharacter* A = F.Member(0, 0);
	APetanqueCharacter* B = F.Member(0, 1);
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Petanque);

	// The rotation stays within the team whose turn it is. The new thrower takes the throwing spot
	// and the old one takes the place that became free.
	F.Manager->NextTeamPlayer();
	EXPECT_EQ(Team->playingPlayer, 1);
	EXPECT_EQ(F.Controller->GetPawn(), B);
	EXPECT_TRUE(F.StandsOn(B, Spot));
	EXPECT_TRUE(F.StandsOn(A, Spot + 1));

	F.Manager->NextTeamPlayer();
	EXPECT_EQ(Team->playingPlayer, 0) << "playingPlayer wraps";
	EXPECT_EQ(F.Controller->GetPawn(), A);
	EXPECT_TRUE(F.StandsOn(A, Spot)) << "member 0 takes member 1's spawn point";
	EXPECT_EQ(A->spawnIndex, Spot);
	EXPECT_EQ(B->spawnIndex, Spot + 1);
	// One swap event for each of the two hand-overs, including the one that wrapped round.
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SwapBallHUD")), 2);
	// The other team did not move.
	EXPECT_TRUE(F.StandsOn(F.Member(1, 0), Spot + 2));
}

TEST(TeamManager, ATeamOfOneOutsideOneAgainstOneStaysAndIsPossessedAgain)
{
	// The versus mode says two a side while the team is created with one member, so the rule that
	// skips one against one does not apply and the rotation leads back to the same player.
	FTeamsFixture F(EMatchLevel::Curling, 1);
	F.CreateTeams(0);
	APetanqueCharacter* Only = F.Member(0, 0);
	F.Manager->NextTeamPlayer();
	EXPECT_TRUE(F.StandsOn(Only, ThrowingSpotOf(EMatchLevel::Curling)));
	EXPECT_EQ(Only->spawnIndex, ThrowingSpotOf(EMatchLevel::Curling));
	EXPECT_EQ(F.Manager->teams[0]->playingPlayer, 0);
	// Nobody was possessed before the call, so the pawn can only come from NextTeamPlayer. The
	// hand-over runs in full even though the thrower does not change.
	EXPECT_EQ(F.Controller->GetPawn(), Only);
	EXPECT_EQ(TolvaneContent::FRecorder::Get().Count(TEXT("SwapBallHUD")), 1);
}

TEST(TeamManager, SkeeballSwitchRaisesOpacityAfterPlacingTheIncomingAndBeforeMovingTheOutgoing)
{
	UClass* WatchingGI = UE::Designer::CreateClass(TEXT("Test_OpacityWatchGI"), TolvaneContent::GameInstanceClass());
	// A snapshot taken inside the event. Once SwitchTeam has returned, the order of its steps can
	// no longer be read from the positions.
	struct FSeen { float Opacity; FVector Incoming; FVector Outgoing; };
	std::vector<FSeen> Seen;
	APetanqueCharacter* Incoming = nullptr;
	APetanqueCharacter* Outgoing = nullptr;
	// The handler captures the two character pointers by reference and reads through them when the
	// event is raised. They are null until the teams exist, so nothing may raise this event before
	// both are set.
	ASSERT_TRUE(UE::Designer::ImplementEvent<float>(WatchingGI, TEXT("SetSkeeballMapOpacity"), [&](UObject*, float Opacity) {
		Seen.push_back({Opacity, Incoming->GetActorLocation(), Outgoing->GetActorLocation()});
	}));
	UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLevelSetup(EMatchLevel::Skeeball, FTeamsFixture::WithVersus({}, 0));
	// The derived class takes the place of the level's own game instance, so that the event
	// reaches the handler above.
	Setup.GameInstanceClass = WatchingGI;
	UE::StandIn::StartEngine();
	FGameTestWorld World(Setup);
	ATeamManager* Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(World.Get(), ATeamManager::StaticClass()));
	ACommonGameMode* GameMode = Cast<ACommonGameMode>(World->GetAuthGameMode());
	ASSERT_NE(Manager, nullptr);
	Manager->CreateTeam(TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueCharacter")), 0);
	Outgoing = Manager->teams[0]->nbPlayerByTeam[0];
	Incoming = Manager->teams[1]->nbPlayerByTeam[0];
	// Kept from before the switch, as the proof that the outgoing character had not moved when the
	// opacity was raised.
	const FVector OutgoingBefore = Outgoing->GetActorLocation();

	GameMode->teamTurn = true;
	Manager->SwitchTeam();
	// Exactly one event per switch; this also makes the reads of Seen[0] below valid.
	ASSERT_EQ(Seen.size(), 1u);
	EXPECT_FLOAT_EQ(Seen[0].Opacity, 1.0f);
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Skeeball);
	EXPECT_TRUE(Seen[0].Incoming.Equals(Manager->spawnPoint[Spot]->GetActorLocation(), 1e-6)) << "incoming already on the throwing spot";
	EXPECT_TRUE(Seen[0].Outgoing.Equals(OutgoingBefore, 1e-6)) << "outgoing not moved yet";
	EXPECT_TRUE(Outgoing->GetActorLocation().Equals(Manager->spawnPoint[Spot + 1]->GetActorLocation(), 1e-6));
}

TEST(TeamManager, SwitchTeamWhenTheIncomingAlreadyStandsOnTheThrowingSpot)
{
	FTeamsFixture F(EMatchLevel::Petanque, 0);
	F.CreateTeams(0);
	APetanqueCharacter* Incoming = F.Member(0, 0);
	APetanqueCharacter* Outgoing = F.Member(1, 0);
	// The turn is already with team 0, whose member stands on the throwing spot, so the switch has
	// no free place to offer the outgoing one.
	F.GameMode->teamTurn = false;
	F.Manager->SwitchTeam();
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Petanque);
	EXPECT_TRUE(F.StandsOn(Incoming, Spot));
	// Both end on the same point and with the same index. An exchange of places needs the incoming
	// character to start somewhere else, so a switch should follow a real change of turn.
	EXPECT_TRUE(F.StandsOn(Outgoing, Spot)) << "the outgoing goes where the incoming stood before the call";
	EXPECT_EQ(Incoming->spawnIndex, Spot);
	EXPECT_EQ(Outgoing->spawnIndex, Spot);
	EXPECT_EQ(F.Controller->GetPawn(), Incoming);
}

TEST(TeamManager, DisciplineOutsideTheKnownOnesUsesBaseZeroAndNoThrowingSpot)
{
	TolvaneContent::FLevelOptions Options;
	// The choice is written while the level is being set up, so the manager already works with the
	// unknown discipline when its first spawn index is read below.
	Options.ExtraContent = [](UWorld* World) { UE::Designer::SetValue(World->GetGameInstance(), TEXT("gameModeChoice"), GameTest::UnknownDiscipline); };
	FTeamsFixture F(EMatchLevel::Petanque, 0, Options);
	ASSERT_EQ(F.GameInstance->gameModeChoice, GameTest::UnknownDiscipline);
	EXPECT_EQ(F.Manager->nextSpawnIndex, 0);
	F.AddSkinRecords(2);
	F.CreateTeams(0);
	EXPECT_EQ(F.Manager->startIndexPlayer, 0);
	// The skin records do not depend on the discipline: position 1 still takes record 1.
	EXPECT_EQ(F.Member(1, 0)->HeadGearIndex, 101);

	APetanqueCharacter* Incoming = F.Member(1, 0);
	APetanqueCharacter* Outgoing = F.Member(0, 0);
	F.GameMode->teamTurn = true;
	F.Manager->SwitchTeam();
	EXPECT_TRUE(F.StandsOn(Incoming, 1)) << "nobody is moved onto a throwing spot";
	// The outgoing character still takes the incoming one's place, index 1. As the incoming one
	// has not left it, both stand there.
	EXPECT_TRUE(F.StandsOn(Outgoing, 1));
	EXPECT_EQ(Incoming->spawnIndex, 1);
	EXPECT_EQ(F.Controller->GetPawn(), Incoming);
}

TEST(TeamManager, HandOversSurviveMissingMembersAndSpawnPoints)
{
	FTeamsFixture F(EMatchLevel::Petanque, 1);
	F.CreateTeams(1);
	F.PossessFirstThrower();
	UTeam* Team = F.Manager->teams[0];

	// A playingPlayer out of range hands on to a valid member instead of sticking.
	Team->playingPlayer = 7;
	// A team of two has valid indices 0 and 1 only. The result is checked for being valid, not for
	// being a particular member.
	F.Manager->NextTeamPlayer();
	EXPECT_TRUE(Team->nbPlayerByTeam.IsValidIndex(Team->playingPlayer));
	EXPECT_EQ(F.Controller->GetPawn(), Team->nbPlayerByTeam[Team->playingPlayer]);

	// At the very end of the int32 range the next member is still a valid one.
	Team->playingPlayer = std::numeric_limits<int32>::max();
	// Adding one to this value would overflow int32, so the next index has to be worked out
	// without that step.
	F.Manager->NextTeamPlayer();
	EXPECT_TRUE(Team->nbPlayerByTeam.IsValidIndex(Team->playingPlayer));

	// A spawn index naming no spawn point leaves that character where it is.
	APetanqueCharacter* Lost = F.Member(1, 0);
	// Taken before the index is spoiled. With two a side the first member of team 1 has position
	// 2, which the last check of this block confirms.
	const FVector LostAt = Lost->GetActorLocation();
	Lost->spawnIndex = 99;
	F.GameMode->teamTurn = true;
	F.Manager->SwitchTeam();
	const int32 Spot = ThrowingSpotOf(EMatchLevel::Petanque);
	// The broken index does not keep the character from the throwing spot, since that place
	// follows from the discipline and not from its own spawnIndex.
	EXPECT_TRUE(F.StandsOn(Lost, Spot));
	EXPECT_EQ(F.Controller->GetPawn(), Lost);
	EXPECT_TRUE(LostAt.Equals(F.SpotLocation(Spot + 2), 1e-6));

	// With a single team the missing other side is skipped.
	F.Manager->teams.SetNum(1);
	// Team 0 is the incoming side and the only one left. It has to receive the pawn although there
	// is no outgoing character to move.
	F.GameMode->teamTurn = false;
	F.Manager->SwitchTeam();
	APetanqueCharacter* Thrower = Team->nbPlayerByTeam[Team->playingPlayer];
	EXPECT_EQ(F.Controller->GetPawn(), Thrower);
	// The turn on the missing team: nobody is handed the pawn, nobody moves, the team keeps its thrower.
	const FVector ThrowerAt = Thrower->GetActorLocation();
	// Remembered together with the position, because both calls below must leave the rotation as
	// it is when the turn points at a team that does not exist.
	const int32 Playing = Team->playingPlayer;
	F.GameMode->teamTurn = true;
	F.Manager->SwitchTeam();
	F.Manager->NextTeamPlayer();
	EXPECT_EQ(F.Controller->GetPawn(), Thrower);
	EXPECT_TRUE(Thrower->GetActorLocation().Equals(ThrowerAt, 1e-6));
	EXPECT_EQ(Team->playingPlayer, Playing);
}

TEST(TeamManager, VersusSettersAndNewLaunch)
{
	FTeamsFixture F(EMatchLevel::Petanque, 0);
	F.Manager->ThreeVThree();
	EXPECT_EQ(F.GameInstance->versusMode, 2);
	F.Manager->TwoVTwo();
	EXPECT_EQ(F.GameInstance->versusMode, 1);
	F.Manager->OneVOne();
	EXPECT_EQ(F.GameInstance->versusMode, 0);

	F.CreateTeams(1);
	UTeam* Team = F.Manager->teams[1];
	// Permission is withdrawn from every member first, so the values read after NewLaunch show
	// what that call did.
	for (APetanqueCharacter* Member : Team->nbPlayerByTeam) { UE::Designer::SetValue(Member, TEXT("canShoot"), false); }
	// Called by name through the reflection helper, and asserted because a function that is not
	// found would otherwise show only as missing permissions.
	ASSERT_TRUE(UE::Designer::Call(Team, TEXT("NewLaunch")));
	for (APetanqueCharacter* Member : Team->nbPlayerByTeam)
	{
		// Starts at false on each pass, so a read that fails cannot leave an earlier true behind.
		bool bCanShoot = false;
		EXPECT_TRUE(UE::Designer::GetValue(Member, TEXT("canShoot"), bCanShoot));
		EXPECT_TRUE(bCanShoot);
	}
}

TEST(TeamManager, EveryMatchLevelCreatesTheTeamsAndPossessesTheFirstThrower)
{
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
	{
		for (int32 Versus = 0; Versus < 3; ++Versus)
		{
			SCOPED_TRACE(testing::Message() << "level " << static_cast<int32>(Level) << ", versus " << Versus);
			TolvaneContent::FLevelOptions Options;
			// Team creation stays at its default here, unlike in FTeamsFixture, so the level
			// itself has to create and possess.
			Options.VersusMode = Versus;
			FGameTestWorld World(Level, Options);
			ATeamManager* Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(World.Get(), ATeamManager::StaticClass()));
			ASSERT_NE(Manager, nullptr);
			ASSERT_EQ(Manager->teams.Num(), 2);
			EXPECT_EQ(Manager->teams[0]->nbPlayerByTeam.Num(), Versus + 1);
			EXPECT_EQ(Manager->teams[1]->nbPlayerByTeam.Num(), Versus + 1);
			APetanqueCharacter* First = Manager->teams[0]->nbPlayerByTeam[0];
			const FVector Spot = Manager->spawnPoint[ThrowingSpotOf(Level)]->GetActorLocation();
			EXPECT_EQ(UGameplayStatics::GetPlayerController(World.Get(), 0)->GetPawn(), First);
			EXPECT_TRUE(First->GetActorLocation().Equals(Spot, 1e-6));
			// The first frames keep the thrower in hand and on its spot, and everyone else waiting off it.
			World.TickFrames(3);
			EXPECT_EQ(UGameplayStatics::GetPlayerController(World.Get(), 0)->GetPawn(), First);
			EXPECT_TRUE(First->GetActorLocation().Equals(Spot, 1e-6));
			for (const UTeam* Team : Manager->teams)
			{
				// Exactly one character is not waiting: with versus mode 2 that leaves five of the
				// six waiting.
				for (const APetanqueCharacter* Member : Team->nbPlayerByTeam) { EXPECT_EQ(Member->isWaiting, Member != First); }
			}
		}
	}
}

TEST(TeamManager, TheTeamsOfAMatchOrOfTheLobbyGoWithTheirLevel)
{
	// A soak of nine matches in one process ended with two teams more per match than it began with.
	auto LiveTeams = [] {
		// Objects nobody refers to remain in memory until a collection runs, so without this call
		// the count would include teams that are already given up.
		CollectGarbage();
		int32 Count = 0;
		ForEachObjectOfClass(UTeam::StaticClass(), [&Count](UObject*) { ++Count; });
		return Count;
	};
	// A baseline rather than zero, since teams from elsewhere in the process may still be alive.
	const int32 Before = LiveTeams();
	{
		// The inner scope destroys the world before the count that follows it. Counted inside the
		// scope, its two teams must survive the collection, which shows that the manager keeps
		// them alive.
		FGameTestWorld Match(EMatchLevel::Petanque);
		ATeamManager* Manager = Cast<ATeamManager>(UGameplayStatics::GetActorOfClass(Match.Get(), ATeamManager::StaticClass()));
		ASSERT_NE(Manager, nullptr);
		EXPECT_EQ(Manager->teams.Num(), 2);
		EXPECT_EQ(LiveTeams(), Before + 2);
	}
	EXPECT_EQ(LiveTeams(), Before) << "the match level's teams";
	{
		TolvaneContent::FLobbyOptions Options;
		// Two members a side still make two teams, so the expected difference is the same as for
		// the match.
		Options.VersusMode = 1;
		FGameTestWorld Lobby(TolvaneContent::MakeLobbySetup(Options));
		EXPECT_EQ(LiveTeams(), Before + 2);
	}
	EXPECT_EQ(LiveTeams(), Before) << "the lobby's teams";
}
