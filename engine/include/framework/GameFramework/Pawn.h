// APawn: an actor a controller can possess.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class APlayerController;
class UInputComponent;

UENUM()
namespace EAutoReceiveInput
{
	enum Type
	{
		Disabled,
		Player0,
		Player1,
		Player2,
		Player3,
	};
}

UCLASS(config = Game, BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();

	/** Height of the eyes above the pawn's location, for its view when no camera component is found. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BaseEyeHeight;

	UPROPERTY(EditAnywhere)
	bool bUseControllerRotationPitch;
	UPROPERTY(EditAnywhere)
	bool bUseControllerRotationYaw;
	UPROPERTY(EditAnywhere)
	bool bUseControllerRotationRoll;

	/** Player 0 possesses this pawn when play begins. */
	UPROPERTY(EditAnywhere)
	TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer;

	AController* GetController() const { return Controller; }
	template <typename T>
	T* GetController() const { return Cast<T>(Controller); }
	bool IsControlled() const { return Controller != nullptr; }
	bool IsPlayerControlled() const;
	bool IsLocallyControlled() const { return IsPlayerControlled(); }
	FRotator GetControlRotation() const;
	virtual FRotator GetViewRotation() const;
	FVector GetPawnViewLocation() const;
	void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceivePossessed(AController* NewController);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveUnpossessed(AController* OldController);
	/** Binds the pawn's input; called with the pawn's new input component when a player possesses it. */
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
	/** A player controller took control: the input component is made and set up. */
	virtual void PawnClientRestart();
	virtual void Restart() {}
	void BeginPlay() override;
	void Destroyed() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	FVector ConsumeMovementInputVector();
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	void AddControllerYawInput(float Val);
	void AddControllerPitchInput(float Val);
	void AddControllerRollInput(float Val);

protected:
	virtual UInputComponent* CreatePlayerInputComponent();
	virtual void DestroyPlayerInputComponent();

	UPROPERTY()
	AController* Controller;

	FVector ControlInputVector = FVector::ZeroVector;

private:
	friend class AController;
};
