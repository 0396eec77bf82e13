#include "EnhancedInputComponent.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include <vector>

namespace
{
	uint32 NextBindingHandle = 1;

	// Calls a reflected function that takes nothing or the action's value.
	class FNamedFunctionBinding final : public FEnhancedInputActionEventBinding
	{
	public:
		FNamedFunctionBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent, UObject* InObject, FName InFunctionName)
			: FEnhancedInputActionEventBinding(InAction, InTriggerEvent), Object(InObject), FunctionName(InFunctionName)
		{
		}

		const UObject* GetBoundObject() const override { return Object.Get(); }

		void Execute(const FInputActionInstance& ActionData) const override
		{
			UObject* Target = Object.Get();
			if (!Target)
			{
				return;
			}
			UFunction* Function = Target->FindFunction(FunctionName);
			if (!Function)
			{
				return;
			}
			if (Function->NumParms == 0 || Function->ParmsSize == 0)
			{
				Target->ProcessEvent(Function, nullptr);
				return;
			}
			std::vector<uint8> Parms(static_cast<size_t>(Function->ParmsSize), 0);
			FProperty* First = Function->Params.Num() > 0 ? Function->Params[0] : nullptr;
			FStructProperty* ValueParam = First && First->GetKind() == EPropertyKind::Struct ? static_cast<FStructProperty*>(First) : nullptr;
			if (ValueParam && ValueParam->Struct == FInputActionValue::StaticStruct())
			{
				*ValueParam->ContainerPtrToValuePtr<FInputActionValue>(Parms.data()) = ActionData.GetValue();
			}
			Target->ProcessEvent(Function, Parms.data());
		}

	private:
		TWeakObjectPtr<UObject> Object;
		FName FunctionName;
	};
}

FEnhancedInputActionEventBinding::FEnhancedInputActionEventBinding(const UInputAction* InAction, ETriggerEvent InTriggerEvent)
	: Action(InAction), TriggerEvent(InTriggerEvent), Handle(NextBindingHandle++)
{
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(TUniquePtr<FEnhancedInputActionEventBinding> Binding)
{
	FEnhancedInputActionEventBinding& Ref = *Binding;
	EnhancedActionEventBindings.Add(std::move(Binding));
	return Ref;
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UObject* Object, FName FunctionName)
{
	return AddBinding(MakeUnique<FNamedFunctionBinding>(Action, TriggerEvent, Object, FunctionName));
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::BindActionInstanceLambda(const UInputAction* Action, ETriggerEvent TriggerEvent,
	TFunction<void(const FInputActionInstance&)> Func)
{
	return AddBinding(MakeUnique<UE::EnhancedInput::Private::FLambdaBinding>(Action, TriggerEvent, std::move(Func)));
}

FEnhancedInputActionValueBinding& UEnhancedInputComponent::BindActionValue(const UInputAction* Action)
{
	for (FEnhancedInputActionValueBinding& Existing : EnhancedActionValueBindings)
	{
		if (Existing.GetAction() == Action)
		{
			return Existing;
		}
	}
	return EnhancedActionValueBindings.Emplace_GetRef(Action);
}

FInputActionValue UEnhancedInputComponent::GetBoundActionValue(const UInputAction* Action) const
{
	for (const FEnhancedInputActionValueBinding& Binding : EnhancedActionValueBindings)
	{
		if (Binding.GetAction() == Action)
		{
			return Binding.GetValue();
		}
	}
	return FInputActionValue(Action ? Action->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector);
}

void UEnhancedInputComponent::UpdateValueBinding(const UInputAction* Action, const FInputActionValue& Value)
{
	for (FEnhancedInputActionValueBinding& Binding : EnhancedActionValueBindings)
	{
		if (Binding.GetAction() == Action)
		{
			Binding.Value = Value;
		}
	}
}

bool UEnhancedInputComponent::RemoveBindingByHandle(uint32 Handle)
{
	return EnhancedActionEventBindings.RemoveAll([Handle](const TUniquePtr<FEnhancedInputActionEventBinding>& Binding) { return Binding->GetHandle() == Handle; }) > 0;
}

void UEnhancedInputComponent::ClearBindingsForObject(UObject* InOwner)
{
	EnhancedActionEventBindings.RemoveAll([InOwner](const TUniquePtr<FEnhancedInputActionEventBinding>& Binding) { return Binding->GetBoundObject() == InOwner; });
}

void UEnhancedInputComponent::ClearBindingValues()
{
	Super::ClearBindingValues();
	for (FEnhancedInputActionValueBinding& Binding : EnhancedActionValueBindings)
	{
		Binding.Value.Reset();
	}
}

bool UEnhancedInputComponent::HasBindings() const
{
	return Super::HasBindings() || EnhancedActionEventBindings.Num() > 0 || EnhancedActionValueBindings.Num() > 0;
}
