/*
 * Frame values go through a trigger state tracker, and each pair of consecutive states is turned
 * into an event sequence, which is written as a short string and compared with a table. The
 * tracker holds the trigger history and the caller holds the last state, so frames must be fed in
 * order to one tracker. The remaining tests build input values directly, check how the value type
 * shapes them, and pass them through single modifier objects whose settings are rewritten between
 * calls.
 */
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// One letter per event, in raising order, so "ST" also proves that Started comes before
	// Triggered. An empty sequence gives an empty string, and an unlisted event becomes "?" so
	// that it fails the comparison instead of vanishing.
	std::string EventsToString(const UE::EnhancedInput::FTriggerEventSequence& Sequence)
	{
		std::string Out;
		for (int32 i = 0; i < Sequence.Num; ++i)
		{
			switch (Sequence.Events[i])
			{
			case ETriggerEvent::Started: Out += "S"; break;
			case ETriggerEvent::Ongoing: Out += "O"; break;
			case ETriggerEvent::Triggered: Out += "T"; break;
			case ETriggerEvent::Completed: Out += "C"; break;
			case ETriggerEvent::Canceled: Out += "X"; break;
			default: Out += "?"; break;
			}
		}
		return Out;
	}

	// Runs a tracker over a series of frame values and records the events of every frame.
	std::vector<std::string> RunFrames(const TArray<TObjectPtr<UInputTrigger>>& Triggers, const std::vector<FInputActionValue>& Frames)
	{
		// One tracker serves the whole run because the previous value lives in it. With a new one
		// per frame, Pressed would fire again on each held frame.
		FTriggerStateTracker Tracker;
		// Starting from None means that a first frame which already triggers reports "ST".
		ETriggerState Last = ETriggerState::None;
		std::vector<std::string> Out;
		for (const FInputActionValue& Value : Frames)
		{
			const ETriggerState State = Tracker.EvaluateTriggers(nullptr, Triggers, Value, 1.f / 60.f);
			Out.push_back(EventsToString(UE::EnhancedInput::GetTriggerEvents(Last, State)));
			// Stored only after the events were computed; stored earlier, both states would be
			// equal and no transition would show.
			Last = State;
		}
		return Out;
	}
}

TEST(EnhancedInputTriggers, StateTransitionsRaiseTheDocumentedEvents)
{
	using S = ETriggerState;
	struct FCase { S Last; S New; const char* Events; };
	// All nine pairs of the three states. Leaving Ongoing cancels and leaving Triggered completes,
	// while falling from Triggered back to Ongoing gives a plain "O" without a new Started.
	const FCase Cases[] = {
		{S::None, S::None, ""},
		{S::None, S::Ongoing, "S"},
		{S::None, S::Triggered, "ST"},
		{S::Ongoing, S::Ongoing, "O"},
		{S::Ongoing, S::Triggered, "T"},
		{S::Ongoing, S::None, "X"},
		{S::Triggered, S::Triggered, "T"},
		{S::Triggered, S::Ongoing, "O"},
		{S::Triggered, S::None, "C"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(EventsToString(UE::EnhancedInput::GetTriggerEvents(Case.Last, Case.New)), Case.Events)
			<< "from " << int(Case.Last) << " to " << int(Case.New);
	}
}

TEST(EnhancedInputTriggers, KeyHeldThreeFramesThenReleased)
{
	const FInputActionValue Up(false);
	const FInputActionValue Down(true);
	// The second Up matters for Released: it triggers on the fifth frame, so its Completed can
	// only appear on a sixth.
	const std::vector<FInputActionValue> Frames = {Up, Down, Down, Down, Up, Up};

	struct FCase { const char* Name; UClass* TriggerClass; std::vector<std::string> Events; };
	const FCase Cases[] = {
		{"none", nullptr, {"", "ST", "T", "T", "C", ""}},
		{"down", UInputTriggerDown::StaticClass(), {"", "ST", "T", "T", "C", ""}},
		// Pressed goes back to None while still held, which completes the action on the second frame.
		{"pressed", UInputTriggerPressed::StaticClass(), {"", "ST", "C", "", "", ""}},
		{"released", UInputTriggerReleased::StaticClass(), {"", "S", "O", "O", "T", "C"}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<TObjectPtr<UInputTrigger>> Triggers;
		// The "none" row leaves the array empty and expects the same events as an explicit Down
		// trigger.
		if (Case.TriggerClass)
		{
			Triggers.Add(NewObject<UInputTrigger>(GetTransientPackage(), Case.TriggerClass));
		}
		EXPECT_EQ(RunFrames(Triggers, Frames), Case.Events) << Case.Name;
	}
}

TEST(EnhancedInputTriggers, ActuationThresholdAndDefaultActuation)
{
	// An analog value below the trigger's threshold does not count as pressed; crossing it does.
	UInputTriggerPressed* Pressed = NewObject<UInputTriggerPressed>();
	// Pins the default, because the values fed in below are chosen to lie on both sides of 0.5.
	EXPECT_FLOAT_EQ(Pressed->ActuationThreshold, 0.5f);
	TArray<TObjectPtr<UInputTrigger>> Triggers;
	Triggers.Add(Pressed);
	// 0.3 stays idle, 0.6 crosses the threshold and gives "ST", and 0.9 is still held, so Pressed
	// drops to None and gives "C".
	EXPECT_EQ(RunFrames(Triggers, {FInputActionValue(0.3f), FInputActionValue(0.6f), FInputActionValue(0.9f)}),
		(std::vector<std::string>{"", "ST", "C"}));

	// Without triggers an axis counts as soon as it moves, a Boolean from the default threshold.
	EXPECT_TRUE(UE::EnhancedInput::IsActuatedWithoutTriggers(FInputActionValue(0.1f)));
	// Neither the axis nor the sign matters, only that some component is not zero.
	EXPECT_TRUE(UE::EnhancedInput::IsActuatedWithoutTriggers(FInputActionValue(FVector2D(0.0, -0.05))));
	EXPECT_FALSE(UE::EnhancedInput::IsActuatedWithoutTriggers(FInputActionValue(FVector2D(0.0, 0.0))));
	// Giving the type explicitly allows a Boolean that holds a fraction. 0.3 is under the
	// threshold, and 0.5 shows that the threshold itself counts.
	EXPECT_FALSE(UE::EnhancedInput::IsActuatedWithoutTriggers(FInputActionValue(EInputActionValueType::Boolean, FVector(0.3, 0, 0))));
	EXPECT_TRUE(UE::EnhancedInput::IsActuatedWithoutTriggers(FInputActionValue(EInputActionValueType::Boolean, FVector(0.5, 0, 0))));
}

TEST(EnhancedInputTriggers, OneTriggerObjectKeepsSeparateHistoryPerTracker)
{
	// Two mappings can share one trigger asset; each must see its own previous value.
	UInputTriggerPressed* Shared = NewObject<UInputTriggerPressed>();
	TArray<TObjectPtr<UInputTrigger>> Triggers;
	Triggers.Add(Shared);
	FTriggerStateTracker A;
	FTriggerStateTracker B;
	// The order A, B, A is the point. History kept in the shared trigger would make B see a key
	// already held and return None; the last call shows that A does remember its own press.
	EXPECT_EQ(A.EvaluateTriggers(nullptr, Triggers, FInputActionValue(true), 0.f), ETriggerState::Triggered);
	EXPECT_EQ(B.EvaluateTriggers(nullptr, Triggers, FInputActionValue(true), 0.f), ETriggerState::Triggered);
	EXPECT_EQ(A.EvaluateTriggers(nullptr, Triggers, FInputActionValue(true), 0.f), ETriggerState::None);
}

TEST(EnhancedInputValue, TypeShapesTheValue)
{
	// Axis2D drops Z, so (1, 2, 3) becomes (1, 2, 0) and the magnitude is the root of 1 + 4.
	const FInputActionValue Clipped(EInputActionValueType::Axis2D, FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Clipped.Get<FVector>(), FVector(1.0, 2.0, 0.0));
	EXPECT_DOUBLE_EQ(Clipped.GetMagnitude(), FMath::Sqrt(5.0));
	EXPECT_EQ(Clipped.GetValueType(), EInputActionValueType::Axis2D);

	const FInputActionValue Axis(-0.25f);
	EXPECT_FLOAT_EQ(Axis.Get<float>(), -0.25f);
	// A negative axis still reads as true, and its magnitude is the absolute value.
	EXPECT_TRUE(Axis.Get<bool>());
	EXPECT_DOUBLE_EQ(Axis.GetMagnitude(), 0.25);
	EXPECT_EQ(Axis.Get<FVector2D>(), FVector2D(-0.25, 0.0));

	EXPECT_FALSE(FInputActionValue().Get<bool>());
	EXPECT_EQ(FInputActionValue().GetValueType(), EInputActionValueType::Boolean);
	EXPECT_EQ(FInputActionValue(FVector(0, 0, -2)).GetMagnitude(), 2.0);
}

TEST(EnhancedInputModifiers, SwizzleNegateScalar)
{
	const FVector In(1.0, 2.0, 3.0);
	struct FSwizzleCase { EInputAxisSwizzle Order; FVector Expected; };
	// The name lists the sources for X, Y and Z in turn: YZX on (1, 2, 3) takes 2, 3, 1. Three
	// different components keep YZX and ZXY, which undo each other, from being mixed up.
	const FSwizzleCase Swizzles[] = {
		{EInputAxisSwizzle::YXZ, FVector(2, 1, 3)},
		{EInputAxisSwizzle::ZYX, FVector(3, 2, 1)},
		{EInputAxisSwizzle::XZY, FVector(1, 3, 2)},
		{EInputAxisSwizzle::YZX, FVector(2, 3, 1)},
		{EInputAxisSwizzle::ZXY, FVector(3, 1, 2)},
	};
	UInputModifierSwizzleAxis* Swizzle = NewObject<UInputModifierSwizzleAxis>();
	EXPECT_EQ(Swizzle->Order, EInputAxisSwizzle::YXZ);
	for (const FSwizzleCase& Case : Swizzles)
	{
		Swizzle->Order = Case.Order;
		EXPECT_EQ(Swizzle->ModifyRaw(nullptr, FInputActionValue(In), 0.f).Get<FVector>(), Case.Expected) << int(Case.Order);
	}
	// A digital key on a two-axis action feeds X; swizzled, it feeds Y, and the value keeps its type.
	Swizzle->Order = EInputAxisSwizzle::YXZ;
	const FInputActionValue Key2D(EInputActionValueType::Axis2D, FVector(1, 0, 0));
	const FInputActionValue Swizzled = Swizzle->ModifyRaw(nullptr, Key2D, 0.f);
	EXPECT_EQ(Swizzled.Get<FVector2D>(), FVector2D(0, 1));
	EXPECT_EQ(Swizzled.GetValueType(), EInputActionValueType::Axis2D);
	// Moving Z into X of a two-axis value brings in nothing: the value never held a Z.
	Swizzle->Order = EInputAxisSwizzle::ZYX;
	// The X of 1 moves into Z and is cut off there by the two-axis type, so only Y survives.
	EXPECT_EQ(Swizzle->ModifyRaw(nullptr, FInputActionValue(FVector2D(1, 2)), 0.f).Get<FVector>(), FVector(0, 2, 0));

	UInputModifierNegate* Negate = NewObject<UInputModifierNegate>();
	EXPECT_EQ(Negate->ModifyRaw(nullptr, FInputActionValue(In), 0.f).Get<FVector>(), FVector(-1, -2, -3));
	// All three axes are negated by default; clearing two flags leaves Y alone.
	Negate->bX = false;
	Negate->bZ = false;
	EXPECT_EQ(Negate->ModifyRaw(nullptr, FInputActionValue(In), 0.f).Get<FVector>(), FVector(1, -2, 3));

	UInputModifierScalar* Scalar = NewObject<UInputModifierScalar>();
	EXPECT_EQ(Scalar->ModifyRaw(nullptr, FInputActionValue(In), 0.f).Get<FVector>(), In);
	Scalar->Scalar = FVector(2.0, -0.5, 10.0);
	// Per axis: 1 * 2, 2 * -0.5, and 0 * 10 for the Z that the value does not have.
	EXPECT_EQ(Scalar->ModifyRaw(nullptr, FInputActionValue(FVector2D(1, 2)), 0.f).Get<FVector>(), FVector(2, -1, 0));
	// A Boolean passes through unscaled, although the X factor is 2 here.
	EXPECT_EQ(Scalar->ModifyRaw(nullptr, FInputActionValue(true), 0.f), FInputActionValue(true));
}

TEST(EnhancedInputModifiers, DeadZoneRemapsAboveTheLowerThreshold)
{
	UInputModifierDeadZone* DeadZone = NewObject<UInputModifierDeadZone>();
	// Scaled types map a size v to (v - 0.2) / 0.6, held between 0 and 1.
	DeadZone->LowerThreshold = 0.2f;
	DeadZone->UpperThreshold = 0.8f;

	struct FCase { EDeadZoneType Type; FVector2D In; FVector2D Expected; };
	// Axial treats each axis alone and keeps its sign: -0.5 gives -(0.3 / 0.6) = -0.5, 0.95 is
	// capped at 1, and 0.2 on the threshold gives 0. UnscaledRadial only cuts: length 0.5 passes
	// unchanged, length 0.14 becomes zero.
	const FCase Cases[] = {
		{EDeadZoneType::Axial, FVector2D(0.1, -0.5), FVector2D(0.0, -0.5)},
		{EDeadZoneType::Axial, FVector2D(0.95, 0.2), FVector2D(1.0, 0.0)},
		// Radial looks at the length: (0.21, 0.28) has length 0.35, a quarter of the way between the thresholds.
		{EDeadZoneType::Radial, FVector2D(0.21, 0.28), FVector2D(0.15, 0.2)},
		{EDeadZoneType::Radial, FVector2D(0.0, -0.9), FVector2D(0.0, -1.0)},
		{EDeadZoneType::Radial, FVector2D(0.1, 0.1), FVector2D(0.0, 0.0)},
		{EDeadZoneType::UnscaledRadial, FVector2D(0.3, 0.4), FVector2D(0.3, 0.4)},
		{EDeadZoneType::UnscaledRadial, FVector2D(0.1, 0.1), FVector2D(0.0, 0.0)},
	};
	for (const FCase& Case : Cases)
	{
		DeadZone->Type = Case.Type;
		const FVector2D Out = DeadZone->ModifyRaw(nullptr, FInputActionValue(Case.In), 0.f).Get<FVector2D>();
		// The thresholds are floats and the values doubles, so exact equality is not to be
		// expected.
		EXPECT_NEAR(Out.X, Case.Expected.X, 1e-6) << int(Case.Type) << " in " << Case.In.X << "," << Case.In.Y;
		EXPECT_NEAR(Out.Y, Case.Expected.Y, 1e-6) << int(Case.Type) << " in " << Case.In.X << "," << Case.In.Y;
	}
}
