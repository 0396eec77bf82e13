#include "UObject/UnrealType.h"
#include "UObject/Class.h"

FProperty::FProperty(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType)
	: Kind(InKind), Name(InName), Offset(InOffset), PropertyFlags(InFlags), Ops(&InOps), CPPType(InCPPType)
{
}

FStructProperty::FStructProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UScriptStruct* (*InStructFn)())
	: FProperty(EPropertyKind::Struct, InName, InOffset, InFlags, InOps, InCPPType), Struct(InStructFn ? InStructFn() : nullptr)
{
}

FObjectPropertyBase::FObjectPropertyBase(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)())
	: FProperty(InKind, InName, InOffset, InFlags, InOps, InCPPType), ClassFn(InClassFn)
{
}

UClass* FObjectPropertyBase::GetPropertyClass() const
{
	if (!PropertyClass && ClassFn) { PropertyClass = ClassFn(); }
	return PropertyClass;
}

FObjectProperty::FObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)())
	: FObjectPropertyBase(EPropertyKind::Object, InName, InOffset, InFlags, InOps, InCPPType, InClassFn)
{
}

FWeakObjectProperty::FWeakObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)())
	: FObjectPropertyBase(EPropertyKind::WeakObject, InName, InOffset, InFlags, InOps, InCPPType, InClassFn)
{
}

FSoftObjectProperty::FSoftObjectProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InClassFn)())
	: FObjectPropertyBase(EPropertyKind::SoftObject, InName, InOffset, InFlags, InOps, InCPPType, InClassFn)
{
}

FClassProperty::FClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, UClass* (*InMetaClassFn)())
	: FObjectPropertyBase(EPropertyKind::Class, InName, InOffset, InFlags, InOps, InCPPType, InMetaClassFn)
{
}

FArrayProperty::FArrayProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps, const TCHAR* InCPPType, FProperty* InInner)
	: FProperty(EPropertyKind::Array, InName, InOffset, InFlags, InOps, InCPPType), Inner(InInner)
{
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}
