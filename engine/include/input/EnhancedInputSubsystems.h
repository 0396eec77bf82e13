// UEnhancedInputLocalPlayerSubsystem: a local player's mapping contexts, applied to its controller's player input.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "EnhancedPlayerInput.h"
#include "InputActionValue.h"
#include "EnhancedInputSubsystems.generated.h"

class UInputAction;
class UInputMappingContext;
class UInputModifier;
class UInputTrigger;

UCLASS()
class ENGINE_API UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY()

public:
	// A local player with this subsystem plays with enhanced input: the project's input classes become the
	// enhanced ones, unless the project chose others.
	void Initialize(FSubsystemCollectionBase& Collection) override;

	// The player input of the local player's controller, when that controller uses enhanced input.
	UEnhancedPlayerInput* GetPlayerInput() const;

	// Higher priorities are evaluated first; adding a context again changes its priority. Applies at the next input tick.
	void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options = FModifyContextOptions());
	void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions());
	void ClearAllMappings();
	bool HasMappingContext(const UInputMappingContext* MappingContext) const;
	bool HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const;
	void RequestRebuildControlMappings(const FModifyContextOptions& Options = FModifyContextOptions());

	void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue, const TArray<UInputModifier*>& Modifiers = {},
		const TArray<UInputTrigger*>& Triggers = {});
	void InjectInputVectorForAction(const UInputAction* Action, FVector Value, const TArray<UInputModifier*>& Modifiers = {},
		const TArray<UInputTrigger*>& Triggers = {});
};
