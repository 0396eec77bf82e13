// Native multicast delegates: bound to C++ callables and raised from C++, without the reflection.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>
#include <utility>

/** Names one binding of a delegate, to remove it again. */
class FDelegateHandle
{
public:
	FDelegateHandle() = default;

	bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }
	bool operator==(const FDelegateHandle& Other) const { return ID == Other.ID; }
	bool operator!=(const FDelegateHandle& Other) const { return ID != Other.ID; }

	/** A handle no other binding has. */
	static FDelegateHandle Generate()
	{
		static uint64 LastID = 0;
		FDelegateHandle Handle;
		Handle.ID = ++LastID;
		return Handle;
	}

private:
	uint64 ID = 0;
};

template <typename FuncType>
class TMulticastDelegate;

template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	/** Binds a member function; the binding is skipped once its object is garbage or gone. */
	template <typename UserClass, typename MethodClass>
	FDelegateHandle AddUObject(UserClass* Object, void (MethodClass::*Method)(ParamTypes...))
	{
		static_assert(std::is_base_of_v<UObject, UserClass>, "AddUObject binds engine objects only");
		static_assert(std::is_base_of_v<MethodClass, UserClass>, "the bound function must belong to the object's class");
		if (!Object)
		{
			return FDelegateHandle();
		}
		return Add(Object, [Object, Method](ParamTypes... Params) { (Object->*Method)(Params...); });
	}

	template <typename FunctorType>
	FDelegateHandle AddLambda(FunctorType&& Functor)
	{
		return Add(nullptr, TFunction<void(ParamTypes...)>(std::forward<FunctorType>(Functor)));
	}

	bool Remove(FDelegateHandle Handle)
	{
		return Bindings.RemoveAll([Handle](const FBinding& Binding) { return Binding.Handle == Handle; }) > 0;
	}

	/** Removes every binding of an object's member functions. */
	int32 RemoveAll(const UObject* Object)
	{
		return Bindings.RemoveAll([Object](const FBinding& Binding) { return Binding.bBoundToObject && Binding.Object.Get() == Object; });
	}

	bool IsBound() const
	{
		for (const FBinding& Binding : Bindings)
		{
			if (Binding.IsLive())
			{
				return true;
			}
		}
		return false;
	}

	/** Calls every live binding in the order they were added; a binding removed meanwhile is not called, one added waits. */
	void Broadcast(ParamTypes... Params) const
	{
		TArray<FDelegateHandle> Pending;
		for (const FBinding& Binding : Bindings)
		{
			Pending.Add(Binding.Handle);
		}
		for (const FDelegateHandle& Handle : Pending)
		{
			const FBinding* Binding = Find(Handle);
			if (!Binding || !Binding->IsLive())
			{
				continue;
			}
			// A copy, so the call may remove its own binding.
			const TFunction<void(ParamTypes...)> Call = Binding->Call;
			Call(Params...);
		}
	}

private:
	struct FBinding
	{
		FDelegateHandle Handle;
		TWeakObjectPtr<UObject> Object;
		bool bBoundToObject = false;
		TFunction<void(ParamTypes...)> Call;

		bool IsLive() const { return !bBoundToObject || Object.IsValid(); }
	};

	FDelegateHandle Add(const UObject* Object, TFunction<void(ParamTypes...)> Call)
	{
		FBinding Binding;
		Binding.Handle = FDelegateHandle::Generate();
		Binding.Object = Object;
		Binding.bBoundToObject = Object != nullptr;
		Binding.Call = std::move(Call);
		Bindings.Add(Binding);
		return Binding.Handle;
	}

	const FBinding* Find(FDelegateHandle Handle) const
	{
		for (const FBinding& Binding : Bindings)
		{
			if (Binding.Handle == Handle)
			{
				return &Binding;
			}
		}
		return nullptr;
	}

	TArray<FBinding> Bindings;
};
