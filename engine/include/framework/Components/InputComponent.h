// UInputComponent: key and axis bindings of an actor, walked by the player input each frame.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputCoreTypes.h"
#include "InputComponent.generated.h"

// Stores what an actor wants to hear from the keyboard and other devices: key events and axis
// values, each paired with a callback. UInputComponent keeps the two kinds in separate arrays,
// filled by BindKey and BindAxisKey, and carries the priority and blocking flags that order it
// among other input components.
struct FInputKeyBinding
{
	FKey Key;
	TEnumAsByte<EInputEvent> KeyEvent = IE_Pressed;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
	TFunction<void()> Callback;
	TFunction<void(FKey)> CallbackWithKey;
};

struct FInputAxisKeyBinding
{
	FKey AxisKey;
	bool bConsumeInput = true;
	bool bExecuteWhenPaused = false;
	float AxisValue = 0.0f;
	TFunction<void(float)> Callback;
};

UCLASS(transient, config = Input)
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UInputComponent();

	/** Higher priorities see input first. */
	int32 Priority = 0;
	/** Keys this component sees are hidden from the components below it. */
	bool bBlockInput = false;

	TArray<FInputKeyBinding> KeyBindings;
	TArray<FInputAxisKeyBinding> AxisKeyBindings;

	FInputKeyBinding& BindKey(const FKey& Key, EInputEvent KeyEvent, TFunction<void()> Callback);
	template <typename UserClass>
	FInputKeyBinding& BindKey(const FKey& Key, EInputEvent KeyEvent, UserClass* Object, void (UserClass::*Func)())
	{
		// The lambda holds the object weakly, so a binding neither keeps it alive nor calls into
		// it once it is gone; the callback then does nothing.
		return BindKey(Key, KeyEvent, [Weak = TWeakObjectPtr<UserClass>(Object), Func]() { if (UserClass* O = Weak.Get()) { (O->*Func)(); } });
	}
	FInputAxisKeyBinding& BindAxisKey(const FKey& AxisKey, TFunction<void(float)> Callback);
	template <typename UserClass>
	FInputAxisKeyBinding& BindAxisKey(const FKey& AxisKey, UserClass* Object, void (UserClass::*Func)(float))
	{
		return BindAxisKey(AxisKey, [Weak = TWeakObjectPtr<UserClass>(Object), Func](float V) { if (UserClass* O = Weak.Get()) { (O->*Func)(V); } });
	}
	// Leaves the axis bindings in place; both clear calls are needed to empty the component.
	void ClearActionBindings() { KeyBindings.Reset(); }
	void ClearAxisBindings() { AxisKeyBindings.Reset(); }
	virtual void ClearBindingValues();
	// Virtual so that a subclass with further kinds of binding can count them too.
	virtual bool HasBindings() const { return KeyBindings.Num() > 0 || AxisKeyBindings.Num() > 0; }
	float GetAxisKeyValue(const FKey& AxisKey) const;
};
