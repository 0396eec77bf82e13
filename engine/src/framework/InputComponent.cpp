/*
 * Stores key and axis callbacks for an input component, and keeps the shared settings object that
 * names the default input classes. The settings are created on first use, and a class left unset
 * falls back to a built-in one.
 */
#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerInput.h"

UInputComponent::UInputComponent()
{
	bAutoRegister = false;
}

FInputKeyBinding& UInputComponent::BindKey(const FKey& Key, EInputEvent KeyEvent, TFunction<void()> Callback)
{
	// The reference returned points into the array, so use it before adding another binding of
	// this kind, which may move the elements.
	FInputKeyBinding& Binding = KeyBindings.Emplace_GetRef();
	Binding.Key = Key;
	Binding.KeyEvent = KeyEvent;
	Binding.Callback = std::move(Callback);
	return Binding;
}

FInputAxisKeyBinding& UInputComponent::BindAxisKey(const FKey& AxisKey, TFunction<void(float)> Callback)
{
	FInputAxisKeyBinding& Binding = AxisKeyBindings.Emplace_GetRef();
	Binding.AxisKey = AxisKey;
	Binding.Callback = std::move(Callback);
	return Binding;
}

void UInputComponent::ClearBindingValues()
{
	for (FInputAxisKeyBinding& Binding : AxisKeyBindings) { Binding.AxisValue = 0.0f; }
}

float UInputComponent::GetAxisKeyValue(const FKey& AxisKey) const
{
	for (const FInputAxisKeyBinding& Binding : AxisKeyBindings)
	{
		// The first binding for the key decides. A result of 0 can mean either an axis at rest or
		// no binding at all.
		if (Binding.AxisKey == AxisKey) { return Binding.AxisValue; }
	}
	return 0.0f;
}

namespace
{
	UInputSettings*& SettingsInstance()
	{
		static UInputSettings* Instance = nullptr;
		return Instance;
	}
}

UInputSettings* UInputSettings::GetInputSettings()
{
	UInputSettings*& Instance = SettingsInstance();
	// An instance that has become invalid is replaced by a new one, so classes set on the old one
	// are lost.
	if (!IsValid(Instance))
	{
		Instance = NewObject<UInputSettings>(GetTransientPackage(), FName(TEXT("InputSettings")), RF_Transient);
	}
	return Instance;
}

UClass* UInputSettings::GetDefaultInputComponentClass()
{
	UClass* Class = GetInputSettings()->DefaultInputComponentClass.Get();
	return Class ? Class : UInputComponent::StaticClass();
}

void UInputSettings::SetDefaultInputComponentClass(TSubclassOf<UInputComponent> NewDefaultInputComponentClass)
{
	GetInputSettings()->DefaultInputComponentClass = NewDefaultInputComponentClass;
}

UClass* UInputSettings::GetDefaultPlayerInputClass()
{
	UClass* Class = GetInputSettings()->DefaultPlayerInputClass.Get();
	return Class ? Class : UPlayerInput::StaticClass();
}

void UInputSettings::SetDefaultPlayerInputClass(TSubclassOf<UPlayerInput> NewDefaultPlayerInputClass)
{
	GetInputSettings()->DefaultPlayerInputClass = NewDefaultPlayerInputClass;
}
