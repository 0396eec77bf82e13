// Reflected properties: a member's name, offset, flags and how to construct, copy and destroy its value.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/NameTypes.h"
#include <concepts>
#include <new>
#include <typeinfo>

// Describes reflected members so that code without their C++ types can still handle their values.
// GetValueOps builds one table of operations per type; a property keeps a pointer to that table
// next to its offset and flags. Callers first turn a container address into a value address, then
// pass that to the construct, copy, compare or destroy calls. The derived properties add what a
// kind needs beyond this: a struct, a class or an element description.
class UClass;
class UScriptStruct;
template <typename T>
class TArray;
class UEnum;
class UObject;

enum class EPropertyKind : uint8
{
	Bool, Byte, Int, Int64, Float, Double, Name, Str, Text, Struct, Object, WeakObject, SoftObject, Class, Array, Enum,
};

/** Value operations of one C++ type, so a property can build and copy values it only knows by size. */
struct FPropertyValueOps
{
	// Placement-constructs, so Dest must be raw memory of at least Size bytes at Alignment. Copy
	// differs: it assigns, so its Dest must already hold a constructed value.
	void (*Construct)(void* Dest) = nullptr;
	void (*Destruct)(void* Dest) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
	bool (*Identical)(const void* A, const void* B) = nullptr;
	int32 Size = 0;
	int32 Alignment = 1;
	const std::type_info* Type = nullptr;
	/** For an array type: its first element and its element count; null for other types. */
	void* (*ArrayData)(void* Array) = nullptr;
	int32 (*ArrayNum)(const void* Array) = nullptr;
};

namespace UE::Reflection
{
	// Compares with the type's own == when it has one that yields a bool.
	template <typename T>
	bool IdenticalValues(const void* A, const void* B)
	{
		if constexpr (requires(const T& X, const T& Y) { { X == Y } -> std::convertible_to<bool>; })
		{
			return *static_cast<const T*>(A) == *static_cast<const T*>(B);
		}
		else
		{
			// Without an == even a value and itself count as different, so false means "different
			// or not comparable".
			return false;
		}
	}

	/** Element access for arrays whose element type a property only knows by size. */
	template <typename T>
	struct TArrayAccess
	{
		// Null for any type that is not a TArray, so callers must test the pointer before calling
		// through it.
		static constexpr void* (*Data)(void*) = nullptr;
		static constexpr int32 (*Num)(const void*) = nullptr;
	};
	// Matches on the forward declaration alone, but TArray must be complete where GetValueOps is
	// instantiated for an array type.
	template <typename E>
	struct TArrayAccess<TArray<E>>
	{
		static void* Data(void* Array) { return static_cast<TArray<E>*>(Array)->GetData(); }
		static int32 Num(const void* Array) { return static_cast<const TArray<E>*>(Array)->Num(); }
	};

	// The table is a function-local static, one per T, so the reference stays good after the call
	// and FProperty can keep its address.
	template <typename T>
	const FPropertyValueOps& GetValueOps()
	{
		// Filled by position, so the entries must follow the field order of FPropertyValueOps. T
		// has to be default constructible and copy assignable, or the instantiation does not
		// compile.
		static const FPropertyValueOps Ops{
			[](void* D) { new (D) T(); },
			[](void* D) { static_cast<T*>(D)->~T(); },
			[](void* D, const void* S) { *static_cast<T*>(D) = *static_cast<const T*>(S); },
			&IdenticalValues<T>,
			static_cast<int32>(sizeof(T)),
			static_cast<int32>(alignof(T)),
			&typeid(T),
			TArrayAccess<T>::Data,
			TArrayAccess<T>::Num,
		};
		return Ops;
	}
}

class COREUOBJECT_API FProperty
{
public:
	FProperty(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType);
	virtual ~FProperty() = default;

	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	EPropertyKind GetKind() const { return Kind; }
	int32 GetOffset_ForInternal() const { return Offset; }
	int32 GetSize() const { return Ops->Size; }
	int32 GetMinAlignment() const { return Ops->Alignment; }
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	// With flags 0x80 and a mask of 0x180 this is true, while HasAllPropertyFlags is false. For an
	// empty mask it is the other way round: this is false and the other true.
	bool HasAnyPropertyFlags(EPropertyFlags F) const { return (PropertyFlags & F) != CPF_None; }
	bool HasAllPropertyFlags(EPropertyFlags F) const { return (PropertyFlags & F) == F; }
	void SetPropertyFlags(EPropertyFlags F) { PropertyFlags |= F; }
	/** The C++ type as the declaration spells it, e.g. "TSubclassOf<AActor>". */
	const FString& GetCPPType() const { return CPPType; }
	const std::type_info& GetValueType() const { return *Ops->Type; }
	const FPropertyValueOps& GetValueOps() const { return *Ops; }

	// Plain address arithmetic: a container at 0x1000 and an offset of 0x20 give 0x1020. Nothing
	// checks that T is the member's type; GetValueType can be used for that.
	template <typename T = void>
	T* ContainerPtrToValuePtr(void* Container) const { return reinterpret_cast<T*>(static_cast<uint8*>(Container) + Offset); }
	template <typename T = void>
	const T* ContainerPtrToValuePtr(const void* Container) const { return reinterpret_cast<const T*>(static_cast<const uint8*>(Container) + Offset); }

	// Takes the address of the value, not of the container, as do the three calls below. Running
	// it over a live value would skip that value's destructor.
	void InitializeValue(void* Dest) const { Ops->Construct(Dest); }
	void DestroyValue(void* Dest) const { Ops->Destruct(Dest); }
	void CopyCompleteValue(void* Dest, const void* Src) const { Ops->Copy(Dest, Src); }
	bool Identical(const void* A, const void* B) const { return Ops->Identical(A, B); }

	// Intrusive link to the following property, so one property can sit in only one such list.
	FProperty* Next = nullptr;

private:
	EPropertyKind Kind;
	FName Name;
	int32 Offset;
	EPropertyFlags PropertyFlags;
	const FPropertyValueOps* Ops;
	FString CPPType;
};

// The generated constructor has no kind parameter and passes its fixed kind up to TBase, so class
// and kind cannot disagree.
#define UE_DECLARE_VALUE_PROPERTY(TName, TBase, TKind) \
	class COREUOBJECT_API TName : public TBase \
	{ \
	public: \
		TName(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType) \
			: TBase(EPropertyKind::TKind, InName, InOffset, InFlags, InOps, InCPPType) {} \
	};

// Inherits the constructor that takes a kind, which lets the macro use this class or FProperty as
// TBase in the same way.
class COREUOBJECT_API FNumericProperty : public FProperty { public: using FProperty::FProperty; };
UE_DECLARE_VALUE_PROPERTY(FBoolProperty, FProperty, Bool)
UE_DECLARE_VALUE_PROPERTY(FByteProperty, FNumericProperty, Byte)
UE_DECLARE_VALUE_PROPERTY(FIntProperty, FNumericProperty, Int)
UE_DECLARE_VALUE_PROPERTY(FInt64Property, FNumericProperty, Int64)
UE_DECLARE_VALUE_PROPERTY(FFloatProperty, FNumericProperty, Float)
UE_DECLARE_VALUE_PROPERTY(FDoubleProperty, FNumericProperty, Double)
UE_DECLARE_VALUE_PROPERTY(FNameProperty, FProperty, Name)
UE_DECLARE_VALUE_PROPERTY(FStrProperty, FProperty, Str)
UE_DECLARE_VALUE_PROPERTY(FTextProperty, FProperty, Text)
/** An enum value of any underlying size; its bytes are copied as they are. */
UE_DECLARE_VALUE_PROPERTY(FEnumProperty, FProperty, Enum)

class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UScriptStruct* (*InStructFn)());
	UScriptStruct* Struct;
};

/** Base of the properties that name a class: object pointers and class references. */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	FObjectPropertyBase(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)());
	/** Resolved on first use, so classes that point at each other can register in any order. */
	UClass* GetPropertyClass() const;

private:
	UClass* (*ClassFn)();
	// Mutable so that the const getter can store the class it resolves.
	mutable UClass* PropertyClass = nullptr;
};

class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	FObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)());
	// Reads the value's storage as a raw pointer, which also works for a TObjectPtr member because
	// that holds just one pointer.
	UObject* GetObjectPropertyValue(const void* ValuePtr) const { return *static_cast<UObject* const*>(ValuePtr); }
	// Stores without a type check; the caller must make sure Value is null or derives from
	// GetPropertyClass().
	void SetObjectPropertyValue(void* ValuePtr, UObject* Value) const { *static_cast<UObject**>(ValuePtr) = Value; }
};

// The value is an index and a serial number, not an address, so it must not be read through
// FObjectProperty's accessors.
class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
	FWeakObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)());
};

class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
	FSoftObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)());
};

class COREUOBJECT_API FClassProperty : public FObjectPropertyBase
{
public:
	/** PropertyClass is UClass; MetaClass is the class the reference must derive from. */
	FClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InMetaClassFn)());
	// Same result as GetPropertyClass(), so code that handles FObjectPropertyBase in general gets
	// the meta class here.
	UClass* GetMetaClass() const { return GetPropertyClass(); }
};

class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	// InInner describes a single element. With the array's ArrayData and ArrayNum, element i lies
	// at data + i * Inner->GetSize(): for 8-byte elements, element 3 is 24 bytes in.
	FArrayProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, FProperty* InInner);
	~FArrayProperty() override;
	/** Describes one element; its offset is 0. */
	FProperty* Inner;
};

