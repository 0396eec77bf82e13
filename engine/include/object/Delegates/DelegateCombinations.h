// The delegate declaration macros. Dynamic multicast delegates are bound to an object and the name of one of its
// reflected functions, raised through that function as designer content would call it; native ones are in Delegate.h.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

namespace UE::Delegates::Private
{
/** "&AMyActor::OnHit" (what the binding macros see) to "OnHit". */
ENGINE_API FName FunctionNameFromMacroText(const TCHAR* MacroText);
/** Reports a binding whose object has no reflected function of that name. */
ENGINE_API void CheckBindable(const UObject* Object, FName FunctionName);
// Broadcast calls this when a by-name call returns false; the remaining bindings still run.
ENGINE_API void ReportCallFailure(const UObject* Object, FName FunctionName);
} // namespace UE::Delegates::Private

// Holds object and function name pairs and raises them through UE::Designer::Call. ParamTypes
// serves twice: it fixes the signature accepted when binding, and the argument types passed when
// raising.
template <typename... ParamTypes>
class TDynamicMulticastDelegate
{
public:
	// The member pointer is unnamed because only its type matters: it makes the compiler check the
	// signature, while the call later goes by FunctionName.
	template <typename UserClass, typename FunctionClass>
	void __Internal_AddDynamic(UserClass* Object, void (FunctionClass::*)(ParamTypes...), FName FunctionName)
	{
		// Two class parameters are needed because &ADerived::Fn has the base's pointer type when
		// Fn is declared in the base; the object may then be of the derived class.
		static_assert(std::is_base_of_v<FunctionClass, UserClass>, "the bound function must belong to the object's class");
		// A repeated pair is dropped here, so one raise calls it once however often it was added.
		if (!Object || IsBoundTo(Object, FunctionName))
		{
			return;
		}
		UE::Delegates::Private::CheckBindable(Object, FunctionName);
		Bindings.Add(FBinding{TWeakObjectPtr<UObject>(Object), FunctionName});
	}

	template <typename UserClass, typename FunctionClass>
	void __Internal_AddUniqueDynamic(UserClass* Object, void (FunctionClass::*Function)(ParamTypes...), FName FunctionName)
	{
		// Adding already refuses duplicates, so both binding macros behave alike.
		__Internal_AddDynamic(Object, Function, FunctionName);
	}

	template <typename UserClass, typename FunctionClass>
	void __Internal_RemoveDynamic(UserClass* Object, void (FunctionClass::*)(ParamTypes...), FName FunctionName)
	{
		// Walks backwards because RemoveAt shifts later entries down: removing index 1 of 3 moves
		// entry 2 to index 1, and it has already been examined.
		for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
		{
			if (Bindings[Index].Object.Get() == Object && Bindings[Index].FunctionName == FunctionName)
			{
				Bindings.RemoveAt(Index);
			}
		}
	}

	template <typename UserClass, typename FunctionClass>
	bool __Internal_IsAlreadyBound(UserClass* Object, void (FunctionClass::*)(ParamTypes...), FName FunctionName) const
	{
		return IsBoundTo(Object, FunctionName);
	}

	void RemoveAll(const UObject* Object)
	{
		for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
		{
			if (Bindings[Index].Object.Get() == Object)
			{
				Bindings.RemoveAt(Index);
			}
		}
	}

	void Clear() { Bindings.Empty(); }

	// A binding whose object is gone does not count, so this can be false while Bindings still has
	// entries.
	bool IsBound() const
	{
		for (const FBinding& Binding : Bindings)
		{
			if (Binding.Object.IsValid())
			{
				return true;
			}
		}
		return false;
	}

	/** Calls every live binding in the order they were added; bindings made meanwhile wait for the next raise. */
	void Broadcast(ParamTypes... Params) const
	{
		if (Bindings.Num() == 0)
		{
			return;
		}
		// Handlers may bind or unbind during the raise, which would disturb a walk over Bindings
		// itself. A binding removed meanwhile is still in the copy and is called this time.
		const TArray<FBinding> Snapshot = Bindings;
		for (const FBinding& Binding : Snapshot)
		{
			// Resolved just before each call, since an earlier handler may have destroyed this
			// object.
			UObject* Object = Binding.Object.Get();
			if (!Object)
			{
				continue;
			}
			// Each call fills a parameter record of its own from Params, so a handler that changes
			// its parameters does not affect the next one.
			if (!UE::Designer::Call(Object, *Binding.FunctionName.ToString(), Params...))
			{
				UE::Delegates::Private::ReportCallFailure(Object, Binding.FunctionName);
			}
		}
	}

private:
	struct FBinding
	{
		// Weak, so a binding does not keep its object alive.
		TWeakObjectPtr<UObject> Object;
		FName FunctionName;
	};
	// Array order is call order.
	TArray<FBinding> Bindings;

	bool IsBoundTo(const UObject* Object, FName FunctionName) const
	{
		for (const FBinding& Binding : Bindings)
		{
			if (Binding.Object.Get() == Object && Binding.FunctionName == FunctionName)
			{
				return true;
			}
		}
		return false;
	}
};

// The macros pass FuncName twice, as a member pointer for the type check and as text for the name:
// &AMyActor::OnHit binds "OnHit".
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, UE::Delegates::Private::FunctionNameFromMacroText(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, UE::Delegates::Private::FunctionNameFromMacroText(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, UE::Delegates::Private::FunctionNameFromMacroText(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, UE::Delegates::Private::FunctionNameFromMacroText(TEXT(#FuncName)))

#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, T1) using DelegateName = TMulticastDelegate<void(T1)>;

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) using DelegateName = TDynamicMulticastDelegate<>;
// N1 and its like are dropped in the expansion. The result is an alias, so two delegates declared
// with the same parameter types are one C++ type.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1) using DelegateName = TDynamicMulticastDelegate<T1>;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2) using DelegateName = TDynamicMulticastDelegate<T1, T2>;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3) using DelegateName = TDynamicMulticastDelegate<T1, T2, T3>;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) using DelegateName = TDynamicMulticastDelegate<T1, T2, T3, T4>;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) using DelegateName = TDynamicMulticastDelegate<T1, T2, T3, T4, T5>;
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) using DelegateName = TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6>;
