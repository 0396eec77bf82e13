// UObject: the base of every reflected engine and game object.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/NameTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/UObjectArray.h"

class UClass;
class UObject;
class UFunction;
class UPackage;
class UWorld;
struct FFrame;

class COREUOBJECT_API UObjectBase
{
public:
	UClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	EObjectFlags GetFlags() const { return ObjectFlags; }
	int32 GetUniqueID() const { return InternalIndex; }

protected:
	// Set by the engine before any constructor body runs; never zeroed afterwards.
	EObjectFlags ObjectFlags;
	int32 InternalIndex;
	UClass* ClassPrivate;
	FName NamePrivate;
	UObject* OuterPrivate;

	friend struct FObjectInitializer;
	friend class UClass;
	friend UObject* StaticAllocateObjectForClass(UClass*, UObject*, FName, EObjectFlags);
};

class COREUOBJECT_API UObject : public UObjectBase
{
public:
	using ThisClass = UObject;
	static UClass* StaticClass();
	static void __DefaultConstructor(const struct FObjectInitializer& X);
	inline void* operator new(const size_t, EInternal* InMem) { return InMem; }
	inline void operator delete(void*, EInternal*) {}
	inline void operator delete(void*) {}

	UObject();
	virtual ~UObject();

	FString GetName() const { return NamePrivate.ToString(); }
	FString GetPathName() const;
	UPackage* GetPackage() const;
	UPackage* GetOutermost() const { return GetPackage(); }
	template <typename T>
	T* GetTypedOuter() const;

	/** The world this object lives in, found through its outers. */
	virtual UWorld* GetWorld() const;

	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const { return IsA(T::StaticClass()); }

	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	/** Garbage objects read as invalid at once and are freed by the next collection. */
	void MarkAsGarbage();
	bool IsGarbage() const
	{
		// Inline: validity checks sit on every spawn, tick and lookup path.
		const FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
		return !Item || Item->Object != this || Item->bGarbage;
	}
	bool IsValidLowLevel() const;

	inline UFunction* FindFunction(FName InName) const;
	inline UFunction* FindFunctionChecked(FName InName) const;
	/** Runs a reflected function: a designer implementation, else the native body, else nothing. */
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	/** Called after construction and after designer defaults are applied. */
	virtual void PostInitProperties() {}
	/** Called by garbage collection before the object is freed. */
	virtual void BeginDestroy() {}

	template <typename TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);
	UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);
};

/** True for a non-null object that is not garbage. */
inline bool IsValid(const UObject* Test)
{
	return Test && !Test->IsGarbage();
}
