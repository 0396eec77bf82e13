#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerController.h"
#include "Components/InputComponent.h"

#include <unordered_set>

APlayerController* UPlayerInput::GetOuterAPlayerController() const
{
	return Cast<APlayerController>(GetOuter());
}

FKeyState& UPlayerInput::FindOrAddKeyState(const FKey& InKey)
{
	auto It = KeyStateMap.find(InKey);
	if (It == KeyStateMap.end())
	{
		KnownKeys.Add(InKey);
		It = KeyStateMap.emplace(InKey, FKeyState()).first;
	}
	return It->second;
}

const FKeyState* UPlayerInput::GetKeyState(const FKey& InKey) const
{
	const auto It = KeyStateMap.find(InKey);
	return It == KeyStateMap.end() ? nullptr : &It->second;
}

bool UPlayerInput::InputKey(const FInputKeyParams& Params)
{
	if (Params.Key.GetFName().IsNone()) { return false; }
	PendingEvents.push_back(Params);
	return true;
}

void UPlayerInput::FlushPressedKeys()
{
	for (const FKey& Key : KnownKeys)
	{
		if (KeyStateMap[Key].bDown) { PendingEvents.push_back(FInputKeyParams(Key, IE_Released, 0.0)); }
	}
}

void UPlayerInput::Tick(float DeltaTime)
{
	for (auto& [Key, State] : KeyStateMap)
	{
		State.bDownPrevious = State.bDown;
		for (int32& Count : State.EventCounts) { Count = 0; }
		State.bConsumed = false;
		State.PendingAxis = FVector::ZeroVector;
		State.bPendingAxis = false;
	}
	const std::vector<FInputKeyParams> Events = std::move(PendingEvents);
	PendingEvents.clear();
	for (const FInputKeyParams& Event : Events)
	{
		FKeyState& State = FindOrAddKeyState(Event.Key);
		switch (Event.Event.GetValue())
		{
		case IE_Pressed:
			if (!State.bDown) { ++State.EventCounts[IE_Pressed]; }
			State.bDown = true;
			State.RawValue = FVector(Event.Delta.X != 0.0 ? Event.Delta.X : 1.0, 0.0, 0.0);
			break;
		case IE_Released:
			if (State.bDown) { ++State.EventCounts[IE_Released]; }
			State.bDown = false;
			State.RawValue = FVector::ZeroVector;
			break;
		case IE_Repeat:
		case IE_DoubleClick:
			++State.EventCounts[Event.Event.GetValue()];
			break;
		case IE_Axis:
		{
			// Samples within a frame add up, as mouse motion does.
			State.PendingAxis += Event.Delta;
			State.bPendingAxis = true;
			++State.EventCounts[IE_Axis];
			const FKey Paired = Event.Key.GetPairedAxisKey();
			if (Event.Key.IsAxis1D() && Paired.IsValid())
			{
				FKeyState& PairState = FindOrAddKeyState(Paired);
				const bool bIsY = Event.Key == EKeys::MouseY || Event.Key == EKeys::Gamepad_LeftY || Event.Key == EKeys::Gamepad_RightY;
				(bIsY ? PairState.PendingAxis.Y : PairState.PendingAxis.X) += Event.Delta.X;
				PairState.bPendingAxis = true;
				++PairState.EventCounts[IE_Axis];
			}
			break;
		}
		default:
			break;
		}
	}
	for (auto& [Key, State] : KeyStateMap)
	{
		if (State.bPendingAxis) { State.bAxisDriven = true; }
		if (State.bAxisDriven)
		{
			State.RawValue = State.PendingAxis;
			State.bDown = !State.RawValue.IsNearlyZero();
		}
		State.Value = State.RawValue;
	}
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused)
{
	std::unordered_set<FKey> ConsumedKeys;
	std::vector<TFunction<void()>> Calls;
	for (int32 Index = InputStack.Num() - 1; Index >= 0; --Index)
	{
		UInputComponent* Component = InputStack[Index];
		if (!IsValid(Component)) { continue; }
		std::vector<FKey> ConsumedHere;
		for (const FInputKeyBinding& Binding : Component->KeyBindings)
		{
			if (bGamePaused && !Binding.bExecuteWhenPaused) { continue; }
			const FKeyState* State = GetKeyState(Binding.Key);
			if (!State || ConsumedKeys.count(Binding.Key)) { continue; }
			const int32 Count = State->EventCounts[Binding.KeyEvent.GetValue()];
			for (int32 i = 0; i < Count; ++i)
			{
				if (Binding.Callback) { Calls.push_back(Binding.Callback); }
				if (Binding.CallbackWithKey) { Calls.push_back([Fn = Binding.CallbackWithKey, Key = Binding.Key]() { Fn(Key); }); }
			}
			if (Count > 0 && Binding.bConsumeInput) { ConsumedHere.push_back(Binding.Key); }
		}
		for (FInputAxisKeyBinding& Binding : Component->AxisKeyBindings)
		{
			if (bGamePaused && !Binding.bExecuteWhenPaused) { continue; }
			const bool bHidden = ConsumedKeys.count(Binding.AxisKey) > 0;
			Binding.AxisValue = bHidden ? 0.0f : GetKeyValue(Binding.AxisKey);
			if (Binding.Callback) { Calls.push_back([Fn = Binding.Callback, Value = Binding.AxisValue]() { Fn(Value); }); }
			if (!bHidden && Binding.bConsumeInput) { ConsumedHere.push_back(Binding.AxisKey); }
		}
		ConsumedKeys.insert(ConsumedHere.begin(), ConsumedHere.end());
		if (Component->bBlockInput) { break; }
	}
	for (const TFunction<void()>& Call : Calls) { Call(); }
}

bool UPlayerInput::IsPressed(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State && State->bDown;
}

bool UPlayerInput::WasJustPressed(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State && State->EventCounts[IE_Pressed] > 0;
}

bool UPlayerInput::WasJustReleased(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State && State->EventCounts[IE_Released] > 0;
}

float UPlayerInput::GetKeyValue(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State ? static_cast<float>(State->Value.X) : 0.0f;
}

float UPlayerInput::GetRawKeyValue(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State ? static_cast<float>(State->RawValue.X) : 0.0f;
}

FVector UPlayerInput::GetVectorKeyValue(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State ? State->Value : FVector::ZeroVector;
}

FVector UPlayerInput::GetRawVectorKeyValue(const FKey& InKey) const
{
	const FKeyState* State = GetKeyState(InKey);
	return State ? State->RawValue : FVector::ZeroVector;
}

void UPlayerInput::GetPressedKeys(TArray<FKey>& OutKeys) const
{
	OutKeys.Reset();
	for (const FKey& Key : KnownKeys)
	{
		if (IsPressed(Key)) { OutKeys.Add(Key); }
	}
}
