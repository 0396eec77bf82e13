#include "throwing/CustomCharacter.h"

ACustomCharacter::ACustomCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	index = 0;
}

void ACustomCharacter::BeginPlay()
{
	Super::BeginPlay();
}

void ACustomCharacter::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}

void ACustomCharacter::PlacePlayer(TSubclassOf<AActor> charaBP, TSubclassOf<AActor> ballBP, int32 _nbPlayer) {}
void ACustomCharacter::NextPlayer() {}
void ACustomCharacter::PreviousPlayer() {}
void ACustomCharacter::ConfirmSkinSet() {}
void ACustomCharacter::ResetSkin() {}
void ACustomCharacter::SaveSkin() {}
