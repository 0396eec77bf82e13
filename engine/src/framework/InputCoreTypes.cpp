/*
 * Holds the table of input keys and answers questions about them by name. One macro list is
 * expanded three times, into the flag map, the EKeys constants and the GetAllKeys output, so the
 * three stay in step. The FKey queries look up their KeyName in the map, which is built on the
 * first lookup.
 */
#include "InputCoreTypes.h"

#include <unordered_map>

namespace UE::Framework::Private
{
	// Each flag has its own bit, so a key can combine a device with an axis kind: Gamepad_LeftX is
	// 1 | 8 = 9.
	enum EKeyFlags : uint8
	{
		KF_None = 0,
		KF_Gamepad = 1 << 0,
		KF_Mouse = 1 << 1,
		KF_Modifier = 1 << 2,
		KF_Axis1D = 1 << 3,
		KF_Axis2D = 1 << 4,
		KF_Axis3D = 1 << 5,
	};

// Name, flags.
#define TOLVANE_EKEYS(KEY) \
	KEY(AnyKey, KF_None) \
	KEY(MouseX, KF_Mouse | KF_Axis1D) KEY(MouseY, KF_Mouse | KF_Axis1D) KEY(Mouse2D, KF_Mouse | KF_Axis2D) \
	KEY(MouseScrollUp, KF_Mouse) KEY(MouseScrollDown, KF_Mouse) KEY(MouseWheelAxis, KF_Mouse | KF_Axis1D) \
	KEY(LeftMouseButton, KF_Mouse) KEY(RightMouseButton, KF_Mouse) KEY(MiddleMouseButton, KF_Mouse) \
	KEY(ThumbMouseButton, KF_Mouse) KEY(ThumbMouseButton2, KF_Mouse) \
	KEY(BackSpace, KF_None) KEY(Tab, KF_None) KEY(Enter, KF_None) KEY(Pause, KF_None) KEY(CapsLock, KF_None) KEY(Escape, KF_None) \
	KEY(SpaceBar, KF_None) KEY(PageUp, KF_None) KEY(PageDown, KF_None) KEY(End, KF_None) KEY(Home, KF_None) \
	KEY(Left, KF_None) KEY(Up, KF_None) KEY(Right, KF_None) KEY(Down, KF_None) KEY(Insert, KF_None) KEY(Delete, KF_None) \
	KEY(Zero, KF_None) KEY(One, KF_None) KEY(Two, KF_None) KEY(Three, KF_None) KEY(Four, KF_None) \
	KEY(Five, KF_None) KEY(Six, KF_None) KEY(Seven, KF_None) KEY(Eight, KF_None) KEY(Nine, KF_None) \
	KEY(A, KF_None) KEY(B, KF_None) KEY(C, KF_None) KEY(D, KF_None) KEY(E, KF_None) KEY(F, KF_None) KEY(G, KF_None) \
	KEY(H, KF_None) KEY(I, KF_None) KEY(J, KF_None) KEY(K, KF_None) KEY(L, KF_None) KEY(M, KF_None) KEY(N, KF_None) \
	KEY(O, KF_None) KEY(P, KF_None) KEY(Q, KF_None) KEY(R, KF_None) KEY(S, KF_None) KEY(T, KF_None) KEY(U, KF_None) \
	KEY(V, KF_None) KEY(W, KF_None) KEY(X, KF_None) KEY(Y, KF_None) KEY(Z, KF_None) \
	KEY(NumPadZero, KF_None) KEY(NumPadOne, KF_None) KEY(NumPadTwo, KF_None) KEY(NumPadThree, KF_None) KEY(NumPadFour, KF_None) \
	KEY(NumPadFive, KF_None) KEY(NumPadSix, KF_None) KEY(NumPadSeven, KF_None) KEY(NumPadEight, KF_None) KEY(NumPadNine, KF_None) \
	KEY(Multiply, KF_None) KEY(Add, KF_None) KEY(Subtract, KF_None) KEY(Decimal, KF_None) KEY(Divide, KF_None) \
	KEY(F1, KF_None) KEY(F2, KF_None) KEY(F3, KF_None) KEY(F4, KF_None) KEY(F5, KF_None) KEY(F6, KF_None) \
	KEY(F7, KF_None) KEY(F8, KF_None) KEY(F9, KF_None) KEY(F10, KF_None) KEY(F11, KF_None) KEY(F12, KF_None) \
	KEY(LeftShift, KF_Modifier) KEY(RightShift, KF_Modifier) KEY(LeftControl, KF_Modifier) KEY(RightControl, KF_Modifier) \
	KEY(LeftAlt, KF_Modifier) KEY(RightAlt, KF_Modifier) \
	KEY(Gamepad_Left2D, KF_Gamepad | KF_Axis2D) KEY(Gamepad_LeftX, KF_Gamepad | KF_Axis1D) KEY(Gamepad_LeftY, KF_Gamepad | KF_Axis1D) \
	KEY(Gamepad_Right2D, KF_Gamepad | KF_Axis2D) KEY(Gamepad_RightX, KF_Gamepad | KF_Axis1D) KEY(Gamepad_RightY, KF_Gamepad | KF_Axis1D) \
	KEY(Gamepad_LeftTriggerAxis, KF_Gamepad | KF_Axis1D) KEY(Gamepad_RightTriggerAxis, KF_Gamepad | KF_Axis1D) \
	KEY(Gamepad_LeftThumbstick, KF_Gamepad) KEY(Gamepad_RightThumbstick, KF_Gamepad) \
	KEY(Gamepad_Special_Left, KF_Gamepad) KEY(Gamepad_Special_Right, KF_Gamepad) \
	KEY(Gamepad_FaceButton_Bottom, KF_Gamepad) KEY(Gamepad_FaceButton_Right, KF_Gamepad) \
	KEY(Gamepad_FaceButton_Left, KF_Gamepad) KEY(Gamepad_FaceButton_Top, KF_Gamepad) \
	KEY(Gamepad_LeftShoulder, KF_Gamepad) KEY(Gamepad_RightShoulder, KF_Gamepad) \
	KEY(Gamepad_LeftTrigger, KF_Gamepad) KEY(Gamepad_RightTrigger, KF_Gamepad) \
	KEY(Gamepad_DPad_Up, KF_Gamepad) KEY(Gamepad_DPad_Down, KF_Gamepad) KEY(Gamepad_DPad_Right, KF_Gamepad) KEY(Gamepad_DPad_Left, KF_Gamepad)

	struct FKeyDetails
	{
		uint8 Flags = KF_None;
		// Stays None for a key that has no partner axis.
		FName Paired;
	};

	const std::unordered_map<FName, FKeyDetails>& KeyDetails()
	{
		// Built by a lambda on the first call and not at program start, so a lookup does not
		// depend on the order in which static objects are initialised.
		static const std::unordered_map<FName, FKeyDetails> Map = [] {
			std::unordered_map<FName, FKeyDetails> M;
// The index operator creates the entry, and #Name turns the token into text, so the map uses the
// same spelling as the constants below.
#define TOLVANE_ADD_KEY(Name, KeyFlags) M[FName(TEXT(#Name))].Flags = static_cast<uint8>(KeyFlags);
			TOLVANE_EKEYS(TOLVANE_ADD_KEY)
#undef TOLVANE_ADD_KEY
			const auto Pair = [&M](const TCHAR* Axis, const TCHAR* Pair2D) { M[FName(Axis)].Paired = FName(Pair2D); };
			// Both X and Y lead to the 2D axis, but the 2D axis leads back to X only, so going
			// from MouseY to its pair and on again ends at MouseX. These names must match the
			// list, because a misspelt one would create a new entry that IsValid accepts.
			Pair(TEXT("MouseX"), TEXT("Mouse2D"));
			Pair(TEXT("MouseY"), TEXT("Mouse2D"));
			Pair(TEXT("Gamepad_LeftX"), TEXT("Gamepad_Left2D"));
			Pair(TEXT("Gamepad_LeftY"), TEXT("Gamepad_Left2D"));
			Pair(TEXT("Gamepad_RightX"), TEXT("Gamepad_Right2D"));
			Pair(TEXT("Gamepad_RightY"), TEXT("Gamepad_Right2D"));
			Pair(TEXT("Mouse2D"), TEXT("MouseX"));
			Pair(TEXT("Gamepad_Left2D"), TEXT("Gamepad_LeftX"));
			Pair(TEXT("Gamepad_Right2D"), TEXT("Gamepad_RightX"));
			return M;
		}();
		return Map;
	}

	uint8 FlagsOf(FName Name)
	{
		const auto& Map = KeyDetails();
		const auto It = Map.find(Name);
		// An unknown name has no flags, so the trait tests built on this answer false for it.
		return It == Map.end() ? static_cast<uint8>(KF_None) : It->second.Flags;
	}
}

using namespace UE::Framework::Private;

// These define static members, so a key added to the list also needs its declaration in EKeys.
#define TOLVANE_DEFINE_KEY(Name, Flags) const FKey EKeys::Name(TEXT(#Name));
TOLVANE_EKEYS(TOLVANE_DEFINE_KEY)
#undef TOLVANE_DEFINE_KEY
const FKey EKeys::Invalid(NAME_None);

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	OutKeys.Reset();
// Keys come out in the order of the list, starting with AnyKey. Invalid is defined apart from the
// list and so is not included.
#define TOLVANE_LIST_KEY(Name, Flags) OutKeys.Add(EKeys::Name);
	TOLVANE_EKEYS(TOLVANE_LIST_KEY)
#undef TOLVANE_LIST_KEY
}

bool FKey::IsValid() const
{
	// Having a name is not enough, as the name must also be in the table.
	return !KeyName.IsNone() && KeyDetails().count(KeyName) > 0;
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	return FText::FromString(KeyName.ToString());
}

bool FKey::IsModifierKey() const { return (FlagsOf(KeyName) & KF_Modifier) != 0; }
bool FKey::IsGamepadKey() const { return (FlagsOf(KeyName) & KF_Gamepad) != 0; }
// The mouse flag also marks axes such as MouseX, so the analog test is needed to leave only
// buttons. MouseScrollUp carries no axis flag, unlike MouseWheelAxis.
bool FKey::IsMouseButton() const { return (FlagsOf(KeyName) & KF_Mouse) != 0 && !IsAnalog(); }
bool FKey::IsAxis1D() const { return (FlagsOf(KeyName) & KF_Axis1D) != 0; }
bool FKey::IsAxis2D() const { return (FlagsOf(KeyName) & KF_Axis2D) != 0; }
// No key in the present list carries this flag.
bool FKey::IsAxis3D() const { return (FlagsOf(KeyName) & KF_Axis3D) != 0; }

FKey FKey::GetPairedAxisKey() const
{
	const auto& Map = KeyDetails();
	const auto It = Map.find(KeyName);
	// A listed key without a partner gives a key named None, which IsValid rejects, so callers can
	// test the result that way.
	return It == Map.end() ? FKey() : FKey(It->second.Paired);
}
