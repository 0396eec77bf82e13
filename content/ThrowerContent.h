// The thrower's designer setup: its input assets, hand, hand splines, tuning and the classes it throws and previews.
#pragma once

#include "CoreMinimal.h"

class UInputAction;
class UInputMappingContext;

namespace TolvaneContent
{
	/**
	 * Gives the designer thrower BP_PetanqueCharacter its actions, mapping context, hand, three hand splines, tuning
	 * values, thrown classes and preview classes, and registers the input assets under "/Game/Input/". Registers the
	 * designer content first when needed; later calls do nothing.
	 */
	void RegisterThrowerContent();

	/** The designer thrower of a discipline (0 petanque, 1 curling, 2 skee-ball): each throws its own kind of ball. */
	const TCHAR* ThrowerClassName(int32 Discipline);

	/** An input asset of the thrower by its asset name ("IA_MoveHand", "IMC_Thrower"); null before registration. */
	UInputAction* FindThrowerAction(const TCHAR* Name);
	UInputMappingContext* FindThrowerMappingContext();

	/** Tuning the thrower is built with. */
	namespace ThrowerTuning
	{
		constexpr float HandSpeed = 5.0f;
		constexpr float Cooldown = 2.0f;
		constexpr float RotationSpeed = 60.0f;
		constexpr float AngleSensibility = 0.3f;
		/** A full stick deflection moves the hand as a brisk mouse swipe does. */
		constexpr double StickScale = 25.0;
	}
}
