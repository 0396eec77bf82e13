#include "throwing/PetanqueCharacter.h"

APetanqueCharacter::APetanqueCharacter()
{
	canShoot = true;
	setSkin = true;
}

void APetanqueCharacter::BeginPlay()
{
	Super::BeginPlay();
}

void APetanqueCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void APetanqueCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
}

void APetanqueCharacter::PrepareBall() {}
void APetanqueCharacter::MoveHand(const FInputActionValue& Value) {}
void APetanqueCharacter::RotatePlayer(const FInputActionValue& Value) {}
void APetanqueCharacter::UpdateAim() {}
void APetanqueCharacter::LaunchBall() {}
void APetanqueCharacter::SweepInput() {}

bool APetanqueCharacter::IsTuToShowable()
{
	return false;
}

void APetanqueCharacter::NewRound() {}
void APetanqueCharacter::SetChokbar(bool value) {}
void APetanqueCharacter::OnBallDestroyed() {}
