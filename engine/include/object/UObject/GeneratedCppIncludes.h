// What the header tool's generated sources include: the registration records and their builders.
#pragma once

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/Stack.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/SubclassOf.h"
#include <cstddef>

namespace UE::Reflection
{
	struct FClassParams
	{
		const TCHAR* Name;
		const TCHAR* CppName;
		const TCHAR* PackageName;
		UClass* (*SuperFn)();
		EClassFlags OwnFlags;
		const TCHAR* ConfigName; // null: the super class's
		int32 Size;
		int32 Alignment;
		FClassConstructorPtr Constructor;
		void (*Build)(UClass* Class);
	};

	struct FStructParams
	{
		const TCHAR* Name;
		const TCHAR* CppName;
		const TCHAR* PackageName;
		UScriptStruct* (*SuperFn)();
		const FPropertyValueOps* Ops;
		void (*Build)(UScriptStruct* Struct);
	};

	struct FEnumParams
	{
		const TCHAR* Name;
		const TCHAR* PackageName;
		ECppForm CppForm;
		std::initializer_list<std::pair<const TCHAR*, int64>> Values;
	};

	struct FFunctionParams
	{
		const TCHAR* Name;
		EFunctionFlags Flags;
		FNativeFuncPtr Func;
		int32 ParmsSize;
	};

	/** Creates the class on first request: the class object exists before its properties, so classes may refer to each other. */
	COREUOBJECT_API UClass* GetOrConstructClass(const FClassParams& Params, UClass*& Cache);
	COREUOBJECT_API UScriptStruct* GetOrConstructStruct(const FStructParams& Params, UScriptStruct*& Cache);
	COREUOBJECT_API UEnum* GetOrConstructEnum(const FEnumParams& Params, UEnum*& Cache);
	/** Adds a function with its parameters in declared order (the return value last). */
	COREUOBJECT_API UFunction* AddFunction(UClass* Class, const FFunctionParams& Params, std::initializer_list<FProperty*> FunctionParams);

	/** Queues a type for creation by ProcessNewlyLoadedUObjects, and lists it under its package. */
	struct COREUOBJECT_API FRegisterCompiledInClass { FRegisterCompiledInClass(UClass* (*Fn)(), const TCHAR* PackageName); };
	struct COREUOBJECT_API FRegisterCompiledInStruct { FRegisterCompiledInStruct(UScriptStruct* (*Fn)(), const TCHAR* PackageName); };
	struct COREUOBJECT_API FRegisterCompiledInEnum { FRegisterCompiledInEnum(UEnum* (*Fn)(), const TCHAR* PackageName); };
}

namespace UE::Reflection
{
	/** Makes T's memory zeroed and runs its constructor in place, as the engine does for the type objects it builds. */
	COREUOBJECT_API void* AllocateTypeObjectMemory(size_t Size, size_t Alignment);
	/**
	 * Completes a class made at run time from a parent (designer content), constructed in memory from
	 * AllocateTypeObjectMemory; it builds objects with the parent's constructor.
	 */
	COREUOBJECT_API void InitRuntimeClass(UClass* NewClass, FName Name, UClass* Parent, UPackage* Package, EClassFlags ExtraFlags);
	/** An override of Parent on Class whose body is Body; shares Parent's parameter record. */
	COREUOBJECT_API UFunction* AddOverrideFunction(UClass* Class, UFunction* Parent, FDesignerFunctionBody Body);
}
