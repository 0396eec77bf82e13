// The game instance: what Init sets, and the skin records it keeps across levels.
#include "game/GameTestWorld.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "match/CustomGameInstance.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
	// A project game-instance class whose designer set every value Init might touch.
	UClass* GameInstanceWithDesignerValues()
	{
		static UClass* Class = nullptr;
		if (!Class)
		{
			Class = UE::Designer::CreateClass(TEXT("Test_GameInstanceValues"), TolvaneContent::GameInstanceClass());
			for (const TCHAR* Volume : {TEXT("masterVolume"), TEXT("musicVolume"), TEXT("voicesVolume"), TEXT("ambientVolume"), TEXT("sfxVolume")})
			{
				EXPECT_TRUE(UE::Designer::SetDefault(Class, Volume, 0.25f));
			}
			EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("gameModeChoice"), Tolvane::Discipline::Skeeball));
			EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("versusMode"), 2));
		}
		return Class;
	}

	void ExpectInitValues(const UCustomGameInstance* GameInstance)
	{
		EXPECT_FLOAT_EQ(GameInstance->masterVolume, 1.0f);
		EXPECT_FLOAT_EQ(GameInstance->musicVolume, 1.0f);
		EXPECT_FLOAT_EQ(GameInstance->voicesVolume, 1.0f);
		EXPECT_FLOAT_EQ(GameInstance->ambientVolume, 1.0f);
		EXPECT_FLOAT_EQ(GameInstance->sfxVolume, 1.0f);
		EXPECT_EQ(GameInstance->gameModeChoice, Tolvane::Discipline::Petanque);
	}
}

TEST(GameInstance, InitSetsTheVolumesAndPetanqueAndKeepsTheVersusMode)
{
	UE::StandIn::FWorldSetup Setup;
	Setup.GameInstanceClass = GameInstanceWithDesignerValues();
	FGameTestWorld World(Setup);
	UCustomGameInstance* GameInstance = World->GetGameInstance<UCustomGameInstance>();
	ASSERT_NE(GameInstance, nullptr);
	ExpectInitValues(GameInstance);
	EXPECT_EQ(GameInstance->versusMode, 2);
	EXPECT_EQ(GameInstance->skins.Num(), 0);

	// The reflected entry runs the override, as the engine's own call does.
	GameInstance->masterVolume = GameInstance->sfxVolume = 0.0f;
	GameInstance->gameModeChoice = Tolvane::Discipline::Curling;
	GameInstance->versusMode = 1;
	GameInstance->ProcessEvent(GameInstance->FindFunctionChecked(FName(TEXT("Init"))), nullptr);
	ExpectInitValues(GameInstance);
	EXPECT_EQ(GameInstance->versusMode, 1);
}

TEST(GameInstance, SkinRecordsOutliveTheLevelsTheyAreUsedIn)
{
	auto Lobby = std::make_unique<FGameTestWorld>(TolvaneContent::EMatchLevel::Petanque);
	UCustomGameInstance* GameInstance = (*Lobby)->GetGameInstance<UCustomGameInstance>();
	ASSERT_NE(GameInstance, nullptr);
	for (int32 Player = 0; Player < 6; ++Player)
	{
		FSkinRecord* Record = new FSkinRecord();
		EXPECT_EQ(Record->HeadGearIndex + Record->TopGearIndex + Record->DownGearIndex + Record->ShoesGearIndex + Record->BallsGearIndex, 0);
		EXPECT_FALSE(Record->gender);
		Record->HeadGearIndex = Player;
		GameInstance->skins.Add(Record);
	}

	// The match level takes the game instance over; the lobby's world then goes.
	TolvaneContent::FLevelOptions Options;
	Options.GameInstance = GameInstance;
	auto Match = std::make_unique<FGameTestWorld>(TolvaneContent::EMatchLevel::Curling, Options);
	Lobby.reset();
	ASSERT_EQ((*Match)->GetGameInstance(), GameInstance);
	ASSERT_TRUE(IsValid(GameInstance));
	Match->TickFrames(2);
	ASSERT_EQ(GameInstance->skins.Num(), 6);
	for (int32 Player = 0; Player < 6; ++Player) { EXPECT_EQ(GameInstance->skins[Player]->HeadGearIndex, Player); }
	// The records go with the game instance; the sanitizer build's leak checker sees any that stay behind.
	Match.reset();
	CollectGarbage();
}
