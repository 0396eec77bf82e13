/*
 * Starts every run at full volume with petanque chosen, and frees the skin records, which the
 * instance owns, when it is destroyed.
 */
#include "match/CustomGameInstance.h"

#include "match/Disciplines.h"

UCustomGameInstance::UCustomGameInstance()
{
}

UCustomGameInstance::~UCustomGameInstance()
{
	for (FSkinRecord* Record : skins)
	{
		delete Record;
	}
	skins.Empty();
}

void UCustomGameInstance::Init()
{
	Super::Init();
	masterVolume = 1.0f;
	musicVolume = 1.0f;
	voicesVolume = 1.0f;
	ambientVolume = 1.0f;
	sfxVolume = 1.0f;
	gameModeChoice = Tolvane::Discipline::Petanque;
}
