// UEnhancedInputComponent: an input component that binds input actions.
#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include <type_traits>
#include <utility>
#include "EnhancedInputComponent.generated.h"

// A callback bound to one event of one action. Bindings hold their object weakly: once it is gone they do nothing.
class ENGINE_API FEnhancedInputActionEventBinding
{
public:
	FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent);
	virtual ~FEnhancedInputActionEventBinding() = default;

	const UInputAction* GetAction() const { return Action.Get(); }
	ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
	uint32 GetHandle() const { return Handle; }

	virtual void Execute(const FInputActionInstance& ActionData) const = 0;
	// The object the callback runs on, if it runs on one.
	virtual const UObject* GetBoundObject() const { return nullptr; }

private:
	// Held weakly, so the binding does not keep its action loaded; GetAction returns null once the
	// action is gone.
	TWeakObjectPtr<const UInputAction> Action;
	ETriggerEvent TriggerEvent = ETriggerEvent::None;
	// RemoveBinding passes just this number to RemoveBindingByHandle, so a binding can be removed
	// later by a caller that kept the handle and not the reference.
	uint32 Handle = 0;
};

namespace UE::EnhancedInput::Private
{
	template <typename UserClass, typename FuncType>
	class TMethodBinding final : public FEnhancedInputActionEventBinding
	{
	public:
		TMethodBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent, UserClass* InObject, FuncType InFunc)
			: FEnhancedInputActionEventBinding(InAction, InTriggerEvent), Object(InObject), Func(InFunc)
		{
		}

		const UObject* GetBoundObject() const override { return Object.Get(); }

		void Execute(const FInputActionInstance& ActionData) const override
		{
			// Resolved once into a raw pointer, so the null test and the call below use the same
			// object. When the object is gone the call is skipped, but the binding itself is not
			// removed here.
			UserClass* Target = Object.Get();
			if (!Target)
			{
				return;
			}
			// Chosen at compile time, because a plain if would need all three calls to compile for
			// every FuncType. For example, a method taking const FInputActionValue& fails the
			// first test, passes the second and receives ActionData.GetValue(). That value is a
			// temporary, so the method must copy it if it needs it after returning.
			if constexpr (std::is_invocable_v<FuncType, UserClass*>)
			{
				(Target->*Func)();
			}
			else if constexpr (std::is_invocable_v<FuncType, UserClass*, const FInputActionValue&>)
			{
				(Target->*Func)(ActionData.GetValue());
			}
			else
			{
				(Target->*Func)(ActionData);
			}
		}

	private:
		TWeakObjectPtr<UserClass> Object;
		FuncType Func;
	};

	// GetBoundObject is not overridden and so returns null, even if the callable captures an
	// object. Captured pointers are not tracked either: they must outlive the binding or be
	// checked inside the callable.
	class FLambdaBinding final : public FEnhancedInputActionEventBinding
	{
	public:
		FLambdaBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent, TFunction<void(const FInputActionInstance&)> InFunc)
			: FEnhancedInputActionEventBinding(InAction, InTriggerEvent), Func(std::move(InFunc))
		{
		}
		void Execute(const FInputActionInstance& ActionData) const override
		{
			// An unset TFunction must not be called; binding one gives a binding that does
			// nothing.
			if (Func)
			{
				Func(ActionData);
			}
		}

	private:
		TFunction<void(const FInputActionInstance&)> Func;
	};
}

// Keeps the latest value of an action readable without a callback.
struct ENGINE_API FEnhancedInputActionValueBinding
{
	FEnhancedInputActionValueBinding() = default;
	explicit FEnhancedInputActionValueBinding(const UInputAction* InAction) : Action(InAction) {}

	const UInputAction* GetAction() const { return Action.Get(); }
	FInputActionValue GetValue() const { return Value; }

private:
	friend class UEnhancedInputComponent;
	TWeakObjectPtr<const UInputAction> Action;
	// Starts as a Boolean zero whatever the action's own ValueType is, since the constructor sets
	// only Action.
	FInputActionValue Value;
};

UCLASS(ClassGroup = Input)
class ENGINE_API UEnhancedInputComponent : public UInputComponent
{
	GENERATED_BODY()

public:
	// UserClass is deduced from both Object and Func, and the two must agree. A method inherited
	// from a base class has the base's pointer type, so the deduction fails unless the caller
	// names UserClass explicitly. The parameter list of Func selects among the three method
	// overloads.
	template <typename UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object, void (UserClass::*Func)())
	{
		return AddBinding(MakeUnique<UE::EnhancedInput::Private::TMethodBinding<UserClass, void (UserClass::*)()>>(Action, TriggerEvent, Object, Func));
	}
	template <typename UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
		void (UserClass::*Func)(const FInputActionValue&))
	{
		return AddBinding(MakeUnique<UE::EnhancedInput::Private::TMethodBinding<UserClass, void (UserClass::*)(const FInputActionValue&)>>(
			Action, TriggerEvent, Object, Func));
	}
	template <typename UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
		void (UserClass::*Func)(const FInputActionInstance&))
	{
		return AddBinding(MakeUnique<UE::EnhancedInput::Private::TMethodBinding<UserClass, void (UserClass::*)(const FInputActionInstance&)>>(
			Action, TriggerEvent, Object, Func));
	}
	// Calls a reflected function by name, with no parameter or with the action's value.
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UObject* Object, FName FunctionName);
	FEnhancedInputActionEventBinding& BindActionInstanceLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
		TFunction<void(const FInputActionInstance&)> Func);

	FEnhancedInputActionValueBinding& BindActionValue(const UInputAction* Action);
	FInputActionValue GetBoundActionValue(const UInputAction* Action) const;

	const TArray<TUniquePtr<FEnhancedInputActionEventBinding>>& GetActionEventBindings() const { return EnhancedActionEventBindings; }
	const TArray<FEnhancedInputActionValueBinding>& GetActionValueBindings() const { return EnhancedActionValueBindings; }
	bool RemoveBindingByHandle(uint32 Handle);
	// The handle is copied out first, so BindingToRemove may be the very binding that gets
	// destroyed; the caller must not use that reference after a successful removal.
	bool RemoveBinding(const FEnhancedInputActionEventBinding& BindingToRemove) { return RemoveBindingByHandle(BindingToRemove.GetHandle()); }
	// Destroys the binding objects, so references obtained from BindAction are invalid afterwards.
	// Value bindings stay.
	void ClearActionEventBindings() { EnhancedActionEventBindings.Reset(); }
	void ClearActionValueBindings() { EnhancedActionValueBindings.Reset(); }
	void ClearBindingsForObject(UObject* InOwner);

	void ClearBindingValues() override;
	bool HasBindings() const override;

private:
	friend class UEnhancedPlayerInput;

	FEnhancedInputActionEventBinding& AddBinding(TUniquePtr<FEnhancedInputActionEventBinding> Binding);
	void UpdateValueBinding(const UInputAction* Action, const FInputActionValue& Value);

	// Each binding has its own heap allocation, so growing the array moves the pointers and not
	// the bindings. A reference to a binding therefore lasts until that binding is removed.
	TArray<TUniquePtr<FEnhancedInputActionEventBinding>> EnhancedActionEventBindings;
	// Stored by value, unlike the event bindings: a reference to an element can be invalidated
	// when the array grows or is reset.
	TArray<FEnhancedInputActionValueBinding> EnhancedActionValueBindings;
};
