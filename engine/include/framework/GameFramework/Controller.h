// AController: what drives a pawn, a player or an AI.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

// Holds the controller's side of possession: one pawn at a time, plus a control rotation stored
// apart from the actor's own transform. Callers go through the public Possess and UnPossess, while
// OnPossess, OnUnPossess and SetPawn are kept for this class and its subclasses.
class APawn;
class ACharacter;
class APlayerState;

UCLASS(abstract, notplaceable, NotBlueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController();

	/** Takes control of InPawn, releasing the pawn it had and taking InPawn from its old controller. */
	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();
	APawn* GetPawn() const { return Pawn; }
	template <typename T>
	T* GetPawn() const { return Cast<T>(Pawn); }
	ACharacter* GetCharacter() const { return Character; }
	virtual bool IsLocalController() const { return false; }
	bool IsPlayerController() const { return bIsPlayerController; }
	// IsLocalController returns false in this class, so setting bIsPlayerController is not enough;
	// a subclass must override it too.
	bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

	virtual FRotator GetControlRotation() const { return ControlRotation; }
	virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
	void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

	void Destroyed() override;

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();
	void SetPawn(APawn* InPawn);

	UPROPERTY()
	APawn* Pawn;
	// Held beside Pawn so GetCharacter needs no cast; changing Pawn alone would leave it stale.
	UPROPERTY()
	ACharacter* Character;
	UPROPERTY()
	FRotator ControlRotation;

	bool bIsPlayerController = false;
};
