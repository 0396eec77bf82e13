// The thrower's designer setup: its input assets, hand, hand splines, tuning and the classes it throws and previews.
#pragma once

#include "CoreMinimal.h"

class UInputAction;
class UInputMappingContext;

namespace TolvaneContent
{
	/**
	 * A step of RegisterDesignerContent: gives the designer thrower BP_PetanqueCharacter its actions, mapping context,
	 * hand, three hand splines, tuning values, thrown classes and preview classes, makes the throwers of curling and
	 * skee-ball from it, and registers the input assets under "/Game/Input/".
	 */
	void BuildThrowerContent();

	/** What a thrower's test or benchmark needs registered: all the designer content (RegisterDesignerContent). */
	void RegisterThrowerContent();

	/**
	 * The designer thrower of a discipline (Tolvane::Discipline), petanque's for a number that names none: each throws
	 * its own kind of ball.
	 */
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
