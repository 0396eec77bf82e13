/*
 * Builds the input assets and the thrower classes that use them, one class per discipline.
 * BuildThrowerContent fetches the petanque character class, hands it to BuildThrower for its
 * input, tuning, hand and splines, and then lets BuildDisciplineThrowers derive the other throwers
 * from it. Plain values and class references are bound as class defaults, while component
 * references are bound in callbacks that receive the component itself. The character, the ball
 * classes and BP_Cochonet are fetched by name rather than made here, so they have to be available
 * before this step runs. The finders at the end load assets by the folder and names used to
 * register them.
 */
#include "ThrowerContent.h"

#include "BallContent.h"
#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "InputAction.h"
#include "InputCoreTypes.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/UObjectGlobals.h"
#include "match/Disciplines.h"

namespace TolvaneContent
{
	namespace
	{
		const TCHAR* const InputFolder = TEXT("/Game/Input/");
		const TCHAR* const MappingContextName = TEXT("IMC_Thrower");

		// Type fixes the shape of the value the action reports: Boolean for a button, Axis1D for
		// one signed number, Axis2D for a pair. Registering under Name is what lets
		// FindThrowerAction load the action later.
		UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType Type)
		{
			UInputAction* Action = NewObject<UInputAction>(nullptr, UInputAction::StaticClass(), FName(Name));
			Action->ValueType = Type;
			RegisterContentAsset(InputFolder, Name, Action);
			return Action;
		}

		// The modifier is created with the context as its outer, so it belongs to the asset that
		// uses it. It is returned so that the caller can still set its properties.
		template <typename T>
		T* AddModifier(UInputMappingContext* Context, FEnhancedActionKeyMapping& Mapping)
		{
			T* Modifier = NewObject<T>(Context);
			Mapping.Modifiers.Add(Modifier);
			return Modifier;
		}

		template <typename T>
		void AddTrigger(UInputMappingContext* Context, FEnhancedActionKeyMapping& Mapping)
		{
			Mapping.Triggers.Add(NewObject<T>(Context));
		}

		// One set of actions goes to both the mapping context and the character's defaults, so the
		// keys drive the very objects the character refers to.
		struct FThrowerActions
		{
			UInputAction* MoveHand = nullptr;
			UInputAction* LaunchBall = nullptr;
			UInputAction* PrepareBall = nullptr;
			UInputAction* Sweep = nullptr;
			UInputAction* Rotate = nullptr;
			UInputAction* Switch = nullptr;
			UInputAction* AddPoint = nullptr;
			UInputAction* TopDown = nullptr;
		};

		FThrowerActions MakeActions()
		{
			FThrowerActions Actions;
			Actions.MoveHand = MakeAction(TEXT("IA_MoveHand"), EInputActionValueType::Axis2D);
			Actions.LaunchBall = MakeAction(TEXT("IA_LaunchBall"), EInputActionValueType::Boolean);
			Actions.PrepareBall = MakeAction(TEXT("IA_PrepareBall"), EInputActionValueType::Boolean);
			Actions.Sweep = MakeAction(TEXT("IA_Sweep"), EInputActionValueType::Boolean);
			Actions.Rotate = MakeAction(TEXT("IA_Rotate"), EInputActionValueType::Axis1D);
			Actions.Switch = MakeAction(TEXT("IA_SwitchPlayer"), EInputActionValueType::Boolean);
			Actions.AddPoint = MakeAction(TEXT("IA_AddPoint"), EInputActionValueType::Boolean);
			Actions.TopDown = MakeAction(TEXT("IA_TopDownCamera"), EInputActionValueType::Boolean);
			return Actions;
		}

		// Hold the left button (or the right trigger) to aim, swipe forward to throw harder, let go to throw.
		UInputMappingContext* MakeMappingContext(const FThrowerActions& Actions)
		{
			UInputMappingContext* Context = NewObject<UInputMappingContext>(nullptr, UInputMappingContext::StaticClass(), FName(MappingContextName));

			Context->MapKey(Actions.MoveHand, EKeys::Mouse2D);
			{
				// MapKey returns a reference into the context's own array of mappings, so Stick
				// has to be used before the next MapKey call, which may move that array.
				FEnhancedActionKeyMapping& Stick = Context->MapKey(Actions.MoveHand, EKeys::Gamepad_Left2D);
				// With a scale of 25, a half deflection of 0.5 becomes 12.5 on X and Y.
				AddModifier<UInputModifierScalar>(Context, Stick)->Scalar = FVector(ThrowerTuning::StickScale, ThrowerTuning::StickScale, 1.0);
			}

			// Each aiming button is mapped twice: Pressed fires PrepareBall once as it goes down,
			// Released fires LaunchBall once as it comes up. Without these triggers both actions
			// would fire on every frame the button is held.
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.PrepareBall, EKeys::LeftMouseButton));
			AddTrigger<UInputTriggerReleased>(Context, Context->MapKey(Actions.LaunchBall, EKeys::LeftMouseButton));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.PrepareBall, EKeys::Gamepad_RightTrigger));
			AddTrigger<UInputTriggerReleased>(Context, Context->MapKey(Actions.LaunchBall, EKeys::Gamepad_RightTrigger));

			// No trigger here, so sweeping keeps firing for as long as the key is held.
			Context->MapKey(Actions.Sweep, EKeys::SpaceBar);
			Context->MapKey(Actions.Sweep, EKeys::Gamepad_FaceButton_Bottom);

			Context->MapKey(Actions.Rotate, EKeys::E);
			// A held key reads 1, so E turns with +1 and Q, negated, with -1. The stick below
			// already gives signed values.
			AddModifier<UInputModifierNegate>(Context, Context->MapKey(Actions.Rotate, EKeys::Q));
			Context->MapKey(Actions.Rotate, EKeys::Gamepad_RightX);

			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.Switch, EKeys::Tab));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.AddPoint, EKeys::P));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.TopDown, EKeys::T));

			RegisterContentAsset(InputFolder, MappingContextName, Context);
			return Context;
		}

		struct FHandCurveShape
		{
			const TCHAR* Name;
			// Local to the thrower: x forward, z up; the hand sweeps from the first point to the last.
			FVector Points[3];
		};

		// Petanque lobs, so its curve ends steep; curling slides the stone almost flat; skee-ball rolls up a ramp.
		const FHandCurveShape HandCurveShapes[] = {
			{TEXT("HandCurvePetanque"), {FVector(0.0, 0.0, 0.0), FVector(50.0, 0.0, 15.0), FVector(100.0, 0.0, 60.0)}},
			{TEXT("HandCurveCurling"), {FVector(0.0, 0.0, 0.0), FVector(50.0, 0.0, 1.0), FVector(100.0, 0.0, 4.0)}},
			{TEXT("HandCurveSkeeball"), {FVector(0.0, 0.0, 0.0), FVector(50.0, 0.0, 6.0), FVector(100.0, 0.0, 25.0)}},
		};

		// Shared by the hand and its curves, so a curve's first point, (0, 0, 0), falls on the
		// resting hand. The petanque curve's last point, (100, 0, 60), ends up at (140, 25, 60).
		const FVector HandRestingPlace(40.0, 25.0, 0.0);

		// Gives null for a null component, and also when the component's outer is not an actor.
		AActor* OwnerActor(UActorComponent* Component)
		{
			return Component ? Cast<AActor>(Component->GetOuter()) : nullptr;
		}

		UClass* MakePreviewClass(const TCHAR* Name)
		{
			UClass* Class = MakeDesignerClass(Name, AActor::StaticClass());
			// A marker only: it must never stand in the way of the path it shows.
			BindComponent(Class, UStaticMeshComponent::StaticClass(), TEXT("Marker"), [](UActorComponent* Component) {
				Cast<UPrimitiveComponent>(Component)->SetCollisionEnabled(ECollisionEnabled::NoCollision);
			});
			return Class;
		}

		// The member Hand is set inside the callback because it must point at the component of
		// that particular actor, which a class-wide default could not do.
		void AddHand(UClass* Character)
		{
			BindComponent(Character, UStaticMeshComponent::StaticClass(), TEXT("Hand"), [](UActorComponent* Component) {
				UStaticMeshComponent* Hand = Cast<UStaticMeshComponent>(Component);
				Hand->SetRelativeLocation(HandRestingPlace);
				Hand->SetCollisionEnabled(ECollisionEnabled::NoCollision);
				BindValue(OwnerActor(Hand), TEXT("Hand"), Hand);
			});
		}

		void AddHandCurve(UClass* Character, const FHandCurveShape& Shape)
		{
			BindComponent(Character, USplineComponent::StaticClass(), Shape.Name, [Shape](UActorComponent* Component) {
				USplineComponent* Spline = Cast<USplineComponent>(Component);
				Spline->SetRelativeLocation(HandRestingPlace);
				Spline->SetCollisionEnabled(ECollisionEnabled::NoCollision);
				TArray<FVector> Points;
				for (const FVector& Point : Shape.Points)
				{
					Points.Add(Point);
				}
				// Replaces the points a new spline component starts with, so just the three from
				// the shape remain.
				Spline->SetSplinePoints(Points, ESplineCoordinateSpace::Local);

				AActor* Owner = OwnerActor(Spline);
				// Each callback knows its own spline alone, so it reads the array, appends and
				// writes it back. Binding a fresh one-element array would drop the curves added
				// before it.
				TArray<USplineComponent*> Curves = ReadValue<TArray<USplineComponent*>>(Owner, TEXT("HandCurve"));
				Curves.Add(Spline);
				BindValue(Owner, TEXT("HandCurve"), Curves);
			});
		}

		void BuildThrower(UClass* Character)
		{
			const FThrowerActions Actions = MakeActions();
			UInputMappingContext* Context = MakeMappingContext(Actions);

			BindDefault(Character, TEXT("MoveHandAction"), Actions.MoveHand);
			BindDefault(Character, TEXT("LaunchBallAction"), Actions.LaunchBall);
			BindDefault(Character, TEXT("PrepareBallAction"), Actions.PrepareBall);
			BindDefault(Character, TEXT("SweepAction"), Actions.Sweep);
			BindDefault(Character, TEXT("rotateAction"), Actions.Rotate);
			BindDefault(Character, TEXT("switchAction"), Actions.Switch);
			BindDefault(Character, TEXT("addPointAction"), Actions.AddPoint);
			// Despite its name, this member takes the input action, not a camera.
			BindDefault(Character, TEXT("topDownCamera"), Actions.TopDown);
			BindDefault(Character, TEXT("DefaultMappingContext"), Context);

			BindDefault(Character, TEXT("HandSpeed"), ThrowerTuning::HandSpeed);
			BindDefault(Character, TEXT("cooldown"), ThrowerTuning::Cooldown);
			BindDefault(Character, TEXT("rotationSpeed"), ThrowerTuning::RotationSpeed);
			BindDefault(Character, TEXT("angleSensibility"), ThrowerTuning::AngleSensibility);

			BindDefault(Character, TEXT("CochonetBP"), RequireDesignerClass(TEXT("BP_Cochonet")));
			BindDefault(Character, TEXT("ArrowBody"), MakePreviewClass(TEXT("BP_ArrowBody")));
			BindDefault(Character, TEXT("ArrowHead"), MakePreviewClass(TEXT("BP_ArrowHead")));

			AddHand(Character);
			for (const FHandCurveShape& Shape : HandCurveShapes)
			{
				AddHandCurve(Character, Shape);
			}
		}

		struct FDisciplineThrower
		{
			int32 Discipline;
			const TCHAR* ClassName;
			const TCHAR* BallClassName;
		};

		// Petanque's thrower is the base class; the others only throw another ball.
		const FDisciplineThrower DisciplineThrowers[] = {
			{Tolvane::Discipline::Petanque, TEXT("BP_PetanqueCharacter"), TEXT("BP_Ball")},
			{Tolvane::Discipline::Curling, TEXT("BP_CurlingCharacter"), TEXT("BP_CurlingStone")},
			{Tolvane::Discipline::Skeeball, TEXT("BP_SkeeballCharacter"), TEXT("BP_SkeeBall")},
		};

		void BuildDisciplineThrowers(UClass* Character)
		{
			for (const FDisciplineThrower& Thrower : DisciplineThrowers)
			{
				// Petanque's ball is bound on the base class itself. The curling row instead makes
				// BP_CurlingCharacter as a child of it and binds BP_CurlingStone there.
				const bool bBaseClass = Thrower.Discipline == Tolvane::Discipline::Petanque;
				UClass* Class = bBaseClass ? Character : MakeDesignerClass(Thrower.ClassName, Character);
				BindDefault(Class, TEXT("BallBP"), RequireDesignerClass(Thrower.BallClassName));
			}
		}
	}

	void BuildThrowerContent()
	{
		UClass* Character = RequireDesignerClass(TEXT("BP_PetanqueCharacter"));
		BuildThrower(Character);
		AddChokbarRecovery(Character);
		BuildDisciplineThrowers(Character);
	}

	// Registers everything, not just this step, because the thrower refers to ball and cochonet
	// classes that are made elsewhere.
	void RegisterThrowerContent()
	{
		RegisterDesignerContent();
	}

	const TCHAR* ThrowerClassName(int32 Discipline)
	{
		for (const FDisciplineThrower& Thrower : DisciplineThrowers)
		{
			if (Thrower.Discipline == Discipline)
			{
				return Thrower.ClassName;
			}
		}
		// The fallback is the first row, so petanque has to stay first in the table.
		return DisciplineThrowers[0].ClassName;
	}

	// Name is the full asset name, which can differ from the field in FThrowerActions: Switch is
	// found as "IA_SwitchPlayer" and TopDown as "IA_TopDownCamera".
	UInputAction* FindThrowerAction(const TCHAR* Name)
	{
		return LoadObject<UInputAction>(nullptr, *AssetPath(InputFolder, Name));
	}

	UInputMappingContext* FindThrowerMappingContext()
	{
		return LoadObject<UInputMappingContext>(nullptr, *AssetPath(InputFolder, MappingContextName));
	}
}
