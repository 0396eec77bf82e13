// UEnhancedPlayerInput: turns a player's key states into input-action values and events each input tick, and
// fires the bound callbacks of the input-component stack.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "EnhancedActionKeyMapping.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include <unordered_map>
#include "EnhancedPlayerInput.generated.h"

class UInputMappingContext;
class UInputModifier;
class UInputTrigger;

struct FModifyContextOptions
{
	// Keys already held when the mappings are rebuilt do nothing through newly added mappings until released.
	bool bIgnoreAllPressedKeysUntilRelease = true;
	// Rebuild now rather than at the next input tick.
	bool bForceImmediately = false;
	bool bNotifyUserSettings = false;
};

UCLASS(config = Input, transient)
class ENGINE_API UEnhancedPlayerInput : public UPlayerInput
{
	GENERATED_BODY()

public:
	// Evaluates every mapped action from this frame's key states, then fires the stack's bindings.
	void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused) override;

	const FInputActionInstance* FindActionInstanceData(const UInputAction* ForAction) const;
	FInputActionValue GetActionValue(const UInputAction* ForAction) const;
	// The mappings in effect after the latest rebuild, highest-priority context first, blocked keys removed.
	TArray<FEnhancedActionKeyMapping> GetEnhancedActionMappings() const;

	// The value goes through Modifiers and Triggers as if a key had produced it, at the next input tick only.
	void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue, const TArray<UInputModifier*>& Modifiers = {},
		const TArray<UInputTrigger*>& Triggers = {});

	void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options = FModifyContextOptions());
	void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions());
	void ClearAllMappings();
	bool HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const;
	void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions());

private:
	struct FAppliedContext
	{
		TWeakObjectPtr<const UInputMappingContext> Context;
		int32 Priority = 0;
		// Order of first addition; settles equal priorities.
		int64 Serial = 0;
	};

	struct FActiveMapping
	{
		FEnhancedActionKeyMapping Mapping;
		TWeakObjectPtr<const UInputMappingContext> Context;
		int32 IndexInContext = 0;
		FTriggerStateTracker Tracker;
		bool bIgnoredUntilReleased = false;
		/** The mapping's action's slot in Actions, fixed at the rebuild: slots are never moved or removed. */
		int32 ActionSlot = INDEX_NONE;
	};

	struct FInjection
	{
		TWeakObjectPtr<const UInputAction> Action;
		FInputActionValue Value;
		TArray<TObjectPtr<UInputModifier>> Modifiers;
		TArray<TObjectPtr<UInputTrigger>> Triggers;
	};

	struct FActionRuntime
	{
		TWeakObjectPtr<const UInputAction> Action;
		FInputActionInstance Instance;
		FTriggerStateTracker ActionTracker;
		FTriggerStateTracker InjectionTracker;
		TArray<TObjectPtr<UInputTrigger>> InjectionTriggers;
		bool bHasInjectionHistory = false;
	};

	void RebuildMappings(bool bInsideInputTick);
	bool IsHeldAcrossRebuild(const FKey& Key, bool bInsideInputTick) const;
	void EvaluateActions(float DeltaTime);
	int32 FindOrAddAction(const UInputAction* Action);
	void FireBindings(const TArray<UInputComponent*>& InputStack, bool bGamePaused);

	TArray<FAppliedContext> AppliedContexts;
	int64 NextContextSerial = 0;
	bool bRebuildPending = false;
	bool bIgnorePressedKeysOnRebuild = false;
	TArray<FActiveMapping> ActiveMappings;
	TArray<FActionRuntime> Actions;
	std::unordered_map<const UInputAction*, int32> ActionIndex;
	TArray<FInjection> PendingInjections;
};
