// All of the core math types.
#pragma once

#include "Math/MathFwd.h"
#include "Math/Axis.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Transform.h"
#include "Math/Color.h"
#include "Math/Box.h"
#include "Math/RandomStream.h"
