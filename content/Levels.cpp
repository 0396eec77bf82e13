#include "Levels.h"
#include "StandIn/Framework.h"
#include "StandIn/Objects.h"

#include "DesignerContent.h"
#include "MinimapContent.h"
#include "ScoringContent.h"
#include "TerrainContent.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneContent
{
	namespace
	{
		// Every level holds the throwing spots and waiting places of all three disciplines; the level's own
		// discipline stands at the terrain, the others off to the side where they do not get in the way.
		const FVector ThrowingSpotOfLevel(-700.0, 0.0, 100.0);
		constexpr double DisciplineSpacing = 4000.0;

		int32 DisciplineBase(int32 Discipline)
		{
			return Discipline == 1 ? 12 : (Discipline == 2 ? 18 : 0);
		}

		FVector GroupOrigin(EMatchLevel Level, int32 Discipline)
		{
			return ThrowingSpotOfLevel + FVector(0.0, DisciplineSpacing * (Discipline - static_cast<int32>(Level)), 0.0);
		}

		AActor* SpawnDesignerActor(UWorld* World, const TCHAR* DesignerName, const FTransform& Transform)
		{
			UClass* Class = FindDesignerClass(DesignerName);
			return Class ? World->SpawnActor<AActor>(Class, Transform) : nullptr;
		}

		void BuildLevel(UWorld* World, EMatchLevel Level, const FLevelOptions& Options)
		{
			UGameInstance* GameInstance = World->GetGameInstance();
			if (Options.bSetMenuChoices && GameInstance)
			{
				UE::Designer::SetValue(GameInstance, TEXT("gameModeChoice"), static_cast<int32>(Level));
				UE::Designer::SetValue(GameInstance, TEXT("versusMode"), Options.VersusMode);
			}
			if (Options.bWithTerrain)
			{
				SpawnDesignerActor(World, TerrainClassName(static_cast<int32>(Level)), TerrainTransform(static_cast<int32>(Level)));
				if (Level == EMatchLevel::Skeeball)
				{
					PlaceSkeeballTargets(World);
				}
			}
			if (Level == EMatchLevel::Curling)
			{
				PlaceCurlingMarkers(World);
			}
			if (Level != EMatchLevel::Skeeball)
			{
				SpawnDesignerActor(World, MinimapLevelScriptClass, FTransform::Identity);
			}
			if (Options.bWithTeamManager)
			{
				UClass* ManagerClass = UE::StandIn::FindFirstClassByName(TEXT("TeamManager"));
				AActor* Manager = ManagerClass ? World->SpawnActor<AActor>(ManagerClass, FTransform(FRotator::ZeroRotator, ThrowingSpotOfLevel)) : nullptr;
				TArray<AActor*> Points;
				for (int32 Index = 0; Index < NumSpawnPoints; ++Index)
				{
					Points.Add(SpawnDesignerActor(World, TEXT("BP_SpawnPoint"), GetSpawnPointTransform(Level, Index)));
				}
				if (Manager)
				{
					UE::Designer::SetValue(Manager, TEXT("spawnPoint"), Points);
				}
			}
			if (Options.ExtraContent)
			{
				Options.ExtraContent(World);
			}
			// Spawned last, so its BeginPlay comes after the team manager's.
			if (Options.bCreateTeams && Options.bWithTeamManager)
			{
				SpawnDesignerActor(World, TEXT("BP_MatchLevelScript"), FTransform::Identity);
			}
		}
	}

	const TCHAR* GetLevelName(EMatchLevel Level)
	{
		switch (Level)
		{
		case EMatchLevel::Curling: return TEXT("Curling");
		case EMatchLevel::Skeeball: return TEXT("Skeeball");
		default: return TEXT("Petanque");
		}
	}

	bool FindLevelByName(const FString& Name, EMatchLevel& OutLevel)
	{
		for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling, EMatchLevel::Skeeball})
		{
			if (Name == GetLevelName(Level))
			{
				OutLevel = Level;
				return true;
			}
		}
		return false;
	}

	UClass* GetLevelGameModeClass(EMatchLevel Level)
	{
		RegisterDesignerContent();
		switch (Level)
		{
		case EMatchLevel::Curling: return FindDesignerClass(TEXT("BP_GM_Curling"));
		case EMatchLevel::Skeeball: return FindDesignerClass(TEXT("BP_GM_Skeeball"));
		default: return FindDesignerClass(TEXT("BP_GM_Tolvane"));
		}
	}

	FTransform GetSpawnPointTransform(EMatchLevel Level, int32 Index)
	{
		// Podiums face back towards the throwing spot, where the victory camera looks from.
		const FRotator FacingTerrain = FRotator::ZeroRotator;
		const FRotator FacingBack(0.0, 180.0, 0.0);
		if (Index >= 6 && Index <= 8)
		{
			const FVector Origin = GroupOrigin(Level, static_cast<int32>(Level));
			return FTransform(FacingBack, Origin + FVector(-600.0, -150.0 + 150.0 * (Index - 6), 60.0));
		}
		if (Index >= 9 && Index <= 11)
		{
			const FVector Origin = GroupOrigin(Level, static_cast<int32>(Level));
			return FTransform(FacingBack, Origin + FVector(-600.0, 450.0 + 150.0 * (Index - 9), 0.0));
		}
		const int32 Discipline = Index >= 18 ? 2 : (Index >= 12 ? 1 : 0);
		const int32 Slot = Index - DisciplineBase(Discipline);
		const FVector Origin = GroupOrigin(Level, Discipline);
		if (Slot == 0)
		{
			return FTransform(FacingTerrain, Origin);
		}
		// Waiting places in a line beside the throwing spot, a step behind it.
		return FTransform(FacingTerrain, Origin + FVector(-150.0, 300.0 + 150.0 * (Slot - 1), 0.0));
	}

	UE::StandIn::FWorldSetup MakeLevelSetup(EMatchLevel Level, const FLevelOptions& Options)
	{
		RegisterDesignerContent();
		UE::StandIn::FWorldSetup Setup;
		Setup.MapName = FName(GetLevelName(Level));
		Setup.GameModeClass = Options.GameModeClass ? Options.GameModeClass : GetLevelGameModeClass(Level);
		Setup.GameInstanceClass = GameInstanceClass();
		Setup.GameInstance = Options.GameInstance;
		Setup.LevelContent = [Level, Options](UWorld* World) { BuildLevel(World, Level, Options); };
		return Setup;
	}

	UWorld* CreateLevelWorld(EMatchLevel Level, const FLevelOptions& Options)
	{
		UE::StandIn::StartEngine();
		return UWorld::CreateWorld(MakeLevelSetup(Level, Options));
	}
}
