/*
 * Creates classes at run time and gives them event bodies, looks up properties and functions by
 * name, and sets up parameter memory for calls. CreateClass comes first; AddInitializer and
 * ImplementEventRaw then change the class it returned. Failed lookups return null and leave a
 * message in one shared error text, which holds only the latest failure. ClearError or the next
 * CreateClass empties it; a successful lookup does not.
 */
#include "Engine/BlueprintGeneratedClass.h"
#include "StandIn/Objects.h"

#include <cstring>
#include <new>

static void Z_Construct_UBlueprintGeneratedClass(const FObjectInitializer& X)
{
	new (reinterpret_cast<EInternal*>(X.GetObj())) UBlueprintGeneratedClass;
}

UClass* UBlueprintGeneratedClass::StaticClass()
{
	static UClass* Cache = nullptr;
	static const UE::Reflection::FClassParams Params{TEXT("BlueprintGeneratedClass"), TEXT("UBlueprintGeneratedClass"), TEXT("/Script/Engine"),
		&UClass::StaticClass, CLASS_Intrinsic, nullptr, (int32)sizeof(UBlueprintGeneratedClass), (int32)alignof(UBlueprintGeneratedClass),
		&Z_Construct_UBlueprintGeneratedClass, nullptr};
	return UE::Reflection::GetOrConstructClass(Params, Cache);
}

namespace UE::Designer
{
	namespace
	{
		FString& ErrorText()
		{
			static FString Text;
			return Text;
		}
	}

	const FString& LastError() { return ErrorText(); }

	void SetError(const FString& Message)
	{
		ErrorText() = Message;
		std::fprintf(stderr, "Designer: %s\n", *Message);
	}

	void ClearError() { ErrorText().Empty(); }

	UBlueprintGeneratedClass* CreateClass(const TCHAR* Name, UClass* Parent, const TCHAR* PackagePath)
	{
		ClearError();
		if (!Parent)
		{
			SetError(FString::Printf(TEXT("designer class %s has no parent class"), Name));
			return nullptr;
		}
		// With Name BP_Door and no PackagePath, the package is /Game/Blueprint/BP_Door, the class
		// BP_Door_C, and the asset /Game/Blueprint/BP_Door.BP_Door_C.
		const FString PackageName = FString(PackagePath ? PackagePath : TEXT("/Game/Blueprint")) / FString(Name);
		UPackage* Package = CreatePackage(*PackageName);
		const FString ClassName = FString(Name) + TEXT("_C");
		// The memory comes zeroed and is constructed in place; the class is complete only after
		// InitRuntimeClass and SetClass have filled in its fields.
		void* Mem = UE::Reflection::AllocateTypeObjectMemory(sizeof(UBlueprintGeneratedClass), alignof(UBlueprintGeneratedClass));
		UBlueprintGeneratedClass* Class = new (reinterpret_cast<EInternal*>(Mem)) UBlueprintGeneratedClass;
		UE::Reflection::InitRuntimeClass(Class, FName(*ClassName), Parent, Package, CLASS_CompiledFromBlueprint);
		struct FAccess : UObjectBase
		{
			static void SetClass(UObjectBase* O, UClass* C) { static_cast<FAccess*>(O)->ClassPrivate = C; }
		};
		// InitRuntimeClass sets the name and outer but not the object's own class, so that is done
		// here.
		FAccess::SetClass(Class, UBlueprintGeneratedClass::StaticClass());
		// Registration lets StaticLoadClass find the class by path, also without the _C ending.
		UE::StandIn::RegisterAsset(*(PackageName + TEXT(".") + ClassName), Class);
		return Class;
	}

	void AddInitializer(UClass* Class, UClass::FInitializer Initializer)
	{
		if (Class) { Class->Initializers.Add(std::move(Initializer)); }
	}

	bool ImplementEventRaw(UClass* Class, const TCHAR* EventName, FDesignerFunctionBody Body)
	{
		// The -1 skips the parameter count check, as a raw body carries no count to compare.
		UFunction* Event = Class ? Private::FindEvent(Class, EventName, -1) : nullptr;
		if (!Event) { return false; }
		if (!Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
		{
			SetError(FString::Printf(TEXT("%s is a native class; only designer classes implement events"), *Class->GetName()));
			return false;
		}
		UE::Reflection::AddOverrideFunction(Class, Event, std::move(Body));
		return true;
	}

	namespace Private
	{
		FString Describe(const FProperty* Property)
		{
			return FString::Printf(TEXT("'%s' (%s)"), *Property->GetName(), *Property->GetCPPType());
		}

		FString DescribeOwner(const UStruct* Owner)
		{
			if (const UFunction* Function = Cast<UFunction>(Owner))
			{
				return FString::Printf(TEXT("%s::%s"), *Function->GetOwnerClass()->GetName(), *Function->GetName());
			}
			return Owner ? Owner->GetName() : FString(TEXT("None"));
		}

		FProperty* FindProperty(const UStruct* Owner, const TCHAR* PropertyName)
		{
			FProperty* Property = Owner->FindPropertyBySpelling(PropertyName);
			if (!Property) { SetError(FString::Printf(TEXT("class %s has no property '%s'"), *Owner->GetName(), PropertyName)); }
			return Property;
		}

		UFunction* FindEvent(UClass* Class, const TCHAR* EventName, int32 NumArgs)
		{
			// FNAME_Find looks the name up without adding it to the name table, so a misspelled
			// event leaves no entry there.
			UFunction* Event = Class ? Class->FindFunctionByName(FName(EventName, FNAME_Find)) : nullptr;
			if (!Event)
			{
				SetError(FString::Printf(TEXT("class %s has no function '%s'"), Class ? *Class->GetName() : TEXT("None"), EventName));
				return nullptr;
			}
			if (!Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
			{
				SetError(FString::Printf(TEXT("%s is not a designer event"), *DescribeOwner(Event)));
				return nullptr;
			}
			// NumParms counts the return value too: an event with two inputs and a result has 3,
			// and Declared is 2.
			const int32 Declared = Event->NumParms - (Event->GetReturnProperty() ? 1 : 0);
			if (NumArgs >= 0 && NumArgs != Declared)
			{
				SetError(FString::Printf(TEXT("%s takes %d parameters, the implementation %d"), *DescribeOwner(Event), Declared, NumArgs));
				return nullptr;
			}
			return Event;
		}

		// Checks what a call needs before it is made: the object, the name, the exact argument
		// count, and a result if one is wanted. Ignoring a result that exists is no error.
		UFunction* FindCallable(UObject* Object, const TCHAR* FunctionName, int32 NumArgs, bool bWantsResult)
		{
			if (!Object)
			{
				SetError(FString::Printf(TEXT("call of '%s' on a null object"), FunctionName));
				return nullptr;
			}
			UFunction* Function = Object->FindFunction(FName(FunctionName, FNAME_Find));
			if (!Function)
			{
				SetError(FString::Printf(TEXT("class %s has no function '%s'"), *Object->GetClass()->GetName(), FunctionName));
				return nullptr;
			}
			const bool bHasResult = Function->GetReturnProperty() != nullptr;
			const int32 Declared = Function->NumParms - (bHasResult ? 1 : 0);
			if (Declared != NumArgs)
			{
				SetError(FString::Printf(TEXT("%s takes %d arguments, given %d"), *DescribeOwner(Function), Declared, NumArgs));
				return nullptr;
			}
			if (bWantsResult && !bHasResult)
			{
				SetError(FString::Printf(TEXT("%s returns nothing"), *DescribeOwner(Function)));
				return nullptr;
			}
			return Function;
		}

		FParmsBuffer::FParmsBuffer(const UFunction* InFunction) : Function(InFunction)
		{
			// At least one byte, so a function without parameters still gets a buffer.
			const size_t Size = static_cast<size_t>(Function->ParmsSize > 0 ? Function->ParmsSize : 1);
			Memory = ::operator new(Size, std::align_val_t(16));
			std::memset(Memory, 0, Size);
			// Zeroed memory is not yet a constructed value, so each parameter is initialized here.
			// The destructor walks the same Params, so the function must outlive the buffer and
			// keep its list unchanged.
			for (FProperty* P : Function->Params) { P->InitializeValue(P->ContainerPtrToValuePtr<void>(Memory)); }
		}

		FParmsBuffer::~FParmsBuffer()
		{
			// Values are destroyed before their memory is released, and the release has to name
			// the same 16-byte alignment as the allocation.
			for (FProperty* P : Function->Params) { P->DestroyValue(P->ContainerPtrToValuePtr<void>(Memory)); }
			::operator delete(Memory, std::align_val_t(16));
		}
	}
}
