#include "ThrowerContent.h"
#include "StandIn/Objects.h"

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

namespace TolvaneContent
{
	namespace
	{
		const TCHAR* const InputFolder = TEXT("/Game/Input/");
		const TCHAR* const MappingContextName = TEXT("IMC_Thrower");

		FString InputAssetPath(const TCHAR* Name)
		{
			return FString(InputFolder) + Name + TEXT(".") + Name;
		}

		UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType Type)
		{
			UInputAction* Action = NewObject<UInputAction>(nullptr, UInputAction::StaticClass(), FName(Name));
			Action->ValueType = Type;
			UE::StandIn::RegisterAsset(*InputAssetPath(Name), Action);
			return Action;
		}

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
				FEnhancedActionKeyMapping& Stick = Context->MapKey(Actions.MoveHand, EKeys::Gamepad_Left2D);
				AddModifier<UInputModifierScalar>(Context, Stick)->Scalar = FVector(ThrowerTuning::StickScale, ThrowerTuning::StickScale, 1.0);
			}

			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.PrepareBall, EKeys::LeftMouseButton));
			AddTrigger<UInputTriggerReleased>(Context, Context->MapKey(Actions.LaunchBall, EKeys::LeftMouseButton));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.PrepareBall, EKeys::Gamepad_RightTrigger));
			AddTrigger<UInputTriggerReleased>(Context, Context->MapKey(Actions.LaunchBall, EKeys::Gamepad_RightTrigger));

			Context->MapKey(Actions.Sweep, EKeys::SpaceBar);
			Context->MapKey(Actions.Sweep, EKeys::Gamepad_FaceButton_Bottom);

			Context->MapKey(Actions.Rotate, EKeys::E);
			AddModifier<UInputModifierNegate>(Context, Context->MapKey(Actions.Rotate, EKeys::Q));
			Context->MapKey(Actions.Rotate, EKeys::Gamepad_RightX);

			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.Switch, EKeys::Tab));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.AddPoint, EKeys::P));
			AddTrigger<UInputTriggerPressed>(Context, Context->MapKey(Actions.TopDown, EKeys::T));

			UE::StandIn::RegisterAsset(*InputAssetPath(MappingContextName), Context);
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

		const FVector HandRestingPlace(40.0, 25.0, 0.0);

		AActor* OwnerActor(UActorComponent* Component)
		{
			return Component ? Cast<AActor>(Component->GetOuter()) : nullptr;
		}

		UClass* MakePreviewClass(const TCHAR* Name)
		{
			UClass* Class = UE::Designer::CreateClass(Name, AActor::StaticClass());
			// A marker only: it must never stand in the way of the path it shows.
			UE::Designer::AddComponent(Class, UStaticMeshComponent::StaticClass(), FName(TEXT("Marker")), NAME_None, [](UActorComponent* Component) {
				if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
				{
					Primitive->SetCollisionEnabled(ECollisionEnabled::NoCollision);
				}
			});
			return Class;
		}

		void BuildThrower(UClass* Character)
		{
			const FThrowerActions Actions = MakeActions();
			UInputMappingContext* Context = MakeMappingContext(Actions);

			UE::Designer::SetDefault(Character, TEXT("MoveHandAction"), Actions.MoveHand);
			UE::Designer::SetDefault(Character, TEXT("LaunchBallAction"), Actions.LaunchBall);
			UE::Designer::SetDefault(Character, TEXT("PrepareBallAction"), Actions.PrepareBall);
			UE::Designer::SetDefault(Character, TEXT("SweepAction"), Actions.Sweep);
			UE::Designer::SetDefault(Character, TEXT("rotateAction"), Actions.Rotate);
			UE::Designer::SetDefault(Character, TEXT("switchAction"), Actions.Switch);
			UE::Designer::SetDefault(Character, TEXT("addPointAction"), Actions.AddPoint);
			UE::Designer::SetDefault(Character, TEXT("topDownCamera"), Actions.TopDown);
			UE::Designer::SetDefault(Character, TEXT("DefaultMappingContext"), Context);

			UE::Designer::SetDefault(Character, TEXT("HandSpeed"), ThrowerTuning::HandSpeed);
			UE::Designer::SetDefault(Character, TEXT("cooldown"), ThrowerTuning::Cooldown);
			UE::Designer::SetDefault(Character, TEXT("rotationSpeed"), ThrowerTuning::RotationSpeed);
			UE::Designer::SetDefault(Character, TEXT("angleSensibility"), ThrowerTuning::AngleSensibility);

						UE::Designer::SetDefault(Character, TEXT("CochonetBP"), FindDesignerClass(TEXT("BP_Cochonet")));
			UE::Designer::SetDefault(Character, TEXT("ArrowBody"), MakePreviewClass(TEXT("BP_ArrowBody")));
			UE::Designer::SetDefault(Character, TEXT("ArrowHead"), MakePreviewClass(TEXT("BP_ArrowHead")));

			UE::Designer::AddComponent(Character, UStaticMeshComponent::StaticClass(), FName(TEXT("Hand")), NAME_None, [](UActorComponent* Component) {
				UStaticMeshComponent* Hand = Cast<UStaticMeshComponent>(Component);
				if (!Hand)
				{
					return;
				}
				Hand->SetRelativeLocation(HandRestingPlace);
				Hand->SetCollisionEnabled(ECollisionEnabled::NoCollision);
				UE::Designer::SetValue(OwnerActor(Hand), TEXT("Hand"), Hand);
			});

			for (const FHandCurveShape& Shape : HandCurveShapes)
			{
				UE::Designer::AddComponent(Character, USplineComponent::StaticClass(), FName(Shape.Name), NAME_None, [Shape](UActorComponent* Component) {
					USplineComponent* Spline = Cast<USplineComponent>(Component);
					if (!Spline)
					{
						return;
					}
					Spline->SetRelativeLocation(HandRestingPlace);
					Spline->SetCollisionEnabled(ECollisionEnabled::NoCollision);
					TArray<FVector> Points;
					for (const FVector& Point : Shape.Points)
					{
						Points.Add(Point);
					}
					Spline->SetSplinePoints(Points, ESplineCoordinateSpace::Local);

					AActor* Owner = OwnerActor(Spline);
					TArray<USplineComponent*> Curves;
					UE::Designer::GetValue(Owner, TEXT("HandCurve"), Curves);
					Curves.Add(Spline);
					UE::Designer::SetValue(Owner, TEXT("HandCurve"), Curves);
				});
			}
		}

		UClass* ThrowerClass()
		{
			return FindDesignerClass(TEXT("BP_PetanqueCharacter"));
		}

		struct FDisciplineThrower
		{
			const TCHAR* ClassName;
			const TCHAR* BallClassName;
		};

		// Petanque's thrower is the base class; the others only throw another ball.
		const FDisciplineThrower DisciplineThrowers[] = {
			{TEXT("BP_PetanqueCharacter"), TEXT("BP_Ball")},
			{TEXT("BP_CurlingCharacter"), TEXT("BP_CurlingStone")},
			{TEXT("BP_SkeeballCharacter"), TEXT("BP_SkeeBall")},
		};

		void BuildDisciplineThrowers(UClass* Character)
		{
			for (const FDisciplineThrower& Thrower : DisciplineThrowers)
			{
				UClass* Class = Thrower.ClassName == DisciplineThrowers[0].ClassName ? Character : UE::Designer::CreateClass(Thrower.ClassName, Character);
				BindDefault(Class, TEXT("BallBP"), FindDesignerClass(Thrower.BallClassName));
			}
		}
	}

	void RegisterThrowerContent()
	{
		static bool bRegistered = false;
		if (bRegistered)
		{
			return;
		}
		bRegistered = true;
		RegisterDesignerContent();
		if (UClass* Character = ThrowerClass())
		{
			BuildThrower(Character);
			AddChokbarRecovery(Character);
			BuildDisciplineThrowers(Character);
		}
	}

	const TCHAR* ThrowerClassName(int32 Discipline)
	{
		return DisciplineThrowers[FMath::Clamp(Discipline, 0, static_cast<int32>(UE_ARRAY_COUNT(DisciplineThrowers)) - 1)].ClassName;
	}

	UInputAction* FindThrowerAction(const TCHAR* Name)
	{
		return LoadObject<UInputAction>(nullptr, *InputAssetPath(Name));
	}

	UInputMappingContext* FindThrowerMappingContext()
	{
		return LoadObject<UInputMappingContext>(nullptr, *InputAssetPath(MappingContextName));
	}
}
