// The designer classes of the game: the stand-in for the Blueprint assets the game's levels are built from.
#pragma once

#include "CoreMinimal.h"

class UClass;

namespace TolvaneContent
{
	/**
	 * Creates every designer class and registers it at "/Game/Blueprint/<Name>.<Name>_C", with the assets they use;
	 * later calls do nothing. The content files' Build steps run here once each, in one fixed order. Each designer
	 * event of the game is implemented and writes what it was raised with into the recorder; PlaySFX and PlayVoice
	 * also play their sound (SoundContent.h). A binding that does not resolve stops the program.
	 */
	void RegisterDesignerContent();

	/** A designer class by its asset name ("BP_Ball"); null before registration or for an unknown name. */
	UClass* FindDesignerClass(const TCHAR* Name);

	UClass* GameInstanceClass();
}
