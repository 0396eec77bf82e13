// APlayerController: the controller of a human player: input, the camera and the possessed pawn.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Camera/PlayerCameraManager.h"
#include "InputCoreTypes.h"
#include "PlayerController.generated.h"

class UPlayer;
class ULocalPlayer;
class UPlayerInput;
class UInputComponent;
class APlayerCameraManager;
struct FInputKeyParams;

UCLASS(config = Game, BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();

	UPROPERTY()
	UPlayer* Player;

	UPROPERTY(BlueprintReadOnly)
	APlayerCameraManager* PlayerCameraManager;

	UPROPERTY(EditAnywhere)
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	/** Possessing a pawn makes it the view target; un-possessing returns the view to this controller. */
	UPROPERTY(EditAnywhere)
	bool bAutoManageActiveCameraTarget;

	UPROPERTY()
	UPlayerInput* PlayerInput;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bShowMouseCursor;

	/** Attaches the local player and builds the input objects. */
	virtual void SetPlayer(UPlayer* InPlayer);
	ULocalPlayer* GetLocalPlayer() const;
	bool IsLocalController() const override { return Player != nullptr; }

	// ---- Input
	/** Applies the frame's queued input, then fires the bindings of the input stack. Runs first in the frame. */
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused = false);
	virtual void BuildInputStack(TArray<UInputComponent*>& InputStack);
	/** Queues a key event for the next frame's input processing. */
	virtual bool InputKey(const FInputKeyParams& Params);
	bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed = 1.0f, bool bGamepad = false);
	/** Queues an axis sample for the next frame's input processing. */
	bool InputAxis(FKey Key, float Delta, float DeltaTime = 1.0f / 60.0f, int32 NumSamples = 1, bool bGamepad = false);
	/** Script-player shorthands for InputKey and InputAxis. */
	void PressKey(FKey Key) { InputKey(Key, IE_Pressed); }
	void ReleaseKey(FKey Key) { InputKey(Key, IE_Released); }
	void SetAxis(FKey Key, float Value) { InputAxis(Key, Value); }
	bool IsInputKeyDown(FKey Key) const;
	bool WasInputKeyJustPressed(FKey Key) const;
	bool WasInputKeyJustReleased(FKey Key) const;
	float GetInputAnalogKeyState(FKey Key) const;
	FVector GetInputVectorKeyState(FKey Key) const;
	void FlushPressedKeys();
	/** Components that called EnableInput with this controller, latest last (first to see input). */
	void PushInputComponent(UInputComponent* Input);
	bool PopInputComponent(UInputComponent* Input);
	virtual void SetupInputComponent() {}
	void EnableInput(APlayerController* PlayerController) override;
	void DisableInput(APlayerController* PlayerController) override;

	// ---- View
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f, EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0.0f, bool bLockOutgoing = false);
	AActor* GetViewTarget() const;
	void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	virtual void AutoManageActiveCameraTarget(AActor* SuggestedTarget);
	virtual void SpawnPlayerCameraManager();

	void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	void PostInitializeComponents() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Destroyed() override;

protected:
	void OnPossess(APawn* InPawn) override;
	void OnUnPossess() override;
	void InitInputSystem();

	UPROPERTY()
	TArray<UInputComponent*> CurrentInputStack;
};
