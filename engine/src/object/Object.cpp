/*
 * Creates, names, tracks and destroys the engine's objects. StaticConstructObject_Internal takes
 * zeroed memory, pushes an initializer that the UObject constructor reads its identity from, then
 * runs the class initializers. The constructor registers the object in GUObjectArray, whose slot
 * index and serial number identify it from then on. Destruction has two steps: MarkAsGarbage only
 * flags and queues an object, and CollectGarbage later extends the mark to inner objects, clears
 * reflected references and frees the memory. References have to be cleared before anything is
 * freed, because the check reads the object being pointed at.
 */
#include "UObject/Object.h"
#include "StandIn/Objects.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/Stack.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

// Allocated and never deleted, so the table still exists for objects destroyed during program
// exit, whose destructors use it.
FUObjectArray& GUObjectArray = *new FUObjectArray();

// Takes the most recently freed slot first and grows the table only when none is free. The serial
// number is new on every call, so two objects that use the same slot one after the other can be
// told apart.
int32 FUObjectArray::AllocateIndex(UObject* Object)
{
	int32 Index;
	if (!FreeSlots.empty())
	{
		Index = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Index = static_cast<int32>(Items.size());
		Items.emplace_back();
	}
	FUObjectItem& Item = Items[static_cast<size_t>(Index)];
	Item.Object = Object;
	Item.SerialNumber = NextSerial++;
	Item.bGarbage = false;
	++LiveCount;
	return Index;
}

void FUObjectArray::FreeIndex(int32 Index)
{
	FUObjectItem& Item = Items[static_cast<size_t>(Index)];
	Item.Object = nullptr;
	Item.SerialNumber = 0;
	Item.bGarbage = false;
	FreeSlots.push_back(Index);
	--LiveCount;
}

namespace
{
	// This has to be a stack because constructors nest: an object's constructor may call
	// CreateDefaultSubobject, which constructs another object before the first is done.
	std::vector<FObjectInitializer>& ConstructionStack()
	{
		static std::vector<FObjectInitializer> Stack;
		return Stack;
	}

	std::unordered_map<const UClass*, int32>& NameCounters()
	{
		static std::unordered_map<const UClass*, int32> Counters;
		return Counters;
	}

	// Object memory is recycled per size: spawning and freeing many actors of a few classes is common, and their
	// sizes are past what the system allocator serves quickly. Each block carries its size in a header, so a class
	// that grows after some of its objects were made cannot mix up the lists. Sanitizer builds use the system
	// allocator directly, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
	constexpr bool bPoolObjectMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
	constexpr bool bPoolObjectMemory = false;
#else
	constexpr bool bPoolObjectMemory = true;
#endif
#else
	constexpr bool bPoolObjectMemory = true;
#endif

	// Operator new guarantees this alignment without being asked. Only classes that need no more
	// than this are pooled.
	constexpr size_t PlainNewAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
	// The header stores just a size_t but takes 16 bytes, so the object memory behind it keeps its
	// 16-byte alignment.
	constexpr size_t PoolHeader = 16;
	constexpr size_t PoolGranule = 16;
	constexpr size_t MaxPooledSize = 8192;
	// The limit holds for each size separately; blocks freed beyond it go back to the system
	// allocator.
	constexpr int32 MaxBlocksPerList = 8192;
	static_assert(PlainNewAlignment >= 16, "object memory is 16-byte aligned");

	// Laid over the start of a free block, where Next overwrites the stored size. AllocateZeroed
	// therefore writes the size again each time it hands out a block.
	struct FFreeBlock { FFreeBlock* Next; };
	struct FFreeList { FFreeBlock* Head = nullptr; int32 Count = 0; };

	FFreeList* FreeLists()
	{
		// One list for each multiple of 16 from 0 to 8192, which makes 513; the + 1 gives the
		// largest size its own entry.
		static FFreeList* Lists = new FFreeList[MaxPooledSize / PoolGranule + 1];
		return Lists;
	}

	void* AllocateZeroed(int32 Size, int32 Alignment)
	{
		const size_t Align = static_cast<size_t>(Alignment < 16 ? 16 : Alignment);
		const size_t Bytes = static_cast<size_t>(Size);
		if (bPoolObjectMemory && Align <= PlainNewAlignment)
		{
			// Rounds up to the granule: 100 bytes become 112, which is list 7, and a new block
			// takes 128 bytes with its header.
			const size_t Rounded = (Bytes + PoolGranule - 1) / PoolGranule * PoolGranule;
			uint8* Block = nullptr;
			if (Rounded <= MaxPooledSize)
			{
				FFreeList& List = FreeLists()[Rounded / PoolGranule];
				if (List.Head)
				{
					Block = reinterpret_cast<uint8*>(List.Head);
					List.Head = List.Head->Next;
					--List.Count;
				}
			}
			if (!Block) { Block = static_cast<uint8*>(::operator new(Rounded + PoolHeader)); }
			*reinterpret_cast<size_t*>(Block) = Rounded;
			void* Mem = Block + PoolHeader;
			// A recycled block still holds the previous object's bytes, so clearing is needed here
			// as much as for new memory.
			std::memset(Mem, 0, Bytes);
			return Mem;
		}
		void* Mem = Align <= PlainNewAlignment ? ::operator new(Bytes) : ::operator new(Bytes, std::align_val_t(Align));
		std::memset(Mem, 0, Bytes);
		return Mem;
	}

	// Alignment must lead to the same branch as it did in AllocateZeroed: a pooled pointer lies 16
	// bytes into its block, an unpooled one is the start of the allocation.
	void FreeObjectMemory(void* Mem, int32 Alignment)
	{
		const size_t Align = static_cast<size_t>(Alignment < 16 ? 16 : Alignment);
		if (bPoolObjectMemory && Align <= PlainNewAlignment)
		{
			uint8* Block = static_cast<uint8*>(Mem) - PoolHeader;
			// The size comes from the header and not from the class, so the block returns to the
			// list it was sized for.
			const size_t Rounded = *reinterpret_cast<size_t*>(Block);
			if (Rounded <= MaxPooledSize)
			{
				FFreeList& List = FreeLists()[Rounded / PoolGranule];
				if (List.Count < MaxBlocksPerList)
				{
					FFreeBlock* Free = reinterpret_cast<FFreeBlock*>(Block);
					Free->Next = List.Head;
					List.Head = Free;
					++List.Count;
					return;
				}
			}
			::operator delete(Block);
			return;
		}
		if (Align <= PlainNewAlignment) { ::operator delete(Mem); }
		else { ::operator delete(Mem, std::align_val_t(Align)); }
	}
}

// The returned pointer leads into a vector and is good only until the next push or pop, so it
// should not be kept across a nested construction.
const FObjectInitializer* FObjectInitializer::Current()
{
	std::vector<FObjectInitializer>& Stack = ConstructionStack();
	return Stack.empty() ? nullptr : &Stack.back();
}

UObject::UObject()
{
	const FObjectInitializer* Init = FObjectInitializer::Current();
	// An object built by hand while another is under construction would find that other object's
	// entry on top. Comparing the address keeps it from taking over the wrong class, outer and
	// name.
	if (Init && Init->Obj == this)
	{
		ClassPrivate = Init->Class;
		OuterPrivate = Init->Outer;
		NamePrivate = Init->Name;
		ObjectFlags = Init->Flags;
	}
	// Objects the engine builds by hand (class objects) are filled in by their builder.
	InternalIndex = GUObjectArray.AllocateIndex(this);
}

UObject::~UObject()
{
	// The slot is released only if it still belongs to this object, so a later owner is not thrown
	// out.
	if (FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex); Item && Item->Object == this)
	{
		GUObjectArray.FreeIndex(InternalIndex);
	}
}

void UObject::__DefaultConstructor(const FObjectInitializer& X)
{
	new (reinterpret_cast<EInternal*>(X.GetObj())) UObject;
}

// Builds the path from the inside out. The outermost name is followed by a dot and the others by a
// colon: C in B in A in package P gives "P.A:B:C".
FString UObject::GetPathName() const
{
	FString Path = GetName();
	for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		const bool bPackage = Outer->GetOuter() == nullptr;
		Path = Outer->GetName() + (bPackage ? TEXT(".") : TEXT(":")) + Path;
	}
	return Path;
}

// A package without an outer returns itself. If the outermost object is not a package, the result
// is null.
UPackage* UObject::GetPackage() const
{
	const UObject* Top = this;
	while (Top->GetOuter()) { Top = Top->GetOuter(); }
	return Top->IsA(UPackage::StaticClass()) ? const_cast<UPackage*>(static_cast<const UPackage*>(Top)) : nullptr;
}

UWorld* UObject::GetWorld() const
{
	// Passes the question up the chain of outers; if it reaches the top unanswered, the result is
	// null.
	return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

void UObject::MarkAsGarbage()
{
	FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
	// An object already marked is skipped, so its index is queued once and CollectGarbage does not
	// meet it twice.
	if (!Item || Item->Object != this || Item->bGarbage) { return; }
	Item->bGarbage = true;
	GUObjectArray.PendingGarbage.push_back(InternalIndex);
}

bool UObject::IsValidLowLevel() const
{
	FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
	// An object marked as garbage still passes, since it keeps its slot until it is destroyed.
	return Item && Item->Object == this;
}

void UE::Reflection::Private::FailedToFindFunction(const UObject* Object, FName Name)
{
	UClass* Class = Object->GetClass();
	std::fprintf(stderr, "Failed to find function %s in %s\n", *Name.ToString(), Class ? *Class->GetName() : TEXT("None"));
	std::fflush(stderr);
	std::abort();
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function) { return; }
	// A designer body takes precedence over a native function. If the function has neither, the
	// call does nothing and Parms stays as it was.
	if (Function->DesignerBody)
	{
		Function->DesignerBody(this, Parms);
		return;
	}
	if (Function->Func && Function->HasAnyFunctionFlags(FUNC_Native))
	{
		FFrame Stack(this, Function, Parms);
		// The return value lives inside the parameter block; a negative offset means that there is
		// none.
		uint8* Result = Function->ReturnValueOffset >= 0 ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
		Function->Func(this, Stack, Result);
	}
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	UClass* Class = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
	if (!Class) { return nullptr; }
	FStaticConstructObjectParameters Params;
	Params.Class = Class;
	// The new object is an inner of this one, so it becomes garbage along with it. A null or
	// abstract class gives null.
	Params.Outer = this;
	Params.Name = SubobjectName;
	Params.SetFlags = RF_DefaultSubObject | (bIsTransient ? RF_Transient : RF_NoFlags);
	return StaticConstructObject_Internal(Params);
}

// The counter belongs to the class, not to the base name or the outer. If the first object of a
// class takes number 1 under one base name, the next gets 2 even under another.
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	// The number carries the uniqueness, so naming an object adds nothing to the name table.
	const FName Base = BaseName.IsNone() ? (Class ? Class->GetFName() : FName(TEXT("Object"))) : FName(BaseName, 0);
	// Objects of one class are usually made in runs; the map's nodes never move, so the last counter is kept.
	static const UClass* LastClass = nullptr;
	static int32* LastCounter = nullptr;
	// The null check on LastCounter matters for a first call with a null Class, which would
	// otherwise seem to match the initial LastClass.
	if (!LastCounter || LastClass != Class)
	{
		LastCounter = &NameCounters()[Class];
		LastClass = Class;
	}
	const int32 Number = ++*LastCounter;
	return FName(Base, Number);
}

// Returns null for a missing or abstract class, or one without a constructor. The order is fixed:
// constructor, initializers from base to derived, then PostInitProperties, which sees the final
// defaults.
UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = Params.Class;
	if (!Class || !Class->ClassConstructor || Class->HasAnyClassFlags(CLASS_Abstract)) { return nullptr; }

	void* Mem = AllocateZeroed(Class->GetPropertiesSize(), Class->GetMinAlignment());
	FObjectInitializer Init;
	Init.Obj = static_cast<UObject*>(Mem);
	Init.Class = Class;
	Init.Outer = Params.Outer;
	Init.Name = Params.Name.IsNone() ? MakeUniqueObjectName(Params.Outer, Class) : Params.Name;
	Init.Flags = Params.SetFlags;
	// The stack gets a copy. The constructor below is handed the local Init, which stays in place
	// even if nested constructions make the vector grow.
	ConstructionStack().push_back(Init);
	Class->ClassConstructor(Init);
	ConstructionStack().pop_back();

	UObject* Object = static_cast<UObject*>(Mem);
	// Designer classes run their parents' initializers first, as a derived class's defaults override its parent's.
	// Only classes that have initializers are collected, on the stack: construction is on every spawn's path.
	constexpr int32 InlineChain = 32;
	UClass* Chain[InlineChain];
	int32 NumChain = 0;
	std::vector<UClass*> LongChain;
	for (UClass* C = Class; C; C = C->GetSuperClass())
	{
		if (C->Initializers.Num() == 0) { continue; }
		// The walk goes from derived to base, so the 32 most derived classes land in Chain and any
		// nearer the root in LongChain.
		if (NumChain < InlineChain) { Chain[NumChain++] = C; }
		else { LongChain.push_back(C); }
	}
	// LongChain goes first and backwards because it holds the classes nearest the root. With 34
	// entries the order is LongChain[1], LongChain[0], then Chain[31] down to Chain[0].
	for (auto It = LongChain.rbegin(); It != LongChain.rend(); ++It)
	{
		for (const UClass::FInitializer& Fn : (*It)->Initializers) { Fn(Object); }
	}
	for (int32 i = NumChain - 1; i >= 0; --i)
	{
		for (const UClass::FInitializer& Fn : Chain[i]->Initializers) { Fn(Object); }
	}
	Object->PostInitProperties();
	return Object;
}

int32 UE::StandIn::GetNumPendingGarbage()
{
	return static_cast<int32>(GUObjectArray.PendingGarbage.size());
}

namespace
{
	// Counts the CollectGarbage calls that found something pending, not the objects freed.
	uint64 NumGarbageFrees = 0;
}

uint64 UE::StandIn::GetNumGarbageFrees()
{
	return NumGarbageFrees;
}

namespace
{
	bool PointsAtGarbage(const UObject* Ref)
	{
		if (!Ref) { return false; }
		FUObjectItem* Item = GUObjectArray.IndexToObject(Ref->GetUniqueID());
		// A reference whose slot is missing or taken by another object counts as garbage too.
		return !Item || Item->Object != Ref || Item->bGarbage;
	}

	/** Clears every reference described by Schema in the memory at Base that points at garbage. */
	void ClearGarbageReferences(uint8* Base, const FReferenceSchema& Schema)
	{
		for (int32 Offset : Schema.ObjectOffsets)
		{
			UObject*& Ref = *reinterpret_cast<UObject**>(Base + Offset);
			if (PointsAtGarbage(Ref)) { Ref = nullptr; }
		}
		for (int32 Offset : Schema.ObjectArrayOffsets)
		{
			for (UObject*& Ref : *reinterpret_cast<TArray<UObject*>*>(Base + Offset))
			{
				// Entries are set to null and not removed, so the array keeps its length and the
				// other elements their indices.
				if (PointsAtGarbage(Ref)) { Ref = nullptr; }
			}
		}
		for (const FReferenceSchema::FStructArray& StructArray : Schema.StructArrays)
		{
			void* Array = Base + StructArray.Offset;
			const FPropertyValueOps& Ops = StructArray.Array->GetValueOps();
			uint8* Elements = static_cast<uint8*>(Ops.ArrayData(Array));
			const int32 Stride = StructArray.Array->Inner->GetSize();
			const int32 Num = Ops.ArrayNum(Array);
			// Each element is handled by the same function with the element's own schema, so
			// nested struct arrays are covered. With a stride of 48, element 2 starts at byte 96.
			for (int32 Index = 0; Index < Num; ++Index) { ClearGarbageReferences(Elements + Index * Stride, *StructArray.Element); }
		}
	}
}

namespace
{
	enum class EOuterState : uint8 { Unknown, Live, Garbage };

	/** Whether Object or one of its outers is garbage; each object's answer is kept in States, so chains are walked once. */
	bool IsInGarbageChain(const UObject* Object, std::vector<EOuterState>& States)
	{
		const int32 Index = Object->GetUniqueID();
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		// An object that does not own the slot at its index must not use that slot's cached state,
		// so only its outers decide.
		if (!Item || Item->Object != Object)
		{
			const UObject* Outer = Object->GetOuter();
			return Outer && IsInGarbageChain(Outer, States);
		}
		if (Item->bGarbage) { return true; }
		// This reference survives the recursion below because States is sized beforehand and does
		// not grow during the walk.
		EOuterState& State = States[static_cast<size_t>(Index)];
		if (State == EOuterState::Unknown)
		{
			const UObject* Outer = Object->GetOuter();
			State = Outer && IsInGarbageChain(Outer, States) ? EOuterState::Garbage : EOuterState::Live;
		}
		return State == EOuterState::Garbage;
	}

	/** An object cannot outlive its outer: the inners of a garbage object are garbage with it. */
	void MarkInnersOfGarbage()
	{
		// Kept from pass to pass: the pass runs in frames that must not allocate once the world has settled.
		static std::vector<EOuterState> States;
		const int32 Num = GUObjectArray.GetObjectArrayNum();
		// Earlier answers are dropped, since marks and slot owners may have changed since the last
		// pass.
		States.assign(static_cast<size_t>(Num), EOuterState::Unknown);
		for (int32 i = 0; i < Num; ++i)
		{
			FUObjectItem* Item = GUObjectArray.IndexToObject(i);
			if (!Item->Object || Item->bGarbage) { continue; }
			const UObject* Outer = Item->Object->GetOuter();
			if (Outer && IsInGarbageChain(Outer, States))
			{
				// Marking also queues the inner object, so it is freed in the same round as its
				// outer.
				Item->Object->MarkAsGarbage();
				States[static_cast<size_t>(i)] = EOuterState::Garbage;
			}
			else
			{
				States[static_cast<size_t>(i)] = EOuterState::Live;
			}
		}
	}
}

// Works in phases over the whole set: mark inners, clear references, call BeginDestroy on all,
// then destroy and free. Without pending garbage it returns at once and costs next to nothing.
void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	std::vector<int32>& Pending = GUObjectArray.PendingGarbage;
	if (Pending.empty()) { return; }
	++NumGarbageFrees;
	// Has to come before the clearing pass, or references to inner objects marked only now would
	// be left in place.
	MarkInnersOfGarbage();

	// Clear every reflected reference to a garbage object held by a live one.
	const int32 Num = GUObjectArray.GetObjectArrayNum();
	for (int32 i = 0; i < Num; ++i)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(i);
		if (!Item->Object || Item->bGarbage || !Item->Object->GetClass()) { continue; }
		UObject* Object = Item->Object;
		ClearGarbageReferences(reinterpret_cast<uint8*>(Object), Object->GetClass()->GetReferenceSchema());
	}

	std::vector<int32> ToFree;
	// Taking the queue out first means that an object marked during destruction goes into Pending
	// and waits for the next call, instead of changing the list being walked.
	ToFree.swap(Pending);
	for (int32 Index : ToFree)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		// All objects get this call before the first is destroyed, so they can still reach one
		// another in it.
		if (Item && Item->Object && Item->bGarbage) { Item->Object->BeginDestroy(); }
	}
	for (int32 Index : ToFree)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		if (!Item || !Item->Object || !Item->bGarbage) { continue; }
		UObject* Object = Item->Object;
		// Read before the destructor runs, because the class is found through the object.
		const int32 Alignment = Object->GetClass()->GetMinAlignment();
		// The destructor also gives the table slot back through FreeIndex.
		Object->~UObject();
		FreeObjectMemory(Object, Alignment);
	}
	// Hand the buffer back so the next round of garbage does not grow a fresh one.
	if (Pending.empty())
	{
		// Skipped when destruction queued new garbage, so that those entries are not lost.
		ToFree.clear();
		Pending.swap(ToFree);
	}
}

// Matches are collected before the first call, so objects that Fn creates are not visited and do
// not disturb the loop. Fn must not free objects still waiting in the list.
void ForEachObjectOfClass(const UClass* Class, const std::function<void(UObject*)>& Fn, bool bIncludeDerivedClasses)
{
	const int32 Num = GUObjectArray.GetObjectArrayNum();
	std::vector<UObject*> Found;
	for (int32 i = 0; i < Num; ++i)
	{
		FUObjectItem* Item = GUObjectArray.IndexToObject(i);
		if (!Item->Object || Item->bGarbage || !Item->Object->GetClass()) { continue; }
		const bool bMatch = bIncludeDerivedClasses ? Item->Object->IsA(Class) : Item->Object->GetClass() == Class;
		if (bMatch) { Found.push_back(Item->Object); }
	}
	// Slots are reused, so creation order is the serial number's order.
	std::sort(Found.begin(), Found.end(), [](UObject* A, UObject* B) {
		// An object with serial 90 in reused slot 3 thus comes after one with serial 8 in slot 7.
		return GUObjectArray.IndexToObject(A->GetUniqueID())->SerialNumber < GUObjectArray.IndexToObject(B->GetUniqueID())->SerialNumber;
	});
	for (UObject* Object : Found) { Fn(Object); }
}

// Stores the slot index and serial number, not the address. A null object, or one that does not
// own its slot, resets the pointer; an object only marked as garbage is accepted.
void FWeakObjectPtr::Set(const UObject* Object)
{
	if (!Object) { Reset(); return; }
	FUObjectItem* Item = GUObjectArray.IndexToObject(Object->GetUniqueID());
	if (!Item || Item->Object != Object) { Reset(); return; }
	ObjectIndex = Object->GetUniqueID();
	ObjectSerialNumber = Item->SerialNumber;
}

