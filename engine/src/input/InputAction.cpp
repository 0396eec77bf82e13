/*
 * Gives an action instance its zero starting value and its trigger and modifier lists, and edits
 * the key mappings of a mapping context.
 */
#include "InputAction.h"

#include "InputMappingContext.h"

namespace
{
	// GetTriggers and GetModifiers return references, so the empty lists for a null SourceAction
	// need storage that outlives the call.
	const TArray<TObjectPtr<UInputTrigger>> NoTriggers;
	const TArray<TObjectPtr<UInputModifier>> NoModifiers;
}

FInputActionInstance::FInputActionInstance(const UInputAction* InSourceAction) : SourceAction(InSourceAction)
{
	if (SourceAction)
	{
		Value = FInputActionValue(SourceAction->ValueType, FVector::ZeroVector);
	}
}

const TArray<TObjectPtr<UInputTrigger>>& FInputActionInstance::GetTriggers() const
{
	return SourceAction ? SourceAction->Triggers : NoTriggers;
}

const TArray<TObjectPtr<UInputModifier>>& FInputActionInstance::GetModifiers() const
{
	return SourceAction ? SourceAction->Modifiers : NoModifiers;
}

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
	// The reference points into Mappings, so a later MapKey that grows the array leaves it
	// dangling.
	return Mappings.Emplace_GetRef(Action, ToKey);
}

void UInputMappingContext::UnmapKey(const UInputAction* Action, FKey Key)
{
	// Duplicates of the pair all go, not just the first.
	Mappings.RemoveAll([Action, &Key](const FEnhancedActionKeyMapping& Mapping) { return Mapping.Action == Action && Mapping.Key == Key; });
}

void UInputMappingContext::UnmapAllKeysFromAction(const UInputAction* Action)
{
	Mappings.RemoveAll([Action](const FEnhancedActionKeyMapping& Mapping) { return Mapping.Action == Action; });
}

void UInputMappingContext::UnmapAll()
{
	Mappings.Reset();
}
