#include "engine/input/InputTestTypes.h"

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"

void AInputTestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	++SetupCount;
	APlayerController* PC = Cast<APlayerController>(GetController());
	if (!PC)
	{
		return;
	}
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PC->GetLocalPlayer()))
	{
		if (Context)
		{
			Subsystem->AddMappingContext(Context, ContextPriority);
		}
	}
	UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PlayerInputComponent);
	if (!Input)
	{
		return;
	}
	if (PressAction)
	{
		Input->BindAction(PressAction, ETriggerEvent::Triggered, this, &AInputTestPawn::OnPressTriggered);
		Input->BindAction(PressAction, ETriggerEvent::Started, this, &AInputTestPawn::OnPressStarted);
		Input->BindAction(PressAction, ETriggerEvent::Triggered, this, &AInputTestPawn::OnPressTriggeredValue);
		Input->BindAction(PressAction, ETriggerEvent::Completed, this, &AInputTestPawn::OnPressCompleted);
	}
	if (MoveAction)
	{
		Input->BindAction(MoveAction, ETriggerEvent::Triggered, this, &AInputTestPawn::OnMove);
	}
}

void AInputTestPawn::OnNamedCall(const FInputActionValue& Value)
{
	Calls.push_back("named:" + std::to_string(Value.Get<float>()));
}
