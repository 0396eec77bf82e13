/*
 * Builds the objects that describe classes, structs, enums and functions, and answers lookups on
 * them. Registrants only store a getter and a package name; the getter later calls a
 * GetOrConstruct function, which creates the type once, stores it in the caller's cache and, for
 * classes and structs, runs an optional Build step. Classes may also be made at run time through
 * InitRuntimeClass and AddOverrideFunction. Function tables and reference schemas are derived from
 * the type data, and a global generation counter marks tables that predate a change.
 */
#include "UObject/Class.h"
#include "StandIn/Objects.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// Raised whenever a class gains a function or a run-time class appears. RebuildFunctionTable
// stamps each table with the value it was built under, so an older stamp means the table may be
// out of date.
uint32 UE::Reflection::Private::GFunctionMapGeneration = 1;
using UE::Reflection::Private::GFunctionMapGeneration;

namespace
{
	UClass* GClassOfClasses = nullptr;
	// Building UClass needs UStruct, UField and UObject first, so those exist before there is a
	// class to give them; they wait here until GetOrConstructClass makes UClass and fills it in.
	std::vector<UClass*> GTypesMadeBeforeClassOfClasses;

	struct FRegistrants
	{
		// Holds the getter, not the type: calling it builds the type on first use and returns the
		// cached one afterwards.
		std::vector<std::pair<UClass* (*)(), std::string>> Classes;
		std::vector<std::pair<UScriptStruct* (*)(), std::string>> Structs;
		std::vector<std::pair<UEnum* (*)(), std::string>> Enums;
	};

	// Type registries live as long as the process, so the types stay reachable to the end.
	FRegistrants& Registrants()
	{
		static FRegistrants* R = new FRegistrants();
		return *R;
	}

	std::vector<UClass*>& AllClasses()
	{
		static std::vector<UClass*>* Classes = new std::vector<UClass*>();
		return *Classes;
	}

	std::map<std::string, UPackage*>& Packages()
	{
		static std::map<std::string, UPackage*>* Map = new std::map<std::string, UPackage*>();
		return *Map;
	}

	// Type objects are built by the reflection itself, not by NewObject: memory zeroed, constructor run in place.
	template <typename T>
	T* MakeTypeObject(FName Name, UObject* Outer)
	{
		void* Mem = ::operator new(sizeof(T), std::align_val_t(alignof(T) < 16 ? 16 : alignof(T)));
		std::memset(Mem, 0, sizeof(T));
		T* Obj = new (reinterpret_cast<EInternal*>(Mem)) T;
		struct FAccess : UObjectBase
		{
			// The class pointer is not set here; callers follow up with SetTypeClass, or the class
			// waits in GTypesMadeBeforeClassOfClasses.
			static void Fill(UObjectBase* O, FName N, UObject* Outer) { static_cast<FAccess*>(O)->NamePrivate = N; static_cast<FAccess*>(O)->OuterPrivate = Outer; static_cast<FAccess*>(O)->ObjectFlags = RF_Public | RF_MarkAsNative; }
		};
		FAccess::Fill(Obj, Name, Outer);
		return Obj;
	}

	struct FClassAccess : UObjectBase
	{
		static void SetClass(UObjectBase* O, UClass* C) { static_cast<FClassAccess*>(O)->ClassPrivate = C; }
		static void SetOuter(UObjectBase* O, UObject* Outer) { static_cast<FClassAccess*>(O)->OuterPrivate = Outer; }
	};

	void SetTypeClass(UObjectBase* Type, UClass* ClassOfType)
	{
		FClassAccess::SetClass(Type, ClassOfType);
	}
}

UPackage* FindPackage(UObject* Outer, const TCHAR* PackageName)
{
	// Outer plays no part; the package name alone is the key, compared with case.
	const auto It = Packages().find(PackageName);
	return It == Packages().end() ? nullptr : It->second;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (UPackage* Existing = FindPackage(nullptr, PackageName)) { return Existing; }
	UPackage* Package = NewObject<UPackage>(nullptr, FName(PackageName));
	Packages()[PackageName] = Package;
	return Package;
}

UPackage* GetTransientPackage()
{
	static UPackage* Transient = CreatePackage(TEXT("/Engine/Transient"));
	return Transient;
}

// ---------------------------------------------------------------------------------------------------------------
// UStruct, UFunction, UClass, UEnum

UStruct::~UStruct()
{
	for (FProperty* P : OwnProperties) { delete P; }
}

FProperty* UStruct::FindPropertyByName(FName Name) const
{
	// The struct itself is searched before its supers, so a redeclared name yields the most
	// derived property.
	for (const UStruct* S = this; S; S = S->SuperStruct)
	{
		for (FProperty* P : S->OwnProperties)
		{
			if (P->GetFName() == Name) { return P; }
		}
	}
	return nullptr;
}

namespace
{
	// Slots of the spelling cache, chosen by the spelling's address: a power of two.
	constexpr uintptr_t SpellingSlots = 64;

	uintptr_t SpellingSlotOf(const TCHAR* Storage)
	{
		return ((reinterpret_cast<uintptr_t>(Storage) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (SpellingSlots - 1);
	}
}

// Remembers lookups by the address of the name, which is cheap when callers pass the same string
// literal again and again. A hit needs both the address and the text to match; otherwise the name
// is resolved the slow way and takes over the slot.
FProperty* UStruct::FindPropertyBySpelling(const TCHAR* Name) const
{
	if (!Name) { return nullptr; }
	if (SpellingLookups.Num() == 0) { SpellingLookups.SetNum(static_cast<int32>(SpellingSlots)); }
	FSpellingLookup& Slot = SpellingLookups[static_cast<int32>(SpellingSlotOf(Name))];
	// The storage may spell another name now, so the spelling is checked as well.
	if (Slot.Storage == Name && std::strcmp(Slot.Spelling.c_str(), Name) == 0) { return Slot.Property; }
	FProperty* Property = FindPropertyByName(FName(Name, FNAME_Find));
	// Misses are not remembered, so a property added later is still found.
	if (!Property) { return nullptr; }
	Slot.Storage = Name;
	Slot.Spelling = Name;
	Slot.Property = Property;
	return Property;
}

void UStruct::AddOwnedProperty(FProperty* Property)
{
	OwnProperties.Add(Property);
	// A new property may answer a spelling an older one answered from a super type.
	SpellingLookups.Reset();
}

UFunction::~UFunction()
{
	if (bOwnsParams)
	{
		// Overrides made by AddOverrideFunction share the parent's parameters and must not delete
		// them.
		for (FProperty* P : Params) { delete P; }
	}
}

UClass* UFunction::GetOwnerClass() const
{
	// The cast holds because functions are created with their class as outer.
	return static_cast<UClass*>(GetOuter());
}

FProperty* UFunction::GetReturnProperty() const
{
	// Looks at the last parameter only, so the return value must be passed last when a function is
	// built.
	return (Params.Num() > 0 && Params.Last()->HasAnyPropertyFlags(CPF_ReturnParm)) ? Params.Last() : nullptr;
}

// Classes live as long as the process; their functions with them.
UClass::~UClass() = default;

const TCHAR* UClass::GetPrefixCPP() const
{
	return (CppName.Len() > 0 && CppName[0] == 'A') ? TEXT("A") : TEXT("U");
}

UClass* UClass::GetNativeClass() const
{
	UClass* C = const_cast<UClass*>(this);
	// Climbs to the nearest class, itself included, with the native flag; null if there is none.
	while (C && !C->HasAnyClassFlags(CLASS_Native)) { C = C->GetSuperClass(); }
	return C;
}

void UClass::AddFunction(UFunction* Function)
{
	OwnFunctions.Add(Function);
	// Tables of derived classes include this function too, so the global counter marks them stale
	// along with this one.
	++GFunctionMapGeneration;
}


namespace
{
	inline uint32 SlotOf(uint32 NameIndex, uint32 Mask) { return (NameIndex * 2654435761u) & Mask; }
}

void UClass::RebuildFunctionTable() const
{
	// Walk super-most first so the most derived declaration of a name wins.
	std::vector<const UClass*> Chain;
	for (const UClass* C = this; C; C = C->GetSuperClass()) { Chain.push_back(C); }
	std::unordered_map<FName, UFunction*> ByName;
	for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
	{
		for (UFunction* F : (*It)->OwnFunctions) { ByName[F->GetFName()] = F; }
	}
	// Size stays a power of two, for the mask, and at least twice the number of names: four names
	// fit in 8 slots, five need 16. With half the slots empty, probing always reaches a free one.
	uint32 Size = 8;
	while (Size < ByName.size() * 2) { Size *= 2; }
	if (Size <= InlineFunctionSlots)
	{
		FunctionTable = InlineFunctionTable;
	}
	else
	{
		LargeFunctionTable.SetNum(static_cast<int32>(Size));
		FunctionTable = LargeFunctionTable.GetData();
	}
	// The storage may hold an earlier table, and an empty slot is what ends a probe.
	for (uint32 i = 0; i < Size; ++i) { FunctionTable[i] = FFunctionSlot{FName(), nullptr}; }
	FunctionTableMask = Size - 1;
	for (const auto& [Name, Function] : ByName)
	{
		uint32 Slot = SlotOf(Name.GetComparisonIndex(), FunctionTableMask);
		// On a clash the next slot is tried, wrapping at the end; a lookup has to step the same
		// way.
		while (FunctionTable[Slot].Function) { Slot = (Slot + 1) & FunctionTableMask; }
		FunctionTable[Slot] = FFunctionSlot{Name, Function};
	}
	FunctionCacheGeneration = GFunctionMapGeneration;
}

// Collects where object references lie inside an instance. Struct members are flattened: a struct
// at offset 32 with a reference at 8 inside it yields 40. Super types share the same BaseOffset
// because their fields are part of the same object.
void FReferenceSchema::Gather(const UStruct* Type, int32 BaseOffset)
{
	for (const UStruct* S = Type; S; S = S->SuperStruct)
	{
		for (FProperty* P : S->GetOwnProperties())
		{
			const int32 Offset = BaseOffset + P->GetOffset_ForInternal();
			if (P->GetKind() == EPropertyKind::Object)
			{
				ObjectOffsets.Add(Offset);
			}
			else if (P->GetKind() == EPropertyKind::Struct)
			{
				// Object references inside struct members count too (a view target held in a struct, say).
				if (const UScriptStruct* Inner = static_cast<FStructProperty*>(P)->Struct) { Gather(Inner, Offset); }
			}
			else if (P->GetKind() == EPropertyKind::Array)
			{
				const FArrayProperty* Array = static_cast<FArrayProperty*>(P);
				if (Array->Inner->GetKind() == EPropertyKind::Object)
				{
					// Array elements live outside the instance, so the offset is that of the array
					// itself.
					ObjectArrayOffsets.Add(Offset);
				}
				else if (Array->Inner->GetKind() == EPropertyKind::Struct && Array->GetValueOps().ArrayData)
				{
					const UScriptStruct* Element = static_cast<const FStructProperty*>(Array->Inner)->Struct;
					// An array of structs without references is left out, so its elements need no
					// visit.
					if (Element && !Element->GetReferenceSchema().IsEmpty())
					{
						// Offsets in the element's schema are relative to one element, so they are
						// kept apart from this type's own.
						StructArrays.Add(FStructArray{Offset, Array, &Element->GetReferenceSchema()});
					}
				}
			}
		}
	}
}

const FReferenceSchema& UScriptStruct::GetReferenceSchema() const
{
	if (!bReferenceSchemaBuilt)
	{
		// Set before gathering: a struct with an array of its own type asks for its schema again,
		// and would otherwise recurse without end.
		bReferenceSchemaBuilt = true;
		ReferenceSchema.Gather(this, 0);
	}
	return ReferenceSchema;
}

void UClass::BuildReferenceOffsets() const
{
	// Gather appends, so a second run would list each offset twice.
	References.Gather(this, 0);
	bReferencesBuilt = true;
}

int64 UEnum::GetValueByName(FName Name) const
{
	// The first match wins. A missing name gives INDEX_NONE, which is -1 and looks the same as an
	// entry with that value.
	for (const auto& Entry : Names)
	{
		if (Entry.first == Name) { return Entry.second; }
	}
	return INDEX_NONE;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	for (const auto& Entry : Names)
	{
		if (Entry.second == Value) { return Entry.first.ToString(); }
	}
	return FString();
}

// ---------------------------------------------------------------------------------------------------------------
// Construction of types from their records

namespace UE::Reflection
{
	// Creates the class once and afterwards returns Cache. The order inside matters: super class
	// first, then the bare class published in Cache, then the package and Build, which may ask for
	// this same class.
	UClass* GetOrConstructClass(const FClassParams& Params, UClass*& Cache)
	{
		if (Cache) { return Cache; }
		UClass* Super = Params.SuperFn ? Params.SuperFn() : nullptr;
		// Building the super class can create this one on the way: UObject needs a package, and
		// making a package needs UPackage, whose super is UObject.
		if (Cache) { return Cache; }

		UClass* Class = MakeTypeObject<UClass>(FName(Params.Name), nullptr);
		Class->SuperStruct = Super;
		Class->CppName = Params.CppName;
		Class->ClassFlags = Params.OwnFlags | CLASS_Native | (Super ? (Super->ClassFlags & CLASS_Inherit) : CLASS_None);
		// Own config name first, then the super's, and Engine for a root class without one.
		Class->ClassConfigName = Params.ConfigName ? FName(Params.ConfigName) : (Super ? Super->ClassConfigName : FName(TEXT("Engine")));
		Class->PropertiesSize = Params.Size;
		Class->MinAlignment = Params.Alignment;
		Class->ClassConstructor = Params.Constructor;
		// Published before anything below can recurse back into this class.
		Cache = Class;
		AllClasses().push_back(Class);

		if (GClassOfClasses) { SetTypeClass(Class, GClassOfClasses); }
		else { GTypesMadeBeforeClassOfClasses.push_back(Class); }
		if (std::strcmp(Params.CppName, "UClass") == 0)
		{
			// From here on a new class gets its class at once; the earlier ones are patched and
			// the waiting list is emptied.
			GClassOfClasses = Class;
			for (UStruct* Early : GTypesMadeBeforeClassOfClasses) { SetTypeClass(Early, Class); }
			GTypesMadeBeforeClassOfClasses.clear();
		}

		FClassAccess::SetOuter(Class, CreatePackage(Params.PackageName));
		if (Params.Build) { Params.Build(Class); }

		// A reference to a class whose objects are instanced by default is a component reference.
		for (FProperty* P : Class->GetOwnProperties())
		{
			// For an array the element type decides, and both the array and its element property
			// get the flag.
			FProperty* Target = P->GetKind() == EPropertyKind::Array ? static_cast<FArrayProperty*>(P)->Inner : P;
			if (Target->GetKind() == EPropertyKind::Object)
			{
				UClass* Referenced = static_cast<FObjectProperty*>(Target)->GetPropertyClass();
				if (Referenced && Referenced->HasAnyClassFlags(CLASS_DefaultToInstanced))
				{
					Target->SetPropertyFlags(CPF_InstancedReference);
					P->SetPropertyFlags(CPF_InstancedReference);
					Class->ClassFlags |= CLASS_HasInstancedReference;
				}
			}
		}
		Class->ClassFlags |= CLASS_Constructed;
		return Class;
	}

	UScriptStruct* GetOrConstructStruct(const FStructParams& Params, UScriptStruct*& Cache)
	{
		if (Cache) { return Cache; }
		UScriptStruct* Super = Params.SuperFn ? Params.SuperFn() : nullptr;
		UScriptStruct* Struct = MakeTypeObject<UScriptStruct>(FName(Params.Name), nullptr);
		Struct->SuperStruct = Super;
		Struct->Ops = Params.Ops;
		Struct->CPPName = Params.CppName;
		Struct->PropertiesSize = Params.Ops->Size;
		Struct->MinAlignment = Params.Ops->Alignment;
		// Published before Build, so a property that refers to this struct gets it instead of
		// starting a second build.
		Cache = Struct;
		SetTypeClass(Struct, UScriptStruct::StaticClass());
		FClassAccess::SetOuter(Struct, CreatePackage(Params.PackageName));
		if (Params.Build) { Params.Build(Struct); }
		return Struct;
	}

	UEnum* GetOrConstructEnum(const FEnumParams& Params, UEnum*& Cache)
	{
		if (Cache) { return Cache; }
		UEnum* Enum = MakeTypeObject<UEnum>(FName(Params.Name), CreatePackage(Params.PackageName));
		Enum->CppForm = Params.CppForm;
		for (const auto& Value : Params.Values) { Enum->Names.Add({FName(Value.first), Value.second}); }
		SetTypeClass(Enum, UEnum::StaticClass());
		Cache = Enum;
		return Enum;
	}

	UFunction* AddFunction(UClass* Class, const FFunctionParams& Params, std::initializer_list<FProperty*> FunctionParams)
	{
		UFunction* Function = MakeTypeObject<UFunction>(FName(Params.Name), Class);
		SetTypeClass(Function, UFunction::StaticClass());
		Function->FunctionFlags = Params.Flags;
		Function->Func = Params.Func;
		Function->ParmsSize = Params.ParmsSize;
		Function->PropertiesSize = Params.ParmsSize;
		for (FProperty* P : FunctionParams)
		{
			Function->Params.Add(P);
			if (P->HasAnyPropertyFlags(CPF_ReturnParm)) { Function->ReturnValueOffset = P->GetOffset_ForInternal(); }
			// A return value may carry the out flag as well, so it is excluded; only out arguments
			// set FUNC_HasOutParms.
			if (P->HasAnyPropertyFlags(CPF_OutParm) && !P->HasAnyPropertyFlags(CPF_ReturnParm)) { Function->FunctionFlags |= FUNC_HasOutParms; }
		}
		Function->NumParms = Function->Params.Num();
		// The search starts at the super class, so the result is the function being overridden, or
		// null for a new name.
		if (UClass* Super = Class->GetSuperClass()) { Function->SuperFunction = Super->FindFunctionByName(Function->GetFName()); }
		Class->AddFunction(Function);
		return Function;
	}

	FRegisterCompiledInClass::FRegisterCompiledInClass(UClass* (*Fn)(), const TCHAR* PackageName)
	{
		Registrants().Classes.emplace_back(Fn, PackageName);
	}

	FRegisterCompiledInStruct::FRegisterCompiledInStruct(UScriptStruct* (*Fn)(), const TCHAR* PackageName)
	{
		Registrants().Structs.emplace_back(Fn, PackageName);
	}

	FRegisterCompiledInEnum::FRegisterCompiledInEnum(UEnum* (*Fn)(), const TCHAR* PackageName)
	{
		Registrants().Enums.emplace_back(Fn, PackageName);
	}
}

void ProcessNewlyLoadedUObjects()
{
	// Running a getter must not register more types, since growing a vector during its loop would
	// invalidate the loop. Types already built come from their cache, so repeated calls build
	// nothing twice.
	for (const auto& Entry : Registrants().Structs) { Entry.first(); }
	for (const auto& Entry : Registrants().Enums) { Entry.first(); }
	for (const auto& Entry : Registrants().Classes) { Entry.first(); }
}

namespace
{
	/** The types a package registered, in registration order; each is created if it was not yet. */
	template <typename T>
	TArray<T*> CreateRegistered(const std::vector<std::pair<T* (*)(), std::string>>& Registered, const TCHAR* PackageName)
	{
		TArray<T*> Out;
		for (const auto& [Fn, Package] : Registered)
		{
			if (Package == PackageName) { Out.Add(Fn()); }
		}
		return Out;
	}
}

TArray<UClass*> UE::StandIn::GetRegisteredClasses(const TCHAR* PackageName) { return CreateRegistered(Registrants().Classes, PackageName); }

TArray<UEnum*> UE::StandIn::GetRegisteredEnums(const TCHAR* PackageName) { return CreateRegistered(Registrants().Enums, PackageName); }

UClass* UE::StandIn::FindFirstClassByName(const TCHAR* Name)
{
	// Builds the registered types first, because AllClasses lists only classes that exist already.
	// The match is on the registered name, such as Object, not the C++ name UObject.
	ProcessNewlyLoadedUObjects();
	const FName Wanted(Name, FNAME_Find);
	if (Wanted.IsNone()) { return nullptr; }
	for (UClass* C : AllClasses())
	{
		if (C->GetFName() == Wanted) { return C; }
	}
	return nullptr;
}

void* UE::Reflection::AllocateTypeObjectMemory(size_t Size, size_t Alignment)
{
	void* Mem = ::operator new(Size, std::align_val_t(Alignment < 16 ? 16 : Alignment));
	std::memset(Mem, 0, Size);
	return Mem;
}

// Fills in a class made in raw memory; Parent must not be null. No properties are added here, so
// the class takes the parent's size, alignment and constructor, and its instances are constructed
// as parent objects. The object's own class is left for the caller to set.
void UE::Reflection::InitRuntimeClass(UClass* Class, FName Name, UClass* Parent, UPackage* Package, EClassFlags ExtraFlags)
{
	struct FAccess : UObjectBase
	{
		static void Fill(UObjectBase* O, FName N, UObject* Outer) { static_cast<FAccess*>(O)->NamePrivate = N; static_cast<FAccess*>(O)->OuterPrivate = Outer; static_cast<FAccess*>(O)->ObjectFlags = RF_Public; }
	};
	FAccess::Fill(Class, Name, Package);
	Class->SuperStruct = Parent;
	Class->CppName = Parent->CppName;
	Class->ClassFlags = (Parent->ClassFlags & CLASS_Inherit) | ExtraFlags | CLASS_Constructed;
	Class->ClassConfigName = Parent->ClassConfigName;
	Class->PropertiesSize = Parent->PropertiesSize;
	Class->MinAlignment = Parent->MinAlignment;
	Class->ClassConstructor = Parent->ClassConstructor;
	AllClasses().push_back(Class);
	++GFunctionMapGeneration;
}

UFunction* UE::Reflection::AddOverrideFunction(UClass* Class, UFunction* Parent, FDesignerFunctionBody Body)
{
	UFunction* Function = MakeTypeObject<UFunction>(Parent->GetFName(), Class);
	SetTypeClass(Function, UFunction::StaticClass());
	// The native flag is dropped because the body is DesignerBody rather than a C++ function; the
	// other flags stay those of the parent.
	Function->FunctionFlags = Parent->FunctionFlags & ~FUNC_Native;
	Function->ParmsSize = Parent->ParmsSize;
	Function->PropertiesSize = Parent->PropertiesSize;
	Function->ReturnValueOffset = Parent->ReturnValueOffset;
	// Shares the parent's property objects; bOwnsParams is therefore false, or both destructors
	// would delete them.
	Function->Params = Parent->Params;
	Function->NumParms = Parent->NumParms;
	Function->bOwnsParams = false;
	Function->SuperFunction = Parent;
	Function->DesignerBody = std::move(Body);
	Class->AddFunction(Function);
	return Function;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name)
{
	const FName Wanted(Name, FNAME_Find);
	// A name absent from the name table cannot belong to an object, so the search is skipped.
	if (Wanted.IsNone()) { return nullptr; }
	UObject* Result = nullptr;
	ForEachObjectOfClass(Class ? Class : UObject::StaticClass(), [&](UObject* O) {
		// The first match is kept, and the walk goes on to the end without changing it. A null
		// InOuter accepts any outer.
		if (!Result && O->GetFName() == Wanted && (!InOuter || O->GetOuter() == InOuter)) { Result = O; }
	});
	return Result;
}

// ---------------------------------------------------------------------------------------------------------------
// The intrinsic classes of the object system itself

#define IMPLEMENT_INTRINSIC_CLASS(TClass, TSuperFn, RegName, Package, Flags)                                          \
	static void Z_Construct_##TClass(const FObjectInitializer& X) { new (reinterpret_cast<EInternal*>(X.GetObj())) TClass; } \
	UClass* TClass::StaticClass()                                                                                      \
	{                                                                                                                  \
		static UClass* Cache = nullptr;                                                                                \
		static const UE::Reflection::FClassParams Params{TEXT(RegName), TEXT(#TClass), TEXT(Package), TSuperFn,       \
			Flags | CLASS_Intrinsic, nullptr, (int32)sizeof(TClass), (int32)alignof(TClass), &Z_Construct_##TClass, nullptr}; \
		return UE::Reflection::GetOrConstructClass(Params, Cache);                                                     \
	}                                                                                                                  \
	UClass* Z_GetClass_##TClass() { return TClass::StaticClass(); }

// Each expansion defines StaticClass with its own cache and record, a function that constructs the
// object in memory already allocated, and a Z_GetClass function. The super's getter is passed, not
// called, so the order of these lines does not decide the order of building. None has a Build
// step, so these classes receive no reflected properties here.
IMPLEMENT_INTRINSIC_CLASS(UObject, nullptr, "Object", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UField, &UObject::StaticClass, "Field", "/Script/CoreUObject", CLASS_Abstract)
IMPLEMENT_INTRINSIC_CLASS(UStruct, &UField::StaticClass, "Struct", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UClass, &UStruct::StaticClass, "Class", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UFunction, &UStruct::StaticClass, "Function", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, &UStruct::StaticClass, "ScriptStruct", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UEnum, &UField::StaticClass, "Enum", "/Script/CoreUObject", CLASS_None)
IMPLEMENT_INTRINSIC_CLASS(UPackage, &UObject::StaticClass, "Package", "/Script/CoreUObject", CLASS_None)
