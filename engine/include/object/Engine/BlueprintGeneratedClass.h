// Designer classes (what Blueprint classes are to the real editor): classes made at run time from a native
// parent, with property defaults set by name, initializers and designer implementations of events.
#pragma once

#include "CoreMinimal.h"
#include "UObject/GeneratedCppIncludes.h"
#include "Templates/Casts.h"
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class ENGINE_API UBlueprintGeneratedClass : public UClass
{
public:
	static UClass* StaticClass();
};

namespace UE::Designer
{
	/** Why the last call of this namespace failed; empty after a success. */
	ENGINE_API const FString& LastError();
	ENGINE_API void SetError(const FString& Message);
	ENGINE_API void ClearError();

	/**
	 * Creates designer class Name (registered as "Name_C") deriving from Parent, and registers it under
	 * "<PackagePath>/<Name>.<Name>_C" (PackagePath defaults to "/Game/Blueprint").
	 */
	ENGINE_API UBlueprintGeneratedClass* CreateClass(const TCHAR* Name, UClass* Parent, const TCHAR* PackagePath = nullptr);

	/** Adds a step that runs on every new object of Class, after the native constructor and the parents' steps. */
	ENGINE_API void AddInitializer(UClass* Class, UClass::FInitializer Initializer);

	/** Implements designer event EventName on Class with a body that reads the parameter record itself. */
	ENGINE_API bool ImplementEventRaw(UClass* Class, const TCHAR* EventName, FDesignerFunctionBody Body);

	namespace Private
	{
		template <typename T>
		using TValue = std::remove_cv_t<std::remove_reference_t<T>>;

		template <typename T>
		constexpr bool IsObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<UObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

		template <typename T>
		struct TIsObjectArray : std::false_type {};
		template <typename E>
		struct TIsObjectArray<TArray<E>> : std::bool_constant<IsObjectPointer<E>> {};
		template <typename T>
		constexpr bool IsObjectArray = TIsObjectArray<T>::value;

		ENGINE_API FString Describe(const FProperty* Property);
		ENGINE_API FString DescribeOwner(const UStruct* Owner);

		/** Writes Value into a value of Property's type; false (nothing written) when the types do not fit. */
		template <typename T>
		bool Assign(const FProperty* Property, void* Dest, const T& Value)
		{
			using V = TValue<T>;
			if (Property->GetValueType() == typeid(V))
			{
				Property->CopyCompleteValue(Dest, &Value);
				return true;
			}
			const EPropertyKind Kind = Property->GetKind();
			if constexpr (IsObjectPointer<V> || std::is_same_v<V, std::nullptr_t>)
			{
				UObject* Object = nullptr;
				if constexpr (IsObjectPointer<V>) { Object = const_cast<UObject*>(static_cast<const UObject*>(Value)); }
				if (Kind == EPropertyKind::Object)
				{
					UClass* Required = static_cast<const FObjectProperty*>(Property)->GetPropertyClass();
					if (Object && !Object->IsA(Required)) { return false; }
					*static_cast<UObject**>(Dest) = Object;
					return true;
				}
				if (Kind == EPropertyKind::Class)
				{
					UClass* AsClass = Object ? Cast<UClass>(Object) : nullptr;
					if (Object && !AsClass) { return false; }
					if (AsClass && !AsClass->IsChildOf(static_cast<const FClassProperty*>(Property)->GetMetaClass())) { return false; }
					*static_cast<UClass**>(Dest) = AsClass;
					return true;
				}
				if (Kind == EPropertyKind::WeakObject)
				{
					UClass* Required = static_cast<const FWeakObjectProperty*>(Property)->GetPropertyClass();
					if (Object && !Object->IsA(Required)) { return false; }
					static_cast<FWeakObjectPtr*>(Dest)->Set(Object);
					return true;
				}
				return false;
			}
			else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
			{
				switch (Kind)
				{
				case EPropertyKind::Int: *static_cast<int32*>(Dest) = static_cast<int32>(Value); return true;
				case EPropertyKind::Byte: *static_cast<uint8*>(Dest) = static_cast<uint8>(Value); return true;
				case EPropertyKind::Int64: *static_cast<int64*>(Dest) = static_cast<int64>(Value); return true;
				case EPropertyKind::Float: *static_cast<float*>(Dest) = static_cast<float>(Value); return true;
				case EPropertyKind::Double: *static_cast<double*>(Dest) = static_cast<double>(Value); return true;
				default: return false;
				}
			}
			else if constexpr (std::is_same_v<V, const TCHAR*> || std::is_same_v<V, TCHAR*>)
			{
				if (Kind == EPropertyKind::Str) { *static_cast<FString*>(Dest) = FString(Value); return true; }
				if (Kind == EPropertyKind::Name) { *static_cast<FName*>(Dest) = FName(Value); return true; }
				return false;
			}
			else
			{
				return false;
			}
		}

		/** Reads a value of Property's type as T; false when T cannot hold it. */
		template <typename T>
		bool Read(const FProperty* Property, const void* Src, T& Out)
		{
			if (Property->GetValueType() == typeid(T))
			{
				Out = *static_cast<const T*>(Src);
				return true;
			}
			if constexpr (IsObjectArray<T>)
			{
				// Designer content sees an array of objects through any base class it names.
				if (Property->GetKind() != EPropertyKind::Array) { return false; }
				const FProperty* Inner = static_cast<const FArrayProperty*>(Property)->Inner;
				if (Inner->GetKind() != EPropertyKind::Object) { return false; }
				using Element = typename T::ElementType;
				using Pointee = std::remove_cv_t<std::remove_pointer_t<Element>>;
				T Result;
				for (UObject* Object : *static_cast<const TArray<UObject*>*>(Src))
				{
					if (Object && !Object->IsA(Pointee::StaticClass())) { return false; }
					Result.Add(static_cast<Element>(Object));
				}
				Out = Result;
				return true;
			}
			if constexpr (IsObjectPointer<T>)
			{
				const EPropertyKind Kind = Property->GetKind();
				if (Kind == EPropertyKind::Object || Kind == EPropertyKind::Class)
				{
					UObject* Object = *static_cast<UObject* const*>(Src);
					using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
					if (Object && !Object->IsA(Pointee::StaticClass())) { return false; }
					Out = static_cast<T>(Object);
					return true;
				}
			}
			return false;
		}

		/** A parameter record built from a function's parameter list, constructed and destroyed with it. */
		class ENGINE_API FParmsBuffer
		{
		public:
			explicit FParmsBuffer(const UFunction* Function);
			~FParmsBuffer();
			void* Get() const { return Memory; }

		private:
			const UFunction* Function;
			void* Memory;
		};

		template <typename T>
		bool AssignParam(const UFunction* Function, int32 Index, void* Parms, const T& Value)
		{
			const FProperty* Param = Function->Params[Index];
			if (!Assign(Param, Param->ContainerPtrToValuePtr<void>(Parms), Value))
			{
				SetError(FString::Printf(TEXT("%s: argument %d does not fit parameter %s"), *DescribeOwner(Function), Index + 1, *Describe(Param)));
				return false;
			}
			return true;
		}

		ENGINE_API UFunction* FindCallable(UObject* Object, const TCHAR* FunctionName, int32 NumArgs, bool bWantsResult);
		ENGINE_API UFunction* FindEvent(UClass* Class, const TCHAR* EventName, int32 NumArgs);
		ENGINE_API FProperty* FindProperty(const UStruct* Owner, const TCHAR* PropertyName);

		template <typename T>
		T ParamValue(const UFunction* Function, int32 Index, void* Parms)
		{
			return *Function->Params[Index]->ContainerPtrToValuePtr<TValue<T>>(Parms);
		}

		template <typename... ArgsType, size_t... I>
		bool ParamsMatch(const UFunction* Function, std::index_sequence<I...>)
		{
			return ((Function->Params[static_cast<int32>(I)]->GetValueType() == typeid(TValue<ArgsType>)) && ...);
		}
	}

	/** Sets the default of a property for every new object of a designer class. */
	template <typename T>
	bool SetDefault(UClass* Class, const TCHAR* PropertyName, const T& Value)
	{
		ClearError();
		FProperty* Property = Class ? Private::FindProperty(Class, PropertyName) : nullptr;
		if (!Property) { return false; }
		// Convert once now, so a type mismatch is reported here and not at every spawn.
		auto Stored = std::shared_ptr<void>(::operator new(static_cast<size_t>(Property->GetSize()), std::align_val_t(16)),
			[Property](void* P) { Property->DestroyValue(P); ::operator delete(P, std::align_val_t(16)); });
		Property->InitializeValue(Stored.get());
		if (!Private::Assign(Property, Stored.get(), Value))
		{
			SetError(FString::Printf(TEXT("%s: value does not fit %s"), *Private::DescribeOwner(Class), *Private::Describe(Property)));
			return false;
		}
		AddInitializer(Class, [Property, Stored](UObject* Object) {
			Property->CopyCompleteValue(Property->ContainerPtrToValuePtr<void>(Object), Stored.get());
		});
		return true;
	}

	/** Sets a property of one object (a placed instance, say) by name. */
	template <typename T>
	bool SetValue(UObject* Object, const TCHAR* PropertyName, const T& Value)
	{
		ClearError();
		FProperty* Property = Object ? Private::FindProperty(Object->GetClass(), PropertyName) : nullptr;
		if (!Property) { return false; }
		void* Temp = ::operator new(static_cast<size_t>(Property->GetSize()), std::align_val_t(16));
		Property->InitializeValue(Temp);
		const bool bOk = Private::Assign(Property, Temp, Value);
		if (bOk) { Property->CopyCompleteValue(Property->ContainerPtrToValuePtr<void>(Object), Temp); }
		Property->DestroyValue(Temp);
		::operator delete(Temp, std::align_val_t(16));
		if (!bOk) { SetError(FString::Printf(TEXT("%s: value does not fit %s"), *Private::DescribeOwner(Object->GetClass()), *Private::Describe(Property))); }
		return bOk;
	}

	/** Reads a property of an object by name. */
	template <typename T>
	bool GetValue(const UObject* Object, const TCHAR* PropertyName, T& Out)
	{
		ClearError();
		FProperty* Property = Object ? Private::FindProperty(Object->GetClass(), PropertyName) : nullptr;
		if (!Property) { return false; }
		if (!Private::Read(Property, Property->ContainerPtrToValuePtr<void>(Object), Out))
		{
			SetError(FString::Printf(TEXT("%s: %s cannot be read as the requested type"), *Private::DescribeOwner(Object->GetClass()), *Private::Describe(Property)));
			return false;
		}
		return true;
	}

	/** Implements designer event EventName on Class; the body gets the object and the event's parameters. */
	template <typename... ArgsType, typename BodyType>
	bool ImplementEvent(UClass* Class, const TCHAR* EventName, BodyType&& Body)
	{
		ClearError();
		UFunction* Event = Private::FindEvent(Class, EventName, static_cast<int32>(sizeof...(ArgsType)));
		if (!Event) { return false; }
		if (!Private::ParamsMatch<ArgsType...>(Event, std::index_sequence_for<ArgsType...>{}))
		{
			SetError(FString::Printf(TEXT("%s: the parameter types of the implementation do not match"), *Private::DescribeOwner(Event)));
			return false;
		}
		return ImplementEventRaw(Class, EventName,
			[Event, Fn = std::forward<BodyType>(Body)](UObject* Self, void* Parms) {
				[&]<size_t... I>(std::index_sequence<I...>) {
					Fn(Self, Private::ParamValue<ArgsType>(Event, static_cast<int32>(I), Parms)...);
				}(std::index_sequence_for<ArgsType...>{});
			});
	}

	namespace Private
	{
		/** Finds the callable, fills its parameters from Args and runs it; then Finish reads what it must from the parameters. */
		template <typename FinishType, typename... ArgsType>
		bool CallAndFinish(UObject* Object, const TCHAR* FunctionName, bool bWithResult, FinishType&& Finish, const ArgsType&... Args)
		{
			ClearError();
			UFunction* Function = FindCallable(Object, FunctionName, static_cast<int32>(sizeof...(ArgsType)), bWithResult);
			if (!Function) { return false; }
			FParmsBuffer Parms(Function);
			bool bOk = true;
			int32 Index = 0;
			((bOk = bOk && AssignParam(Function, Index++, Parms.Get(), Args)), ...);
			if (!bOk) { return false; }
			Object->ProcessEvent(Function, Parms.Get());
			return Finish(Function, Parms.Get());
		}
	}

	/** Calls a reflected function by name with typed arguments, as designer content does; false if it cannot. */
	template <typename... ArgsType>
	bool Call(UObject* Object, const TCHAR* FunctionName, const ArgsType&... Args)
	{
		return Private::CallAndFinish(Object, FunctionName, false, [](UFunction*, void*) { return true; }, Args...);
	}

	/** As Call, for a function that returns a value. */
	template <typename ResultType, typename... ArgsType>
	bool CallWithResult(UObject* Object, const TCHAR* FunctionName, ResultType& OutResult, const ArgsType&... Args)
	{
		return Private::CallAndFinish(Object, FunctionName, true, [&OutResult](UFunction* Function, void* Parms)
			{
				FProperty* Ret = Function->GetReturnProperty();
				if (!Private::Read(Ret, Ret->ContainerPtrToValuePtr<void>(Parms), OutResult))
				{
					SetError(FString::Printf(TEXT("%s: the result cannot be read as the requested type"), *Private::DescribeOwner(Function)));
					return false;
				}
				return true;
			}, Args...);
	}
}
