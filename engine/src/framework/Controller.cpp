/*
 * Links a controller to the one pawn it drives. Possess turns away requests that cannot or need
 * not be carried out, then OnPossess releases the former partners on both sides before it makes
 * the new link.
 */
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/Character.h"

AController::AController()
{
	PrimaryActorTick.bCanEverTick = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(FName(TEXT("TransformComponent0")));
	bHidden = true;
}

void AController::Possess(APawn* InPawn)
{
	if (!IsValid(InPawn) || InPawn->IsPendingKillPending() || IsPendingKillPending() || InPawn == Pawn) { return; }
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	if (Pawn) { OnUnPossess(); }
}

void AController::OnPossess(APawn* InPawn)
{
	if (AController* Previous = InPawn->GetController(); Previous && Previous != this) { Previous->UnPossess(); }
	if (Pawn && Pawn != InPawn) { UnPossess(); }
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	SetControlRotation(InPawn->GetActorRotation());
}

void AController::OnUnPossess()
{
	APawn* Old = Pawn;
	// Pawn is cleared before the old pawn is told, so a call back into UnPossess ends at once. The
	// controller test below skips a pawn that has already passed to another controller.
	SetPawn(nullptr);
	if (IsValid(Old) && Old->GetController() == this) { Old->UnPossessed(); }
}

void AController::SetPawn(APawn* InPawn)
{
	Pawn = InPawn;
	Character = Cast<ACharacter>(InPawn);
}

void AController::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	GetPlayerViewPoint(OutLocation, OutRotation);
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (IsValid(Pawn))
	{
		Pawn->GetActorEyesViewPoint(OutLocation, OutRotation);
		return;
	}
	OutLocation = GetActorLocation();
	OutRotation = GetControlRotation();
}

void AController::Destroyed()
{
	UnPossess();
	Super::Destroyed();
}
