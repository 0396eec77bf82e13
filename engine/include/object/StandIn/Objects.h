// Stand-in hooks of the object model, not the real engine's API: with no packages on disk, content registers its
// assets under their paths here, and tools and tests find classes by name, list what a module registered, name
// reflection flags and watch garbage.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UEnum;
class UObject;

namespace UE::StandIn
{
	/**
	 * Assets by path. Content registers objects and classes under their paths; a lookup (StaticLoadObject,
	 * LoadObject, ...) accepts the engine's forms: "/Game/A/B.B", "Type'/Game/A/B.B'", "/Script/Engine.Type'/Game/A/B.B'",
	 * and for a class the "_C" name.
	 */
	COREUOBJECT_API void RegisterAsset(const TCHAR* Path, UObject* Asset);
	COREUOBJECT_API void UnregisterAllAssets();
	/** The object path inside an engine path form, e.g. "/Game/A/B.B" from "Type'/Game/A/B.B'". */
	COREUOBJECT_API FString NormalizeAssetPath(const TCHAR* Path);

	/** Finds a created class by its registered name (without prefix), e.g. "Ball". */
	COREUOBJECT_API UClass* FindFirstClassByName(const TCHAR* Name);
	/** Types registered for a package ("/Script/Tolvane"), in registration order (created on demand). */
	COREUOBJECT_API TArray<UClass*> GetRegisteredClasses(const TCHAR* PackageName);
	COREUOBJECT_API TArray<UEnum*> GetRegisteredEnums(const TCHAR* PackageName);

	/** Engine names of the flags, for tools that print reflection data. */
	COREUOBJECT_API const TCHAR* ClassFlagName(EClassFlags Flag);
	COREUOBJECT_API const TCHAR* PropertyFlagName(EPropertyFlags Flag);
	COREUOBJECT_API const TCHAR* FunctionFlagName(EFunctionFlags Flag);

	/** Objects marked as garbage and not yet freed. */
	COREUOBJECT_API int32 GetNumPendingGarbage();
	/** Garbage collections that freed objects, since the start: what holds plain object pointers across one is stale. */
	COREUOBJECT_API uint64 GetNumGarbageFrees();
}
