#include "DesignerContent.h"
#include "StandIn/Objects.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include "BallContent.h"
#include "ContentSupport.h"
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
		void StartMatchTeams(AActor* LevelScript)
		{
			UWorld* World = LevelScript ? LevelScript->GetWorld() : nullptr;
			AActor* Manager = World ? UGameplayStatics::GetActorOfClass(World, UE::StandIn::FindFirstClassByName(TEXT("TeamManager"))) : nullptr;
			if (!Manager) { return; }
			int32 VersusMode = 0;
			UE::Designer::GetValue(World->GetGameInstance(), TEXT("versusMode"), VersusMode);
			int32 Discipline = 0;
			UE::Designer::GetValue(World->GetGameInstance(), TEXT("gameModeChoice"), Discipline);
			UE::Designer::Call(Manager, TEXT("CreateTeam"), FindDesignerClass(ThrowerClassName(Discipline)), VersusMode);

			TArray<UObject*> Teams;
			UE::Designer::GetValue(Manager, TEXT("teams"), Teams);
			APawn* FirstThrower = nullptr;
			for (UObject* Team : Teams)
			{
				TArray<APawn*> Members;
				UE::Designer::GetValue(Team, TEXT("nbPlayerByTeam"), Members);
				for (APawn* Member : Members)
				{
					// The switch input reaches the manager through this property, captured when input is set up.
					UE::Designer::SetValue(Member, TEXT("teamManager"), Manager);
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
			UClass* Class = UE::Designer::CreateClass(TEXT("BP_CustomGameInstance"), NativeClass(TEXT("CustomGameInstance")));
			RecordPlainEvent(Class, TEXT("ResetBallHUD"));
			RecordPlainEvent(Class, TEXT("SetScoreHUD"));
			UE::Designer::ImplementEvent<float>(Class, TEXT("SetSkeeballMapOpacity"),
				[](UObject* Self, float Opacity) { FRecorder::Get().Record(Self, TEXT("SetSkeeballMapOpacity"), Opacity); });
			RecordPlainEvent(Class, TEXT("SwapBallHUD"));
			RecordPlainEvent(Class, TEXT("UpdateBallHUD"));
		}

		void BuildGameModes()
		{
			const TCHAR* const Modes[][2] = {
				{TEXT("BP_GM_Tolvane"), TEXT("GM_Tolvane")},
				{TEXT("BP_GM_Curling"), TEXT("GM_Curling")},
				{TEXT("BP_GM_Skeeball"), TEXT("GM_Skeeball")},
			};
			for (const auto& Mode : Modes)
			{
				UClass* Class = UE::Designer::CreateClass(Mode[0], NativeClass(Mode[1]));
				RecordIndexEvent(Class, TEXT("PlaySFX"));
				RecordIndexEvent(Class, TEXT("PlayVoice"));
			}
		}

		void BuildThrowing()
		{
			UClass* Character = UE::Designer::CreateClass(TEXT("BP_PetanqueCharacter"), NativeClass(TEXT("PetanqueCharacter")));
			RecordIndexEvent(Character, TEXT("PlaySFX"));
			RecordIndexEvent(Character, TEXT("PlayVoice"));

			RegisterBallContent();
			RegisterTerrainContent();
			RegisterThrowerContent();
		}

		// The petanque result show: the distance label and the yellow of the distance bar.
		void BuildResultShow()
		{
			UClass* Label = UE::Designer::CreateClass(TEXT("BP_TextDistance"), NativeClass(TEXT("TextDistance")));
			RequireBinding(UE::Designer::AddComponent(Label, USceneComponent::StaticClass(), FName(TEXT("Root"))), TEXT("BP_TextDistance Root"));
			RequireBinding(UE::Designer::AddComponent(Label, UTextRenderComponent::StaticClass(), FName(TEXT("Text"))), TEXT("BP_TextDistance Text"));
			BindDefault(FindDesignerClass(TEXT("BP_GM_Tolvane")), TEXT("textDistancePrefab"), Label);

			UMaterial* Yellow = NewObject<UMaterial>(nullptr, UMaterial::StaticClass(), FName(TEXT("Jaune")));
			UE::StandIn::RegisterAsset(TEXT("/Game/Graph/Material/Jaune.Jaune"), Yellow);
		}

		void BuildLevelPieces()
		{
			UClass* SpawnPoint = UE::Designer::CreateClass(TEXT("BP_SpawnPoint"), AActor::StaticClass());
			UE::Designer::AddComponent(SpawnPoint, USceneComponent::StaticClass(), FName(TEXT("Root")));

			// The level's script: once every actor has begun play it creates the teams for the versus mode the menus
			// chose and puts team 0's first member, on the throwing spot, in the player's hands.
			UClass* LevelScript = UE::Designer::CreateClass(TEXT("BP_MatchLevelScript"), AActor::StaticClass());
			// As the engine's level script actors: the level's own, never placed or spawned by other content.
			LevelScript->ClassFlags |= CLASS_NotPlaceable;
			UE::Designer::ImplementEvent(LevelScript, TEXT("ReceiveBeginPlay"), [](UObject* Self) { StartMatchTeams(Cast<AActor>(Self)); });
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
		BuildGameInstance();
		BuildGameModes();
		BuildThrowing();
		BuildResultShow();
		BuildLevelPieces();
		RegisterMinimapContent();
		RegisterSoundContent();
		RegisterScoringContent();
	}

	UClass* FindDesignerClass(const TCHAR* Name)
	{
		const FString Path = FString(TEXT("/Game/Blueprint/")) + Name + TEXT(".") + Name + TEXT("_C");
		return LoadClass<UObject>(nullptr, *Path);
	}

	UClass* GameInstanceClass()
	{
		RegisterDesignerContent();
		return FindDesignerClass(TEXT("BP_CustomGameInstance"));
	}
}
