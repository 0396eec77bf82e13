/*
 * Reads a match out of its world and hands it on as plain values and actor pointers. The
 * constructor looks up the game's classes and its State enum once, so a missing one fails before
 * the first frame; property names are resolved at each read. Team data is reached by one path,
 * from the world to the game mode, its team manager, the teams and their members. Match data is
 * not cached, so an answer holds for the moment of the call.
 */
#include "MatchView.h"
#include "StandIn/Objects.h"

#include "DesignerContent.h"
#include "ScoringContent.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Class.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneRunner
{
	namespace
	{
		const TCHAR* const GamePackage = TEXT("/Script/Tolvane");
		const TCHAR* const StateEnumName = TEXT("State");

		const UEnum* FindGameEnum(const TCHAR* Name)
		{
			for (const UEnum* Enum : UE::StandIn::GetRegisteredEnums(GamePackage))
			{
				if (Enum->GetName() == Name)
				{
					return Enum;
				}
			}
			throw FBindingError(std::string("no enum ") + Name + " in " + GamePackage);
		}
	}

	FMatchView::FMatchView(UWorld* InWorld)
		: World(InWorld)
		, BallClass(ResolveClass(TEXT("Ball")))
		, JackClass(ResolveClass(TEXT("Cochonet")))
		, TerrainClass(ResolveClass(TEXT("PetanqueTerrain")))
		, StateEnum(FindGameEnum(StateEnumName))
	{
		if (!World)
		{
			throw FBindingError("the match level has no world");
		}
	}

	// Call it straight after the failed read, while LastError still speaks of that read. A null
	// object is named as such, which tells a missing object from a wrong name.
	void FMatchView::ThrowBindingError(const UObject* Object, const TCHAR* Name)
	{
		const FString Owner = Object ? Object->GetClass()->GetName() : FString(TEXT("(null object)"));
		const FString Why = UE::Designer::LastError();
		throw FBindingError(std::string("cannot read ") + *Owner + "." + Name + (Why.IsEmpty() ? std::string() : std::string(": ") + *Why));
	}

	UClass* FMatchView::ResolveClass(const TCHAR* Name) const
	{
		UClass* Class = UE::StandIn::FindFirstClassByName(Name);
		if (!Class)
		{
			throw FBindingError(std::string("no class ") + Name + " is registered");
		}
		return Class;
	}

	UObject* FMatchView::GetGameMode() const
	{
		UObject* GameMode = UGameplayStatics::GetGameMode(World);
		if (!GameMode)
		{
			throw FBindingError("the match level has no game mode");
		}
		return GameMode;
	}

	UObject* FMatchView::GetTeamManager() const
	{
		UObject* Manager = Read<UObject*>(GetGameMode(), TEXT("teamManager"));
		if (!Manager)
		{
			throw FBindingError("the game mode holds no team manager");
		}
		return Manager;
	}

	UObject* FMatchView::GetTeam(int32 Team) const
	{
		const TArray<UObject*> Teams = GetTeams();
		if (!Teams.IsValidIndex(Team) || !Teams[Team])
		{
			throw FBindingError("the team manager holds no team " + std::to_string(Team));
		}
		return Teams[Team];
	}

	TolvaneContent::EMatchLevel FMatchView::GetDiscipline() const
	{
		return static_cast<TolvaneContent::EMatchLevel>(Read<int32>(World->GetGameInstance(), TEXT("gameModeChoice")));
	}

	int32 FMatchView::GetState() const
	{
		return Read<int32>(GetGameMode(), TEXT("state"));
	}

	// A value without a name comes back as its number in text, so the caller has something to
	// print either way.
	FString FMatchView::GetStateName(int32 State) const
	{
		const FString Name = StateEnum->GetNameStringByValue(State);
		return Name.IsEmpty() ? FString::FromInt(State) : Name;
	}

	// INDEX_NONE marks a missing name here, so a state with the value -1 could not be looked up.
	int32 FMatchView::GetStateValue(const TCHAR* Name) const
	{
		const int64 Value = StateEnum->GetValueByName(FName(Name));
		if (Value == INDEX_NONE)
		{
			throw FBindingError(std::string("the State enum has no value ") + Name);
		}
		return static_cast<int32>(Value);
	}

	APlayerController* FMatchView::GetPlayer() const
	{
		return UGameplayStatics::GetPlayerController(World, 0);
	}

	APawn* FMatchView::GetThrower() const
	{
		const APlayerController* Player = GetPlayer();
		return Player ? Player->GetPawn() : nullptr;
	}

	// Team comes from the pawn itself, Player from its place in that team's member list, or
	// INDEX_NONE if it is not listed. A null thrower returns the defaults, and a team index out of
	// range leaves Player at its default. The cast drops const only so that Find can compare
	// pointers.
	FTurnSeen FMatchView::GetTurnOf(const APawn* Thrower) const
	{
		FTurnSeen Turn;
		if (!Thrower)
		{
			return Turn;
		}
		Turn.Team = Read<int32>(Thrower, TEXT("teamIndex"));
		const TArray<UObject*> Teams = GetTeams();
		if (Teams.IsValidIndex(Turn.Team))
		{
			Turn.Player = GetMembers(Teams[Turn.Team]).Find(const_cast<APawn*>(Thrower));
		}
		return Turn;
	}

	int32 FMatchView::GetTeamTurn() const
	{
		return Read<bool>(GetGameMode(), TEXT("teamTurn")) ? 1 : 0;
	}

	// Follows the game's turn, while GetThrower follows what the controller holds, so the two need
	// not agree. A team or member index out of range gives null.
	APawn* FMatchView::GetPlayingCharacter() const
	{
		const TArray<UObject*> Teams = GetTeams();
		const int32 Team = GetTeamTurn();
		if (!Teams.IsValidIndex(Team) || !Teams[Team])
		{
			return nullptr;
		}
		const TArray<APawn*> Members = GetMembers(Teams[Team]);
		const int32 Playing = Read<int32>(Teams[Team], TEXT("playingPlayer"));
		return Members.IsValidIndex(Playing) ? Members[Playing] : nullptr;
	}

	TArray<UObject*> FMatchView::GetTeams() const
	{
		return Read<TArray<UObject*>>(GetTeamManager(), TEXT("teams"));
	}

	TArray<APawn*> FMatchView::GetMembers(const UObject* Team) const
	{
		return Read<TArray<APawn*>>(Team, TEXT("nbPlayerByTeam"));
	}

	int32 FMatchView::GetScoreGame(int32 Team) const
	{
		return Read<int32>(GetTeam(Team), TEXT("scoreGame"));
	}

	int32 FMatchView::GetScoreRound(int32 Team) const
	{
		return Read<int32>(GetTeam(Team), TEXT("scoreRound"));
	}

	// The flag is a bool and so names team 0 or 1 even while the match is still going; ask only
	// once the game has ended.
	int32 FMatchView::GetWinningTeam() const
	{
		return Read<bool>(GetGameMode(), TEXT("teamVictory")) ? 1 : 0;
	}

	TArray<AActor*> FMatchView::GetSpawnPoints() const
	{
		return Read<TArray<AActor*>>(GetTeamManager(), TEXT("spawnPoint"));
	}

	TArray<AActor*> FMatchView::GetBalls() const
	{
		TArray<AActor*> Balls;
		UGameplayStatics::GetAllActorsOfClass(World, BallClass, Balls);
		return Balls;
	}

	AActor* FMatchView::GetJack() const
	{
		return UGameplayStatics::GetActorOfClass(World, JackClass);
	}

	// Extents are half sizes with the scale applied: a box 2000 long gives a HalfLength of 1000. X
	// runs along Forward and Y along Right, however the terrain is turned.
	FPlayArea FMatchView::GetPlayArea() const
	{
		const AActor* Terrain = UGameplayStatics::GetActorOfClass(World, TerrainClass);
		const UBoxComponent* Box = Terrain ? Terrain->FindComponentByClass<UBoxComponent>() : nullptr;
		if (!Box)
		{
			throw FBindingError("the match level has no terrain with an out-of-bounds box");
		}
		FPlayArea Area;
		const FVector Extent = Box->GetScaledBoxExtent();
		Area.Centre = Box->GetComponentLocation();
		Area.Forward = Box->GetForwardVector();
		Area.Right = Box->GetRightVector();
		Area.HalfLength = Extent.X;
		Area.HalfWidth = Extent.Y;
		return Area;
	}

	// Without a jack the balls are read all the same. ObjectName is kept as text, so the watcher
	// can match recorded events to a ball by name without touching its actor.
	FFieldSeen FMatchView::ReadField() const
	{
		FFieldSeen Field;
		if (const AActor* Jack = GetJack())
		{
			Field.bHasJack = true;
			Field.Jack = Jack->GetActorLocation();
		}
		for (AActor* Ball : GetBalls())
		{
			FBallSeen Seen;
			Seen.Team = Read<bool>(Ball, TEXT("teamBall")) ? 1 : 0;
			Seen.Location = Ball->GetActorLocation();
			Seen.bOut = Read<bool>(Ball, TEXT("Out"));
			Seen.bStopped = Read<bool>(Ball, TEXT("isStoped"));
			Seen.Actor = Ball;
			Seen.ObjectName = Ball->GetName();
			Field.Balls.Add(Seen);
		}
		return Field;
	}

	// Keeps the order of MarkerNames. Each name must be a vector on the running game mode, or the
	// read throws, so the watcher asks only in curling.
	TArray<FMarkerSeen> FMatchView::ReadZoneMarkers() const
	{
		TArray<FMarkerSeen> Markers;
		const UObject* GameMode = GetGameMode();
		for (const TCHAR* Name : TolvaneContent::CurlingSheet::MarkerNames)
		{
			FMarkerSeen Marker;
			Marker.Name = Name;
			Marker.Location = Read<FVector>(GameMode, Name);
			Markers.Add(Marker);
		}
		return Markers;
	}

	// The search by class finds all of its holes at once, so a class is handled only the first
	// time it comes up. One listed three times with three holes in the level would otherwise yield
	// nine entries. The points are those of its first scoring entry.
	TArray<FTargetSeen> FMatchView::ReadTargets() const
	{
		TArray<FTargetSeen> Targets;
		TArray<FString> Seen;
		for (const TolvaneContent::FSkeeballTarget& Target : TolvaneContent::SkeeballTargets::GetLayout())
		{
			if (Target.Points <= 0 || Seen.Contains(Target.ClassName))
			{
				continue;
			}
			Seen.Add(Target.ClassName);
			UClass* HoleClass = TolvaneContent::FindDesignerClass(Target.ClassName);
			TArray<AActor*> Holes;
			// A class that is not found leaves this empty and adds no target, where other lookups
			// here throw.
			if (HoleClass)
			{
				UGameplayStatics::GetAllActorsOfClass(World, HoleClass, Holes);
			}
			for (const AActor* Hole : Holes)
			{
				FTargetSeen Entry;
				Entry.Location = Hole->GetActorLocation();
				Entry.Points = Target.Points;
				Targets.Add(Entry);
			}
		}
		return Targets;
	}
}
