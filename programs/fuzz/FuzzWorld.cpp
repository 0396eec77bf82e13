/*
 * Opens a match or lobby world, plays it into a chosen start state and collects the objects that
 * belong to it. The constructor records the new world's serial number, and the gathering methods
 * compare against it to tell this world's objects from older ones. DriveTo runs some opening
 * frames and then hands over to a private method for the wanted state, and these step the world
 * through Tick. Choices are drawn from the caller's random stream, so a change in the number or
 * order of draws changes what a seed replays. Object lists must not be kept past the destructor,
 * which destroys the world and collects garbage.
 */
#include "FuzzWorld.h"

#include "FuzzFaults.h"
#include "FuzzSurface.h"

#include "DesignerContent.h"
#include "Levels.h"
#include "LobbyContent.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/ActorComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "StandIn/Objects.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/UObjectArray.h"

#include <unordered_set>

namespace TolvaneFuzz
{
	namespace
	{
		constexpr int32 WarmUpFrames = 2;
		// Long enough for the state to move on after a change designer content made.
		constexpr int32 StateChangeFrames = 120;
		// The result show lasts five seconds; stopping anywhere in it, or just after, is as good.
		constexpr int32 ResultShowFrames = 330;
		constexpr int32 MaxAimFrames = 40;
		constexpr int32 MaxRollFrames = 120;
		constexpr int32 MaxOpeningFrames = 30;
		constexpr int32 MaxVictoryFrames = 90;
		// Upper bound on the passes of DestroySome, each of which destroys at most one picked
		// actor.
		constexpr int32 MaxDestroyedAtOnce = 6;
		constexpr int32 MaxBallsOnShow = 4;
		// Where spawned balls and a jack lie for a count: on the terrain, in front of the throwing spot.
		constexpr double FieldNear = -300.0;
		constexpr double FieldFar = 600.0;
		constexpr double FieldHalfWidth = 150.0;
		constexpr double DropHeight = 20.0;

		// The default also takes in Lobby, but ReachResultShow returns before it asks for a
		// lobby's ball.
		const TCHAR* BallClassName(EWorldKind Kind)
		{
			switch (Kind)
			{
			case EWorldKind::Curling: return TEXT("BP_CurlingStone");
			case EWorldKind::Skeeball: return TEXT("BP_SkeeBall");
			default: return TEXT("BP_Ball");
			}
		}

		// Lobby would fall to the default here, so OpenWorld has to branch off to the lobby before
		// it calls this.
		TolvaneContent::EMatchLevel LevelOf(EWorldKind Kind)
		{
			switch (Kind)
			{
			case EWorldKind::Curling: return TolvaneContent::EMatchLevel::Curling;
			case EWorldKind::Skeeball: return TolvaneContent::EMatchLevel::Skeeball;
			default: return TolvaneContent::EMatchLevel::Petanque;
			}
		}

		UWorld* OpenWorld(EWorldKind Kind, int32 VersusMode)
		{
			if (Kind == EWorldKind::Lobby)
			{
				TolvaneContent::FLobbyOptions Options;
				Options.VersusMode = VersusMode;
				return TolvaneContent::CreateLobbyWorld(Options);
			}
			TolvaneContent::FLevelOptions Options;
			Options.VersusMode = VersusMode;
			return TolvaneContent::CreateLevelWorld(LevelOf(Kind), Options);
		}

		// IsA matches derived classes too, so a game mode, game state or controller the game
		// derives from these is also kept from random destruction.
		bool IsFrameworkActor(const AActor* Actor)
		{
			return Actor->IsA(AWorldSettings::StaticClass()) || Actor->IsA(AGameModeBase::StaticClass()) || Actor->IsA(AGameStateBase::StaticClass())
				|| Actor->IsA(AController::StaticClass()) || Actor->IsA(APlayerCameraManager::StaticClass());
		}

		/** Calls Fn for every object a reflected property of Object points at. */
		template <typename FnType>
		void ForEachReference(const UObject* Object, FnType&& Fn)
		{
			// GetOwnProperties lists what one class declares itself, so the walk climbs to the
			// root class to reach inherited properties as well.
			for (const UClass* Level = Object->GetClass(); Level; Level = Level->GetSuperClass())
			{
				for (const FProperty* Property : Level->GetOwnProperties())
				{
					const void* Value = Property->ContainerPtrToValuePtr<void>(Object);
					if (Property->GetKind() == EPropertyKind::Object)
					{
						// Null pointers are passed on as they are, so Fn has to cope with them;
						// GatherObjects does so through IsValid.
						Fn(*static_cast<UObject* const*>(Value));
					}
					else if (Property->GetKind() == EPropertyKind::Array && static_cast<const FArrayProperty*>(Property)->Inner->GetKind() == EPropertyKind::Object)
					{
						// The cast holds only because the inner kind was checked to be Object
						// first; arrays of other kinds are passed over.
						for (UObject* Element : *static_cast<const TArray<UObject*>*>(Value)) { Fn(Element); }
					}
				}
			}
		}

		/** A value of the game's match-state enum by its name. */
		int32 StateValue(const TCHAR* Name)
		{
			for (const UEnum* Enum : UE::StandIn::GetRegisteredEnums(GamePackage))
			{
				if (Enum->GetName() == TEXT("State"))
				{
					return static_cast<int32>(Enum->GetValueByName(FName(Name)));
				}
			}
			// ReadState gives this same value when there is no state to read, so TickUntilState
			// then stops without ticking.
			return INDEX_NONE;
		}

		// Pointers rather than copies: the address of a key can be taken during static
		// initialization even if the key itself is not constructed yet.
		const FKey* const Keys[] = {&EKeys::LeftMouseButton, &EKeys::SpaceBar, &EKeys::E, &EKeys::Q, &EKeys::Tab, &EKeys::P, &EKeys::T,
			&EKeys::NumPadSeven, &EKeys::Gamepad_RightTrigger, &EKeys::Gamepad_FaceButton_Bottom};
		const FKey* const Axes[] = {&EKeys::MouseY, &EKeys::MouseX, &EKeys::Gamepad_RightX};
	}

	const TCHAR* GetWorldKindName(EWorldKind Kind)
	{
		switch (Kind)
		{
		case EWorldKind::Curling: return TEXT("curling");
		case EWorldKind::Skeeball: return TEXT("skeeball");
		case EWorldKind::Lobby: return TEXT("lobby");
		default: return TEXT("petanque");
		}
	}

	const TCHAR* GetStartStateName(EStartState State)
	{
		switch (State)
		{
		case EStartState::MidAim: return TEXT("mid-aim");
		case EStartState::Rolling: return TEXT("balls rolling");
		case EStartState::ResultShow: return TEXT("result show");
		case EStartState::EndGame: return TEXT("end of game");
		case EStartState::ActorsDestroyed: return TEXT("actors destroyed");
		default: return TEXT("opening");
		}
	}

	// The slot must still hold this very object, otherwise the answer is 0, as it is for null, and
	// that falls below any positive FirstSerial. The index is read from Object itself, so its
	// memory must still be allocated.
	int32 GetSerial(const UObject* Object)
	{
		const FUObjectItem* Item = Object ? GUObjectArray.IndexToObject(Object->GetUniqueID()) : nullptr;
		return Item && Item->Object == Object ? Item->SerialNumber : 0;
	}

	// ---- Lasting objects

	const FGlobalObjects& FGlobalObjects::Get()
	{
		// The first call pays for the warm-up worlds in the constructor. Later calls return the
		// same snapshot, so assets and classes made afterwards do not appear in it.
		static const FGlobalObjects Instance;
		return Instance;
	}

	FGlobalObjects::FGlobalObjects()
	{
		for (EWorldKind Kind : {EWorldKind::Petanque, EWorldKind::Curling, EWorldKind::Skeeball, EWorldKind::Lobby})
		{
			// Each warm-up world is destroyed at the end of its pass, so the four never exist side
			// by side.
			FFuzzWorld WarmUp(Kind, 0, 1.0f / 60.0f);
			for (int32 Frame = 0; Frame < WarmUpFrames; ++Frame) { WarmUp.Tick(); }
		}
		CollectGarbage();
		ForEachObjectOfClass(UObject::StaticClass(), [this](UObject* Object) {
			// Counts every object visited, including the classes, templates and packages that are
			// not kept as assets.
			LastSerial = FMath::Max(LastSerial, GetSerial(Object));
			if (UClass* Class = Cast<UClass>(Object))
			{
				// The framework's classes and the levels' scripts are the engine's and the level's to make.
				if (!Class->HasAnyClassFlags(CLASS_NotPlaceable))
				{
					Classes.Add(Class);
				}
			}
			else if (!Object->IsTemplate() && !Object->IsA(UField::StaticClass()) && !Object->IsA(UPackage::StaticClass()))
			{
				// Index and serial are stored next to the pointer so that GetAssets can check the
				// entry later without touching memory that may have been freed.
				Assets.Add(FEntry{Object, Object->GetUniqueID(), GetSerial(Object)});
			}
		});
	}

	TArray<UObject*> FGlobalObjects::GetAssets() const
	{
		TArray<UObject*> Out;
		for (const FEntry& Entry : Assets)
		{
			const FUObjectItem* Item = GUObjectArray.IndexToObject(Entry.Index);
			// A freed slot can be taken by a new object, even at the same address, and only the
			// serial tells the two apart. The stored pointer is compared but not followed.
			if (Item && Item->Object == Entry.Object && Item->SerialNumber == Entry.Serial && !Item->bGarbage)
			{
				Out.Add(Entry.Object);
			}
		}
		return Out;
	}

	// ---- The world

	FFuzzWorld::FFuzzWorld(EWorldKind InKind, int32 VersusMode, float InStepSeconds)
		: Kind(InKind), StepSeconds(InStepSeconds)
	{
		World = OpenWorld(Kind, VersusMode);
		// Objects with a lower serial existed before this world and are left out by GatherObjects
		// and GatherDestroyed.
		FirstSerial = GetSerial(World);
	}

	FFuzzWorld::~FFuzzWorld()
	{
		if (World)
		{
			World->DestroyWorld();
		}
		// Runs after DestroyWorld so that what the world released is freed before another world is
		// opened.
		CollectGarbage();
	}

	void FFuzzWorld::Tick()
	{
		// Noted before the frame runs, so that the time of a frame that does not return is counted
		// from its own start.
		RunPosition::NoteProgress();
		World->Tick(StepSeconds);
		++Frames;
	}

	void FFuzzWorld::TickFrames(int32 Count)
	{
		for (int32 Frame = 0; Frame < Count; ++Frame) { Tick(); }
	}

	TArray<UObject*> FFuzzWorld::GatherObjects(FSurface& Surface) const
	{
		TArray<UObject*> Out;
		std::unordered_set<const UObject*> Seen;
		auto Add = [&](UObject* Object) {
			// The serial test keeps out older assets that actors merely refer to. The insertion
			// comes last, so that only accepted objects are marked as seen.
			if (IsValid(Object) && GetSerial(Object) >= FirstSerial && Seen.insert(Object).second)
			{
				Out.Add(Object);
			}
		};
		World->ForEachActor([&](AActor* Actor) {
			Add(Actor);
			for (UActorComponent* Component : Actor->GetOwnedComponents()) { Add(Component); }
		});
		Add(World->GetGameInstance());
		// The teams, widgets and playing sounds live outside the actor list; the game holds them by reference.
		for (int32 Index = 0; Index < Out.Num(); ++Index)
		{
			// Out grows while this loop runs, so references of references are followed too, and an
			// index stays valid where an iterator would not. Seen ends cycles: if an actor points
			// to a widget that points back, the widget is appended and the actor is refused the
			// second time. Objects of other classes are listed but not searched.
			if (Surface.IsGameDerived(Out[Index]->GetClass()))
			{
				// The object pointer is passed by value, so it stays good when Add makes Out
				// reallocate.
				ForEachReference(Out[Index], Add);
			}
		}
		return Out;
	}

	TArray<UObject*> FFuzzWorld::GatherDestroyed() const
	{
		TArray<UObject*> Out;
		std::unordered_set<const UObject*> Seen;
		for (int32 Index : GUObjectArray.PendingGarbage)
		{
			const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
			// A pending index may by now belong to an emptied slot or to a live object, which the
			// Object and bGarbage tests filter out.
			if (Item && Item->Object && Item->bGarbage && Item->SerialNumber >= FirstSerial && Seen.insert(Item->Object).second)
			{
				Out.Add(Item->Object);
			}
		}
		return Out;
	}

	TArray<AActor*> FFuzzWorld::GatherDestroyableActors() const
	{
		TArray<AActor*> Out;
		World->ForEachActor([&Out](AActor* Actor) {
			if (!IsFrameworkActor(Actor)) { Out.Add(Actor); }
		});
		return Out;
	}

	// ---- States

	void FFuzzWorld::DriveTo(EStartState State, FRandomStream& Random)
	{
		// Up to 30 frames come before whichever state is wanted. ActorsDestroyed passes here
		// twice, because it calls DriveTo again.
		TickFrames(Random.RandRange(0, MaxOpeningFrames));
		switch (State)
		{
		case EStartState::MidAim: Aim(Random); break;
		case EStartState::Rolling: ThrowAndRoll(Random); break;
		case EStartState::ResultShow: ReachResultShow(Random); break;
		case EStartState::EndGame: ReachEndGame(Random); break;
		case EStartState::ActorsDestroyed:
			// Draws from Opening to EndGame, both included. This relies on ActorsDestroyed
			// standing after EndGame in the enum; drawn here, it would recurse again.
			DriveTo(static_cast<EStartState>(Random.RandRange(0, static_cast<int32>(EStartState::EndGame))), Random);
			DestroySome(Random);
			break;
		default: break;
		}
	}

	// Returns with the mouse button still held, which is what makes the state mid-aim;
	// ThrowAndRoll releases it afterwards.
	void FFuzzWorld::Aim(FRandomStream& Random)
	{
		APlayerController* Player = World->GetFirstPlayerController();
		if (!Player)
		{
			return;
		}
		Player->PressKey(EKeys::LeftMouseButton);
		// One frame passes between the press and the first mouse movement, so the two do not
		// arrive in the same frame.
		Tick();
		const int32 SwipeFrames = Random.RandRange(1, MaxAimFrames);
		for (int32 Frame = 0; Frame < SwipeFrames; ++Frame)
		{
			Player->InputAxis(EKeys::MouseY, Random.FRandRange(0.5f, 8.0f));
			Tick();
		}
	}

	void FFuzzWorld::ThrowAndRoll(FRandomStream& Random)
	{
		Aim(Random);
		if (APlayerController* Player = World->GetFirstPlayerController())
		{
			Player->ReleaseKey(EKeys::LeftMouseButton);
		}
		// Together with the opening, the longest path here is 30 + 1 + 40 + 120 = 191 frames.
		TickFrames(Random.RandRange(1, MaxRollFrames));
	}

	int32 FFuzzWorld::ReadState() const
	{
		int32 State = INDEX_NONE;
		const AGameModeBase* GameMode = World->GetAuthGameMode();
		if (GameMode && GameMode->GetClass()->FindPropertyByName(FName(TEXT("state"))))
		{
			UE::Designer::GetValue(GameMode, TEXT("state"), State);
		}
		return State;
	}

	void FFuzzWorld::TickUntilState(const TCHAR* State, int32 Limit)
	{
		const int32 Wanted = StateValue(State);
		// The state is read before each frame, so no frame passes if it is already the wanted one.
		// Running out of frames is not reported, and the callers carry on either way.
		for (int32 Frame = 0; Frame < Limit && ReadState() != Wanted; ++Frame) { Tick(); }
	}

	void FFuzzWorld::ReachResultShow(FRandomStream& Random)
	{
		if (Kind == EWorldKind::Lobby)
		{
			return;
		}
		// A jack and a few balls on the field, nobody left to throw, and the count asked for, as designer content can.
		auto Drop = [&](UClass* Class) {
			// X lies between -300 and 600 and Y between -150 and 150, always at the same height. A
			// class that was not found spawns nothing.
			const FVector Where(Random.FRandRange(FieldNear, FieldFar), Random.FRandRange(-FieldHalfWidth, FieldHalfWidth), DropHeight);
			return Class ? World->SpawnActor<AActor>(Class, FTransform(FRotator::ZeroRotator, Where)) : nullptr;
		};
		Drop(TolvaneContent::FindDesignerClass(TEXT("BP_Cochonet")));
		const int32 Balls = Random.RandRange(1, MaxBallsOnShow);
		for (int32 Ball = 0; Ball < Balls; ++Ball)
		{
			if (AActor* Spawned = Drop(TolvaneContent::FindDesignerClass(BallClassName(Kind))))
			{
				// An even draw for each ball, so with one to four balls a team may well have none
				// on the field.
				UE::Designer::SetValue(Spawned, TEXT("teamBall"), Random.FRand() < 0.5f);
			}
		}
		TickFrames(Random.RandRange(1, MaxOpeningFrames));
		AActor* Manager = UGameplayStatics::GetActorOfClass(World, UE::StandIn::FindFirstClassByName(TEXT("TeamManager")));
		TArray<UObject*> Teams;
		UE::Designer::GetValue(Manager, TEXT("teams"), Teams);
		for (UObject* Team : Teams)
		{
			TArray<UObject*> Members;
			// Despite its name, nbPlayerByTeam is read as an array of objects, not as a number.
			// The property names must match the game's spelling, odd capitals included.
			UE::Designer::GetValue(Team, TEXT("nbPlayerByTeam"), Members);
			for (UObject* Member : Members) { UE::Designer::SetValue(Member, TEXT("remainingBAll"), 0); }
		}
		UE::Designer::SetValue(World->GetAuthGameMode(), TEXT("state"), StateValue(TEXT("Calcul")));
		TickUntilState(TEXT("ShowingMap"), StateChangeFrames);
		// With a step of 1/60 second, 330 frames last 5.5 seconds, half a second more than the
		// show. With another step the same count covers a different time.
		TickFrames(Random.RandRange(0, ResultShowFrames));
	}

	void FFuzzWorld::ReachEndGame(FRandomStream& Random)
	{
		if (Kind == EWorldKind::Lobby)
		{
			return;
		}
		// Asks for a point by the function's name and lets the game move on to EndGame by itself,
		// instead of writing the state as ReachResultShow does.
		UE::Designer::Call(World->GetAuthGameMode(), TEXT("AddPoint"));
		TickUntilState(TEXT("EndGame"), StateChangeFrames);
		TickFrames(Random.RandRange(0, MaxVictoryFrames));
	}

	void FFuzzWorld::DestroySome(FRandomStream& Random)
	{
		const int32 Count = Random.RandRange(1, MaxDestroyedAtOnce);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// Gathered afresh on each pass, because a list taken before a Destroy could still hold
			// the destroyed actor.
			const TArray<AActor*> Actors = GatherDestroyableActors();
			if (Actors.Num() > 0)
			{
				Actors[Random.RandHelper(Actors.Num())]->Destroy();
			}
		}
		// With 0 frames the fuzzing starts right after the destruction, before the world has
		// ticked again.
		TickFrames(Random.RandRange(0, 2));
	}

	FString FFuzzWorld::FeedInput(FRandomStream& Random)
	{
		APlayerController* Player = World->GetFirstPlayerController();
		if (!Player)
		{
			return TEXT("input: no player");
		}
		if (Random.FRand() < 0.45f)
		{
			const FKey& Axis = *Axes[Random.RandHelper(static_cast<int32>(UE_ARRAY_COUNT(Axes)))];
			const float Roll = Random.FRand();
			// Of the movements, 70% stay within 10, 25% reach up to 500 and 5% up to a million.
			// Since 45% of the calls move an axis, about 2% of all calls draw from the widest
			// range.
			const float Delta = Roll < 0.7f ? Random.FRandRange(-10.0f, 10.0f) : (Roll < 0.95f ? Random.FRandRange(-500.0f, 500.0f) : Random.FRandRange(-1e6f, 1e6f));
			Player->InputAxis(Axis, Delta);
			return FString::Printf(TEXT("input: %s %g"), *Axis.ToString(), Delta);
		}
		const FKey& Key = *Keys[Random.RandHelper(static_cast<int32>(UE_ARRAY_COUNT(Keys)))];
		// Independent of what is held, so a key may be released without a press or pressed twice
		// in a row.
		const bool bPress = Random.FRand() < 0.5f;
		if (bPress)
		{
			Player->PressKey(Key);
		}
		else
		{
			Player->ReleaseKey(Key);
		}
		return FString::Printf(TEXT("input: %s %s"), bPress ? TEXT("press") : TEXT("release"), *Key.ToString());
	}
}
