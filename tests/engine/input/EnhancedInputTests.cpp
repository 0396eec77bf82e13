#include "engine/input/InputTestTypes.h"
#include "StandIn/Framework.h"

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using FCalls = std::vector<std::string>;

	UInputAction* MakeAction(EInputActionValueType Type, UClass* TriggerClass = nullptr)
	{
		UInputAction* Action = NewObject<UInputAction>();
		Action->ValueType = Type;
		if (TriggerClass)
		{
			Action->Triggers.Add(NewObject<UInputTrigger>(Action, TriggerClass));
		}
		return Action;
	}

	template <typename T>
	T* AddModifier(FEnhancedActionKeyMapping& Mapping)
	{
		T* Modifier = NewObject<T>();
		Mapping.Modifiers.Add(Modifier);
		return Modifier;
	}

	std::string Str(const FVector2D& V)
	{
		return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ")";
	}
}

class EnhancedInputWorld : public testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(UE::StandIn::FWorldSetup());
		PC = World->GetFirstPlayerController();
		ASSERT_NE(PC, nullptr);
	}

	void TearDown() override
	{
		World->DestroyWorld();
		CollectGarbage();
	}

	AInputTestPawn* SpawnAndPossess(UInputMappingContext* Context, UInputAction* Press, UInputAction* Move = nullptr)
	{
		AInputTestPawn* Pawn = World->SpawnActor<AInputTestPawn>();
		Pawn->Context = Context;
		Pawn->PressAction = Press;
		Pawn->MoveAction = Move;
		PC->Possess(Pawn);
		return Pawn;
	}

	UEnhancedInputLocalPlayerSubsystem* Subsystem() const
	{
		return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PC->GetLocalPlayer());
	}

	UEnhancedInputComponent* PawnInput(APawn* Pawn) const { return Cast<UEnhancedInputComponent>(Pawn->InputComponent); }

	void Frame() { World->Tick(1.0f / 60.0f); }

	// Runs one frame and returns what the pawn was called with during it.
	FCalls FrameCalls(AInputTestPawn* Pawn)
	{
		Pawn->Calls.clear();
		Frame();
		return Pawn->Calls;
	}

	UWorld* World = nullptr;
	APlayerController* PC = nullptr;
};

TEST_F(EnhancedInputWorld, PossessedPawnGetsEnhancedInputAndItsContext)
{
	UInputMappingContext* Context = NewObject<UInputMappingContext>();
	UInputAction* Press = MakeAction(EInputActionValueType::Boolean);
	Context->MapKey(Press, EKeys::SpaceBar);
	AInputTestPawn* Pawn = SpawnAndPossess(Context, Press);

	EXPECT_EQ(Pawn->SetupCount, 1);
	EXPECT_TRUE(PC->PlayerInput->IsA<UEnhancedPlayerInput>());
	EXPECT_NE(PawnInput(Pawn), nullptr);
	EXPECT_TRUE(PC->InputComponent->IsA<UEnhancedInputComponent>());
	ASSERT_NE(Subsystem(), nullptr);
	EXPECT_EQ(Subsystem()->GetPlayerInput(), PC->PlayerInput);
	int32 Priority = -1;
	EXPECT_TRUE(Subsystem()->HasMappingContext(Context, Priority));
	EXPECT_EQ(Priority, 0);
	EXPECT_EQ(PawnInput(Pawn)->GetActionEventBindings().Num(), 4);
}

TEST_F(EnhancedInputWorld, EventsOverTheFramesOfAKeyPress)
{
	struct FCase
	{
		const char* Name;
		UClass* Trigger;
		std::vector<FCalls> Frames;
	};
	// Key down before frame 1, held through frame 3, up before frame 4; frame 5 has no input.
	const FCase Cases[] = {
		{"no trigger", nullptr, {{"started", "triggered", "value:on"}, {"triggered", "value:on"}, {"triggered", "value:on"}, {"completed"}, {}}},
		{"pressed", UInputTriggerPressed::StaticClass(), {{"started", "triggered", "value:on"}, {"completed"}, {}, {}, {}}},
		{"released", UInputTriggerReleased::StaticClass(), {{"started"}, {}, {}, {"triggered", "value:off"}, {"completed"}}},
		{"down", UInputTriggerDown::StaticClass(), {{"started", "triggered", "value:on"}, {"triggered", "value:on"}, {"triggered", "value:on"}, {"completed"}, {}}},
	};
	for (const FCase& Case : Cases)
	{
		for (bool bOnMapping : {false, true})
		{
			UInputMappingContext* Context = NewObject<UInputMappingContext>();
			UInputAction* Press = MakeAction(EInputActionValueType::Boolean, bOnMapping ? nullptr : Case.Trigger);
			FEnhancedActionKeyMapping& Mapping = Context->MapKey(Press, EKeys::SpaceBar);
			if (bOnMapping && Case.Trigger)
			{
				Mapping.Triggers.Add(NewObject<UInputTrigger>(Context, Case.Trigger));
			}
			AInputTestPawn* Pawn = SpawnAndPossess(Context, Press);
			Frame();

			std::vector<FCalls> Seen;
			PC->PressKey(EKeys::SpaceBar);
			Seen.push_back(FrameCalls(Pawn));
			Seen.push_back(FrameCalls(Pawn));
			Seen.push_back(FrameCalls(Pawn));
			PC->ReleaseKey(EKeys::SpaceBar);
			Seen.push_back(FrameCalls(Pawn));
			Seen.push_back(FrameCalls(Pawn));
			EXPECT_EQ(Seen, Case.Frames) << Case.Name << (bOnMapping ? " on the mapping" : " on the action");

			PC->UnPossess();
			Subsystem()->RemoveMappingContext(Context);
			Pawn->Destroy();
			Frame();
		}
	}
}

TEST_F(EnhancedInputWorld, KeyPollingSeesTheFramesKeys)
{
	AInputTestPawn* Pawn = SpawnAndPossess(nullptr, nullptr);
	ASSERT_NE(Pawn, nullptr);
	Frame();
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::NumPadSeven));
	PC->PressKey(EKeys::NumPadSeven);
	Frame();
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::NumPadSeven));
	EXPECT_TRUE(PC->WasInputKeyJustPressed(EKeys::NumPadSeven));
	Frame();
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::NumPadSeven));
	EXPECT_FALSE(PC->WasInputKeyJustPressed(EKeys::NumPadSeven));
	PC->ReleaseKey(EKeys::NumPadSeven);
	Frame();
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::NumPadSeven));
	EXPECT_TRUE(PC->WasInputKeyJustReleased(EKeys::NumPadSeven));
}

TEST_F(EnhancedInputWorld, TwoAxisValueFromFourKeysAndFromAxes)
{
	UInputMappingContext* Context = NewObject<UInputMappingContext>();
	UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
	// W feeds +Y, S feeds -Y, D feeds +X, A feeds -X.
	AddModifier<UInputModifierSwizzleAxis>(Context->MapKey(Move, EKeys::W));
	{
		FEnhancedActionKeyMapping& S = Context->MapKey(Move, EKeys::S);
		AddModifier<UInputModifierSwizzleAxis>(S);
		AddModifier<UInputModifierNegate>(S);
	}
	Context->MapKey(Move, EKeys::D);
	AddModifier<UInputModifierNegate>(Context->MapKey(Move, EKeys::A));
	Context->MapKey(Move, EKeys::Mouse2D);
	AddModifier<UInputModifierSwizzleAxis>(Context->MapKey(Move, EKeys::Gamepad_LeftX));
	AInputTestPawn* Pawn = SpawnAndPossess(Context, nullptr, Move);
	PawnInput(Pawn)->BindActionValue(Move);
	Frame();

	struct FStep
	{
		std::vector<FKey> Press;
		std::vector<FKey> Release;
		float MouseX;
		float MouseY;
		float StickX;
		bool bTriggered;
		FVector2D Expected;
	};
	const FStep Steps[] = {
		{{EKeys::W}, {}, 0, 0, 0, true, FVector2D(0, 1)},
		{{EKeys::D}, {}, 0, 0, 0, true, FVector2D(1, 1)},
		{{EKeys::S}, {EKeys::W}, 0, 0, 0, true, FVector2D(1, -1)},
		{{EKeys::A}, {EKeys::D, EKeys::S}, 0, 0, 0, true, FVector2D(-1, 0)},
		{{}, {EKeys::A}, 0, 0, 0, false, FVector2D(0, 0)},
		{{}, {}, 0.3f, -0.7f, 0, true, FVector2D(0.3, -0.7)},
		// Per axis the largest magnitude wins: the key's -1 on X over the mouse's 0.3.
		{{EKeys::A}, {}, 0.3f, 0.2f, 0, true, FVector2D(-1, 0.2)},
		{{}, {EKeys::A}, 0, 0, 0.4f, true, FVector2D(0, 0.4)},
	};
	int32 StepIndex = 0;
	for (const FStep& Step : Steps)
	{
		for (const FKey& Key : Step.Press) { PC->PressKey(Key); }
		for (const FKey& Key : Step.Release) { PC->ReleaseKey(Key); }
		if (Step.MouseX != 0) { PC->InputAxis(EKeys::MouseX, Step.MouseX); }
		if (Step.MouseY != 0) { PC->InputAxis(EKeys::MouseY, Step.MouseY); }
		if (Step.StickX != 0) { PC->InputAxis(EKeys::Gamepad_LeftX, Step.StickX); }
		Pawn->Moves.clear();
		Frame();
		const FVector2D Bound = PawnInput(Pawn)->GetBoundActionValue(Move).Get<FVector2D>();
		EXPECT_NEAR(Bound.X, Step.Expected.X, 1e-6) << "step " << StepIndex << ": " << Str(Bound);
		EXPECT_NEAR(Bound.Y, Step.Expected.Y, 1e-6) << "step " << StepIndex << ": " << Str(Bound);
		ASSERT_EQ(Pawn->Moves.size(), Step.bTriggered ? 1u : 0u) << "step " << StepIndex;
		if (Step.bTriggered)
		{
			EXPECT_NEAR(Pawn->Moves[0].X, Step.Expected.X, 1e-6) << "step " << StepIndex << ": " << Str(Pawn->Moves[0]);
			EXPECT_NEAR(Pawn->Moves[0].Y, Step.Expected.Y, 1e-6) << "step " << StepIndex << ": " << Str(Pawn->Moves[0]);
		}
		++StepIndex;
	}
}

TEST_F(EnhancedInputWorld, HigherPriorityContextConsumesItsKeys)
{
	UInputAction* High = MakeAction(EInputActionValueType::Boolean);
	UInputAction* Low = MakeAction(EInputActionValueType::Boolean);
	UInputMappingContext* HighContext = NewObject<UInputMappingContext>();
	HighContext->MapKey(High, EKeys::SpaceBar);
	UInputMappingContext* LowContext = NewObject<UInputMappingContext>();
	LowContext->MapKey(Low, EKeys::SpaceBar);
	LowContext->MapKey(Low, EKeys::E);

	AInputTestPawn* Pawn = SpawnAndPossess(LowContext, nullptr);
	FCalls Calls;
	UEnhancedInputComponent* Input = PawnInput(Pawn);
	Input->BindActionInstanceLambda(High, ETriggerEvent::Started, [&Calls](const FInputActionInstance&) { Calls.push_back("high"); });
	Input->BindActionInstanceLambda(Low, ETriggerEvent::Started, [&Calls](const FInputActionInstance&) { Calls.push_back("low"); });
	Subsystem()->AddMappingContext(HighContext, 1);

	auto Tap = [&](const FKey& Key) {
		Calls.clear();
		PC->PressKey(Key);
		Frame();
		PC->ReleaseKey(Key);
		Frame();
		return Calls;
	};
	EXPECT_EQ(Tap(EKeys::SpaceBar), (FCalls{"high"}));
	EXPECT_EQ(Tap(EKeys::E), (FCalls{"low"}));

	// A non-consuming action leaves its key to the contexts below.
	High->bConsumeInput = false;
	Subsystem()->RequestRebuildControlMappings();
	EXPECT_EQ(Tap(EKeys::SpaceBar), (FCalls{"high", "low"}));
	High->bConsumeInput = true;

	// Adding a context again changes its priority: now the low one takes the key.
	Subsystem()->AddMappingContext(LowContext, 5);
	int32 Priority = 0;
	EXPECT_TRUE(Subsystem()->HasMappingContext(LowContext, Priority));
	EXPECT_EQ(Priority, 5);
	EXPECT_EQ(Tap(EKeys::SpaceBar), (FCalls{"low"}));

	Subsystem()->RemoveMappingContext(LowContext);
	EXPECT_FALSE(Subsystem()->HasMappingContext(LowContext));
	EXPECT_EQ(Tap(EKeys::SpaceBar), (FCalls{"high"}));
	EXPECT_EQ(Tap(EKeys::E), (FCalls{}));

	Subsystem()->ClearAllMappings();
	EXPECT_EQ(Tap(EKeys::SpaceBar), (FCalls{}));
}

TEST_F(EnhancedInputWorld, KeysHeldWhileAContextIsAddedWaitForRelease)
{
	UInputAction* Press = MakeAction(EInputActionValueType::Boolean);
	UInputMappingContext* Context = NewObject<UInputMappingContext>();
	Context->MapKey(Press, EKeys::SpaceBar);
	AInputTestPawn* Pawn = SpawnAndPossess(nullptr, Press);
	PC->PressKey(EKeys::SpaceBar);
	Frame();

	Subsystem()->AddMappingContext(Context, 0);
	EXPECT_EQ(FrameCalls(Pawn), FCalls{});
	PC->ReleaseKey(EKeys::SpaceBar);
	EXPECT_EQ(FrameCalls(Pawn), FCalls{});
	PC->PressKey(EKeys::SpaceBar);
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"started", "triggered", "value:on"}));

	// Without the option the held key counts at once.
	PC->ReleaseKey(EKeys::SpaceBar);
	Frame();
	Subsystem()->RemoveMappingContext(Context);
	PC->PressKey(EKeys::SpaceBar);
	Frame();
	FModifyContextOptions Options;
	Options.bIgnoreAllPressedKeysUntilRelease = false;
	Subsystem()->AddMappingContext(Context, 0, Options);
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"started", "triggered", "value:on"}));
}

TEST_F(EnhancedInputWorld, BindingsOnMissingOrDestroyedObjectsDoNothing)
{
	UInputAction* Press = MakeAction(EInputActionValueType::Boolean);
	UInputMappingContext* Context = NewObject<UInputMappingContext>();
	Context->MapKey(Press, EKeys::SpaceBar);
	AInputTestPawn* Pawn = SpawnAndPossess(Context, Press);
	AInputTestListener* Listener = World->SpawnActor<AInputTestListener>();
	UEnhancedInputComponent* Input = PawnInput(Pawn);
	Input->BindAction(Press, ETriggerEvent::Triggered, static_cast<AInputTestListener*>(nullptr), &AInputTestListener::OnEvent);
	Input->BindAction(Press, ETriggerEvent::Triggered, Listener, &AInputTestListener::OnEvent);

	PC->PressKey(EKeys::SpaceBar);
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"started", "triggered", "value:on"}));
	EXPECT_EQ(Listener->Count, 1);

	Listener->Destroy();
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"triggered", "value:on"}));
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"triggered", "value:on"}));

	// Bindings are dropped by handle, the rest keep their order.
	const uint32 FirstHandle = Input->GetActionEventBindings()[0]->GetHandle();
	EXPECT_TRUE(Input->RemoveBindingByHandle(FirstHandle));
	EXPECT_FALSE(Input->RemoveBindingByHandle(FirstHandle));
	EXPECT_EQ(FrameCalls(Pawn), (FCalls{"value:on"}));
}

TEST_F(EnhancedInputWorld, InjectedInputActsAtTheNextTickOnly)
{
	UInputAction* Move = MakeAction(EInputActionValueType::Axis2D);
	UInputAction* Press = MakeAction(EInputActionValueType::Boolean);
	UInputAction* Throttle = MakeAction(EInputActionValueType::Axis1D);
	// No context maps these actions: injection alone drives them.
	AInputTestPawn* Pawn = SpawnAndPossess(nullptr, Press, Move);
	PawnInput(Pawn)->BindAction(Throttle, ETriggerEvent::Triggered, Pawn, FName(TEXT("OnNamedCall")));
	Frame();

	Subsystem()->InjectInputForAction(Move, FInputActionValue(FVector2D(0.5, 0.25)));
	EXPECT_TRUE(Pawn->Moves.empty());
	Frame();
	ASSERT_EQ(Pawn->Moves.size(), 1u);
	EXPECT_EQ(Pawn->Moves[0], FVector2D(0.5, 0.25));
	Frame();
	EXPECT_EQ(Pawn->Moves.size(), 1u);

	// Modifiers given with the injection apply as a mapping's would.
	UInputModifierNegate* Negate = NewObject<UInputModifierNegate>();
	Negate->bY = false;
	Subsystem()->InjectInputVectorForAction(Move, FVector(0.5, 0.25, 9.0), {Negate});
	Frame();
	ASSERT_EQ(Pawn->Moves.size(), 2u);
	EXPECT_EQ(Pawn->Moves[1], FVector2D(-0.5, 0.25));

	// Injected every frame with a Pressed trigger: the action fires once, as a held key would.
	UInputTriggerPressed* Pressed = NewObject<UInputTriggerPressed>();
	std::vector<FCalls> Seen;
	for (int32 i = 0; i < 3; ++i)
	{
		Subsystem()->InjectInputForAction(Press, FInputActionValue(true), {}, {Pressed});
		Seen.push_back(FrameCalls(Pawn));
	}
	Seen.push_back(FrameCalls(Pawn));
	EXPECT_EQ(Seen, (std::vector<FCalls>{{"started", "triggered", "value:on"}, {"completed"}, {}, {}}));

	Subsystem()->InjectInputForAction(Throttle, FInputActionValue(0.5f));
	EXPECT_EQ(FrameCalls(Pawn), FCalls{"named:0.500000"});
}
