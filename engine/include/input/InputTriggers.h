// Triggers decide, frame by frame, whether an action's value counts as Ongoing or Triggered; the change of
// state between two frames becomes the events that bound callbacks listen to.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputActionValue.h"
#include "InputTriggers.generated.h"

class UEnhancedPlayerInput;

UENUM(BlueprintType)
enum class ETriggerState : uint8
{
	None,
	Ongoing,
	Triggered,
};

// Bit values, so a set of events can be held in one mask.
UENUM(BlueprintType)
enum class ETriggerEvent : uint8
{
	None = 0,
	Triggered = 1,
	Started = 2,
	Ongoing = 4,
	Canceled = 8,
	Completed = 16,
};

UENUM(BlueprintType)
enum class ETriggerType : uint8
{
	// Any explicit trigger being triggered is enough.
	Explicit,
	// Every implicit trigger must be triggered.
	Implicit,
	// Blocks the action while triggered.
	Blocker,
};

UCLASS(Abstract, EditInlineNew, BlueprintType)
class UInputTrigger : public UObject
{
	GENERATED_BODY()

public:
	// Magnitude at or above which the value counts as actuated.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trigger Settings")
	float ActuationThreshold = 0.5f;

	// The value seen by this trigger on the previous evaluation.
	UPROPERTY(BlueprintReadOnly, Category = "Trigger Settings")
	FInputActionValue LastValue;

	bool IsActuated(const FInputActionValue& ForValue) const { return ForValue.GetMagnitudeSq() >= double(ActuationThreshold) * double(ActuationThreshold); }

	virtual ETriggerType GetTriggerType() const { return ETriggerType::Explicit; }
	virtual ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime);
};

// Triggered every frame the input is actuated.
UCLASS(NotBlueprintable, meta = (DisplayName = "Down"))
class UInputTriggerDown : public UInputTrigger
{
	GENERATED_BODY()

public:
	ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

// Triggered once, in the frame the input becomes actuated; holding it does not trigger again.
UCLASS(NotBlueprintable, meta = (DisplayName = "Pressed"))
class UInputTriggerPressed : public UInputTrigger
{
	GENERATED_BODY()

public:
	ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

// Ongoing while actuated, triggered once in the frame the input is let go.
UCLASS(NotBlueprintable, meta = (DisplayName = "Released"))
class UInputTriggerReleased : public UInputTrigger
{
	GENERATED_BODY()

public:
	ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

// Evaluates a set of triggers over successive frames and combines their states.
struct FTriggerStateTracker
{
	// With no triggers, a Boolean value is triggered at the default actuation threshold and an axis value
	// whenever it is non-zero.
	ETriggerState EvaluateTriggers(const UEnhancedPlayerInput* PlayerInput, const TArray<TObjectPtr<UInputTrigger>>& Triggers,
		FInputActionValue ModifiedValue, float DeltaTime);

	ETriggerState GetState() const { return State; }
	bool HasTriggers() const { return bHasTriggers; }
	void Reset();

private:
	ETriggerState State = ETriggerState::None;
	bool bHasTriggers = false;
	// Per trigger, the value it last saw here: trigger objects are shared assets, their history is not.
	TArray<FInputActionValue> LastValues;
};

namespace UE::EnhancedInput
{
	// The events one frame raises, in firing order (Started comes before Triggered).
	struct FTriggerEventSequence
	{
		ETriggerEvent Events[2] = {ETriggerEvent::None, ETriggerEvent::None};
		int32 Num = 0;
	};

	FTriggerEventSequence GetTriggerEvents(ETriggerState LastState, ETriggerState NewState);

	// The default actuation test used when no trigger is present.
	bool IsActuatedWithoutTriggers(const FInputActionValue& Value);
}
