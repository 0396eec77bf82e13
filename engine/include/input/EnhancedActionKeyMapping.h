// One key mapped to one input action inside a mapping context, with the mapping's own modifiers and triggers.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "EnhancedActionKeyMapping.generated.h"

class UInputAction;
class UInputModifier;
class UInputTrigger;

USTRUCT(BlueprintType)
struct FEnhancedActionKeyMapping
{
	GENERATED_BODY()

public:
	FEnhancedActionKeyMapping() = default;
	FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey) : Action(InAction), Key(InKey) {}

	// Applied, in order, after the key's value is read and before the mapping's triggers.
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Input")
	TArray<TObjectPtr<UInputModifier>> Modifiers;

	// Combined with the action's own triggers; none means triggered whenever the key is actuated.
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Input")
	TArray<TObjectPtr<UInputTrigger>> Triggers;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	const UInputAction* Action = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FKey Key;

	bool operator==(const FEnhancedActionKeyMapping& Other) const
	{
		return Action == Other.Action && Key == Other.Key && Modifiers == Other.Modifiers && Triggers == Other.Triggers;
	}
};
