// The game's designer surface: for each class, what designer content reaches by name. The fuzzer touches the game
// through this and the engine's reflection only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace TolvaneFuzz
{
	/** The script package of the game module. */
	inline const TCHAR* const GamePackage = TEXT("/Script/Tolvane");

	struct FClassSurface
	{
		/** Native functions of the game's classes, most derived first by name. */
		TArray<UFunction*> Functions;
		/** Designer events of the game's classes, raised on an object as the game raises them. */
		TArray<UFunction*> Events;
		/** What designer content may write: editable, and not shown read-only. */
		TArray<FProperty*> Properties;

		bool IsEmpty() const { return Functions.Num() == 0 && Events.Num() == 0 && Properties.Num() == 0; }
	};

	class FSurface
	{
	public:
		FSurface();

		/** The game's classes and the designer classes derived from them take part; others have an empty surface. */
		const FClassSurface& Of(const UClass* Class);
		bool IsGameClass(const UClass* Class) const { return GameClasses.count(Class) != 0; }
		/** A game class, or a class derived from one (a designer class, say). */
		bool IsGameDerived(const UClass* Class) const;
		/** The game's registered classes, in registration order. */
		const TArray<UClass*>& GetGameClasses() const { return GameClassList; }

	private:
		FClassSurface Build(const UClass* Class) const;

		TArray<UClass*> GameClassList;
		std::unordered_set<const UClass*> GameClasses;
		std::unordered_map<const UClass*, std::unique_ptr<FClassSurface>> Surfaces;
	};
}
