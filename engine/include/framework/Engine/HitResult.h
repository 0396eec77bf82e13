// FHitResult lives with the engine's shared types; this is the include path game code uses for it.
#pragma once

#include "Engine/EngineTypes.h"
