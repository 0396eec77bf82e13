// Object creation, lookup, loading by path and garbage collection.
#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

/** What the engine knows about an object while its constructor runs. */
struct COREUOBJECT_API FObjectInitializer
{
	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	/** The innermost construction under way, or null. */
	static const FObjectInitializer* Current();

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
};

struct FStaticConstructObjectParameters
{
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
};

/** Allocates zeroed memory for an object, runs the class constructor and then the class's initializers. */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);
/** A name unique among the objects made so far, built from the class name. */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

template <typename T>
T* NewObject(UObject* Outer = (UObject*)GetTransientPackage(), FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	FStaticConstructObjectParameters Params;
	Params.Class = T::StaticClass();
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

/** Creates an object of Class, which must be T or derive from it; null otherwise. */
template <typename T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	if (!Class || !Class->IsChildOf(T::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	FStaticConstructObjectParameters Params;
	Params.Class = const_cast<UClass*>(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <typename TReturnType>
TReturnType* UObject::CreateDefaultSubobject(FName SubobjectName, bool bTransient)
{
	UClass* ReturnType = TReturnType::StaticClass();
	return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, true, bTransient));
}

template <typename T>
T* UObject::GetTypedOuter() const
{
	for (UObject* Next = GetOuter(); Next; Next = Next->GetOuter())
	{
		if (Next->IsA(T::StaticClass())) { return static_cast<T*>(Next); }
	}
	return nullptr;
}

COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name);
template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Name) { return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name)); }

/** An asset by path: see UE::StandIn::RegisterAsset for the forms a path may take. */
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}

template <typename T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

/**
 * Frees every object marked as garbage. First every reflected object reference in a live object that points at
 * one (pointers and arrays of them) is set to null, so no reflected pointer outlives its object.
 */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);

/** Creates every class, struct and enum that was queued by static registration and not yet created. */
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

/** Calls Fn for every live object of Class (or a subclass), in creation order. */
COREUOBJECT_API void ForEachObjectOfClass(const UClass* Class, const std::function<void(UObject*)>& Fn, bool bIncludeDerivedClasses = true);

