// The skin lobby level: a preview place and a ball place for every player, the lobby actor, the level script that
// places the previews, and the lobby menu's gear pickers and buttons.
#pragma once

#include "CoreMinimal.h"
#include "StandIn/Framework.h"
#include "Engine/World.h"

class UGameInstance;

namespace TolvaneContent
{
	struct FLobbyOptions
	{
		/** What the menus chose before the lobby opens; the lobby places this many players per team, minus one. */
		int32 VersusMode = 0;
		/** A game instance carried over from an earlier world (another lobby visit, say); a new one otherwise. */
		UGameInstance* GameInstance = nullptr;
		/** The level's script places the previews once play begins. */
		bool bPlacePreviews = true;
	};

	/** Places for three players per team, team 0's first. */
	constexpr int32 NumLobbyPlaces = 6;

	FTransform GetLobbyPlaceTransform(int32 Index);
	FTransform GetLobbyBallPlaceTransform(int32 Index);

	/** A step of RegisterDesignerContent: creates the lobby actor's designer class and the lobby's level script. */
	void BuildLobbyContent();

	UE::StandIn::FWorldSetup MakeLobbySetup(const FLobbyOptions& Options = FLobbyOptions());
	/** Starts the engine when it is not running, then creates the lobby's world and begins play. */
	UWorld* CreateLobbyWorld(const FLobbyOptions& Options = FLobbyOptions());

	/** The lobby menu's gear pickers. */
	enum class ELobbyGear : int32
	{
		Head,
		Top,
		Down,
		Shoes,
		Balls,
		Gender,
	};

	/** How many choices each picker offers; gender is a choice of two. */
	namespace LobbyGearChoices
	{
		constexpr int32 Head = 5;
		constexpr int32 Top = 6;
		constexpr int32 Down = 6;
		constexpr int32 Shoes = 4;
		constexpr int32 Balls = 8;
	}

	/** Steps one gear choice of the preview the player holds by Step, wrapping round the picker's choices. */
	void StepLobbyGear(UWorld* World, ELobbyGear Gear, int32 Step);

	enum class ELobbyButton : int32
	{
		NextPlayer,
		PreviousPlayer,
		ConfirmSkinSet,
		ResetSkin,
	};

	/** Calls the lobby actor's operation behind the button. */
	void PressLobbyButton(UWorld* World, ELobbyButton Button);
}
