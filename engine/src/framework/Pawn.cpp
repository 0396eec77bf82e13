#include "GameFramework/Pawn.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/InputSettings.h"
#include "Components/InputComponent.h"
#include "Kismet/GameplayStatics.h"
#include "GameFramework/Character.h"
#include "Engine/World.h"

APawn::APawn()
{
	PrimaryActorTick.bCanEverTick = true;
	BaseEyeHeight = 64.0f;
	bUseControllerRotationYaw = true;
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetViewRotation() const
{
	return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
	return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetPawnViewLocation();
	OutRotation = GetViewRotation();
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
	SetOwner(NewController);
	ReceivePossessed(NewController);
}

void APawn::UnPossessed()
{
	AController* Old = Controller;
	Controller = nullptr;
	SetOwner(nullptr);
	DestroyPlayerInputComponent();
	ReceiveUnpossessed(Old);
}

void APawn::PawnClientRestart()
{
	Restart();
	APlayerController* PC = Cast<APlayerController>(Controller);
	if (!PC || !PC->IsLocalController() || InputComponent) { return; }
	InputComponent = CreatePlayerInputComponent();
	if (InputComponent)
	{
		SetupPlayerInputComponent(InputComponent);
		InputComponent->RegisterComponent();
	}
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
	return NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), FName(TEXT("PawnInputComponent0")));
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent)
	{
		UInputComponent* Old = InputComponent;
		InputComponent = nullptr;
		Old->DestroyComponent();
	}
}

void APawn::BeginPlay()
{
	Super::BeginPlay();
	if (AutoPossessPlayer != EAutoReceiveInput::Disabled && !Controller)
	{
		const int32 PlayerIndex = static_cast<int32>(AutoPossessPlayer.GetValue()) - 1;
		if (APlayerController* PC = UGameplayStatics::GetPlayerController(this, PlayerIndex)) { PC->Possess(this); }
	}
}

void APawn::Destroyed()
{
	if (Controller) { Controller->UnPossess(); }
	Super::Destroyed();
}

void APawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (EndPlayReason == EEndPlayReason::Destroyed && Controller) { Controller->UnPossess(); }
	Super::EndPlay(EndPlayReason);
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (ScaleValue != 0.0f) { ControlInputVector += WorldDirection * ScaleValue; }
}

FVector APawn::ConsumeMovementInputVector()
{
	const FVector Result = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return Result;
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val != 0.0f && Controller) { FRotator R = Controller->GetControlRotation(); R.Yaw += Val; Controller->SetControlRotation(R); }
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val != 0.0f && Controller) { FRotator R = Controller->GetControlRotation(); R.Pitch += Val; Controller->SetControlRotation(R); }
}

void APawn::AddControllerRollInput(float Val)
{
	if (Val != 0.0f && Controller) { FRotator R = Controller->GetControlRotation(); R.Roll += Val; Controller->SetControlRotation(R); }
}

FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));

ACharacter::ACharacter()
{
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	RootComponent = CapsuleComponent;
}
