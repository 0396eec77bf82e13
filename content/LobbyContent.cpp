#include "LobbyContent.h"

#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneContent
{
	namespace
	{
		const TCHAR* const LobbyActorName = TEXT("BP_CustomCharacter");
		const TCHAR* const LobbyScriptName = TEXT("BP_LobbyLevelScript");

		// The previews stand in one row facing the lobby camera, team 0 on the left, a gap between the teams.
		constexpr int32 PlacesPerTeam = NumLobbyPlaces / 2;
		constexpr double PlaceSpacing = 150.0;
		constexpr double TeamGap = 150.0;
		const FVector FirstPlace(0.0, -450.0, 90.0);
		const FRotator FacingCamera(0.0, 180.0, 0.0);
		// Each preview's ball lies on a stand in front of it.
		const FVector BallStandOffset(-100.0, 0.0, -40.0);

		// The lobby menu's buttons and the level script act on the lobby actor; a level without one has nothing to act
		// on, and the call through a null object stops the program with the operation it named.
		AActor* FindLobbyActor(UWorld* World)
		{
			return World ? UGameplayStatics::GetActorOfClass(World, RequireDesignerClass(LobbyActorName)) : nullptr;
		}

		// Runs once every actor of the lobby has begun play, so the lobby actor has zeroed the records of an earlier visit.
		void PlacePreviews(AActor* LevelScript)
		{
			UWorld* World = LevelScript->GetWorld();
			const int32 VersusMode = ReadValue<int32>(World->GetGameInstance(), TEXT("versusMode"));
			BindCall(FindLobbyActor(World), TEXT("PlacePlayer"), RequireDesignerClass(TEXT("BP_PetanqueCharacter")), RequireDesignerClass(TEXT("BP_Ball")),
				VersusMode);
		}

		AActor* SpawnDesignerActor(UWorld* World, const TCHAR* DesignerName, const FTransform& Transform)
		{
			return World->SpawnActor<AActor>(RequireDesignerClass(DesignerName), Transform);
		}

		TArray<AActor*> SpawnPlaces(UWorld* World, FTransform (*TransformOf)(int32))
		{
			TArray<AActor*> Places;
			for (int32 Index = 0; Index < NumLobbyPlaces; ++Index)
			{
				Places.Add(SpawnDesignerActor(World, TEXT("BP_SpawnPoint"), TransformOf(Index)));
			}
			return Places;
		}

		void BuildLobby(UWorld* World, const FLobbyOptions& Options)
		{
			BindValue(World->GetGameInstance(), TEXT("versusMode"), Options.VersusMode);
			AActor* Lobby = SpawnDesignerActor(World, LobbyActorName, FTransform::Identity);
			BindValue(Lobby, TEXT("spawnPoint"), SpawnPlaces(World, &GetLobbyPlaceTransform));
			BindValue(Lobby, TEXT("ballSpawnPoint"), SpawnPlaces(World, &GetLobbyBallPlaceTransform));
			// Spawned last, so its BeginPlay comes after the lobby actor's.
			if (Options.bPlacePreviews)
			{
				SpawnDesignerActor(World, LobbyScriptName, FTransform::Identity);
			}
		}

		struct FGearPicker
		{
			const TCHAR* Property;
			int32 Choices;
		};

		FGearPicker PickerOf(ELobbyGear Gear)
		{
			switch (Gear)
			{
			case ELobbyGear::Head: return {TEXT("HeadGearIndex"), LobbyGearChoices::Head};
			case ELobbyGear::Top: return {TEXT("TopGearIndex"), LobbyGearChoices::Top};
			case ELobbyGear::Down: return {TEXT("DownGearIndex"), LobbyGearChoices::Down};
			case ELobbyGear::Shoes: return {TEXT("ShoesGearIndex"), LobbyGearChoices::Shoes};
			case ELobbyGear::Balls: return {TEXT("BallsGearIndex"), LobbyGearChoices::Balls};
			default: checkNoEntry();
			}
		}

		void ToggleGender(APawn* Preview, int32 Step)
		{
			const bool bGender = ReadValue<bool>(Preview, TEXT("gender"));
			const bool bToggled = (Step % 2) != 0;
			BindValue(Preview, TEXT("gender"), bToggled ? !bGender : bGender);
		}

		void StepIndex(APawn* Preview, const FGearPicker& Picker, int32 Step)
		{
			const int32 Value = ReadValue<int32>(Preview, Picker.Property);
			const int32 Stepped = ((Value + Step % Picker.Choices) % Picker.Choices + Picker.Choices) % Picker.Choices;
			BindValue(Preview, Picker.Property, Stepped);
		}

		const TCHAR* OperationOf(ELobbyButton Button)
		{
			switch (Button)
			{
			case ELobbyButton::NextPlayer: return TEXT("NextPlayer");
			case ELobbyButton::PreviousPlayer: return TEXT("PreviousPlayer");
			case ELobbyButton::ConfirmSkinSet: return TEXT("ConfirmSkinSet");
			case ELobbyButton::ResetSkin: return TEXT("ResetSkin");
			default: checkNoEntry();
			}
		}
	}

	FTransform GetLobbyPlaceTransform(int32 Index)
	{
		const double TeamOffset = Index >= PlacesPerTeam ? TeamGap : 0.0;
		return FTransform(FacingCamera, FirstPlace + FVector(0.0, PlaceSpacing * Index + TeamOffset, 0.0));
	}

	FTransform GetLobbyBallPlaceTransform(int32 Index)
	{
		return FTransform(FacingCamera, GetLobbyPlaceTransform(Index).GetLocation() + BallStandOffset);
	}

	void BuildLobbyContent()
	{
		MakeDesignerClass(LobbyActorName, NativeClass(TEXT("CustomCharacter")));
		UClass* Script = MakeDesignerClass(LobbyScriptName, AActor::StaticClass());
		// As the engine's level script actors: the level's own, never placed or spawned by other content.
		Script->ClassFlags |= CLASS_NotPlaceable;
		BindEvent<>(Script, TEXT("ReceiveBeginPlay"), [](UObject* Self) { PlacePreviews(Cast<AActor>(Self)); });
	}

	UE::StandIn::FWorldSetup MakeLobbySetup(const FLobbyOptions& Options)
	{
		RegisterDesignerContent();
		UE::StandIn::FWorldSetup Setup;
		Setup.MapName = FName(TEXT("Lobby"));
		Setup.GameModeClass = NativeClass(TEXT("TolvaneGameModeBase"));
		Setup.GameInstanceClass = GameInstanceClass();
		Setup.GameInstance = Options.GameInstance;
		Setup.LevelContent = [Options](UWorld* World) { BuildLobby(World, Options); };
		return Setup;
	}

	UWorld* CreateLobbyWorld(const FLobbyOptions& Options)
	{
		UE::StandIn::StartEngine();
		return UWorld::CreateWorld(MakeLobbySetup(Options));
	}

	void StepLobbyGear(UWorld* World, ELobbyGear Gear, int32 Step)
	{
		// With no preview in the player's hands the menu has nothing to dress.
		APawn* Preview = UGameplayStatics::GetPlayerPawn(World, 0);
		if (!Preview)
		{
			return;
		}
		if (Gear == ELobbyGear::Gender)
		{
			ToggleGender(Preview, Step);
			return;
		}
		StepIndex(Preview, PickerOf(Gear), Step);
	}

	void PressLobbyButton(UWorld* World, ELobbyButton Button)
	{
		BindCall(FindLobbyActor(World), OperationOf(Button));
	}
}
