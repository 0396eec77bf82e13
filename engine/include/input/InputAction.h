// UInputAction: an input action: what the player wants to do, whatever key does it.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "InputAction.generated.h"

class UInputModifier;
class UInputTrigger;

UCLASS(BlueprintType)
class ENGINE_API UInputAction : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Description")
	FText ActionDescription;

	// Evaluate and fire even while the game is paused.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Action")
	bool bTriggerWhenPaused = false;

	// Keys mapped to this action are hidden from mappings in lower-priority contexts.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Action")
	bool bConsumeInput = true;

	// Not reflected: the header tool reads enum members only as TEnumAsByte.
	EInputActionValueType ValueType = EInputActionValueType::Boolean;

	// Applied to the combined value of every mapping, after the mappings' own triggers.
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Action")
	TArray<TObjectPtr<UInputTrigger>> Triggers;

	// Applied to the combined value of every mapping, after the mappings' own modifiers.
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Action")
	TArray<TObjectPtr<UInputModifier>> Modifiers;
};

// What one action did in the latest input tick: its value, its event and how long it has been going.
struct ENGINE_API FInputActionInstance
{
	FInputActionInstance() = default;
	explicit FInputActionInstance(const UInputAction* InSourceAction);

	const UInputAction* GetSourceAction() const { return SourceAction; }
	ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
	FInputActionValue GetValue() const { return Value; }
	// Seconds since the action left the None state.
	float GetElapsedTime() const { return ElapsedProcessedTime; }
	// Seconds the action has spent triggered in its current run.
	float GetTriggeredTime() const { return ElapsedTriggeredTime; }
	const TArray<TObjectPtr<UInputTrigger>>& GetTriggers() const;
	const TArray<TObjectPtr<UInputModifier>>& GetModifiers() const;

private:
	friend class UEnhancedPlayerInput;

	const UInputAction* SourceAction = nullptr;
	// Every event of the frame, as a mask.
	uint8 TriggerEventMask = 0;
	ETriggerEvent TriggerEvent = ETriggerEvent::None;
	ETriggerState LastTriggerState = ETriggerState::None;
	FInputActionValue Value;
	float ElapsedProcessedTime = 0.0f;
	float ElapsedTriggeredTime = 0.0f;
};
