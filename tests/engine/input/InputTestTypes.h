// A pawn that wires its input the way a game's player pawn does, recording every callback it receives.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "InputActionValue.h"
#include <string>
#include <vector>
#include "InputTestTypes.generated.h"

class UInputAction;
class UInputMappingContext;

UCLASS()
class AInputTestPawn : public APawn
{
	GENERATED_BODY()

public:
	// Set before possession; SetupPlayerInputComponent applies them.
	UInputMappingContext* Context = nullptr;
	int32 ContextPriority = 0;
	UInputAction* PressAction = nullptr;
	UInputAction* MoveAction = nullptr;

	std::vector<std::string> Calls;
	std::vector<FVector2D> Moves;
	int32 SetupCount = 0;

	void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	void OnPressStarted() { Calls.push_back("started"); }
	void OnPressTriggered() { Calls.push_back("triggered"); }
	void OnPressTriggeredValue(const FInputActionValue& Value) { Calls.push_back(Value.Get<bool>() ? "value:on" : "value:off"); }
	void OnPressCompleted() { Calls.push_back("completed"); }
	void OnMove(const FInputActionValue& Value) { Moves.push_back(Value.Get<FVector2D>()); }

	UFUNCTION()
	void OnNamedCall(const FInputActionValue& Value);
};

// Has no input of its own; bindings on it must do nothing once it is gone.
UCLASS()
class AInputTestListener : public AActor
{
	GENERATED_BODY()

public:
	int32 Count = 0;
	void OnEvent() { ++Count; }
};
