// The scripted player at the skin lobby: it dresses every preview, steps back and forth, confirms, and what the runner
// reports of the records is what the game instance holds.
#include "LobbyPlayer.h"
#include "LobbyVisit.h"

#include "match/CustomGameInstance.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "throwing/PetanqueCharacter.h"

#include <gtest/gtest.h>

using namespace TolvaneRunner;

TEST(LobbyPlayer, ThePlanStepsBackAtLeastOnceAndEndsWithTheOneConfirm)
{
	for (int32 Previews : {2, 4, 6})
	{
		for (int32 Seed : {1, 2, 3, 4})
		{
			SCOPED_TRACE(testing::Message() << Previews << " previews, seed " << Seed);
			FRandomStream Random(Seed);
			const TArray<FLobbyAction> Plan = MakeLobbyPlan(Previews, Random);
			ASSERT_FALSE(Plan.IsEmpty());
			EXPECT_TRUE(Plan.Last().IsConfirm());
			int32 Confirms = 0;
			int32 Previous = 0;
			for (const FLobbyAction& Action : Plan)
			{
				Confirms += Action.IsConfirm() ? 1 : 0;
				Previous += Action.Kind == FLobbyAction::EKind::Press && Action.Button == TolvaneContent::ELobbyButton::PreviousPlayer ? 1 : 0;
				EXPECT_GT(Action.PauseSeconds, 0.0) << "a person takes a moment before every click";
			}
			EXPECT_EQ(Confirms, 1);
			EXPECT_GE(Previous, 1);
		}
	}
}

TEST(LobbyVisit, TheRecordsReportedAreTheGameInstancesRecordsAndThePreviewsAreGone)
{
	struct FCase { int32 PlayersPerTeam; int32 Seed; };
	const FCase Cases[] = {{1, 1}, {2, 7}, {3, 3}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.PlayersPerTeam << " per team, seed " << Case.Seed);
		FLobbyVisit Visit(Case.PlayersPerTeam, Case.Seed, 60);
		Visit.Play();

		const UCustomGameInstance* GameInstance = Cast<UCustomGameInstance>(Visit.GetGameInstance());
		ASSERT_NE(GameInstance, nullptr);
		const FLobbySeen& Seen = Visit.GetSeen();
		EXPECT_EQ(Seen.Versus, Case.PlayersPerTeam);
		ASSERT_EQ(Seen.Records.Num(), 2 * Case.PlayersPerTeam);
		ASSERT_EQ(GameInstance->skins.Num(), Seen.Records.Num());
		int32 Dressed = 0;
		for (int32 k = 0; k < Seen.Records.Num(); ++k)
		{
			SCOPED_TRACE(testing::Message() << "record " << k);
			const FSkinRecordSeen& Reported = Seen.Records[k];
			const FSkinRecord& Held = *GameInstance->skins[k];
			EXPECT_EQ(Reported.Player.Team, k / Case.PlayersPerTeam);
			EXPECT_EQ(Reported.Player.Player, k % Case.PlayersPerTeam);
			EXPECT_EQ(Reported.HeadGearIndex, Held.HeadGearIndex);
			EXPECT_EQ(Reported.TopGearIndex, Held.TopGearIndex);
			EXPECT_EQ(Reported.DownGearIndex, Held.DownGearIndex);
			EXPECT_EQ(Reported.ShoesGearIndex, Held.ShoesGearIndex);
			EXPECT_EQ(Reported.BallsGearIndex, Held.BallsGearIndex);
			EXPECT_EQ(Reported.bGender, Held.gender);
			const bool bDefault = Held.HeadGearIndex == 0 && Held.TopGearIndex == 0 && Held.DownGearIndex == 0 && Held.ShoesGearIndex == 0 &&
				Held.BallsGearIndex == 0 && !Held.gender;
			Dressed += bDefault ? 0 : 1;
		}
		EXPECT_EQ(Dressed, Seen.Records.Num()) << "every preview was dressed";

		TArray<AActor*> Previews;
		UGameplayStatics::GetAllActorsOfClass(Visit.GetWorld(), APetanqueCharacter::StaticClass(), Previews);
		EXPECT_TRUE(Previews.IsEmpty());
		EXPECT_EQ(UGameplayStatics::GetPlayerController(Visit.GetWorld(), 0)->GetPawn(), nullptr);
		EXPECT_GT(Visit.GetClock().Frame, 0u);
	}
}
