// The thrown things: the petanque ball, the curling stone, the skee-ball and the jack, with their meshes, materials
// and effects, and the designer logic that ends a carreau the game leaves open.
#pragma once

#include "CoreMinimal.h"

class UClass;

namespace TolvaneContent
{
	/** A step of RegisterDesignerContent: creates BP_Ball, BP_CurlingStone, BP_SkeeBall and BP_Cochonet with their assets. */
	void BuildBallContent();

	/**
	 * Gives a thrower class the designer logic that moves the match on after a carreau ball left the terrain while
	 * its target was pending: once the carreau camera has looked at the thrower for the director's switch delay, the
	 * slow motion ends, the thrower's chokbar is cleared and the throw is evaluated.
	 */
	void AddChokbarRecovery(UClass* ThrowerClass);

	/**
	 * Gives the level's script the designer logic that ends a slow motion with the throw that started it: once the
	 * player may throw again, normal time comes back.
	 */
	void AddSlowMotionEnd(UClass* LevelScriptClass);

	namespace BallTuning
	{
		constexpr float BallRadius = 4.0f;
		constexpr float JackRadius = 1.5f;
		constexpr float StoneRadius = 14.0f;
		constexpr float SkeeBallRadius = 4.5f;
		/** Tick seconds a slow motion lasts. */
		constexpr float SlowMotionLength = 1.5f;
	}
}
