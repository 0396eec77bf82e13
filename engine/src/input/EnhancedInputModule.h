#pragma once

namespace UE::EnhancedInput::Private
{
	// Makes the enhanced classes the project's player-input and input-component classes, where the project
	// still uses the engine's plain ones.
	void UseEnhancedInputClasses();
}
