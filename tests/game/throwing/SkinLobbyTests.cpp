// The skin lobby: previews on their places, stepping from preview to preview, saving the gear into the records.
#include "game/throwing/LobbyTestSupport.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/StaticMesh.h"
#include "Kismet/GameplayStatics.h"
#include "match/Team.h"
#include "match/TeamManager.h"

#include <limits>
#include <memory>

using namespace LobbyTest;
using TolvaneContent::ELobbyButton;
using TolvaneContent::ELobbyGear;

namespace
{
	bool StandsAt(const AActor* Actor, const FTransform& Place)
	{
		return Actor->GetActorLocation().Equals(Place.GetLocation(), 1e-6) && Actor->GetActorRotation().Equals(Place.Rotator(), 1e-6);
	}

	UClass* PreviewClass() { return TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueCharacter")); }

	/** A ball that falls unless something holds it: a simulating sphere. */
	UClass* FallingBallClass()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			Class = UE::Designer::CreateClass(TEXT("Test_FallingBall"), AActor::StaticClass());
			UE::Designer::AddComponent(Class, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")), NAME_None, [](UActorComponent* Component) {
				UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Component);
				Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere")));
				Mesh->SetSimulatePhysics(true);
			});
		}
		return Class;
	}
}

TEST(SkinLobby, PlacePlayerForTwoAgainstTwoPlacesFourPreviewsWithBallsRecordsAndTheFirstInHand)
{
	FLobby F(1);
	ASSERT_NE(F.Lobby, nullptr);
	ASSERT_EQ(F.Lobby->charaTab.Num(), 4);
	ASSERT_EQ(F.Lobby->teams.Num(), 2);
	ASSERT_EQ(F.GameInstance->skins.Num(), 4);
	for (int32 k = 0; k < 4; ++k)
	{
		SCOPED_TRACE(testing::Message() << "preview " << k);
		const APetanqueCharacter* Preview = F.Lobby->charaTab[k];
		EXPECT_EQ(Preview->spawnIndex, k);
		EXPECT_EQ(Preview->teamIndex, k / 2);
		EXPECT_TRUE(Preview->isChanging);
		EXPECT_TRUE(StandsAt(Preview, TolvaneContent::GetLobbyPlaceTransform(k)));
		EXPECT_EQ(F.Lobby->teams[k / 2]->nbPlayerByTeam[k % 2], Preview);
		ASSERT_NE(Preview->customBall, nullptr);
		EXPECT_TRUE(StandsAt(Preview->customBall, TolvaneContent::GetLobbyBallPlaceTransform(k)));
		ExpectRecord(F.GameInstance->skins[k], NoGear);
	}
	EXPECT_EQ(F.Lobby->index, 0);
	EXPECT_EQ(F.Held(), F.Lobby->charaTab[0]);
}

TEST(SkinLobby, ThePreviewBallRestsWhereItWasSpawned)
{
	FLobby F(0, nullptr, false);
	AActor* Control = F.World->SpawnActor<AActor>(FallingBallClass(), TolvaneContent::GetLobbyBallPlaceTransform(5));
	F.Lobby->PlacePlayer(PreviewClass(), FallingBallClass(), 0);
	AActor* Ball = F.Lobby->charaTab[0]->customBall;
	ASSERT_NE(Ball, nullptr);
	F.World.TickFrames(30);
	EXPECT_FALSE(Ball->FindComponentByClass<UStaticMeshComponent>()->IsSimulatingPhysics());
	EXPECT_TRUE(StandsAt(Ball, TolvaneContent::GetLobbyBallPlaceTransform(0)));
	EXPECT_LT(Control->GetActorLocation().Z, TolvaneContent::GetLobbyBallPlaceTransform(5).GetLocation().Z - 10.0) << "the same ball falls when nothing holds it";
}

TEST(SkinLobby, NextAndPreviousWrapAndSaveThePreviewLeftOnlyThen)
{
	struct FStep { ELobbyButton Button; int32 Selected; };
	const FStep Steps[] = {
		{ELobbyButton::PreviousPlayer, 3},
		{ELobbyButton::NextPlayer, 0},
		{ELobbyButton::NextPlayer, 1},
		{ELobbyButton::PreviousPlayer, 0},
	};
	FLobby F(1);
	for (const FStep& Step : Steps)
	{
		const int32 Left = F.Lobby->index;
		SCOPED_TRACE(testing::Message() << "from preview " << Left);
		const FSkinRecord Before = *F.GameInstance->skins[Left];
		TolvaneContent::StepLobbyGear(F.World.Get(), ELobbyGear::Balls, 1);
		TolvaneContent::StepLobbyGear(F.World.Get(), ELobbyGear::Gender, 1);
		EXPECT_EQ(F.GameInstance->skins[Left]->BallsGearIndex, Before.BallsGearIndex) << "gear reaches its record only when the player moves on";
		EXPECT_EQ(F.GameInstance->skins[Left]->gender, Before.gender);

		F.Press(Step.Button);
		const APetanqueCharacter* LeftPreview = F.Lobby->charaTab[Left];
		EXPECT_EQ(F.GameInstance->skins[Left]->BallsGearIndex, LeftPreview->BallsGearIndex);
		EXPECT_EQ(F.GameInstance->skins[Left]->BallsGearIndex, Before.BallsGearIndex + 1);
		EXPECT_EQ(F.GameInstance->skins[Left]->gender, !Before.gender);
		EXPECT_EQ(F.Lobby->index, Step.Selected);
		EXPECT_EQ(F.Held(), F.Lobby->charaTab[Step.Selected]);
	}
}

TEST(SkinLobby, ConfirmSavesTheSelectedPreviewAndRemovesThePreviewsButNotTheirBalls)
{
	FLobby F(0);
	F.Press(ELobbyButton::NextPlayer);
	Dress(F.World.Get(), 1);
	TArray<TWeakObjectPtr<AActor>> Previews;
	TArray<TWeakObjectPtr<AActor>> Balls;
	for (APetanqueCharacter* Preview : F.Lobby->charaTab)
	{
		Previews.Add(Preview);
		Balls.Add(Preview->customBall);
	}

	F.Press(ELobbyButton::ConfirmSkinSet);
	ExpectRecord(F.GameInstance->skins[1], GearFor(1));
	ExpectRecord(F.GameInstance->skins[0], NoGear);
	EXPECT_EQ(F.Lobby->charaTab.Num(), 0);
	EXPECT_EQ(F.Lobby->index, 1);
	EXPECT_EQ(F.Controller->GetPawn(), nullptr);
	F.World.TickFrames(2);
	for (int32 k = 0; k < 2; ++k)
	{
		EXPECT_FALSE(Previews[k].IsValid());
		ASSERT_TRUE(Balls[k].IsValid());
		EXPECT_TRUE(StandsAt(Balls[k].Get(), TolvaneContent::GetLobbyBallPlaceTransform(k)));
	}
	EXPECT_EQ(F.Lobby->teams.Num(), 2);
	EXPECT_EQ(F.GameInstance->skins.Num(), 2);

	// With nothing left to dress, the menu's buttons do nothing.
	F.Press(ELobbyButton::NextPlayer);
	F.Press(ELobbyButton::PreviousPlayer);
	F.Press(ELobbyButton::ConfirmSkinSet);
	EXPECT_EQ(F.Lobby->index, 1);
	ExpectRecord(F.GameInstance->skins[1], GearFor(1));
}

TEST(SkinLobby, ASecondVisitZeroesTheOldRecordsAndSavesFromPositionZeroAgain)
{
	auto First = std::make_unique<FLobby>(1);
	UCustomGameInstance* GameInstance = First->GameInstance;
	for (int32 k = 0; k < 4; ++k)
	{
		Dress(First->World.Get(), k);
		First->Press(k < 3 ? ELobbyButton::NextPlayer : ELobbyButton::ConfirmSkinSet);
	}
	ExpectRecord(GameInstance->skins[2], GearFor(2));

	FLobby Second(1, GameInstance);
	First.reset();
	ASSERT_EQ(GameInstance->skins.Num(), 8);
	for (const FSkinRecord* Record : GameInstance->skins) { ExpectRecord(Record, NoGear); }
	Dress(Second.World.Get(), 3);
	Second.Press(ELobbyButton::NextPlayer);
	ExpectRecord(GameInstance->skins[0], GearFor(3));
	ExpectRecord(GameInstance->skins[4], NoGear);
}

TEST(SkinLobby, PlacePlayerOutsideItsPreconditionsPlacesWhatItCan)
{
	struct FCase
	{
		const char* Name;
		int32 NbPlayer;
		int32 Places;
		int32 BallPlaces;
		UClass* (*Preview)();
		bool bBallClass;
		int32 Previews;
		int32 Records;
	};
	UClass* (*const Thrower)() = &PreviewClass;
	UClass* (*const NoClass)() = [] { return static_cast<UClass*>(nullptr); };
	UClass* (*const NotAThrower)() = &FallingBallClass;
	const FCase Cases[] = {
		{"four per team", 3, 6, 6, Thrower, true, 8, 8},
		{"a count past any level", std::numeric_limits<int32>::max(), 6, 6, Thrower, true, 2 * MaxTeamMembers, 2 * MaxTeamMembers},
		{"negative count", -1, 6, 6, Thrower, true, 0, 0},
		{"short place lists", 1, 3, 1, Thrower, true, 4, 4},
		{"no preview class", 1, 6, 6, NoClass, true, 0, 4},
		{"a preview class that is no thrower", 1, 6, 6, NotAThrower, true, 0, 4},
		{"no ball class", 1, 6, 6, Thrower, false, 4, 4},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FLobby F(0, nullptr, false);
		F.Lobby->spawnPoint.SetNum(C.Places);
		F.Lobby->ballSpawnPoint.SetNum(C.BallPlaces);
		TArray<AActor*> Before;
		UGameplayStatics::GetAllActorsOfClass(F.World.Get(), AActor::StaticClass(), Before);
		F.Lobby->PlacePlayer(C.Preview(), C.bBallClass ? FallingBallClass() : nullptr, C.NbPlayer);
		TArray<AActor*> After;
		UGameplayStatics::GetAllActorsOfClass(F.World.Get(), AActor::StaticClass(), After);
		EXPECT_EQ(After.Num() - Before.Num(), C.Previews * (C.bBallClass ? 2 : 1)) << "a preview and its ball, and nothing else";

		ASSERT_EQ(F.Lobby->charaTab.Num(), C.Previews);
		EXPECT_EQ(F.GameInstance->skins.Num(), C.Records);
		ASSERT_EQ(F.Lobby->teams.Num(), 2);
		EXPECT_EQ(F.Lobby->teams[0]->nbPlayerByTeam.Num() + F.Lobby->teams[1]->nbPlayerByTeam.Num(), C.Previews);
		EXPECT_EQ(F.Lobby->index, 0);
		EXPECT_EQ(F.Held(), C.Previews > 0 ? F.Lobby->charaTab[0] : nullptr);
		for (int32 k = 0; k < C.Previews; ++k)
		{
			const APetanqueCharacter* Preview = F.Lobby->charaTab[k];
			EXPECT_EQ(Preview->spawnIndex, k);
			// A preview without a place stands at the origin; it still goes with record k.
			EXPECT_TRUE(StandsAt(Preview, k < C.Places ? TolvaneContent::GetLobbyPlaceTransform(k) : FTransform::Identity)) << "preview " << k;
			EXPECT_EQ(Preview->customBall != nullptr, C.bBallClass);
			if (Preview->customBall)
			{
				EXPECT_TRUE(StandsAt(Preview->customBall, k < C.BallPlaces ? TolvaneContent::GetLobbyBallPlaceTransform(k) : FTransform::Identity));
			}
		}
		F.Press(ELobbyButton::PreviousPlayer);
		EXPECT_EQ(F.Lobby->index, C.Previews > 0 ? C.Previews - 1 : 0);
		F.Press(ELobbyButton::NextPlayer);
		EXPECT_EQ(F.Lobby->index, 0);
		F.Press(ELobbyButton::ConfirmSkinSet);
		EXPECT_EQ(F.Lobby->charaTab.Num(), 0);
	}
}

TEST(SkinLobby, ASelectionWithoutARecordSavesNothingAndStillMovesOn)
{
	FLobby F(0);
	Dress(F.World.Get(), 2);
	// Designer content moved the selection past the records.
	F.Lobby->index = 7;
	F.Press(ELobbyButton::NextPlayer);
	EXPECT_EQ(F.Lobby->index, 0);
	EXPECT_EQ(F.Held(), F.Lobby->charaTab[0]);
	for (const FSkinRecord* Record : F.GameInstance->skins) { ExpectRecord(Record, NoGear); }
}

TEST(SkinLobby, ASelectionAtEitherEndOfTheRangeStillMovesOn)
{
	FLobby F(0);
	F.Lobby->index = std::numeric_limits<int32>::max();
	F.Press(ELobbyButton::NextPlayer);
	EXPECT_EQ(F.Lobby->index, 0);
	F.Lobby->index = std::numeric_limits<int32>::min();
	F.Press(ELobbyButton::PreviousPlayer);
	EXPECT_EQ(F.Lobby->index, F.Lobby->charaTab.Num() - 1);
	EXPECT_EQ(F.Held(), F.Lobby->charaTab.Last());

	// Placing from the last index there is: every preview takes it, none a place past it.
	F.Lobby->index = std::numeric_limits<int32>::max();
	const int32 Before = F.Lobby->charaTab.Num();
	F.Lobby->PlacePlayer(PreviewClass(), nullptr, 0);
	ASSERT_EQ(F.Lobby->charaTab.Num(), Before + 2);
	EXPECT_EQ(F.Lobby->charaTab.Last()->spawnIndex, std::numeric_limits<int32>::max());
	EXPECT_EQ(F.Lobby->index, 0);
}

TEST(SkinLobby, APreviewsChokbarIsClearedWithoutAMatchToEvaluate)
{
	// The previews are throwers with the thrower's designer logic, under a game mode that plays no match.
	FLobby F(0);
	APetanqueCharacter* Preview = F.Lobby->charaTab[0];
	ASSERT_TRUE(UE::Designer::Call(Preview, TEXT("SetChokbar"), true));
	F.World.TickFrames(2);
	bool bChokbar = true;
	ASSERT_TRUE(UE::Designer::GetValue(Preview, TEXT("chokbar"), bChokbar));
	EXPECT_FALSE(bChokbar);
	EXPECT_EQ(F.Held(), Preview);
}

TEST(SkinLobby, WithoutTheProjectsGameInstanceThePreviewsStandButNoRecordIsKept)
{
	UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLobbySetup();
	Setup.GameInstanceClass = UGameInstance::StaticClass();
	Setup.LevelContent = [](UWorld* World) {
		World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(TEXT("BP_CustomCharacter")), FTransform::Identity);
	};
	FGameTestWorld World(Setup);
	ACustomCharacter* Lobby = Cast<ACustomCharacter>(UGameplayStatics::GetActorOfClass(World.Get(), ACustomCharacter::StaticClass()));
	ASSERT_NE(Lobby, nullptr);
	EXPECT_EQ(Lobby->customGI, nullptr);
	Lobby->PlacePlayer(PreviewClass(), nullptr, 0);
	ASSERT_EQ(Lobby->charaTab.Num(), 2);
	Lobby->NextPlayer();
	Lobby->ResetSkin();
	Lobby->ConfirmSkinSet();
	EXPECT_EQ(Lobby->charaTab.Num(), 0);
}
