// Names the three basis axes for the axis getters of rotations and transforms.
#pragma once

#include "Math/MathFwd.h"

namespace EAxis
{
	enum Type : int
	{
		None,
		X,
		Y,
		Z,
	};
}
