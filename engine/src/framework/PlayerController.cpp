#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "Components/InputComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"

#include <utility>

APlayerController::APlayerController()
{
	bIsPlayerController = true;
	bAutoManageActiveCameraTarget = true;
	PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	if (!InPlayer || IsPendingKillPending()) { return; }
	Player = InPlayer;
	InPlayer->PlayerController = this;
	InitInputSystem();
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

void APlayerController::InitInputSystem()
{
	if (!PlayerInput)
	{
		PlayerInput = NewObject<UPlayerInput>(this, UInputSettings::GetDefaultPlayerInputClass());
		if (!PlayerInput) { PlayerInput = NewObject<UPlayerInput>(this); }
	}
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), FName(TEXT("PC_InputComponent0")));
		if (InputComponent)
		{
			InputComponent->RegisterComponent();
			SetupInputComponent();
		}
	}
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* World = GetWorld()) { World->AddController(this); }
	SpawnPlayerCameraManager();
}

void APlayerController::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	// The controller's own eyes, never the camera that may be looking through it.
	AController::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	if (!World || IsValid(PlayerCameraManager)) { return; }
	FActorSpawnParameters Params;
	Params.Owner = this;
	UClass* Class = PlayerCameraManagerClass.Get() ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	PlayerCameraManager = Cast<APlayerCameraManager>(World->SpawnActor(Class, (FTransform const*)nullptr, Params));
	if (PlayerCameraManager) { PlayerCameraManager->InitializeFor(this); }
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (EndPlayReason == EEndPlayReason::Destroyed && IsValid(PlayerCameraManager)) { PlayerCameraManager->Destroy(); }
	Super::EndPlay(EndPlayReason);
}

void APlayerController::Destroyed()
{
	if (UWorld* World = GetWorld()) { World->RemoveController(this); }
	if (Player && Player->PlayerController == this) { Player->PlayerController = nullptr; }
	if (PlayerInput) { PlayerInput->MarkAsGarbage(); }
	Super::Destroyed();
}

// ---- Possession

void APlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	if (GetPawn() != InPawn) { return; }
	InPawn->PawnClientRestart();
	AutoManageActiveCameraTarget(InPawn);
}

void APlayerController::OnUnPossess()
{
	// Only a view on the pawn that is let go falls back to the controller; a view on a camera stays where it is.
	APawn* Old = GetPawn();
	const bool bViewedThePawn = Old && GetViewTarget() == Old;
	Super::OnUnPossess();
	if (bViewedThePawn)
	{
		SetViewTarget(this);
	}
}

void APlayerController::AutoManageActiveCameraTarget(AActor* SuggestedTarget)
{
	if (bAutoManageActiveCameraTarget) { SetViewTarget(SuggestedTarget ? SuggestedTarget : this); }
}

// ---- Input

void APlayerController::TickPlayerInput(const float DeltaSeconds, const bool bGamePaused)
{
	if (!PlayerInput || IsPendingKillPending()) { return; }
	PlayerInput->Tick(DeltaSeconds);
	// The stack's storage is kept from frame to frame; it is taken while in use, so a nested tick builds its own.
	static TArray<UInputComponent*> SpareStack;
	TArray<UInputComponent*> InputStack = std::move(SpareStack);
	InputStack.Reset();
	BuildInputStack(InputStack);
	PlayerInput->ProcessInputStack(InputStack, DeltaSeconds, bGamePaused);
	SpareStack = std::move(InputStack);
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& InputStack)
{
	// The last entry sees input first: pushed components, then this controller's, then the pawn's.
	if (APawn* ControlledPawn = GetPawn(); IsValid(ControlledPawn) && IsValid(ControlledPawn->InputComponent))
	{
		InputStack.Add(ControlledPawn->InputComponent);
	}
	if (IsValid(InputComponent)) { InputStack.Add(InputComponent); }
	for (UInputComponent* Pushed : CurrentInputStack)
	{
		if (IsValid(Pushed) && Pushed != InputComponent) { InputStack.Add(Pushed); }
	}
}

bool APlayerController::InputKey(const FInputKeyParams& Params)
{
	return PlayerInput && PlayerInput->InputKey(Params);
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	return InputKey(FInputKeyParams(Key, EventType, AmountDepressed, bGamepad));
}

bool APlayerController::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	return InputKey(FInputKeyParams(Key, FVector(Delta, 0.0, 0.0), DeltaTime, NumSamples, bGamepad));
}

bool APlayerController::IsInputKeyDown(FKey Key) const { return PlayerInput && PlayerInput->IsPressed(Key); }
bool APlayerController::WasInputKeyJustPressed(FKey Key) const { return PlayerInput && PlayerInput->WasJustPressed(Key); }
bool APlayerController::WasInputKeyJustReleased(FKey Key) const { return PlayerInput && PlayerInput->WasJustReleased(Key); }
float APlayerController::GetInputAnalogKeyState(FKey Key) const { return PlayerInput ? PlayerInput->GetKeyValue(Key) : 0.0f; }
FVector APlayerController::GetInputVectorKeyState(FKey Key) const { return PlayerInput ? PlayerInput->GetVectorKeyValue(Key) : FVector::ZeroVector; }

void APlayerController::FlushPressedKeys()
{
	if (PlayerInput) { PlayerInput->FlushPressedKeys(); }
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
	if (Input && !CurrentInputStack.Contains(Input)) { CurrentInputStack.Add(Input); }
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
	return Input && CurrentInputStack.RemoveSingle(Input) > 0;
}

void APlayerController::EnableInput(APlayerController* PlayerController)
{
	if (PlayerController == this || !PlayerController) { PushInputComponent(InputComponent); return; }
	Super::EnableInput(PlayerController);
}

void APlayerController::DisableInput(APlayerController* PlayerController)
{
	if (PlayerController == this || !PlayerController) { PopInputComponent(InputComponent); return; }
	Super::DisableInput(PlayerController);
}

// ---- View

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	if (IsValid(PlayerCameraManager)) { PlayerCameraManager->SetViewTarget(NewViewTarget, TransitionParams); }
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime, EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
	FViewTargetTransitionParams Params;
	Params.BlendTime = BlendTime;
	Params.BlendFunction = BlendFunc;
	Params.BlendExp = BlendExp;
	Params.bLockOutgoing = bLockOutgoing;
	SetViewTarget(NewViewTarget, Params);
}

AActor* APlayerController::GetViewTarget() const
{
	AActor* Target = IsValid(PlayerCameraManager) ? PlayerCameraManager->GetViewTarget() : nullptr;
	return Target ? Target : const_cast<APlayerController*>(this);
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (IsValid(PlayerCameraManager) && PlayerCameraManager->GetViewTarget() != this)
	{
		OutLocation = PlayerCameraManager->GetCameraLocation();
		OutRotation = PlayerCameraManager->GetCameraRotation();
		return;
	}
	Super::GetPlayerViewPoint(OutLocation, OutRotation);
}
