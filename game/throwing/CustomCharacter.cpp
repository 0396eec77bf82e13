#include "throwing/CustomCharacter.h"

#include "ClampedMath.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "match/CustomGameInstance.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueCharacter.h"

namespace
{
	// A missing place puts its preview at the identity transform, so preview k still goes with skin record k.
	FTransform PlaceTransform(const TArray<AActor*>& Places, int32 Index)
	{
		const AActor* Place = Places.IsValidIndex(Index) ? Places[Index] : nullptr;
		return Place ? Place->GetActorTransform() : FTransform::Identity;
	}

	AActor* SpawnOn(UWorld* World, UClass* Class, const FTransform& Transform)
	{
		return World ? World->SpawnActor(Class, &Transform) : nullptr;
	}

	// The preview ball rests where it was spawned.
	void HoldStill(AActor* PreviewBall)
	{
		if (UStaticMeshComponent* Mesh = PreviewBall ? PreviewBall->FindComponentByClass<UStaticMeshComponent>() : nullptr)
		{
			Mesh->SetSimulatePhysics(false);
		}
	}
}

ACustomCharacter::ACustomCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	index = 0;
}

void ACustomCharacter::BeginPlay()
{
	Super::BeginPlay();
	customGI = Cast<UCustomGameInstance>(GetGameInstance());
	ResetSkin();
}

void ACustomCharacter::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}

void ACustomCharacter::PlacePlayer(TSubclassOf<AActor> charaBP, TSubclassOf<AActor> ballBP, int32 _nbPlayer)
{
	// A negative count makes two empty teams.
	const int32 Members = FMath::Min(_nbPlayer, MaxTeamMembers - 1) + 1;
	for (int32 TeamIndex = 0; TeamIndex < 2; ++TeamIndex)
	{
		// Made inside the lobby, so that the teams go with its level rather than outliving it.
		UTeam* Team = NewObject<UTeam>(this);
		for (int32 Member = 0; Member < Members; ++Member)
		{
			PlacePreview(charaBP, ballBP, Team, TeamIndex);
		}
		teams.Add(Team);
	}
	index = 0;
	PossessPreview();
}

void ACustomCharacter::PlacePreview(TSubclassOf<AActor> charaBP, TSubclassOf<AActor> ballBP, UTeam* Team, int32 TeamIndex)
{
	UWorld* World = GetWorld();
	// Only a thrower class makes previews; any other would stand in the lobby as a stray actor.
	UClass* PreviewClass = charaBP.Get() && charaBP.Get()->IsChildOf(APetanqueCharacter::StaticClass()) ? charaBP.Get() : nullptr;
	APetanqueCharacter* Preview = PreviewClass ? Cast<APetanqueCharacter>(SpawnOn(World, PreviewClass, PlaceTransform(spawnPoint, index))) : nullptr;
	if (Preview)
	{
		Preview->customBall = SpawnOn(World, ballBP.Get(), PlaceTransform(ballSpawnPoint, index));
		HoldStill(Preview->customBall);
		Preview->spawnIndex = index;
	}
	index = Tolvane::AddClamped(index, 1);
	if (Preview)
	{
		charaTab.Add(Preview);
		Preview->isChanging = true;
	}
	// One record per place, spawned or not, keeps the records in the order the match creates its players.
	if (customGI)
	{
		customGI->skins.Add(new FSkinRecord());
	}
	if (Preview)
	{
		Preview->teamIndex = TeamIndex;
		Team->nbPlayerByTeam.Add(Preview);
	}
}

void ACustomCharacter::NextPlayer()
{
	SaveSkin();
	if (charaTab.Num() == 0)
	{
		return;
	}
	index = Tolvane::AddClamped(index, 1);
	if (index > charaTab.Num() - 1)
	{
		index = 0;
	}
	PossessPreview();
}

void ACustomCharacter::PreviousPlayer()
{
	SaveSkin();
	if (charaTab.Num() == 0)
	{
		return;
	}
	index = Tolvane::AddClamped(index, -1);
	if (index < 0)
	{
		index = charaTab.Num() - 1;
	}
	PossessPreview();
}

void ACustomCharacter::ConfirmSkinSet()
{
	SaveSkin();
	for (APetanqueCharacter* Preview : charaTab)
	{
		if (IsValid(Preview))
		{
			Preview->Destroy();
		}
	}
	charaTab.Empty();
}

void ACustomCharacter::ResetSkin()
{
	if (!customGI)
	{
		return;
	}
	for (FSkinRecord* Record : customGI->skins)
	{
		if (Record)
		{
			*Record = FSkinRecord();
		}
	}
}

void ACustomCharacter::SaveSkin()
{
	const APetanqueCharacter* Selected = Cast<APetanqueCharacter>(UGameplayStatics::GetPlayerCharacter(this, 0));
	FSkinRecord* Record = (customGI && customGI->skins.IsValidIndex(index)) ? customGI->skins[index] : nullptr;
	if (!Selected || !Record)
	{
		return;
	}
	Record->HeadGearIndex = Selected->HeadGearIndex;
	Record->TopGearIndex = Selected->TopGearIndex;
	Record->DownGearIndex = Selected->DownGearIndex;
	Record->ShoesGearIndex = Selected->ShoesGearIndex;
	Record->BallsGearIndex = Selected->BallsGearIndex;
	Record->gender = Selected->gender;
}

void ACustomCharacter::PossessPreview() const
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	APetanqueCharacter* Preview = charaTab.IsValidIndex(index) ? charaTab[index] : nullptr;
	if (!Controller || !IsValid(Preview))
	{
		return;
	}
	Controller->UnPossess();
	Controller->Possess(Preview);
}
