#include "match/CustomGameInstance.h"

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
	gameModeChoice = 0;
}
