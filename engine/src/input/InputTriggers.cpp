/*
 * Turns an input value into a trigger state, and a change of state into the events it implies.
 * Each trigger judges the value on its own; the tracker combines their answers into one state and
 * remembers, per trigger, the value of the last evaluation. GetTriggerEvents compares a previous
 * state with a new one, so a caller that needs both must keep the old state before
 * EvaluateTriggers overwrites it.
 */
#include "InputTriggers.h"

ETriggerState UInputTrigger::UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
{
	return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerDown::UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
{
	return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerPressed::UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
{
	// Fires only on the step from not actuated to actuated, so LastValue must hold the value of
	// the previous evaluation, which EvaluateTriggers puts there.
	return IsActuated(ModifiedValue) && !IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState UInputTriggerReleased::UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
{
	if (IsActuated(ModifiedValue))
	{
		// Holding reports Ongoing, so with this trigger alone Started comes at the press and
		// Triggered at the release.
		return ETriggerState::Ongoing;
	}
	return IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

ETriggerState FTriggerStateTracker::EvaluateTriggers(const UEnhancedPlayerInput* PlayerInput, const TArray<TObjectPtr<UInputTrigger>>& Triggers,
	FInputActionValue ModifiedValue, float DeltaTime)
{
	// History is matched to triggers by index, so both arrays need equal length; a skipped invalid
	// trigger still keeps its slot.
	if (LastValues.Num() != Triggers.Num())
	{
		LastValues.SetNum(Triggers.Num());
	}

	bool bFoundTrigger = false;
	bool bFoundExplicit = false;
	bool bAnyExplicitTriggered = false;
	// True to begin with, so a set without implicit triggers passes this test.
	bool bAllImplicitsTriggered = true;
	bool bBlocked = false;
	bool bAnyOngoing = false;
	for (int32 Index = 0; Index < Triggers.Num(); ++Index)
	{
		UInputTrigger* Trigger = Triggers[Index];
		if (!IsValid(Trigger))
		{
			continue;
		}
		bFoundTrigger = true;
		// The history lives in the tracker, so a trigger object evaluated by several trackers sees
		// the right past value each time.
		Trigger->LastValue = LastValues[Index];
		const ETriggerState TriggerState = Trigger->UpdateState(PlayerInput, ModifiedValue, DeltaTime);
		Trigger->LastValue = ModifiedValue;
		LastValues[Index] = ModifiedValue;

		switch (Trigger->GetTriggerType())
		{
		case ETriggerType::Explicit:
			bFoundExplicit = true;
			bAnyExplicitTriggered |= TriggerState == ETriggerState::Triggered;
			bAnyOngoing |= TriggerState == ETriggerState::Ongoing;
			break;
		case ETriggerType::Implicit:
			bAllImplicitsTriggered &= TriggerState == ETriggerState::Triggered;
			bAnyOngoing |= TriggerState == ETriggerState::Ongoing;
			break;
		case ETriggerType::Blocker:
			bBlocked |= TriggerState == ETriggerState::Triggered;
			break;
		}
	}

	// Invalid entries do not count, so a list of nothing else behaves like an empty one.
	bHasTriggers = bFoundTrigger;
	if (!bFoundTrigger)
	{
		State = UE::EnhancedInput::IsActuatedWithoutTriggers(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
	}
	else if (bBlocked)
	{
		State = ETriggerState::None;
	}
	else if ((!bFoundExplicit || bAnyExplicitTriggered) && bAllImplicitsTriggered)
	{
		// One explicit trigger is enough, but all implicit ones are needed: a triggered explicit
		// with an implicit still Ongoing ends as Ongoing below.
		State = ETriggerState::Triggered;
	}
	else
	{
		State = bAnyOngoing ? ETriggerState::Ongoing : ETriggerState::None;
	}
	return State;
}

void FTriggerStateTracker::Reset()
{
	State = ETriggerState::None;
	bHasTriggers = false;
	LastValues.Reset();
}

namespace UE::EnhancedInput
{
	// None to Triggered gives two events, Started and then Triggered, while None to None gives an
	// empty sequence. Falling back to None is Canceled from Ongoing but Completed from Triggered.
	FTriggerEventSequence GetTriggerEvents(ETriggerState LastState, ETriggerState NewState)
	{
		FTriggerEventSequence Sequence;
		auto Push = [&Sequence](ETriggerEvent Event) { Sequence.Events[Sequence.Num++] = Event; };
		switch (LastState)
		{
		case ETriggerState::None:
			if (NewState != ETriggerState::None)
			{
				Push(ETriggerEvent::Started);
			}
			if (NewState == ETriggerState::Triggered)
			{
				Push(ETriggerEvent::Triggered);
			}
			break;
		case ETriggerState::Ongoing:
			Push(NewState == ETriggerState::Ongoing ? ETriggerEvent::Ongoing
					: (NewState == ETriggerState::Triggered ? ETriggerEvent::Triggered : ETriggerEvent::Canceled));
			break;
		case ETriggerState::Triggered:
			Push(NewState == ETriggerState::Triggered ? ETriggerEvent::Triggered
					: (NewState == ETriggerState::Ongoing ? ETriggerEvent::Ongoing : ETriggerEvent::Completed));
			break;
		}
		return Sequence;
	}

	bool IsActuatedWithoutTriggers(const FInputActionValue& Value)
	{
		// Digital actions use the triggers' default threshold; any movement of an axis counts.
		constexpr double DefaultActuationThreshold = 0.5;
		if (Value.GetValueType() == EInputActionValueType::Boolean)
		{
			return Value.GetMagnitudeSq() >= DefaultActuationThreshold * DefaultActuationThreshold;
		}
		return Value.IsNonZero();
	}
}
