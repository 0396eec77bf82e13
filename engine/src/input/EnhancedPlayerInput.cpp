#include "EnhancedPlayerInput.h"

#include "EnhancedInputComponent.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "Templates/Casts.h"
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace
{
	int32 StateRank(ETriggerState State)
	{
		return State == ETriggerState::Triggered ? 2 : (State == ETriggerState::Ongoing ? 1 : 0);
	}

	ETriggerState MaxState(ETriggerState A, ETriggerState B)
	{
		return StateRank(A) >= StateRank(B) ? A : B;
	}

	ETriggerState MinState(ETriggerState A, ETriggerState B)
	{
		return StateRank(A) <= StateRank(B) ? A : B;
	}

	// Several inputs on one action: per axis, the largest absolute value wins (the first one on a tie).
	void AccumulateValue(FVector& Into, const FVector& Value)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (FMath::Abs(Value[Axis]) > FMath::Abs(Into[Axis]))
			{
				Into[Axis] = Value[Axis];
			}
		}
	}

	bool HasValidTrigger(const TArray<TObjectPtr<UInputTrigger>>& Triggers)
	{
		for (UInputTrigger* Trigger : Triggers)
		{
			if (IsValid(Trigger))
			{
				return true;
			}
		}
		return false;
	}

	FInputActionValue ApplyModifiers(const UEnhancedPlayerInput* PlayerInput, const TArray<TObjectPtr<UInputModifier>>& Modifiers,
		FInputActionValue Value, float DeltaTime)
	{
		for (UInputModifier* Modifier : Modifiers)
		{
			if (IsValid(Modifier))
			{
				Value = Modifier->ModifyRaw(PlayerInput, Value, DeltaTime);
			}
		}
		return Value;
	}

	template <typename T>
	TArray<TObjectPtr<T>> ToObjectPtrs(const TArray<T*>& In)
	{
		TArray<TObjectPtr<T>> Out;
		for (T* Item : In)
		{
			Out.Add(Item);
		}
		return Out;
	}
}

// ---- Mapping contexts

void UEnhancedPlayerInput::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options)
{
	if (!MappingContext)
	{
		return;
	}
	FAppliedContext* Existing = AppliedContexts.FindByPredicate([MappingContext](const FAppliedContext& C) { return C.Context.Get() == MappingContext; });
	if (Existing)
	{
		Existing->Priority = Priority;
	}
	else
	{
		FAppliedContext& Added = AppliedContexts.Emplace_GetRef();
		Added.Context = MappingContext;
		Added.Priority = Priority;
		Added.Serial = NextContextSerial++;
	}
	RequestRebuildControlMappings(Options);
}

void UEnhancedPlayerInput::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options)
{
	if (AppliedContexts.RemoveAll([MappingContext](const FAppliedContext& C) { return C.Context.Get() == MappingContext; }) > 0)
	{
		RequestRebuildControlMappings(Options);
	}
}

void UEnhancedPlayerInput::ClearAllMappings()
{
	AppliedContexts.Reset();
	RequestRebuildControlMappings();
}

bool UEnhancedPlayerInput::HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const
{
	for (const FAppliedContext& Applied : AppliedContexts)
	{
		if (MappingContext && Applied.Context.Get() == MappingContext)
		{
			OutFoundPriority = Applied.Priority;
			return true;
		}
	}
	OutFoundPriority = INDEX_NONE;
	return false;
}

void UEnhancedPlayerInput::RequestRebuildControlMappings(const FModifyContextOptions& Options)
{
	bRebuildPending = true;
	bIgnorePressedKeysOnRebuild |= Options.bIgnoreAllPressedKeysUntilRelease;
	if (Options.bForceImmediately)
	{
		RebuildMappings(false);
	}
}

bool UEnhancedPlayerInput::IsHeldAcrossRebuild(const FKey& Key, bool bInsideInputTick) const
{
	// Inside the input tick this frame's presses are already applied; a key that went down in this very frame
	// is a new press, not one held from before.
	const FKeyState* State = GetKeyState(Key);
	return State && State->bDown && (!bInsideInputTick || State->bDownPrevious);
}

void UEnhancedPlayerInput::RebuildMappings(bool bInsideInputTick)
{
	TArray<FAppliedContext> Ordered;
	for (const FAppliedContext& Applied : AppliedContexts)
	{
		if (Applied.Context.IsValid())
		{
			Ordered.Add(Applied);
		}
	}
	// Equal priorities keep the order the contexts were first added in.
	Ordered.Sort([](const FAppliedContext& A, const FAppliedContext& B) { return A.Priority != B.Priority ? A.Priority > B.Priority : A.Serial < B.Serial; });

	TArray<FActiveMapping> Rebuilt;
	std::unordered_set<FKey> BlockedKeys;
	for (const FAppliedContext& Applied : Ordered)
	{
		const UInputMappingContext* Context = Applied.Context.Get();
		TArray<FKey> ConsumedHere;
		const TArray<FEnhancedActionKeyMapping>& Mappings = Context->GetMappings();
		for (int32 Index = 0; Index < Mappings.Num(); ++Index)
		{
			const FEnhancedActionKeyMapping& Mapping = Mappings[Index];
			if (!IsValid(Mapping.Action) || BlockedKeys.count(Mapping.Key) > 0)
			{
				continue;
			}
			FActiveMapping& Active = Rebuilt.Emplace_GetRef();
			Active.Mapping = Mapping;
			Active.Context = Context;
			Active.IndexInContext = Index;
			const FActiveMapping* Previous = ActiveMappings.FindByPredicate([&](const FActiveMapping& Old) {
				return Old.Context.Get() == Context && Old.IndexInContext == Index && Old.Mapping.Action == Mapping.Action && Old.Mapping.Key == Mapping.Key;
			});
			if (Previous)
			{
				// A mapping that survives the rebuild keeps its trigger history.
				Active.Tracker = Previous->Tracker;
				Active.bIgnoredUntilReleased = Previous->bIgnoredUntilReleased;
			}
			else if (bIgnorePressedKeysOnRebuild && IsHeldAcrossRebuild(Mapping.Key, bInsideInputTick))
			{
				Active.bIgnoredUntilReleased = true;
			}
			if (Mapping.Action->bConsumeInput)
			{
				ConsumedHere.Add(Mapping.Key);
			}
			Active.ActionSlot = FindOrAddAction(Mapping.Action);
		}
		// Keys block lower contexts only: two actions in one context may share a key.
		for (const FKey& Key : ConsumedHere)
		{
			BlockedKeys.insert(Key);
		}
	}
	ActiveMappings = std::move(Rebuilt);
	bRebuildPending = false;
	bIgnorePressedKeysOnRebuild = false;
}

TArray<FEnhancedActionKeyMapping> UEnhancedPlayerInput::GetEnhancedActionMappings() const
{
	TArray<FEnhancedActionKeyMapping> Out;
	for (const FActiveMapping& Active : ActiveMappings)
	{
		Out.Add(Active.Mapping);
	}
	return Out;
}

// ---- Injection

void UEnhancedPlayerInput::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue, const TArray<UInputModifier*>& Modifiers,
	const TArray<UInputTrigger*>& Triggers)
{
	if (!IsValid(Action))
	{
		return;
	}
	FInjection& Injection = PendingInjections.Emplace_GetRef();
	Injection.Action = Action;
	Injection.Value = RawValue;
	Injection.Modifiers = ToObjectPtrs(Modifiers);
	Injection.Triggers = ToObjectPtrs(Triggers);
}

// ---- Evaluation

int32 UEnhancedPlayerInput::FindOrAddAction(const UInputAction* Action)
{
	auto Found = ActionIndex.find(Action);
	if (Found != ActionIndex.end() && Actions[Found->second].Action.Get() == Action)
	{
		return Found->second;
	}
	// A stale entry (its action was freed and the address reused) starts over.
	if (Found != ActionIndex.end())
	{
		Actions[Found->second] = FActionRuntime();
		Actions[Found->second].Action = Action;
		Actions[Found->second].Instance = FInputActionInstance(Action);
		return Found->second;
	}
	const int32 Index = Actions.AddDefaulted();
	Actions[Index].Action = Action;
	Actions[Index].Instance = FInputActionInstance(Action);
	ActionIndex[Action] = Index;
	return Index;
}

const FInputActionInstance* UEnhancedPlayerInput::FindActionInstanceData(const UInputAction* ForAction) const
{
	auto Found = ActionIndex.find(ForAction);
	if (Found == ActionIndex.end() || Actions[Found->second].Action.Get() != ForAction)
	{
		return nullptr;
	}
	return &Actions[Found->second].Instance;
}

FInputActionValue UEnhancedPlayerInput::GetActionValue(const UInputAction* ForAction) const
{
	const FInputActionInstance* Instance = FindActionInstanceData(ForAction);
	if (Instance)
	{
		return Instance->GetValue();
	}
	return FInputActionValue(ForAction ? ForAction->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector);
}

void UEnhancedPlayerInput::EvaluateActions(float DeltaTime)
{
	TArray<FInjection> Injections = std::move(PendingInjections);
	PendingInjections.Reset();
	for (const FInjection& Injection : Injections)
	{
		if (Injection.Action.IsValid())
		{
			FindOrAddAction(Injection.Action.Get());
		}
	}

	struct FFrame
	{
		FVector Value = FVector::ZeroVector;
		ETriggerState MappingState = ETriggerState::None;
		bool bMappingTriggers = false;
	};
	// Kept from frame to frame: the evaluation runs every frame and must not allocate.
	static std::vector<FFrame> SpareFrames;
	std::vector<FFrame> Frames = std::move(SpareFrames);
	Frames.assign(static_cast<size_t>(Actions.Num()), FFrame());

	for (FActiveMapping& Active : ActiveMappings)
	{
		const UInputAction* Action = Active.Mapping.Action;
		if (!Actions.IsValidIndex(Active.ActionSlot) || !Actions[Active.ActionSlot].Action.IsValid())
		{
			continue;
		}
		FVector Raw = FVector::ZeroVector;
		if (const FKeyState* KeyState = GetKeyState(Active.Mapping.Key))
		{
			Raw = KeyState->Value;
		}
		if (Active.bIgnoredUntilReleased)
		{
			if (IsPressed(Active.Mapping.Key))
			{
				Raw = FVector::ZeroVector;
			}
			else
			{
				Active.bIgnoredUntilReleased = false;
			}
		}
		const FInputActionValue Modified = ApplyModifiers(this, Active.Mapping.Modifiers, FInputActionValue(Action->ValueType, Raw), DeltaTime);
		const ETriggerState MappingState = Active.Tracker.EvaluateTriggers(this, Active.Mapping.Triggers, Modified, DeltaTime);
		FFrame& Frame = Frames[static_cast<size_t>(Active.ActionSlot)];
		AccumulateValue(Frame.Value, Modified.Get<FVector>());
		Frame.MappingState = MaxState(Frame.MappingState, MappingState);
		Frame.bMappingTriggers |= Active.Tracker.HasTriggers();
	}

	for (int32 Index = 0; Index < Actions.Num(); ++Index)
	{
		FActionRuntime& Runtime = Actions[Index];
		const UInputAction* Action = Runtime.Action.Get();
		if (!Action)
		{
			continue;
		}
		FFrame& Frame = Frames[static_cast<size_t>(Index)];

		// Injected input acts as one more mapping with its own triggers; it lasts a single tick.
		FVector Injected = FVector::ZeroVector;
		const FInjection* Latest = nullptr;
		for (const FInjection& Injection : Injections)
		{
			if (Injection.Action.Get() == Action)
			{
				const FInputActionValue Modified =
					ApplyModifiers(this, Injection.Modifiers, FInputActionValue(Action->ValueType, Injection.Value.Get<FVector>()), DeltaTime);
				AccumulateValue(Injected, Modified.Get<FVector>());
				Latest = &Injection;
			}
		}
		if (Latest || Runtime.bHasInjectionHistory)
		{
			if (Latest)
			{
				Runtime.InjectionTriggers = Latest->Triggers;
			}
			const ETriggerState InjectedState = Runtime.InjectionTracker.EvaluateTriggers(this, Runtime.InjectionTriggers,
				FInputActionValue(Action->ValueType, Injected), DeltaTime);
			AccumulateValue(Frame.Value, Injected);
			Frame.MappingState = MaxState(Frame.MappingState, InjectedState);
			Frame.bMappingTriggers |= Runtime.InjectionTracker.HasTriggers();
			Runtime.bHasInjectionHistory = Latest != nullptr || InjectedState != ETriggerState::None;
		}

		const FInputActionValue Value = ApplyModifiers(this, Action->Modifiers, FInputActionValue(Action->ValueType, Frame.Value), DeltaTime);
		ETriggerState NewState;
		if (HasValidTrigger(Action->Triggers))
		{
			const ETriggerState ActionState = Runtime.ActionTracker.EvaluateTriggers(this, Action->Triggers, Value, DeltaTime);
			NewState = Frame.bMappingTriggers ? MinState(Frame.MappingState, ActionState) : ActionState;
		}
		else if (Frame.bMappingTriggers)
		{
			NewState = Frame.MappingState;
		}
		else
		{
			NewState = UE::EnhancedInput::IsActuatedWithoutTriggers(Value) ? ETriggerState::Triggered : ETriggerState::None;
		}

		FInputActionInstance& Instance = Runtime.Instance;
		const ETriggerState LastState = Instance.LastTriggerState;
		const UE::EnhancedInput::FTriggerEventSequence Events = UE::EnhancedInput::GetTriggerEvents(LastState, NewState);
		Instance.TriggerEventMask = 0;
		Instance.TriggerEvent = ETriggerEvent::None;
		for (int32 E = 0; E < Events.Num; ++E)
		{
			Instance.TriggerEventMask |= static_cast<uint8>(Events.Events[E]);
			Instance.TriggerEvent = Events.Events[E];
		}
		if (LastState == ETriggerState::None && NewState != ETriggerState::None)
		{
			Instance.ElapsedProcessedTime = 0.0f;
			Instance.ElapsedTriggeredTime = 0.0f;
		}
		if (NewState != ETriggerState::None)
		{
			Instance.ElapsedProcessedTime += DeltaTime;
		}
		if (NewState == ETriggerState::Triggered)
		{
			Instance.ElapsedTriggeredTime += DeltaTime;
		}
		Instance.Value = Value;
		Instance.LastTriggerState = NewState;
	}
	SpareFrames = std::move(Frames);
}

void UEnhancedPlayerInput::FireBindings(const TArray<UInputComponent*>& InputStack, bool bGamePaused)
{
	for (int32 StackIndex = InputStack.Num() - 1; StackIndex >= 0; --StackIndex)
	{
		UInputComponent* Component = InputStack[StackIndex];
		if (!IsValid(Component))
		{
			continue;
		}
		if (UEnhancedInputComponent* Enhanced = Cast<UEnhancedInputComponent>(Component))
		{
			for (const FEnhancedInputActionValueBinding& ValueBinding : Enhanced->GetActionValueBindings())
			{
				Enhanced->UpdateValueBinding(ValueBinding.GetAction(), GetActionValue(ValueBinding.GetAction()));
			}
			// Callbacks may bind or unbind, so walk by handle over a snapshot.
			static TArray<uint32> SpareHandles;
			TArray<uint32> Handles = std::move(SpareHandles);
			Handles.Reset();
			for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Enhanced->GetActionEventBindings())
			{
				Handles.Add(Binding->GetHandle());
			}
			// Started fires before Triggered in the frame an action does both, whatever the bind order.
			for (int32 Pass = 0; Pass < 2; ++Pass)
			{
				for (int32 HandleIndex = 0; HandleIndex < Handles.Num(); ++HandleIndex)
				{
					const uint32 Handle = Handles[HandleIndex];
					const auto& Bindings = Enhanced->GetActionEventBindings();
					const TUniquePtr<FEnhancedInputActionEventBinding>* Binding = nullptr;
					// Handles are unique: while no callback has bound or unbound, each binding is still where it was.
					if (Bindings.IsValidIndex(HandleIndex) && Bindings[HandleIndex]->GetHandle() == Handle)
					{
						Binding = &Bindings[HandleIndex];
					}
					for (int32 Candidate = 0; !Binding && Candidate < Bindings.Num(); ++Candidate)
					{
						if (Bindings[Candidate]->GetHandle() == Handle)
						{
							Binding = &Bindings[Candidate];
						}
					}
					if (!Binding)
					{
						continue;
					}
					const FEnhancedInputActionEventBinding& Ref = **Binding;
					const bool bTriggeredPass = Ref.GetTriggerEvent() == ETriggerEvent::Triggered;
					if (bTriggeredPass != (Pass == 1))
					{
						continue;
					}
					const UInputAction* Action = Ref.GetAction();
					const FInputActionInstance* Instance = Action ? FindActionInstanceData(Action) : nullptr;
					if (!Instance || (Instance->TriggerEventMask & static_cast<uint8>(Ref.GetTriggerEvent())) == 0)
					{
						continue;
					}
					if (bGamePaused && !Action->bTriggerWhenPaused)
					{
						continue;
					}
					// The instance is copied: a callback may add mappings or actions.
					const FInputActionInstance Snapshot = *Instance;
					Ref.Execute(Snapshot);
				}
			}
			SpareHandles = std::move(Handles);
		}
		if (!IsValid(Component) || Component->bBlockInput)
		{
			break;
		}
	}
}

void UEnhancedPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused)
{
	if (bRebuildPending)
	{
		RebuildMappings(true);
	}
	EvaluateActions(DeltaTime);
	FireBindings(InputStack, bGamePaused);
	Super::ProcessInputStack(InputStack, DeltaTime, bGamePaused);
}
