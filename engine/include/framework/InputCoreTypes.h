// FKey and EKeys: the names of keys, buttons and axes.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.generated.h"

// Identifies input sources by name: an FKey is just an FName with comparison, hashing and
// classification built on it, and EKeys holds the shared constants. UPlayerInput indexes its map
// of key states by FKey, so two keys with the same name reach the same state wherever they were
// made. A key can be built from any name without a check; IsValid is the later test of whether
// EKeys knows it. The three axis tests decide whether a key counts as analog or digital.
USTRUCT(BlueprintType)
struct ENGINE_API FKey
{
	GENERATED_BODY()

	FKey() = default;
	// Not explicit, so an FName or a string literal converts wherever an FKey is expected. A
	// misspelt name still compiles and simply compares unequal to the intended key.
	FKey(FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	/** A key EKeys knows. */
	bool IsValid() const;
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	FText GetDisplayName(bool bLongDisplayName = true) const;

	bool IsModifierKey() const;
	bool IsGamepadKey() const;
	bool IsMouseButton() const;
	/** Keys that report a value (sticks, mouse motion, triggers) rather than only down and up. */
	bool IsAnalog() const { return IsAxis1D() || IsAxis2D() || IsAxis3D(); }
	// The plain complement of IsAnalog: a key that fails all three axis tests counts as digital,
	// so a true result does not prove that the key is valid.
	bool IsDigital() const { return !IsAnalog(); }
	bool IsAxis1D() const;
	bool IsAxis2D() const;
	bool IsAxis3D() const;
	/** For a two-axis key, the key of its X and Y parts; for an axis part, the two-axis key it belongs to. */
	FKey GetPairedAxisKey() const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return A.KeyName != B.KeyName; }
	// Reads only KeyName, as operator== does, so equal keys hash alike in TMap and TSet. Anything
	// added to the hash must also take part in the comparison.
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

	UPROPERTY(EditAnywhere)
	FName KeyName;
};

// Lets std::unordered_map take FKey without a hash argument, as UPlayerInput's KeyStateMap does.
// The specialization must be visible before such a map is first instantiated.
template <>
struct std::hash<FKey>
{
	// Names that share a hash value are still told apart by operator==, so a collision costs
	// lookup time but does not merge two keys.
	size_t operator()(const FKey& K) const noexcept { return K.KeyName.GetComparisonIndex(); }
};

// These are declarations, so each constant also needs one definition in a source file. A static
// initialiser in another source file must not copy them, because the order of initialisation
// across files is unspecified.
struct ENGINE_API EKeys
{
	static const FKey AnyKey;

	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey Mouse2D;
	static const FKey MouseScrollUp;
	static const FKey MouseScrollDown;
	static const FKey MouseWheelAxis;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey ThumbMouseButton;
	static const FKey ThumbMouseButton2;

	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Pause;
	static const FKey CapsLock;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey PageUp;
	static const FKey PageDown;
	static const FKey End;
	static const FKey Home;
	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;
	static const FKey Insert;
	static const FKey Delete;

	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;

	static const FKey A;
	static const FKey B;
	static const FKey C;
	static const FKey D;
	static const FKey E;
	static const FKey F;
	static const FKey G;
	static const FKey H;
	static const FKey I;
	static const FKey J;
	static const FKey K;
	static const FKey L;
	static const FKey M;
	static const FKey N;
	static const FKey O;
	static const FKey P;
	static const FKey Q;
	static const FKey R;
	static const FKey S;
	static const FKey T;
	static const FKey U;
	static const FKey V;
	static const FKey W;
	static const FKey X;
	static const FKey Y;
	static const FKey Z;

	static const FKey NumPadZero;
	static const FKey NumPadOne;
	static const FKey NumPadTwo;
	static const FKey NumPadThree;
	static const FKey NumPadFour;
	static const FKey NumPadFive;
	static const FKey NumPadSix;
	static const FKey NumPadSeven;
	static const FKey NumPadEight;
	static const FKey NumPadNine;
	static const FKey Multiply;
	static const FKey Add;
	static const FKey Subtract;
	static const FKey Decimal;
	static const FKey Divide;

	static const FKey F1;
	static const FKey F2;
	static const FKey F3;
	static const FKey F4;
	static const FKey F5;
	static const FKey F6;
	static const FKey F7;
	static const FKey F8;
	static const FKey F9;
	static const FKey F10;
	static const FKey F11;
	static const FKey F12;

	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;

	static const FKey Gamepad_Left2D;
	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_Right2D;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	// Separate keys from Gamepad_LeftTrigger and Gamepad_RightTrigger below: the axis and the
	// button of one trigger have their own entries in UPlayerInput's key states.
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;
	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
	static const FKey Gamepad_LeftTrigger;
	static const FKey Gamepad_RightTrigger;
	static const FKey Gamepad_DPad_Up;
	static const FKey Gamepad_DPad_Down;
	static const FKey Gamepad_DPad_Right;
	static const FKey Gamepad_DPad_Left;

	static const FKey Invalid;

	/** Every key above, in declaration order. */
	static void GetAllKeys(TArray<FKey>& OutKeys);
};
