#include "DesignerContent.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include "BallContent.h"
#include "ContentSupport.h"
#include "LobbyContent.h"
#include "MinimapContent.h"
#include "Recorder.h"
#include "ScoringContent.h"
#include "SoundContent.h"
#include "TerrainContent.h"
#include "ThrowerContent.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Materials/Material.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneContent
{
	namespace
	{
		// A game instance of another class holds no menu choices: the level script reads the menus' defaults, as a
		// failed cast to the project's game instance would leave them.
		int32 ReadMenuChoice(const UGameInstance* GameInstance, const TCHAR* Choice)
		{
			const bool bProjectsOwn = GameInstance && GameInstance->IsA(NativeClass(TEXT("CustomGameInstance")));
			return bProjectsOwn ? ReadValue<int32>(GameInstance, Choice) : 0;
		}

		void StartMatchTeams(AActor* LevelScript)
		{
			UWorld* World = LevelScript ? LevelScript->GetWorld() : nullptr;
			AActor* Manager = World ? UGameplayStatics::GetActorOfClass(World, NativeClass(TEXT("TeamManager"))) : nullptr;
			if (!Manager) { return; }
			const int32 VersusMode = ReadMenuChoice(World->GetGameInstance(), TEXT("versusMode"));
			const int32 Discipline = ReadMenuChoice(World->GetGameInstance(), TEXT("gameModeChoice"));
			BindCall(Manager, TEXT("CreateTeam"), RequireDesignerClass(ThrowerClassName(Discipline)), VersusMode);

			APawn* FirstThrower = nullptr;
			for (UObject* Team : ReadValue<TArray<UObject*>>(Manager, TEXT("teams")))
			{
				for (APawn* Member : ReadValue<TArray<APawn*>>(Team, TEXT("nbPlayerByTeam")))
				{
					// The switch input reaches the manager through this property, captured when input is set up.
					BindValue(Member, TEXT("teamManager"), Manager);
					FirstThrower = FirstThrower ? FirstThrower : Member;
				}
			}
			APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
			if (Controller && FirstThrower)
			{
				Controller->UnPossess();
				Controller->Possess(FirstThrower);
			}
		}

		void BuildGameInstance()
		{
			UClass* Class = MakeDesignerClass(TEXT("BP_CustomGameInstance"), NativeClass(TEXT("CustomGameInstance")));
			RecordPlainEvent(Class, TEXT("ResetBallHUD"));
			RecordPlainEvent(Class, TEXT("SetScoreHUD"));
			BindEvent<float>(Class, TEXT("SetSkeeballMapOpacity"),
				[](UObject* Self, float Opacity) { FRecorder::Get().Record(Self, TEXT("SetSkeeballMapOpacity"), Opacity); });
			RecordPlainEvent(Class, TEXT("SwapBallHUD"));
			RecordPlainEvent(Class, TEXT("UpdateBallHUD"));
		}

		void BuildGameModes()
		{
			struct FGameModeClass
			{
				const TCHAR* Designer;
				const TCHAR* Native;
			};
			const FGameModeClass Modes[] = {
				{TEXT("BP_GM_Tolvane"), TEXT("GM_Tolvane")},
				{TEXT("BP_GM_Curling"), TEXT("GM_Curling")},
				{TEXT("BP_GM_Skeeball"), TEXT("GM_Skeeball")},
			};
			for (const FGameModeClass& Mode : Modes)
			{
				UClass* Class = MakeDesignerClass(Mode.Designer, NativeClass(Mode.Native));
				RecordIndexEvent(Class, TEXT("PlaySFX"));
				RecordIndexEvent(Class, TEXT("PlayVoice"));
			}
		}

		// The thrower's class comes before the balls and terrains; ThrowerContent fills it in once they exist.
		void BuildThrowerClass()
		{
			UClass* Character = MakeDesignerClass(TEXT("BP_PetanqueCharacter"), NativeClass(TEXT("PetanqueCharacter")));
			RecordIndexEvent(Character, TEXT("PlaySFX"));
			RecordIndexEvent(Character, TEXT("PlayVoice"));
		}

		// The petanque result show: the distance label and the yellow of the distance bar.
		void BuildResultShow()
		{
			UClass* Label = MakeDesignerClass(TEXT("BP_TextDistance"), NativeClass(TEXT("TextDistance")));
			BindComponent(Label, USceneComponent::StaticClass(), TEXT("Root"));
			BindComponent(Label, UTextRenderComponent::StaticClass(), TEXT("Text"));
			BindDefault(RequireDesignerClass(TEXT("BP_GM_Tolvane")), TEXT("textDistancePrefab"), Label);

			UMaterial* Yellow = NewObject<UMaterial>(nullptr, UMaterial::StaticClass(), FName(TEXT("Jaune")));
			RegisterContentAsset(TEXT("/Game/Graph/Material/"), TEXT("Jaune"), Yellow);
		}

		void BuildLevelPieces()
		{
			UClass* SpawnPoint = MakeDesignerClass(TEXT("BP_SpawnPoint"), AActor::StaticClass());
			BindComponent(SpawnPoint, USceneComponent::StaticClass(), TEXT("Root"));

			// The level's script: once every actor has begun play it creates the teams for the versus mode the menus
			// chose and puts team 0's first member, on the throwing spot, in the player's hands.
			UClass* LevelScript = MakeDesignerClass(TEXT("BP_MatchLevelScript"), AActor::StaticClass());
			// As the engine's level script actors: the level's own, never placed or spawned by other content.
			LevelScript->ClassFlags |= CLASS_NotPlaceable;
			BindEvent<>(LevelScript, TEXT("ReceiveBeginPlay"), [](UObject* Self) { StartMatchTeams(Cast<AActor>(Self)); });
			AddSlowMotionEnd(LevelScript);
		}
	}

	void RegisterDesignerContent()
	{
		static bool bRegistered = false;
		if (bRegistered)
		{
			return;
		}
		bRegistered = true;
		// In this order: each step uses the classes and assets of the steps before it.
		BuildGameInstance();
		BuildGameModes();
		BuildThrowerClass();
		BuildBallContent();
		BuildTerrainContent();
		BuildThrowerContent();
		BuildResultShow();
		BuildLevelPieces();
		BuildMinimapContent();
		BuildSoundContent();
		BuildScoringContent();
		BuildLobbyContent();
	}

	UClass* FindDesignerClass(const TCHAR* Name)
	{
		const FString Path = FString(TEXT("/Game/Blueprint/")) + Name + TEXT(".") + Name + TEXT("_C");
		return LoadClass<UObject>(nullptr, *Path);
	}

	UClass* GameInstanceClass()
	{
		RegisterDesignerContent();
		return RequireDesignerClass(TEXT("BP_CustomGameInstance"));
	}
}
