#include "ClampedMath.h"

#include <limits>

namespace Tolvane
{
	int32 AddClamped(int32 A, int32 B)
	{
		const int64 Sum = static_cast<int64>(A) + static_cast<int64>(B);
		return static_cast<int32>(FMath::Clamp<int64>(Sum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
	}
}
