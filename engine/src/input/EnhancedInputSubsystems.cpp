#include "EnhancedInputSubsystems.h"

#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "Logging/LogMacros.h"
#include "EnhancedInputModule.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnhancedInput, Log, All);

void UEnhancedInputLocalPlayerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	UE::EnhancedInput::Private::UseEnhancedInputClasses();
}

UEnhancedPlayerInput* UEnhancedInputLocalPlayerSubsystem::GetPlayerInput() const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	APlayerController* Controller = LocalPlayer ? LocalPlayer->PlayerController : nullptr;
	return IsValid(Controller) ? Cast<UEnhancedPlayerInput>(Controller->PlayerInput) : nullptr;
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options)
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->AddMappingContext(MappingContext, Priority, Options);
	}
	else
	{
		UE_LOG(LogEnhancedInput, Warning, TEXT("AddMappingContext: the local player has no controller with enhanced player input yet"));
	}
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options)
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->RemoveMappingContext(MappingContext, Options);
	}
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->ClearAllMappings();
	}
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
	int32 Ignored = 0;
	return HasMappingContext(MappingContext, Ignored);
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		return PlayerInput->HasMappingContext(MappingContext, OutFoundPriority);
	}
	OutFoundPriority = INDEX_NONE;
	return false;
}

void UEnhancedInputLocalPlayerSubsystem::RequestRebuildControlMappings(const FModifyContextOptions& Options)
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->RequestRebuildControlMappings(Options);
	}
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue,
	const TArray<UInputModifier*>& Modifiers, const TArray<UInputTrigger*>& Triggers)
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->InjectInputForAction(Action, RawValue, Modifiers, Triggers);
	}
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputVectorForAction(const UInputAction* Action, FVector Value,
	const TArray<UInputModifier*>& Modifiers, const TArray<UInputTrigger*>& Triggers)
{
	InjectInputForAction(Action, FInputActionValue(Action ? Action->ValueType : EInputActionValueType::Axis3D, Value), Modifiers, Triggers);
}
