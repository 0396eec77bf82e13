/*
 * Works out what designer content can reach on a class. The constructor takes the list of game
 * classes once; Of then walks a class's super chain on the first request and keeps the result for
 * later ones. Classes registered after construction do not count as the game's.
 */
#include "FuzzSurface.h"

#include "StandIn/Objects.h"
#include "UObject/GeneratedCppIncludes.h"

#include <set>

namespace TolvaneFuzz
{
	namespace
	{
		bool IsDesignerEditable(const FProperty* Property)
		{
			return Property->HasAnyPropertyFlags(CPF_Edit) && !Property->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly);
		}
	}

	FSurface::FSurface()
	{
		GameClassList = UE::StandIn::GetRegisteredClasses(GamePackage);
		for (const UClass* Class : GameClassList)
		{
			GameClasses.insert(Class);
		}
	}

	bool FSurface::IsGameDerived(const UClass* Class) const
	{
		for (const UClass* Level = Class; Level; Level = Level->GetSuperClass())
		{
			if (IsGameClass(Level)) { return true; }
		}
		return false;
	}

	const FClassSurface& FSurface::Of(const UClass* Class)
	{
		auto Found = Surfaces.find(Class);
		if (Found == Surfaces.end())
		{
			Found = Surfaces.emplace(Class, std::make_unique<FClassSurface>(Build(Class))).first;
		}
		return *Found->second;
	}

	FClassSurface FSurface::Build(const UClass* Class) const
	{
		FClassSurface Surface;
		std::set<FString> SeenFunctions;
		for (const UClass* Level = Class; Level; Level = Level->GetSuperClass())
		{
			// Designer classes add overrides of the game's events only; the game's declaration says what they are.
			if (!IsGameClass(Level))
			{
				continue;
			}
			for (UFunction* Function : Level->GetOwnFunctions())
			{
				// The walk starts at the most derived class, so the first declaration of a name
				// wins and a super's version is skipped.
				if (!SeenFunctions.insert(Function->GetName()).second)
				{
					continue;
				}
				// Tested before FUNC_Native, so a function carrying both flags is listed as an
				// event and not also as a call.
				if (Function->HasAnyFunctionFlags(FUNC_BlueprintEvent))
				{
					Surface.Events.Add(Function);
				}
				else if (Function->HasAnyFunctionFlags(FUNC_Native))
				{
					Surface.Functions.Add(Function);
				}
			}
			for (FProperty* Property : Level->GetOwnProperties())
			{
				if (IsDesignerEditable(Property))
				{
					Surface.Properties.Add(Property);
				}
			}
		}
		return Surface;
	}
}
