// One fuzzed world: a level of one discipline or the skin lobby, brought into a random state, its objects gathered
// for the fuzzer to call, write and point at, and its frames ticked.
#pragma once

#include "CoreMinimal.h"
#include "FuzzValues.h"
#include "Math/RandomStream.h"

class AActor;
class UWorld;

namespace TolvaneFuzz
{
	class FSurface;

	enum class EWorldKind : int32
	{
		Petanque,
		Curling,
		Skeeball,
		Lobby,
		Num,
	};

	/** Where the world stands when the fuzzing starts. */
	enum class EStartState : int32
	{
		Opening,
		MidAim,
		Rolling,
		ResultShow,
		EndGame,
		ActorsDestroyed,
	};

	const TCHAR* GetWorldKindName(EWorldKind Kind);
	const TCHAR* GetStartStateName(EStartState State);

	/** The engine's objects that outlive worlds (assets, classes), taken once the content is registered. */
	class FGlobalObjects
	{
	public:
		/** Starts the engine, opens and closes a world of each kind so everything made once exists, and takes them. */
		static const FGlobalObjects& Get();

		/** Objects made after this one belong to a world or an episode. */
		int32 GetLastSerial() const { return LastSerial; }
		/** The assets and other lasting objects still allocated, in creation order. */
		TArray<UObject*> GetAssets() const;
		/** Every class designer content may name, abstract ones too; not the framework's or the levels' scripts. */
		const TArray<UClass*>& GetClasses() const { return Classes; }

	private:
		FGlobalObjects();

		struct FEntry
		{
			UObject* Object;
			int32 Index;
			int32 Serial;
		};
		TArray<FEntry> Assets;
		TArray<UClass*> Classes;
		int32 LastSerial = 0;
	};

	class FFuzzWorld
	{
	public:
		FFuzzWorld(EWorldKind InKind, int32 VersusMode, float InStepSeconds);
		~FFuzzWorld();
		FFuzzWorld(const FFuzzWorld&) = delete;
		FFuzzWorld& operator=(const FFuzzWorld&) = delete;

		UWorld* Get() const { return World; }
		EWorldKind GetKind() const { return Kind; }
		void Tick();
		uint64 GetFramesTicked() const { return Frames; }

		/** Plays the world into State through the player's input and what designer content may write. */
		void DriveTo(EStartState State, FRandomStream& Random);

		/** The objects of this world, in spawn and creation order, with those its game objects reference. */
		TArray<UObject*> GatherObjects(FSurface& Surface) const;
		/** This world's objects that were destroyed and are not freed yet, in the order they were destroyed. */
		TArray<UObject*> GatherDestroyed() const;
		/** Actors that designer content may destroy: everything but the engine's framework actors. */
		TArray<AActor*> GatherDestroyableActors() const;

		/** Presses, releases or moves one of the thrower's inputs, as a person at the keys and the mouse would. */
		FString FeedInput(FRandomStream& Random);

		/** The game mode's match state; INDEX_NONE under a game mode without one (the lobby's). */
		int32 ReadState() const;

	private:
		void TickFrames(int32 Count);
		void Aim(FRandomStream& Random);
		void ThrowAndRoll(FRandomStream& Random);
		void ReachResultShow(FRandomStream& Random);
		void ReachEndGame(FRandomStream& Random);
		void DestroySome(FRandomStream& Random);
		/** Ticks until the game mode's state is State or Limit frames pass. */
		void TickUntilState(const TCHAR* State, int32 Limit);

		EWorldKind Kind;
		float StepSeconds;
		UWorld* World = nullptr;
		int32 FirstSerial = 0;
		uint64 Frames = 0;
	};

	/** The serial number of an object, which orders objects by creation in every process alike. */
	int32 GetSerial(const UObject* Object);
}
