// Arithmetic on counts and scores that designer content may set to any value: results stay in range.
#pragma once

#include "CoreMinimal.h"

namespace Tolvane
{
	/** A + B, held to the range of int32 instead of overflowing. */
	int32 AddClamped(int32 A, int32 B);
}
