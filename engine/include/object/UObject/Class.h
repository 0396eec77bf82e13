// Reflected types: classes, script structs, functions and enums.
#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "Containers/Array.h"
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

struct FObjectInitializer;
class FArrayProperty;
class UStruct;
class UScriptStruct;

/** Where a type's reflected object references sit, so the garbage pass can clear the ones that point at garbage. */
struct COREUOBJECT_API FReferenceSchema
{
	/** An array of structs holding references: each element is walked with the element struct's schema. */
	struct FStructArray
	{
		int32 Offset;
		const FArrayProperty* Array;
		const FReferenceSchema* Element;
	};

	/** Object pointers, including those in struct members. */
	TArray<int32> ObjectOffsets;
	/** Arrays of object pointers. */
	TArray<int32> ObjectArrayOffsets;
	TArray<FStructArray> StructArrays;

	bool IsEmpty() const { return ObjectOffsets.Num() == 0 && ObjectArrayOffsets.Num() == 0 && StructArrays.Num() == 0; }
	/** Adds the references of Type's properties (and its supers'), at BaseOffset in the memory being described. */
	void Gather(const UStruct* Type, int32 BaseOffset);
};

class COREUOBJECT_API UField : public UObject
{
public:
	static UClass* StaticClass();
};

class COREUOBJECT_API UStruct : public UField
{
public:
	static UClass* StaticClass();
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const
	{
		for (const UStruct* S = this; S; S = S->SuperStruct)
		{
			if (S == SomeBase) { return true; }
		}
		return false;
	}
	template <typename T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	/** Properties declared on this type itself, in declaration order. */
	const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }
	/** Finds a property of this type or of a super type. */
	FProperty* FindPropertyByName(FName Name) const;
	/**
	 * The same search by a spelling of the name. Designer content reads the same few names every frame, so the answer
	 * is remembered for the spelling's storage, with a copy of the spelling that each use is checked against.
	 */
	FProperty* FindPropertyBySpelling(const TCHAR* Name) const;
	void AddOwnedProperty(FProperty* Property);

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;

protected:
	TArray<FProperty*> OwnProperties;

private:
	struct FSpellingLookup
	{
		const TCHAR* Storage = nullptr;
		std::string Spelling;
		FProperty* Property = nullptr;
	};
	mutable TArray<FSpellingLookup> SpellingLookups;
};

using FNativeFuncPtr = void (*)(UObject* Context, FFrame& Stack, void* const Result);
/** A designer (Blueprint) body: the object and the function's parameter record. */
using FDesignerFunctionBody = std::function<void(UObject* Self, void* Parms)>;

class COREUOBJECT_API UFunction : public UStruct
{
public:
	static UClass* StaticClass();

	EFunctionFlags FunctionFlags = FUNC_None;
	int32 NumParms = 0;
	int32 ParmsSize = 0;
	int32 ReturnValueOffset = -1;
	FNativeFuncPtr Func = nullptr;
	/** Set on a designer class's override of an event. */
	FDesignerFunctionBody DesignerBody;
	/** The function of the same name this one overrides. */
	UFunction* SuperFunction = nullptr;
	/** Parameters in declared order; the return value, if any, is last. */
	TArray<FProperty*> Params;
	bool bOwnsParams = true;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != FUNC_None; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	UClass* GetOwnerClass() const;
	FProperty* GetReturnProperty() const;
	~UFunction() override;
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
public:
	static UClass* StaticClass();
	const FPropertyValueOps* Ops = nullptr;
	FString CPPName;

	/** The object references inside one value of this struct. */
	const FReferenceSchema& GetReferenceSchema() const;

private:
	mutable FReferenceSchema ReferenceSchema;
	mutable bool bReferenceSchemaBuilt = false;
};

enum class ECppForm : uint8 { Regular, Namespaced, EnumClass };

class COREUOBJECT_API UEnum : public UField
{
public:
	static UClass* StaticClass();
	ECppForm CppForm = ECppForm::Regular;
	TArray<std::pair<FName, int64>> Names;

	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].first : FName(); }
	int64 GetValueByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].second : INDEX_NONE; }
	int64 GetValueByName(FName Name) const;
	FString GetNameStringByValue(int64 Value) const;
};

using FClassConstructorPtr = void (*)(const FObjectInitializer& ObjectInitializer);

class COREUOBJECT_API UClass : public UStruct
{
public:
	static UClass* StaticClass();

	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	FClassConstructorPtr ClassConstructor = nullptr;
	/** The C++ name with its prefix, e.g. "ABall"; the native ancestor's for designer classes. */
	FString CppName;

	UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	FName GetConfigName() const { return ClassConfigName; }
	const TCHAR* GetPrefixCPP() const;
	/** The nearest native class: itself for a native class. */
	UClass* GetNativeClass() const;

	/** Functions declared on this class itself, in declaration order. */
	const TArray<UFunction*>& GetOwnFunctions() const { return OwnFunctions; }
	void AddFunction(UFunction* Function);
	inline UFunction* FindFunctionByName(FName Name) const;

	/** Runs after the native constructor on every new object of this class (designer defaults, component templates). */
	using FInitializer = std::function<void(UObject* Object)>;
	TArray<FInitializer> Initializers;

	/** The reflected object references of this class and its supers, for garbage collection. */
	const FReferenceSchema& GetReferenceSchema() const
	{
		if (!bReferencesBuilt) { BuildReferenceOffsets(); }
		return References;
	}
	const TArray<int32>& GetObjectReferenceOffsets() const { return GetReferenceSchema().ObjectOffsets; }
	const TArray<int32>& GetObjectArrayReferenceOffsets() const { return GetReferenceSchema().ObjectArrayOffsets; }

	~UClass() override;

private:
	TArray<UFunction*> OwnFunctions;
	// Open-addressed name lookup over own and inherited functions, rebuilt when any class gains a function:
	// raising an event looks a function up by name on every call.
	struct FFunctionSlot { FName Name; UFunction* Function; };
	static constexpr uint32 InlineFunctionSlots = 32;
	void RebuildFunctionTable() const;
	mutable FFunctionSlot InlineFunctionTable[InlineFunctionSlots];
	mutable TArray<FFunctionSlot> LargeFunctionTable;
	mutable FFunctionSlot* FunctionTable = nullptr;
	mutable uint32 FunctionTableMask = 0;
	mutable uint32 FunctionCacheGeneration = 0;
	mutable FReferenceSchema References;
	mutable bool bReferencesBuilt = false;
	void BuildReferenceOffsets() const;
};

namespace UE::Reflection::Private
{
	[[noreturn]] COREUOBJECT_API void FailedToFindFunction(const UObject* Object, FName Name);
	/** Changes whenever any class gains a function, so lookup tables know to rebuild. */
	extern COREUOBJECT_API uint32 GFunctionMapGeneration;
}

UFunction* UClass::FindFunctionByName(FName Name) const
{
	if (FunctionCacheGeneration != UE::Reflection::Private::GFunctionMapGeneration) { RebuildFunctionTable(); }
	for (uint32 Slot = (Name.GetComparisonIndex() * 2654435761u) & FunctionTableMask;; Slot = (Slot + 1) & FunctionTableMask)
	{
		const FFunctionSlot& Entry = FunctionTable[Slot];
		if (Entry.Name == Name && Entry.Function) { return Entry.Function; }
		if (!Entry.Function) { return nullptr; }
	}
}

inline UFunction* UObject::FindFunction(FName InName) const
{
	return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

inline UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Result = FindFunction(InName);
	if (!Result) { UE::Reflection::Private::FailedToFindFunction(this, InName); }
	return Result;
}

template <typename T>
UEnum* StaticEnum();
