// What the content files share: finding the game's native classes, recording designer events, and bindings by
// name that stop the program when they do not resolve, so that a renamed property is caught at once.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"

class UClass;
class UObject;

namespace TolvaneContent
{
	/** A native class of the game by its registered name ("Ball"); null when there is none. */
	UClass* NativeClass(const TCHAR* RegisteredName);

	/** Implements the designer event on Class so that every raise is written to the recorder. */
	void RecordIndexEvent(UClass* Class, const TCHAR* Event);
	void RecordPlainEvent(UClass* Class, const TCHAR* Event);

	/** Stops the program with the binding's error when Ok is false. */
	void RequireBinding(bool bOk, const TCHAR* What);

	template <typename T>
	void BindDefault(UClass* Class, const TCHAR* Property, const T& Value)
	{
		RequireBinding(UE::Designer::SetDefault(Class, Property, Value), Property);
	}

	template <typename T>
	void BindValue(UObject* Object, const TCHAR* Property, const T& Value)
	{
		RequireBinding(UE::Designer::SetValue(Object, Property, Value), Property);
	}

	/** Reads a property that content relies on; stops the program when it does not resolve. */
	template <typename T>
	T ReadValue(const UObject* Object, const TCHAR* Property)
	{
		T Value{};
		RequireBinding(UE::Designer::GetValue(Object, Property, Value), Property);
		return Value;
	}
}
