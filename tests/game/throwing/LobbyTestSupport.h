// The skin lobby level for a test, and the gear the lobby menu gives each preview in the tests that dress them.
#pragma once

#include "game/GameTestWorld.h"

#include "LobbyContent.h"

#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "throwing/CustomCharacter.h"
#include "throwing/PetanqueCharacter.h"

#include <gtest/gtest.h>

namespace LobbyTest
{
	struct FLobby
	{
		explicit FLobby(int32 VersusMode, UGameInstance* CarriedOver = nullptr, bool bPlacePreviews = true)
			: World(TolvaneContent::MakeLobbySetup(Options(VersusMode, CarriedOver, bPlacePreviews)))
		{
			Lobby = Cast<ACustomCharacter>(UGameplayStatics::GetActorOfClass(World.Get(), ACustomCharacter::StaticClass()));
			GameInstance = World->GetGameInstance<UCustomGameInstance>();
			Controller = UGameplayStatics::GetPlayerController(World.Get(), 0);
		}

		static TolvaneContent::FLobbyOptions Options(int32 VersusMode, UGameInstance* CarriedOver, bool bPlacePreviews)
		{
			TolvaneContent::FLobbyOptions Result;
			Result.VersusMode = VersusMode;
			Result.GameInstance = CarriedOver;
			Result.bPlacePreviews = bPlacePreviews;
			return Result;
		}

		void Press(TolvaneContent::ELobbyButton Button) { TolvaneContent::PressLobbyButton(World.Get(), Button); }
		APetanqueCharacter* Held() const { return Cast<APetanqueCharacter>(Controller->GetPawn()); }

		FGameTestWorld World;
		ACustomCharacter* Lobby = nullptr;
		UCustomGameInstance* GameInstance = nullptr;
		APlayerController* Controller = nullptr;
	};

	/** A gear choice per preview position, different for every position and every field. */
	struct FGear
	{
		int32 Head, Top, Down, Shoes, Balls;
		bool bGender;
	};

	inline FGear GearFor(int32 Position)
	{
		using namespace TolvaneContent;
		return {(Position + 1) % LobbyGearChoices::Head, (Position + 2) % LobbyGearChoices::Top, (Position + 3) % LobbyGearChoices::Down,
			(Position + 1) % LobbyGearChoices::Shoes, (Position + 4) % LobbyGearChoices::Balls, (Position % 2) == 1};
	}

	/** What the player does in the menu on a preview that wears the default gear. */
	inline void Dress(UWorld* World, int32 Position)
	{
		using TolvaneContent::ELobbyGear;
		const FGear Gear = GearFor(Position);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Head, Gear.Head);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Top, Gear.Top);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Down, Gear.Down);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Shoes, Gear.Shoes);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Balls, Gear.Balls);
		TolvaneContent::StepLobbyGear(World, ELobbyGear::Gender, Gear.bGender ? 1 : 0);
	}

	inline void ExpectRecord(const FSkinRecord* Record, const FGear& Gear)
	{
		ASSERT_NE(Record, nullptr);
		EXPECT_EQ(Record->HeadGearIndex, Gear.Head);
		EXPECT_EQ(Record->TopGearIndex, Gear.Top);
		EXPECT_EQ(Record->DownGearIndex, Gear.Down);
		EXPECT_EQ(Record->ShoesGearIndex, Gear.Shoes);
		EXPECT_EQ(Record->BallsGearIndex, Gear.Balls);
		EXPECT_EQ(Record->gender, Gear.bGender);
	}

	inline void ExpectWears(const APetanqueCharacter* Character, const FGear& Gear)
	{
		ASSERT_NE(Character, nullptr);
		EXPECT_EQ(Character->HeadGearIndex, Gear.Head);
		EXPECT_EQ(Character->TopGearIndex, Gear.Top);
		EXPECT_EQ(Character->DownGearIndex, Gear.Down);
		EXPECT_EQ(Character->ShoesGearIndex, Gear.Shoes);
		EXPECT_EQ(Character->BallsGearIndex, Gear.Balls);
		EXPECT_EQ(Character->gender, Gear.bGender);
	}

	inline const FGear NoGear{0, 0, 0, 0, 0, false};
}
