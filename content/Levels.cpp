#include "Levels.h"

#include "ContentSupport.h"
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
		using Tolvane::ThrowingSpotOf;
		namespace Discipline = Tolvane::Discipline;

		// Every level holds the throwing spots and waiting places of all three disciplines; the level's own
		// discipline stands at the terrain, the others off to the side where they do not get in the way.
		const FVector ThrowingSpotOfLevel(-700.0, 0.0, 100.0);
		constexpr double DisciplineSpacing = 4000.0;

		/** What one line of a level's list places, each where the level's own terrain expects it. */
		enum class EPlaced : uint8
		{
			/** The discipline's terrain: its ground, out-of-bounds box and the camera director with its ten cameras. */
			Terrain,
			/** The skee-ball lane's holes, back stop, gutter and ball return (ScoringContent.h). */
			LaneTargets,
			/** The curling game mode's six zone markers on the sheet's centre line (ScoringContent.h). */
			ZoneMarkers,
			/** The level script that shows the minimap once play begins. */
			MinimapScript,
			/** The team manager with the level's spawn points (SpawnPointRuns below). */
			TeamManager,
		};

		struct FPlaced
		{
			EPlaced What;
			/** The designer or native class placed; none for the zone markers, which are values of the game mode. */
			const TCHAR* Class;
			FTransform Where;
		};

		struct FLevelTable
		{
			EMatchLevel Level;
			const TCHAR* Name;
			const TCHAR* GameMode;
			/** In the order the level places them, which is the order of their BeginPlay and of their ticks. */
			TArray<FPlaced> Placed;
		};

		const FTransform AtTheThrowingSpot(FRotator::ZeroRotator, ThrowingSpotOfLevel);

		const TArray<FLevelTable>& Levels()
		{
			static const TArray<FLevelTable> Tables = {
				{EMatchLevel::Petanque, TEXT("Petanque"), TEXT("BP_GM_Tolvane"),
					{
						{EPlaced::Terrain, TerrainClassName(Discipline::Petanque), TerrainTransform(Discipline::Petanque)},
						{EPlaced::MinimapScript, MinimapLevelScriptClass, FTransform::Identity},
						{EPlaced::TeamManager, TEXT("TeamManager"), AtTheThrowingSpot},
					}},
				{EMatchLevel::Curling, TEXT("Curling"), TEXT("BP_GM_Curling"),
					{
						{EPlaced::Terrain, TerrainClassName(Discipline::Curling), TerrainTransform(Discipline::Curling)},
						{EPlaced::ZoneMarkers, nullptr, FTransform::Identity},
						{EPlaced::MinimapScript, MinimapLevelScriptClass, FTransform::Identity},
						{EPlaced::TeamManager, TEXT("TeamManager"), AtTheThrowingSpot},
					}},
				{EMatchLevel::Skeeball, TEXT("Skeeball"), TEXT("BP_GM_Skeeball"),
					{
						{EPlaced::Terrain, TerrainClassName(Discipline::Skeeball), TerrainTransform(Discipline::Skeeball)},
						{EPlaced::LaneTargets, nullptr, FTransform::Identity},
						{EPlaced::TeamManager, TEXT("TeamManager"), AtTheThrowingSpot},
					}},
			};
			return Tables;
		}

		const FLevelTable& TableOf(EMatchLevel Level)
		{
			for (const FLevelTable& Table : Levels())
			{
				if (Table.Level == Level)
				{
					return Table;
				}
			}
			return Levels()[0];
		}

		/** Where a run of spawn points stands: by the throwing spot of its discipline, or of the level's own. */
		constexpr int32 LevelsOwnDiscipline = INDEX_NONE;

		/** Spawn points FirstIndex to FirstIndex + Count - 1: the first at FirstPlace, each next one a Step on. */
		struct FSpawnPointRun
		{
			int32 FirstIndex;
			int32 Count;
			int32 ByTheSpotOf;
			/** From that throwing spot. */
			FVector FirstPlace;
			FVector Step;
			FRotator Facing;
		};

		constexpr int32 WaitingPlaces = 5;
		constexpr int32 WinnersPodium = 6;
		constexpr int32 LosersPodium = 9;
		constexpr int32 PodiumPlaces = 3;
		const FRotator FacingTerrain = FRotator::ZeroRotator;
		// The podiums face back towards the throwing spot, where the victory camera looks from.
		const FRotator FacingBack(0.0, 180.0, 0.0);
		const FVector Across(0.0, 150.0, 0.0);
		// Waiting places stand in a line beside the throwing spot, a step behind it.
		const FVector FirstWaitingPlace(-150.0, 300.0, 0.0);

		// The team manager's spawnPoint array, index by index, the same in every level.
		const FSpawnPointRun SpawnPointRuns[] = {
			// first index                             count          by the spot of         first place                     step    facing
			{ThrowingSpotOf(Discipline::Petanque),     1,             Discipline::Petanque,  FVector::ZeroVector,            Across, FacingTerrain},
			{ThrowingSpotOf(Discipline::Petanque) + 1, WaitingPlaces, Discipline::Petanque,  FirstWaitingPlace,              Across, FacingTerrain},
			{WinnersPodium,                            PodiumPlaces,  LevelsOwnDiscipline,   FVector(-600.0, -150.0, 60.0),  Across, FacingBack},
			{LosersPodium,                             PodiumPlaces,  LevelsOwnDiscipline,   FVector(-600.0, 450.0, 0.0),    Across, FacingBack},
			{ThrowingSpotOf(Discipline::Curling),      1,             Discipline::Curling,   FVector::ZeroVector,            Across, FacingTerrain},
			{ThrowingSpotOf(Discipline::Curling) + 1,  WaitingPlaces, Discipline::Curling,   FirstWaitingPlace,              Across, FacingTerrain},
			{ThrowingSpotOf(Discipline::Skeeball),     1,             Discipline::Skeeball,  FVector::ZeroVector,            Across, FacingTerrain},
			{ThrowingSpotOf(Discipline::Skeeball) + 1, WaitingPlaces, Discipline::Skeeball,  FirstWaitingPlace,              Across, FacingTerrain},
		};

		FVector ThrowingSpotIn(EMatchLevel Level, int32 SpotsDiscipline)
		{
			return ThrowingSpotOfLevel + FVector(0.0, DisciplineSpacing * (SpotsDiscipline - static_cast<int32>(Level)), 0.0);
		}

		AActor* SpawnDesignerActor(UWorld* World, const TCHAR* DesignerName, const FTransform& Transform)
		{
			return World->SpawnActor<AActor>(RequireDesignerClass(DesignerName), Transform);
		}

		void SetMenuChoices(UWorld* World, EMatchLevel Level, const FLevelOptions& Options)
		{
			// A game instance of another class has no menu choices to set, as a failed cast to the project's leaves it.
			UGameInstance* GameInstance = World->GetGameInstance();
			if (!GameInstance || !GameInstance->IsA(NativeClass(TEXT("CustomGameInstance"))))
			{
				return;
			}
			BindValue(GameInstance, TEXT("gameModeChoice"), static_cast<int32>(Level));
			BindValue(GameInstance, TEXT("versusMode"), Options.VersusMode);
		}

		void PlaceTeamManager(UWorld* World, EMatchLevel Level, const FPlaced& Line)
		{
			AActor* Manager = World->SpawnActor<AActor>(NativeClass(Line.Class), Line.Where);
			TArray<AActor*> Points;
			for (int32 Index = 0; Index < NumSpawnPoints; ++Index)
			{
				Points.Add(SpawnDesignerActor(World, TEXT("BP_SpawnPoint"), GetSpawnPointTransform(Level, Index)));
			}
			BindValue(Manager, TEXT("spawnPoint"), Points);
		}

		/** A test's level may leave the terrain or the team manager out; the rest is always there. */
		bool IsPlaced(EPlaced What, const FLevelOptions& Options)
		{
			switch (What)
			{
			case EPlaced::Terrain:
			case EPlaced::LaneTargets: return Options.bWithTerrain;
			case EPlaced::TeamManager: return Options.bWithTeamManager;
			default: return true;
			}
		}

		void Place(UWorld* World, EMatchLevel Level, const FPlaced& Line)
		{
			switch (Line.What)
			{
			case EPlaced::Terrain:
			case EPlaced::MinimapScript: SpawnDesignerActor(World, Line.Class, Line.Where); break;
			case EPlaced::LaneTargets: PlaceSkeeballTargets(World); break;
			case EPlaced::ZoneMarkers: PlaceCurlingMarkers(World); break;
			case EPlaced::TeamManager: PlaceTeamManager(World, Level, Line); break;
			}
		}

		void BuildLevel(UWorld* World, EMatchLevel Level, const FLevelOptions& Options)
		{
			if (Options.bSetMenuChoices)
			{
				SetMenuChoices(World, Level, Options);
			}
			for (const FPlaced& Line : TableOf(Level).Placed)
			{
				if (IsPlaced(Line.What, Options))
				{
					Place(World, Level, Line);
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
		return TableOf(Level).Name;
	}

	bool FindLevelByName(const FString& Name, EMatchLevel& OutLevel)
	{
		for (const FLevelTable& Table : Levels())
		{
			if (Name == Table.Name)
			{
				OutLevel = Table.Level;
				return true;
			}
		}
		return false;
	}

	UClass* GetLevelGameModeClass(EMatchLevel Level)
	{
		RegisterDesignerContent();
		return RequireDesignerClass(TableOf(Level).GameMode);
	}

	FTransform GetSpawnPointTransform(EMatchLevel Level, int32 Index)
	{
		for (const FSpawnPointRun& Run : SpawnPointRuns)
		{
			const int32 InRun = Index - Run.FirstIndex;
			if (InRun >= 0 && InRun < Run.Count)
			{
				const int32 SpotsDiscipline = Run.ByTheSpotOf == LevelsOwnDiscipline ? static_cast<int32>(Level) : Run.ByTheSpotOf;
				return FTransform(Run.Facing, ThrowingSpotIn(Level, SpotsDiscipline) + (Run.FirstPlace + Run.Step * static_cast<double>(InRun)));
			}
		}
		return FTransform::Identity;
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
