#include "LobbyVisit.h"
#include "StandIn/Objects.h"

#include "LobbyContent.h"
#include "LobbyPlayer.h"
#include "MatchView.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

namespace TolvaneRunner
{
	namespace
	{
		const TCHAR* const LobbyClassName = TEXT("CustomCharacter");
		// The lobby places two teams.
		constexpr int32 NumTeams = 2;

		template <typename T>
		T Read(const UObject* Object, const TCHAR* Name)
		{
			T Value{};
			if (!UE::Designer::GetValue(Object, Name, Value))
			{
				FMatchView::ThrowBindingError(Object, Name);
			}
			return Value;
		}

		FSkinRecordSeen ReadGear(const APawn* Preview)
		{
			FSkinRecordSeen Record;
			Record.HeadGearIndex = Read<int32>(Preview, TEXT("HeadGearIndex"));
			Record.TopGearIndex = Read<int32>(Preview, TEXT("TopGearIndex"));
			Record.DownGearIndex = Read<int32>(Preview, TEXT("DownGearIndex"));
			Record.ShoesGearIndex = Read<int32>(Preview, TEXT("ShoesGearIndex"));
			Record.BallsGearIndex = Read<int32>(Preview, TEXT("BallsGearIndex"));
			Record.bGender = Read<bool>(Preview, TEXT("gender"));
			return Record;
		}

		void Perform(UWorld* Lobby, const FLobbyAction& Action)
		{
			if (Action.Kind == FLobbyAction::EKind::Click)
			{
				TolvaneContent::StepLobbyGear(Lobby, Action.Gear, Action.Step);
			}
			else
			{
				TolvaneContent::PressLobbyButton(Lobby, Action.Button);
			}
		}
	}

	FLobbyVisit::FLobbyVisit(int32 InPlayersPerTeam, int32 InSeed, int32 InFps)
		: PlayersPerTeam(InPlayersPerTeam)
		, Seed(InSeed)
		, Fps(InFps)
		, StepSeconds(1.0f / static_cast<float>(InFps))
	{
		TolvaneContent::FLobbyOptions Options;
		Options.VersusMode = PlayersPerTeam - 1;
		World = TolvaneContent::CreateLobbyWorld(Options);
		GameInstance = World ? World->GetGameInstance() : nullptr;
		if (!GameInstance)
		{
			throw FBindingError("the lobby level has no game instance");
		}
		Seen.Versus = PlayersPerTeam;
	}

	FLobbyVisit::~FLobbyVisit()
	{
		Leave();
	}

	void FLobbyVisit::Play()
	{
		FLobbyPlayer Player(GetPreviews().Num(), Seed);
		while (!Player.IsDone())
		{
			if (const FLobbyAction* Action = Player.TakeDue(Clock.Seconds))
			{
				// The confirm saves the preview in hand and takes the previews away: their gear is read just before.
				if (Action->IsConfirm())
				{
					Seen = ReadRecords();
				}
				Perform(World, *Action);
			}
			World->Tick(StepSeconds);
			++Clock.Frame;
			Clock.Seconds = static_cast<double>(Clock.Frame) / static_cast<double>(Fps);
		}
	}

	void FLobbyVisit::Leave()
	{
		if (World)
		{
			World->DestroyWorld();
			World = nullptr;
		}
	}

	AActor* FLobbyVisit::FindLobbyActor() const
	{
		UClass* LobbyClass = UE::StandIn::FindFirstClassByName(LobbyClassName);
		AActor* Lobby = LobbyClass ? UGameplayStatics::GetActorOfClass(World, LobbyClass) : nullptr;
		if (!Lobby)
		{
			throw FBindingError(std::string("the lobby level has no ") + LobbyClassName);
		}
		return Lobby;
	}

	TArray<APawn*> FLobbyVisit::GetPreviews() const
	{
		return Read<TArray<APawn*>>(FindLobbyActor(), TEXT("charaTab"));
	}

	FLobbySeen FLobbyVisit::ReadRecords() const
	{
		FLobbySeen Lobby;
		Lobby.Versus = PlayersPerTeam;
		int32 Members[NumTeams] = {0, 0};
		for (const APawn* Preview : GetPreviews())
		{
			// Every preview has been saved when the player left it, and the one in hand is saved by the confirm.
			FSkinRecordSeen Record = Preview ? ReadGear(Preview) : FSkinRecordSeen();
			const int32 Team = Preview ? Read<int32>(Preview, TEXT("teamIndex")) : INDEX_NONE;
			if (Team >= 0 && Team < NumTeams)
			{
				Record.Player.Team = Team;
				Record.Player.Player = Members[Team]++;
			}
			Lobby.Records.Add(Record);
		}
		return Lobby;
	}
}
